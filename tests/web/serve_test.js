// The local web server (platform/web/serve.js) against raw requests: undecodable paths, a NUL,
// links out of the served folder, other Hosts and bytes that are no request at all. Each gets its
// status, and the server answers the next one. Then the precompressed copies: which one each
// Accept-Encoding gets, with its encoding, type and caching. Prints one line per failed case.
//   node tests/web/serve_test.js ROOT
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const http = require('http');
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
// A program with both copies, a manifest with only a gzip one, and a copy that is a link out.
fs.writeFileSync(path.join(served, 'game.wasm'), 'plain');
fs.writeFileSync(path.join(served, 'game.wasm.br'), 'brotli');
fs.writeFileSync(path.join(served, 'game.wasm.gz'), 'gzip');
fs.writeFileSync(path.join(served, 'manifest.webmanifest'), 'plain');
fs.writeFileSync(path.join(served, 'manifest.webmanifest.gz'), 'gzip');
fs.writeFileSync(path.join(served, 'leak.js'), 'plain');
fs.symlinkSync(path.join(outside, 'secret.txt'), path.join(served, 'leak.js.br'));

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

// A GET through node's own client: status, headers and the body as sent (not decoded).
function get(port, target, headers) {
  return new Promise((resolve, reject) => {
    http.get({ host: '127.0.0.1', port, path: target, headers }, (response) => {
      let body = '';
      response.on('data', (d) => { body += d; });
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body }));
    }).on('error', reject);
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
  // [what, target, Accept-Encoding, body, Content-Encoding, Content-Type, Cache-Control]
  const copies = [
    ['Brotli first', '/game.wasm', 'gzip, deflate, br', 'brotli', 'br', 'application/wasm', 'no-cache'],
    ['gzip when Brotli is not taken', '/game.wasm', 'gzip', 'gzip', 'gzip', 'application/wasm', 'no-cache'],
    ['Brotli refused by q=0', '/game.wasm', 'br;q=0, gzip', 'gzip', 'gzip', 'application/wasm', 'no-cache'],
    ['the plain file without Accept-Encoding', '/game.wasm', null, 'plain', undefined, 'application/wasm', 'no-cache'],
    ['any encoding', '/game.wasm', '*', 'brotli', 'br', 'application/wasm', 'no-cache'],
    ['a build\'s file', '/game.wasm?v=abc', 'br', 'brotli', 'br', 'application/wasm',
      'public, max-age=31536000, immutable'],
    ['only the copy there is', '/manifest.webmanifest', 'br, gzip', 'gzip', 'gzip',
      'application/manifest+json', 'no-cache'],
    ['no copy through a link out', '/leak.js', 'br', 'plain', undefined, 'text/javascript; charset=utf-8',
      'no-cache'],
  ];
  for (const [what, target, accept, body, encoding, type, cache] of copies) {
    const headers = accept === null ? {} : { 'accept-encoding': accept };
    const got = await get(port, target, headers);
    const wrong = [];
    if (got.body !== body) wrong.push(`body ${JSON.stringify(got.body)}`);
    if (got.headers['content-encoding'] !== encoding) wrong.push(`encoding ${got.headers['content-encoding']}`);
    if (got.headers['content-type'] !== type) wrong.push(`type ${got.headers['content-type']}`);
    if (got.headers['cache-control'] !== cache) wrong.push(`caching ${got.headers['cache-control']}`);
    if (got.headers.vary !== 'Accept-Encoding') wrong.push(`vary ${got.headers.vary}`);
    if (wrong.length) {
      console.log(`FAIL ${what}: ${wrong.join(', ')}`);
      ++failed;
    }
    // The same copy again with its tag is not sent again.
    const again = await get(port, target, { ...headers, 'if-none-match': got.headers.etag });
    if (again.status !== 304 || again.body !== '') {
      console.log(`FAIL ${what}: asked again with its ETag, status ${again.status}`);
      ++failed;
    }
  }
  if (exited !== null) {
    console.log(`FAIL the server exited (${exited})`);
    ++failed;
  }
  server.kill();
  fs.rmSync(work, { recursive: true, force: true });
  console.log(`serve: ${cases.length + copies.length - failed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main();
