// The local web server (platform/web/serve.js) against raw requests: undecodable paths, a NUL,
// links out of the served folder, other Hosts and bytes that are no request at all. Each gets its
// status, and the server answers the next one. Prints one line per failed case.
//   node tests/web/serve_test.js ROOT
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const net = require('net');
const os = require('os');
const path = require('path');

const root = process.argv[2];
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'letterhunt-serve-'));
const served = path.join(work, 'served');
const outside = path.join(work, 'outside');
fs.mkdirSync(path.join(served, 'sub'), { recursive: true });
fs.mkdirSync(outside);
fs.writeFileSync(path.join(served, 'index.html'), '<p>page</p>\n');
fs.writeFileSync(path.join(served, 'sub', 'game.js'), '// game\n');
fs.writeFileSync(path.join(outside, 'secret.txt'), 'secret\n');
fs.symlinkSync(path.join(outside, 'secret.txt'), path.join(served, 'secret.txt'));
fs.symlinkSync(outside, path.join(served, 'away'));
fs.symlinkSync(path.join(served, 'sub', 'game.js'), path.join(served, 'near.js'));

// Sends `raw` as it is and gives the status of the answer (0 when the connection closed without one).
function send(port, raw) {
  return new Promise((resolve) => {
    const socket = net.connect(port, '127.0.0.1');
    let got = '';
    socket.on('data', (d) => { got += d; });
    socket.on('error', () => {});
    socket.on('close', () => {
      const status = /^HTTP\/1\.[01] (\d{3})/.exec(got);
      resolve({ status: status ? Number(status[1]) : 0, body: got });
    });
    socket.write(raw);
  });
}

async function main() {
  const server = spawn(process.execPath, [path.join(root, 'platform/web/serve.js'), served, '0'],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  let exited = null;
  server.on('exit', (code) => { exited = code; });
  const port = await new Promise((resolve) => {
    server.stdout.once('data', (d) => resolve(Number(/127\.0\.0\.1:(\d+)\//.exec(String(d))[1])));
  });
  const request = (target, host = `127.0.0.1:${port}`) =>
    `GET ${target} HTTP/1.1\r\nHost: ${host}\r\nConnection: close\r\n\r\n`;
  const cases = [
    ['the page', request('/'), 200],
    ['a file in a folder', request('/sub/game.js'), 200],
    ['a link to a file inside', request('/near.js'), 200],
    ['a lone percent sign', request('/%'), 400],
    ['an encoded NUL', request('/%00'), 400],
    ['a NUL after a name', request('/index.html%00.png'), 400],
    ['a cut UTF-8 sequence', request('/%E0%A4%A'), 400],
    ['a link to a file outside', request('/secret.txt'), 403],
    ['a file through a link to a folder outside', request('/away/secret.txt'), 403],
    ['dots up and out', request('/../outside/secret.txt'), 404],
    ['encoded dots up and out', request('/%2e%2e/%2e%2e/outside/secret.txt'), 404],
    ['a name that is not there', request('/none.js'), 404],
    ['localhost', request('/', `localhost:${port}`), 200],
    ['the IPv6 loopback', request('/', `[::1]:${port}`), 200],
    ['another name (DNS rebinding)', request('/', `attacker.example:${port}`), 421],
    ['the loopback without the port', request('/', '127.0.0.1'), 421],
    ['another port', request('/', `127.0.0.1:${port + 1}`), 421],
    ['no Host at all', 'GET / HTTP/1.0\r\n\r\n', 421],
    ['bytes that are no request', '\x00\x01\x02 garbage\r\n\r\n', 400],
    ['the page once more', request('/'), 200],
  ];
  let failed = 0;
  for (const [what, raw, want] of cases) {
    const { status, body } = await send(port, raw);
    if (status !== want || (status === 200 && /secret/.test(body))) {
      console.log(`FAIL ${what}: status ${status}, expected ${want}`);
      ++failed;
    }
  }
  if (exited !== null) {
    console.log(`FAIL the server exited (${exited})`);
    ++failed;
  }
  server.kill();
  fs.rmSync(work, { recursive: true, force: true });
  console.log(`serve: ${cases.length - failed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main();
