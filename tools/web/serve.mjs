// Serves a folder as a static web site on 127.0.0.1, as a real host would: a file's brotli or
// gzip copy (FILE.br, FILE.gz, made by the build) goes out with its encoding to a browser that
// takes it, each copy tagged by a hash of its bytes (a rebuild that leaves a file as it was keeps
// its tag, so the browser keeps its copy), a file named by its content is cached for good and any
// other revalidated at every use. It stays up while the site is rebuilt under it: a file that
// goes or changes between its look and its read is answered as it is then, or as not there.
// Used by `./play --web` and the browser test.
//   node tools/web/serve.mjs FOLDER [PORT]    (PORT 0, the default, takes a free one)
import { createHash } from 'node:crypto';
import { open, stat } from 'node:fs/promises';
import { STATUS_CODES, createServer } from 'node:http';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

// What the game's page may load and do, and nothing else. The share's download (a link to a
// blob: address) and the store pages (a new tab) are navigations, which no directive here limits.
const CONTENT_SECURITY_POLICY = [
  "default-src 'self'",                    // whatever is not named below: from this site only
  "script-src 'self' 'wasm-unsafe-eval'",  // the page's and the game's script files; the game compiles its WebAssembly
  "style-src 'self' 'unsafe-inline'",      // the page's own <style> block
  "img-src 'self'",                        // the icons
  "connect-src 'self' data:",              // the program, the packs and their index; data: for the browser test, which reads its screenshots back in the page
  "worker-src 'self'",                     // the service worker, sw.js
  "manifest-src 'self'",                   // the app's manifest
  "object-src 'none'",                     // no plug-ins
  "base-uri 'none'",                       // no <base> to send the page's relative addresses elsewhere
  "form-action 'none'",                    // the page has no form to send
  "frame-ancestors 'none'",                // no other site shows the game in a frame under its own taps
].join('; ');

// On every answer.
const SECURITY = {
  'x-content-type-options': 'nosniff',  // a file is what its type says: a pack is never run as a script
  'referrer-policy': 'no-referrer',     // the address (its query is the game's command line) stays here
  'content-security-policy': CONTENT_SECURITY_POLICY,
};

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.bin': 'application/octet-stream',
  '.png': 'image/png',
};
// In the order the server prefers them where the browser wants them as much.
const ENCODINGS = [['br', '.br'], ['gzip', '.gz']];
// The weight of the plain file when the browser does not name it: taken, but least wanted
// (below the smallest q a browser can send, 0.001).
const PLAIN_WEIGHT = 0.0005;

// NAME.HASH.EXT: the name changes with the bytes, so what is under a name never changes.
const NAMED_BY_CONTENT = /[^/]\.[0-9a-f]{12,}\.[^./]+$/;
const CACHE_FOREVER = 'public, max-age=31536000, immutable';
const REVALIDATE = 'no-cache';

// A file written this recently may be written again within one tick of the file system's clock,
// leaving its size and time as they were: its tag is made again at each request until it settles.
const SETTLED_MS = 2000;

// The tags made so far, by path: { version (size, time and inode), tag }.
const tags = new Map();

const versionOf = info => `${info.size}:${info.mtimeMs}:${info.ino}`;
const tagOf = bytes => `"${createHash('sha256').update(bytes).digest('base64url').slice(0, 22)}"`;

// A regular file's tag and size, and its bytes when `withBytes` (without them nothing is read
// once the tag of this version is known); null when there is no such file or it went away. The
// bytes are read from one open file and tagged unless its version held through the read, so the
// tag always names the bytes that are sent.
async function load(path, withBytes) {
  let handle = null;
  try {
    handle = await open(path);
    const info = await handle.stat();
    if (!info.isFile()) return null;
    const version = versionOf(info);
    const known = tags.get(path);
    if (!withBytes && known?.version === version) return { tag: known.tag, size: info.size };
    const bytes = await handle.readFile();
    const after = await handle.stat();
    const held = versionOf(after) === version && bytes.length === info.size;
    if (held && known?.version === version) return { tag: known.tag, size: bytes.length, bytes };
    const tag = tagOf(bytes);
    if (held && Date.now() - after.mtimeMs > SETTLED_MS) tags.set(path, { version, tag });
    return { tag, size: bytes.length, bytes };
  } catch {
    // Gone, replaced or unreadable between its look and its read: as if it were not there.
    return null;
  } finally {
    await handle?.close().catch(() => {});
  }
}

// The copies of a file the browser takes, most wanted first, from its Accept-Encoding: a coding
// it does not name weighs as "*" does; q=0 refuses; the plain file is refused only by
// "identity;q=0", or by "*;q=0" without a word of identity. An entry with a malformed q is left out.
function copiesWanted(header) {
  const weights = new Map();
  for (const entry of String(header ?? '').split(',')) {
    const [coding, ...params] = entry.split(';').map(s => s.trim().toLowerCase());
    const q = params.find(p => p.startsWith('q='))?.slice(2) ?? '1';
    if (coding && /^(0(\.\d{0,3})?|1(\.0{0,3})?)$/.test(q)) weights.set(coding, Number(q));
  }
  const plain = weights.get('identity') ?? (weights.get('*') === 0 ? 0 : PLAIN_WEIGHT);
  return [...ENCODINGS.map(([coding, suffix]) => ({ coding, suffix, q: weights.get(coding) ?? weights.get('*') ?? 0 })),
    { coding: null, suffix: '', q: plain }]
    .filter(copy => copy.q > 0).sort((a, b) => b.q - a.q);  // stable: the server's order on a tie
}

// If-None-Match holds `tag` (compared weakly, as the header asks).
function alreadyHeld(header, tag) {
  return header.trim() === '*' || header.split(',').some(t => t.trim().replace(/^W\//, '') === tag);
}

// One range of a body of `size` bytes, from a Range header: { start, end } (end included),
// 'unsatisfiable', or null (several ranges or a malformed one: the whole body is sent).
function byteRange(header, size) {
  const range = /^bytes=(\d*)-(\d*)$/.exec(header.trim());
  if (!range || (range[1] === '' && range[2] === '')) return null;
  if (range[1] === '') {
    const last = Number(range[2]);
    return last > 0 && size > 0 ? { start: Math.max(0, size - last), end: size - 1 } : 'unsatisfiable';
  }
  const start = Number(range[1]);
  const end = range[2] === '' ? Infinity : Number(range[2]);
  if (end < start) return null;
  return start < size ? { start, end: Math.min(end, size - 1) } : 'unsatisfiable';
}

// An answer with no file: its status in words.
function plainAnswer(response, status, headers = {}) {
  response.writeHead(status, { ...SECURITY, 'cache-control': REVALIDATE, 'content-type': 'text/plain; charset=utf-8', ...headers })
    .end(STATUS_CODES[status].toLowerCase() + '\n');
}

// The file a request names inside `root`, or null: nothing outside the folder, whatever it says.
function fileNamed(root, url) {
  try {
    const path = decodeURIComponent(new URL(url, 'http://x').pathname);
    const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
    return file.startsWith(root + sep) ? file : null;
  } catch {
    return null;  // a malformed address is one more file that is not there
  }
}

async function answer(server, root, request, response) {
  const file = fileNamed(root, request.url);
  const info = file && await stat(file).catch(() => null);
  if (!info?.isFile()) return plainAnswer(response, 404);
  if (!['GET', 'HEAD'].includes(request.method)) return plainAnswer(response, 405, { 'allow': 'GET, HEAD' });

  const copies = copiesWanted(request.headers['accept-encoding']);
  let copy = null;
  let sent = null;
  for (copy of copies) if ((sent = await load(file + copy.suffix, false))) break;
  if (!sent) return plainAnswer(response, copies.some(c => !c.coding) ? 404 : 406);
  const headers = {
    ...SECURITY,
    'content-type': TYPES[extname(file)] || 'application/octet-stream',
    'cache-control': NAMED_BY_CONTENT.test(file) ? CACHE_FOREVER : REVALIDATE,
    'etag': sent.tag,
    'vary': 'accept-encoding',
    'accept-ranges': 'bytes',
  };
  // What went out, for a test that counts the bytes crossing the link.
  const served = (bytes, encoding) => server.emit('served', { url: request.url, bytes, encoding });
  const cached = request.headers['if-none-match'];
  if (cached && alreadyHeld(cached, sent.tag)) {
    response.writeHead(304, headers).end();
    return served(0, null);
  }
  if (copy.coding) headers['content-encoding'] = copy.coding;
  if (request.method === 'HEAD') {
    response.writeHead(200, { ...headers, 'content-length': sent.size }).end();
    return served(0, copy.coding);
  }
  sent = sent.bytes ? sent : await load(file + copy.suffix, true);
  if (!sent) return plainAnswer(response, 404);
  headers.etag = sent.tag;
  // A range is of the copy sent, and only of the version the browser names in If-Range.
  const asked = request.headers.range;
  const version = request.headers['if-range']?.trim();
  const sameVersion = version === undefined || version === sent.tag;
  const range = asked && sameVersion ? byteRange(asked, sent.size) : null;
  if (range === 'unsatisfiable') return plainAnswer(response, 416, { 'content-range': `bytes */${sent.size}` });
  let body = sent.bytes;
  if (range) {
    body = body.subarray(range.start, range.end + 1);
    headers['content-range'] = `bytes ${range.start}-${range.end}/${sent.size}`;
  }
  response.writeHead(range ? 206 : 200, { ...headers, 'content-length': body.length }).end(body);
  served(body.length, copy.coding);
}

// Resolves with the server and its address once it listens.
export function serve(folder, port = 0) {
  const root = resolve(folder);
  const server = createServer((request, response) => {
    answer(server, root, request, response).catch(error => {
      console.error(`serve: ${request.method} ${request.url}: ${error.message}`);
      if (response.headersSent) response.destroy();
      else plainAnswer(response, 500);
    });
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => done({ server, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  // Every refusal is one line and exit 2, as the game's own flags are.
  const refuse = message => {
    console.error(message);
    process.exit(2);
  };
  const quoted = text => JSON.stringify(text.length > 40 ? text.slice(0, 40) + '...' : text);
  const [folder, port = '0', ...extra] = process.argv.slice(2);
  if (!folder || extra.length) refuse('usage: node tools/web/serve.mjs FOLDER [PORT]');
  if (!/^\d{1,5}$/.test(port) || Number(port) > 65535)
    refuse(`serve: port: not a whole number from 0 to 65535: ${quoted(port)}`);
  if (!(await stat(folder).catch(() => null))?.isDirectory()) refuse(`serve: no folder ${quoted(folder)}`);
  const { url } = await serve(folder, Number(port)).catch(error => refuse(error.code === 'EADDRINUSE'
    ? `serve: port ${port} is in use by another program`
    : `serve: cannot listen on 127.0.0.1:${port}: ${error.message}`));
  console.log(`pucco is served at ${url} (Ctrl-C stops)`);
}
