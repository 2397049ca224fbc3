// The page tests' local server: platform/web/serve.js started on a free port for a folder, and
// the address it prints.
'use strict';

const { spawn } = require('child_process');
const path = require('path');

const root = path.resolve(__dirname, '../..');

// Serves `dir`; resolves to the server's process and its address ("http://127.0.0.1:PORT/").
async function serve(dir) {
  const server = spawn(process.execPath, [path.join(root, 'platform/web/serve.js'), dir, '0'],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  const url = await new Promise((resolve, reject) => {
    server.stdout.once('data', (d) => resolve(/http:\/\/127\.0\.0\.1:\d+\//.exec(String(d))[0]));
    server.once('exit', () => reject(new Error('the server stopped')));
  });
  return { server, url };
}

module.exports = { serve };
