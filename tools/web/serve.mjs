// Serves a folder as a static web site on 127.0.0.1, as any static host would, with nothing
// cached so that a rebuild shows at the next reload. Used by `./play --web` and the browser test.
//   node tools/web/serve.mjs FOLDER [PORT]    (PORT 0, the default, takes a free one)
import { createReadStream } from 'node:fs';
import { stat } from 'node:fs/promises';
import { createServer } from 'node:http';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
};

// Resolves with the server and its address once it listens.
export function serve(folder, port = 0) {
  const root = resolve(folder);
  const server = createServer(async (request, response) => {
    let file = null;
    try {
      const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
      file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
    } catch {
      // A malformed address is one more file that is not there.
    }
    // Only files inside the folder, whatever the request says.
    const inside = file && file.startsWith(root + sep);
    const info = inside ? await stat(file).catch(() => null) : null;
    if (!info || !info.isFile() || !['GET', 'HEAD'].includes(request.method)) {
      response.writeHead(404, { 'content-type': 'text/plain' }).end('not found\n');
      return;
    }
    response.writeHead(200, {
      'content-type': TYPES[extname(file)] || 'application/octet-stream',
      'content-length': info.size,
      'cache-control': 'no-store',
    });
    if (request.method === 'HEAD') response.end();
    else createReadStream(file).pipe(response);
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => done({ server, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [folder, port = '0'] = process.argv.slice(2);
  if (!folder) {
    console.error('usage: node tools/web/serve.mjs FOLDER [PORT]');
    process.exit(2);
  }
  const { url } = await serve(folder, Number(port));
  console.log(`pucco is served at ${url} (Ctrl-C stops)`);
}
