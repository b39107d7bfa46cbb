// Serves a folder as a static web site on 127.0.0.1, as a real host would: a file's brotli or
// gzip copy (FILE.br, FILE.gz, made by the build) goes out with its encoding to a browser that
// takes it, and every answer is revalidated (an ETag), so that a rebuild shows at the next
// reload while an unchanged file is not sent twice. Used by `./play --web` and the browser test.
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
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.bin': 'application/octet-stream',
  '.png': 'image/png',
};
// In the order the server prefers them.
const ENCODINGS = [['br', '.br'], ['gzip', '.gz']];

async function fileInfo(file) {
  const info = await stat(file).catch(() => null);
  return info && info.isFile() ? info : null;
}

// The encoded copy the browser accepts, if the build made one.
async function encoded(file, accepted) {
  const takes = new Set(String(accepted || '').split(',').map(e => e.trim().split(';')[0]));
  for (const [encoding, suffix] of ENCODINGS) {
    if (!takes.has(encoding)) continue;
    const info = await fileInfo(file + suffix);
    if (info) return { file: file + suffix, info, encoding };
  }
  return null;
}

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
    const info = inside ? await fileInfo(file) : null;
    if (!info || !['GET', 'HEAD'].includes(request.method)) {
      response.writeHead(404, { 'content-type': 'text/plain' }).end('not found\n');
      return;
    }
    const copy = await encoded(file, request.headers['accept-encoding']);
    const sent = copy || { file, info };
    const tag = `"${sent.info.size.toString(36)}-${sent.info.mtimeMs.toString(36)}${copy ? '-' + copy.encoding : ''}"`;
    const headers = {
      'content-type': TYPES[extname(file)] || 'application/octet-stream',
      'cache-control': 'no-cache',
      'etag': tag,
      'vary': 'accept-encoding',
    };
    if (request.headers['if-none-match'] === tag) {
      response.writeHead(304, headers).end();
      server.emit('served', { url: request.url, bytes: 0, encoding: null });
      return;
    }
    if (copy) headers['content-encoding'] = copy.encoding;
    headers['content-length'] = sent.info.size;
    response.writeHead(200, headers);
    if (request.method === 'HEAD') response.end();
    else createReadStream(sent.file).pipe(response);
    // What went out, for a test that counts the bytes crossing the link.
    server.emit('served', { url: request.url, bytes: sent.info.size, encoding: copy ? copy.encoding : null });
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
