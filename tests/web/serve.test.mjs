// The site's server (tools/web/serve.mjs) on a folder of its own: what each kind of request is
// answered, and that it stays up while the folder is rebuilt under it. No browser, no build.
import assert from 'node:assert/strict';
import { execFileSync, spawn, spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, renameSync, rmSync, utimesSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { brotliCompressSync, brotliDecompressSync, gzipSync } from 'node:zlib';
import { serve } from '../../tools/web/serve.mjs';

const SERVER = resolve(import.meta.dirname, '../../tools/web/serve.mjs');
const PAGE = Buffer.from('<!doctype html><title>pucco</title>\n' + Array.from({ length: 400 }, (_, i) => `<p>${i * i % 977}</p>`).join('\n'));
const BR = brotliCompressSync(PAGE);
const GZ = gzipSync(PAGE);
// A body whose every byte says where it is, so a range shows which bytes it holds.
const DATA = Buffer.from(Array.from({ length: 1000 }, (_, i) => i % 251));

let site;
let url;
let server;

function write(path, bytes) {
  mkdirSync(join(site, path, '..'), { recursive: true });
  writeFileSync(join(site, path), bytes);
}

// One request as sent (its path as written), and the answer's bytes as they crossed the link.
function get(path, headers = {}, method = 'GET') {
  return new Promise((done, fail) => {
    request({ host: '127.0.0.1', port: new URL(url).port, path, method, headers }, answer => {
      const chunks = [];
      answer.on('data', c => chunks.push(c));
      answer.on('end', () => done({ status: answer.statusCode, headers: answer.headers, body: Buffer.concat(chunks) }));
    }).on('error', fail).end();
  });
}

before(async () => {
  site = mkdtempSync(join(tmpdir(), 'pucco-serve-'));
  write('index.html', PAGE);
  write('index.html.br', BR);
  write('index.html.gz', GZ);
  write('data.bin', DATA);
  ({ server, url } = await serve(site));
});
after(() => {
  server.close();
  rmSync(site, { recursive: true, force: true });
});

describe('every answer', () => {
  const CASES = [
    ['GET', '/index.html', 200],
    ['HEAD', '/index.html', 200],
    ['GET', '/', 200],
    ['POST', '/index.html', 405],
    ['PUT', '/data.bin', 405],
    ['DELETE', '/data.bin', 405],
    ['OPTIONS', '/index.html', 405],
    ['GET', '/missing.js', 404],
    ['POST', '/missing.js', 404],
    ['GET', '/index.html.br/', 404],
    ['GET', '/../index.html', 200],  // dot segments read as a browser reads them
    ['GET', '/..%2f..%2fetc%2fpasswd', 404],
    ['GET', '/%2e%2e/%2e%2e/etc/passwd', 404],
    ['GET', '/%E0%A4%A', 404],
    ['GET', '/%00', 404],
  ];
  for (const [method, path, status] of CASES) {
    test(`${method} ${path}: ${status}, with the security headers`, async () => {
      const answer = await get(path, {}, method);
      assert.equal(answer.status, status);
      assert.equal(answer.headers['x-content-type-options'], 'nosniff');
      assert.match(answer.headers['referrer-policy'], /^(no-referrer|same-origin)$/);
      assert.match(answer.headers['content-security-policy'], /script-src 'self' 'wasm-unsafe-eval'/);
      if (status === 405) assert.equal(answer.headers['allow'], 'GET, HEAD');
      if (method === 'HEAD') {
        assert.equal(answer.body.length, 0);
        assert.equal(Number(answer.headers['content-length']), PAGE.length);
      }
    });
  }
});

describe('the copy the browser takes', () => {
  // Accept-Encoding, and the copy sent: a coding, the plain file (null) or none at all (406).
  const CASES = [
    [undefined, null],
    ['', null],
    ['gzip, deflate, br', 'br'],
    ['gzip, br', 'br'],
    ['GZIP, BR', 'br'],
    ['br;q=0, gzip', 'gzip'],
    ['br; q=0.5, gzip', 'gzip'],
    ['br;q=0.001, gzip;q=0', 'br'],
    ['gzip;q=0', null],
    ['deflate', null],
    ['*', 'br'],
    ['*;q=0, gzip', 'gzip'],
    ['identity', null],
    ['identity, br;q=0.5', null],
    ['br;q=1.5', null],
    ['br;q=abc, gzip', 'gzip'],
    ['*;q=0, identity', null],
    ['*;q=0', 406],
    ['identity;q=0', 406],
    ['identity;q=0, gzip', 'gzip'],
  ];
  const BODIES = { br: BR, gzip: GZ, null: PAGE };
  for (const [accepted, copy] of CASES) {
    test(`${JSON.stringify(accepted)}: ${copy}`, async () => {
      const answer = await get('/index.html', accepted === undefined ? {} : { 'accept-encoding': accepted });
      if (copy === 406) return assert.equal(answer.status, 406);
      assert.equal(answer.status, 200);
      assert.equal(answer.headers['content-encoding'], copy ?? undefined);
      assert.deepEqual(answer.body, BODIES[copy]);
      assert.equal(answer.headers['vary'], 'accept-encoding');
    });
  }

  test('each copy has a tag of its own, and a fetch decodes what it gets', async () => {
    const tags = await Promise.all(['br', 'gzip', 'identity'].map(async e =>
      (await get('/index.html', { 'accept-encoding': e })).headers.etag));
    assert.equal(new Set(tags).size, 3, tags.join(' '));
    for (const tag of tags) assert.match(tag, /^"[^"]+"$/, 'a strong tag');
    const fetched = await fetch(new URL('/index.html', url));
    assert.equal(fetched.headers.get('content-encoding'), 'gzip');
    assert.deepEqual(Buffer.from(await fetched.arrayBuffer()), PAGE);
    assert.equal(fetched.headers.get('content-type'), 'text/html; charset=utf-8');
  });
});

describe('ranges', () => {
  // Range, and the answer: its status and the bytes [start, end) of DATA it holds.
  const CASES = [
    ['bytes=0-9', 206, 0, 10],
    ['bytes=990-', 206, 990, 1000],
    ['bytes=-5', 206, 995, 1000],
    ['bytes=-5000', 206, 0, 1000],
    ['bytes=995-2000', 206, 995, 1000],
    ['bytes=999-999', 206, 999, 1000],
    ['bytes=1000-', 416],
    ['bytes=1000-1001', 416],
    ['bytes=-0', 416],
    ['bytes=0-1,5-6', 200, 0, 1000],
    ['bytes=5-1', 200, 0, 1000],
    ['bytes=-', 200, 0, 1000],
    ['items=0-9', 200, 0, 1000],
  ];
  for (const [range, status, start, end] of CASES) {
    test(`${range}: ${status}`, async () => {
      const answer = await get('/data.bin', { range });
      assert.equal(answer.status, status);
      if (status === 416) return assert.equal(answer.headers['content-range'], 'bytes */1000');
      assert.deepEqual(answer.body, DATA.subarray(start, end));
      assert.equal(Number(answer.headers['content-length']), end - start);
      assert.equal(answer.headers['content-range'], status === 206 ? `bytes ${start}-${end - 1}/1000` : undefined);
      assert.equal(answer.headers['accept-ranges'], 'bytes');
    });
  }

  test('a fetch asks a range of the plain file, and gets it while its tag names this version', async () => {
    const { etag } = (await get('/data.bin')).headers;
    // If-Range: the tag, and whether the range is sent (206) or the whole file (200).
    for (const [ifRange, status] of [[etag, 206], ['"another"', 200], [`W/${etag}`, 200],
      [new Date(Date.now() + 60000).toUTCString(), 200]]) {
      const answer = await fetch(new URL('/data.bin', url), { headers: { range: 'bytes=10-19', 'if-range': ifRange } });
      const body = Buffer.from(await answer.arrayBuffer());
      assert.equal(answer.status, status, ifRange);
      assert.deepEqual(body, status === 206 ? DATA.subarray(10, 20) : DATA, ifRange);
    }
  });

  test('a download cut short goes on from where it was, in the copy it was getting', async () => {
    // As a browser's cache does with a body it got only in part: the rest, of the same copy and tag.
    const whole = await get('/index.html', { 'accept-encoding': 'br' });
    const cut = Math.floor(BR.length / 2);
    const rest = await get('/index.html', { 'accept-encoding': 'gzip, deflate, br', range: `bytes=${cut}-`, 'if-range': whole.headers.etag });
    assert.equal(rest.status, 206);
    assert.equal(rest.headers['content-encoding'], 'br');
    assert.equal(rest.headers['content-range'], `bytes ${cut}-${BR.length - 1}/${BR.length}`);
    assert.equal(rest.headers.etag, whole.headers.etag);
    assert.deepEqual(brotliDecompressSync(Buffer.concat([whole.body.subarray(0, cut), rest.body])), PAGE);
    // The plain file's tag names another copy: all of the copy asked for, from its start.
    const plainTag = (await get('/index.html')).headers.etag;
    const other = await get('/index.html', { 'accept-encoding': 'br', range: `bytes=${cut}-`, 'if-range': plainTag });
    assert.equal(other.status, 200);
    assert.deepEqual(other.body, BR);
  });

  test('HEAD leaves the range aside', async () => {
    const answer = await get('/data.bin', { range: 'bytes=0-9' }, 'HEAD');
    assert.equal(answer.status, 200);
    assert.equal(Number(answer.headers['content-length']), 1000);
  });
});

describe('tags and caching', () => {
  const tagOf = async path => (await get(path)).headers.etag;
  // Sets a file's time `seconds` in the past, as a file from an earlier build has it.
  const age = (path, seconds) => utimesSync(join(site, path), Date.now() / 1000 - seconds, Date.now() / 1000 - seconds);

  test('a tag follows the bytes, not the file\'s time or inode', async () => {
    write('tagged.js', 'one');
    age('tagged.js', 60);
    const first = await tagOf('/tagged.js');
    write('tagged.js', 'one');  // rebuilt, the same bytes
    assert.equal(await tagOf('/tagged.js'), first);
    write('tagged.js.new', 'one');  // replaced by another file of the same bytes
    renameSync(join(site, 'tagged.js.new'), join(site, 'tagged.js'));
    age('tagged.js', 30);
    assert.equal(await tagOf('/tagged.js'), first);
    assert.equal((await get('/tagged.js', { 'if-none-match': first })).status, 304);
    assert.equal((await get('/tagged.js', { 'if-none-match': `"x", W/${first}` })).status, 304);
    write('tagged.js', 'two');  // the same size, other bytes
    const second = await tagOf('/tagged.js');
    assert.notEqual(second, first);
    const answer = await get('/tagged.js', { 'if-none-match': first });
    assert.equal(answer.status, 200);
    assert.equal(answer.body.toString(), 'two');
  });

  test('a rewrite within the clock\'s tick, the size and time as they were, still changes the tag', async () => {
    write('quick.js', 'one');
    write('quick.ref', '');
    execFileSync('touch', ['-r', join(site, 'quick.js'), join(site, 'quick.ref')]);
    const first = await tagOf('/quick.js');
    write('quick.js', 'two');
    execFileSync('touch', ['-r', join(site, 'quick.ref'), join(site, 'quick.js')]);
    assert.notEqual(await tagOf('/quick.js'), first);
  });

  // A file's name, and whether it is cached for good.
  const NAMES = [
    ['packs/core.0123456789ab.bin', true],
    ['pucco.0123456789abcdef0123.wasm', true],
    ['page.0123456789abcdef.js', true],
    ['page.0123456789a.js', false],
    ['page.0123456789AB.js', false],
    ['page.0123456789ag.js', false],
    ['0123456789ab.js', false],
    ['page.js', false],
    ['sw.js', false],
  ];
  for (const [name, forever] of NAMES) {
    test(`${name}: ${forever ? 'cached for good' : 'revalidated'}`, async () => {
      write(name, 'x');
      const answer = await get('/' + name);
      assert.equal(answer.status, 200);
      assert.equal(answer.headers['cache-control'], forever ? 'public, max-age=31536000, immutable' : 'no-cache');
      const again = await get('/' + name, { 'if-none-match': answer.headers.etag });
      assert.equal(again.status, 304);
      assert.equal(again.headers['cache-control'], answer.headers['cache-control']);
    });
  }
});

test('the server stays up while its folder is rebuilt under a fetch loop', async () => {
  const folder = mkdtempSync(join(tmpdir(), 'pucco-rebuild-'));
  const files = ['index.html', 'pucco.js', 'packs/core.bin', 'packs/more.bin'];
  // Seven versions of a file, of two sizes, each with its brotli copy.
  const versions = Array.from({ length: 7 }, (_, v) => Buffer.alloc(200000 + 1000 * (v % 2), v));
  const packed = versions.map(bytes => brotliCompressSync(bytes));
  // As the build does: the packs' folder made anew, every file written in place, some copies gone.
  const rebuild = n => {
    rmSync(join(folder, 'packs'), { recursive: true, force: true });
    mkdirSync(join(folder, 'packs'));
    for (const [i, file] of files.entries()) {
      const v = (n + i) % versions.length;
      writeFileSync(join(folder, file), versions[v]);
      if ((n + i) % 2) writeFileSync(join(folder, file + '.br'), packed[v]);
      else rmSync(join(folder, file + '.br'), { force: true });
    }
  };
  rebuild(0);
  let rebuilding = true;
  let builder = null;
  const child = spawn(process.execPath, [SERVER, folder, '0'], { stdio: ['ignore', 'pipe', 'pipe'] });
  let stderr = '';
  child.stderr.on('data', d => { stderr += d; });
  try {
    const address = await new Promise((done, fail) => {
      child.stdout.on('data', d => { const m = /http:\S+\//.exec(d); if (m) done(m[0]); });
      child.on('exit', code => fail(new Error(`the server exited (${code}): ${stderr}`)));
    });
    const bodiesByTag = new Map();
    const statuses = new Map();
    builder = (async () => {
      for (let n = 1; rebuilding; n++) {
        rebuild(n);
        await new Promise(r => setImmediate(r));
      }
    })();
    const deadline = Date.now() + 2000;
    const fetchers = Array.from({ length: 6 }, async (_, k) => {
      for (let i = 0; Date.now() < deadline; i++) {
        const file = files[(i + k) % files.length];
        const answer = await fetch(address + file, { headers: { 'accept-encoding': 'br' } });
        const body = Buffer.from(await answer.arrayBuffer()).toString('base64');
        statuses.set(answer.status, (statuses.get(answer.status) || 0) + 1);
        if (answer.status !== 200) continue;
        // A strong tag names one body, whatever the file was doing while it was read.
        const tag = answer.headers.get('etag');
        assert.equal(bodiesByTag.get(tag) ?? body, body, `${file}: one tag, two bodies`);
        bodiesByTag.set(tag, body);
      }
    });
    await Promise.all(fetchers).catch(e => {
      throw new Error(`${e.message} (${e.cause?.code}); the server said: ${stderr}`);
    });
    rebuilding = false;
    await builder;
    assert.deepEqual([...statuses.keys()].filter(s => s !== 200 && s !== 404), [], JSON.stringify([...statuses]));
    assert.ok(statuses.get(200) > 20, JSON.stringify([...statuses]));
    assert.equal(child.exitCode, null, `the server exited: ${stderr}`);
    rebuild(3);
    const last = await fetch(address + 'packs/core.bin');
    assert.equal(last.status, 200);
    assert.deepEqual(Buffer.from(await last.arrayBuffer()), versions[5]);
    assert.equal(stderr, '');
  } finally {
    rebuilding = false;
    await builder;
    child.kill();
    rmSync(folder, { recursive: true, force: true });
  }
});

test('a bad or busy port is one line on standard error and exit 2', async () => {
  const busy = createServer();
  await new Promise(done => busy.listen(0, '127.0.0.1', done));
  const taken = String(busy.address().port);
  const missing = join(site, 'no-such-folder');
  // Arguments, and the line the server answers them with.
  const CASES = [
    [[site, 'abc'], 'serve: port: not a whole number from 0 to 65535: "abc"'],
    [[site, '65536'], 'serve: port: not a whole number from 0 to 65535: "65536"'],
    [[site, '-1'], 'serve: port: not a whole number from 0 to 65535: "-1"'],
    [[site, '80.5'], 'serve: port: not a whole number from 0 to 65535: "80.5"'],
    [[site, ''], 'serve: port: not a whole number from 0 to 65535: ""'],
    [[site, taken], `serve: port ${taken} is in use by another program`],
    [[missing, '0'], `serve: no folder ${JSON.stringify(missing)}`],
    [[], 'usage: node tools/web/serve.mjs FOLDER [PORT]'],
    [[site, '0', 'more'], 'usage: node tools/web/serve.mjs FOLDER [PORT]'],
  ];
  try {
    for (const [args, line] of CASES) {
      const run = spawnSync(process.execPath, [SERVER, ...args], { encoding: 'utf8', timeout: 10000 });
      assert.deepEqual([run.status, run.stderr, run.stdout], [2, line + '\n', ''], args.join(' '));
    }
  } finally {
    busy.close();
  }
});
