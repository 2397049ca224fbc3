// Serves a folder on 127.0.0.1 for a browser: `node serve.js DIR [PORT]` (0 picks a free port).
// Prints the address to open as its first line. Only plain files whose real path (links
// followed) lies inside DIR are served, and only to a Host of 127.0.0.1, localhost or [::1] with
// the port, so that a page of another name resolving here (DNS rebinding) reads nothing. A request
// it cannot make sense of gets 400 and the server goes on. Content types are those the page needs
// (WebAssembly must come as application/wasm to be compiled while it downloads).
//
// A file with a precompressed copy beside it (FILE.br, FILE.gz) is sent as that copy, with
// Content-Encoding, to a browser whose Accept-Encoding takes it (Brotli first); the answer varies
// by Accept-Encoding. A request naming the build ("?v=...") is for that build's file, which never
// changes: it may be kept a year. Anything else is checked again each time (an ETag answers 304).
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const root = fs.realpathSync(path.resolve(process.argv[2] || '.'));
const port = Number(process.argv[3] || 8080);
const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.webp': 'image/webp',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.ttf': 'font/ttf',
  '.mp3': 'audio/mpeg',
  '.wav': 'audio/wav',
  '.plist': 'application/xml',
};
const encodings = [['br', '.br'], ['gzip', '.gz']];

// The encodings Accept-Encoding takes (a q of 0 refuses one).
function accepted(header) {
  const taken = new Set();
  for (const part of String(header || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => /^\s*q=([\d.]+)/.exec(p)).find(Boolean);
    if (name && (!q || Number(q[1]) > 0)) taken.add(name);
  }
  return taken;
}

// The copy to send of `real` (its stat given): the precompressed one the browser takes, if any.
function chooseCopy(real, stat, acceptEncoding, done) {
  const taken = accepted(acceptEncoding);
  const options = encodings.filter(([name]) => taken.has(name) || taken.has('*'));
  const next = (i) => {
    if (i === options.length) return done(real, stat, null);
    const copy = real + options[i][1];
    fs.realpath(copy, (linkError, copyReal) => {
      if (linkError || !inside(copyReal)) return next(i + 1);
      fs.stat(copyReal, (error, copyStat) => {
        if (!error && copyStat.isFile()) done(copyReal, copyStat, options[i][0]);
        else next(i + 1);
      });
    });
  };
  next(0);
}

function inside(file) {
  return file === root || file.startsWith(root + path.sep);
}

function answer(response, status, text) {
  response.writeHead(status, { 'Content-Type': 'text/plain' }).end(text + '\n');
}

// The file a request names, or null when its path cannot be decoded or holds a NUL.
function requested(url) {
  let name;
  try {
    name = decodeURIComponent(new URL(url, 'http://127.0.0.1').pathname);
  } catch {
    return null;
  }
  if (name.includes('\0')) return null;
  if (name.endsWith('/')) name += 'index.html';
  return path.join(root, path.normalize(name));
}

const server = http.createServer((request, response) => {
  const served = server.address().port;
  const hosts = [`127.0.0.1:${served}`, `localhost:${served}`, `[::1]:${served}`];
  if (!hosts.includes(String(request.headers.host).toLowerCase())) {
    answer(response, 421, 'this server answers only 127.0.0.1, localhost or [::1] on its port');
    return;
  }
  const file = requested(request.url);
  if (file === null) {
    answer(response, 400, 'bad request path');
    return;
  }
  if (!inside(file)) {
    response.writeHead(403).end();
    return;
  }
  // Links are followed before the check, so that one pointing out of the folder serves nothing.
  fs.realpath(file, (linkError, real) => {
    if (linkError) {
      answer(response, 404, 'not found');
      return;
    }
    if (!inside(real)) {
      response.writeHead(403).end();
      return;
    }
    fs.stat(real, (error, stat) => {
      if (error || !stat.isFile()) {
        answer(response, 404, 'not found');
        return;
      }
      chooseCopy(real, stat, request.headers['accept-encoding'], (sent, sentStat, encoding) => {
        const tag = `"${sentStat.size.toString(16)}-${Math.floor(sentStat.mtimeMs).toString(16)}${encoding ? '-' + encoding : ''}"`;
        const versioned = new URL(request.url, 'http://127.0.0.1').searchParams.has('v');
        const headers = {
          'Content-Type': types[path.extname(real)] || 'application/octet-stream',
          'Cache-Control': versioned ? 'public, max-age=31536000, immutable' : 'no-cache',
          'ETag': tag,
          'Vary': 'Accept-Encoding',
        };
        if (encoding) headers['Content-Encoding'] = encoding;
        if (request.headers['if-none-match'] === tag) {
          response.writeHead(304, headers).end();
          return;
        }
        headers['Content-Length'] = sentStat.size;
        response.writeHead(200, headers);
        if (request.method === 'HEAD') response.end();
        else fs.createReadStream(sent).on('error', () => response.destroy()).pipe(response);
      });
    });
  });
});
// A request too malformed for the parser is answered 400; the server goes on.
server.on('clientError', (error, socket) => {
  if (socket.writable) socket.end('HTTP/1.1 400 Bad Request\r\nConnection: close\r\n\r\n');
  else socket.destroy();
});
server.on('error', (error) => {
  console.error(`letterhunt: cannot serve on 127.0.0.1:${port}: ${error.message}`);
  process.exit(1);
});
server.listen(port, '127.0.0.1', () => {
  console.log(`letterhunt: open http://127.0.0.1:${server.address().port}/ (serving ${root}; Ctrl-C stops)`);
});
