// The site's last build step, after the link: the program and the page, named by their content,
// and the native build's resources as the packs the page downloads (the first screen's first, the
// rest of the player's language in the background), beside the installable app's manifest, icons
// and service worker; every file gets compressed copies for the server. The same inputs give the
// same bytes, and a file's name changes only with its content, so an update costs what changed.
//   node tools/web/site.mjs PROGRAM_DIR RESOURCE_ROOT SITE_DIR CACHE_DIR
import { execFile } from 'node:child_process';
import { createHash } from 'node:crypto';
import { existsSync, mkdirSync, readdirSync, readFileSync, renameSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { availableParallelism } from 'node:os';
import { join, relative, resolve } from 'node:path';
import { promisify } from 'node:util';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import { readPng, writePng } from './png.mjs';

const [program, resRoot, site, cache] = process.argv.slice(2).map(p => p && resolve(p));
if (!cache) {
  console.error('usage: node tools/web/site.mjs PROGRAM_DIR RESOURCE_ROOT SITE_DIR CACHE_DIR');
  process.exit(2);
}
const ROOT = resolve(import.meta.dirname, '../..');
const run = promisify(execFile);
const sha = bytes => createHash('sha256').update(bytes).digest('hex');

// Languages by the suffix of their pictures; English stands in for a picture a language lacks.
const LANGUAGES = { ja: '', en: '_en', es: '_es' };
const FALLBACK = 'en';
// Folders that only a later screen shows; everything else is the first screen's.
const LATER = [[/^a_book/, 'book'], [/^a_ending$/, 'ending'], [/^a_pucco_(\d_\d|rare_\d)$/, null]];
// Pictures in those folders that the game loads at its start and holds all along.
const AT_START = new Set(['img/a_ending/ending_back.png']);
// A palette may stand in for a picture only when pngquant rates it this close to the original
// (its scale is JPEG's); the browser test compares the page with the native, lossless game.
const PALETTE_QUALITY = '90-100';

function filesUnder(dir) {
  return readdirSync(dir, { withFileTypes: true }).flatMap(e =>
    e.isDirectory() ? filesUnder(join(dir, e.name)) : [join(dir, e.name)]);
}

// The picture as the site ships it: pngquant's palette when it is close enough, else the pack's
// own. Kept by content in the cache, so a rebuild quantises only what changed.
const quantising = new Map();  // content -> its one pngquant run, for pictures drawn twice alike
async function shipped(file) {
  const bytes = readFileSync(file);
  const key = sha(bytes);
  if (!quantising.has(key)) quantising.set(key, quantise(file, bytes, join(cache, 'pictures', key + '.png')));
  await quantising.get(key);
  return readFileSync(join(cache, 'pictures', key + '.png'));
}

async function quantise(file, bytes, kept) {
  if (!existsSync(kept)) {
    const tmp = kept + '.part.png';
    try {
      await run('pngquant', ['--quality=' + PALETTE_QUALITY, '--speed', '3', '--strip', '--skip-if-larger',
        '--force', '--output', tmp, '--', file]);
      writeFileSync(kept, readFileSync(tmp));
    } catch (e) {
      // 98: no smaller; 99: not close enough. Either way the lossless picture ships.
      if (![98, 99].includes(e.code)) throw e;
      writeFileSync(kept, bytes);
    }
    rmSync(tmp, { force: true });
  }
}

async function inParallel(items, work) {
  const results = new Array(items.length);
  let next = 0;
  await Promise.all(Array.from({ length: availableParallelism() }, async () => {
    while (next < items.length) {
      const i = next++;
      results[i] = await work(items[i]);
    }
  }));
  return results;
}

// The pack a resource belongs to: { topic, language, variant(suffix) }. A picture is localised when
// an English twin exists (the same name with "_en", or the same file in the folder with "_en");
// Japanese is the one without a suffix. A localised folder may hold pictures all languages share.
function place(rel, exists) {
  const parts = rel.split('/');
  // Sounds and data files in packs of their own: a change to one costs its pack only.
  if (parts[0] !== 'img') return { topic: parts[0] === 'sound' ? 'sound' : 'data', language: null };
  const nested = parts.length > 2;
  const name = nested ? parts[1] : parts[1].replace(/\.png$/, '');
  const inside = nested ? parts.slice(2).join('/') : null;
  const variant = (base, suffix) => nested ? `img/${base}${suffix}/${inside}` : `img/${base}${suffix}.png`;
  let language = null, base = name;
  for (const [code, suffix] of Object.entries(LANGUAGES))
    if (suffix && name.endsWith(suffix)) [language, base] = [code, name.slice(0, -suffix.length)];
  if (!language && exists(variant(name, LANGUAGES[FALLBACK]))) language = 'ja';
  let topic = 'core';
  if (nested && !AT_START.has(rel))
    for (const [pattern, named] of LATER) if (pattern.test(base)) topic = named || base;
  return { topic, language, variant: suffix => variant(base, suffix) };
}

function packs(files) {
  const all = new Set(files);
  const groups = new Map();  // pack name -> files
  const add = (name, file) => (groups.get(name) || groups.set(name, new Set()).get(name)).add(file);
  for (const file of files) {
    const { topic, language, variant } = place(file, f => all.has(f));
    if (!language) {
      add(topic, file);
      continue;
    }
    // A language's pack: its own variant, else English's.
    for (const [code, suffix] of Object.entries(LANGUAGES))
      if (file === variant(suffix) || (language === FALLBACK && !all.has(variant(suffix)))) add(`${topic}-${code}`, file);
  }
  return groups;
}

// Later packs in the order a game needs them: the next forms, the book and the ending, then the
// forms further on. Only the language's own and those of no language: another language's come
// when it is chosen.
function later(names, language) {
  const rank = name => {
    const form = /^a_pucco_(\d)_(\d)/.exec(name);
    if (form) return 10 + Number(form[2]) * 2 + Number(form[1]);
    if (/^a_pucco_rare/.test(name)) return 40;
    return { book: 12, ending: 13 }[name.split('-')[0]];
  };
  const own = name => !name.includes('-') || name.endsWith('-' + language);
  return names.filter(own).sort((a, b) => rank(a) - rank(b) || a.localeCompare(b));
}

function icon(picture, side) {
  const from = readPng(readFileSync(picture));
  const out = { width: side, height: side, rgba: Buffer.alloc(side * side * 4) };
  const scale = Math.min(side * 0.72 / from.width, side * 0.72 / from.height);
  const left = (side - from.width * scale) / 2, top = (side - from.height * scale) / 2;
  const sample = (x, y, c) => from.rgba[4 * (Math.min(from.height - 1, y) * from.width + Math.min(from.width - 1, x)) + c];
  for (let y = 0; y < side; ++y)
    for (let x = 0; x < side; ++x) {
      // The field's grass behind the creature, the creature sampled bilinearly over it.
      const px = [140, 207, 98];
      const fx = (x + 0.5 - left) / scale - 0.5, fy = (y + 0.5 - top) / scale - 0.5;
      if (fx > -1 && fy > -1 && fx < from.width && fy < from.height) {
        const x0 = Math.floor(fx), y0 = Math.floor(fy), dx = fx - x0, dy = fy - y0;
        const at = (c) => {
          const get = (xx, yy) => (xx < 0 || yy < 0 ? 0 : sample(xx, yy, c) * (c === 3 ? 1 : sample(xx, yy, 3) / 255));
          return (get(x0, y0) * (1 - dx) + get(x0 + 1, y0) * dx) * (1 - dy) + (get(x0, y0 + 1) * (1 - dx) + get(x0 + 1, y0 + 1) * dx) * dy;
        };
        const a = at(3) / 255;
        for (let c = 0; c < 3; ++c) px[c] = at(c) + px[c] * (1 - a);
      }
      out.rgba.set([...px.map(Math.round), 255], 4 * (y * side + x));
    }
  return writePng(out);
}

const COMPRESSED = /\.(html|js|wasm|json|webmanifest|bin)$/;
// A file named by its content: its compressed copies of an earlier build are the same.
const CONTENT_NAMED = /\.[0-9a-f]{12}\.[a-z]+$/;
function compress(file) {
  if (CONTENT_NAMED.test(file) && existsSync(file + '.gz')) {
    for (const copy of [file + '.br', file + '.gz']) if (existsSync(copy)) written.add(copy);
    return;
  }
  const bytes = readFileSync(file);
  const pictures = file.endsWith('.bin');
  // Packs of pictures gain little and are large: a quick brotli is enough for them.
  const br = brotliCompressSync(bytes, { params: {
    [constants.BROTLI_PARAM_QUALITY]: pictures ? 4 : 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length } });
  const gz = gzipSync(bytes, { level: pictures ? 6 : 9 });
  for (const [suffix, packed] of [['.br', br], ['.gz', gz]])
    if (packed.length < bytes.length * 0.98) put(file + suffix, packed);
}

// Every file reaches its place whole (a server may be serving the folder while it is rebuilt).
const written = new Set();
function put(file, bytes) {
  mkdirSync(join(file, '..'), { recursive: true });
  writeFileSync(file + '.part', bytes);
  renameSync(file + '.part', file);
  written.add(file);
  return file;
}
const putNamed = (name, bytes) => {
  const dot = name.lastIndexOf('.');
  const named = `${name.slice(0, dot)}.${sha(bytes).slice(0, 12)}${name.slice(dot)}`;
  put(join(site, named), bytes);
  return named;
};

const started = Date.now();
mkdirSync(join(cache, 'pictures'), { recursive: true });

const files = filesUnder(resRoot).map(f => relative(resRoot, f)).sort();
const contents = new Map(await inParallel(files, async f =>
  [f, f.endsWith('.png') ? await shipped(join(resRoot, f)) : readFileSync(join(resRoot, f))]));
const groups = packs(files);
const index = { packs: {}, start: {}, later: {} };
for (const [name, members] of [...groups].sort((a, b) => a[0].localeCompare(b[0]))) {
  const list = [...members].sort();
  const bytes = Buffer.concat(list.map(f => contents.get(f)));
  const file = putNamed(`packs/${name}.bin`, bytes);
  let offset = 0;
  // A pack of pictures only may land after the game has started: their stand-ins hold their sizes.
  index.packs[name] = { file, bytes: bytes.length, pictures: list.every(f => f.endsWith('.png')), files: list.map(f => {
    const length = contents.get(f).length;
    // A picture's PNG header too: the page writes it as a stand-in until the pack lands.
    const entry = f.endsWith('.png') ? [f, offset, length, contents.get(f).subarray(0, 24).toString('base64')]
      : [f, offset, length];
    offset += length;
    return entry;
  }) };
}
for (const code of Object.keys(LANGUAGES)) {
  index.start[code] = ['data', 'sound', 'core', `core-${code}`];
  index.later[code] = later(Object.keys(index.packs).filter(n => !index.start[code].includes(n)), code);
}

// The program and the page's script; the page names them, so they may keep their bytes for ever.
const programFiles = {
  program: putNamed('pucco.js', readFileSync(join(program, 'pucco.js'))),
  wasm: putNamed('pucco.wasm', readFileSync(join(program, 'pucco.wasm'))),
  page: putNamed('page.js', readFileSync(join(ROOT, 'app/web/page.js'))),
};

// The icons fill their square with the field's grass, the creature well inside the circle a
// maskable icon keeps, so one picture serves both purposes.
const ICON = join(resRoot, 'img/a_pucco_1/pucco_1_walk_1.png');
const iconFiles = [192, 512].map(side => {
  const name = `icon-${side}.png`;
  put(join(site, name), icon(ICON, side));
  return { src: name, sizes: `${side}x${side}`, type: 'image/png' };
});
const icons = ['any', 'maskable'].flatMap(purpose => iconFiles.map(i => ({ ...i, purpose })));
const manifest = {
  id: './', name: 'pucco', short_name: 'pucco',
  description: 'Raise a little pucco in a sunny field: feed it, watch it change through eight levels, find every form and ending.',
  start_url: './', scope: './', display: 'standalone', orientation: 'portrait',
  background_color: '#000000', theme_color: '#8ccf62', icons,
};
put(join(site, 'manifest.webmanifest'), JSON.stringify(manifest, null, 2) + '\n');

const page = readFileSync(join(ROOT, 'app/web/index.html'), 'utf8')
  .replace('@PAGE@', programFiles.page).replaceAll('@PROGRAM@', programFiles.program).replaceAll('@WASM@', programFiles.wasm)
  .replace('@WASM_BYTES@', String(statSync(join(site, programFiles.wasm)).size));
put(join(site, 'index.html'), page);

// The version is the whole site's content: any change gives the service worker a new one.
const named = [programFiles.page, programFiles.program, programFiles.wasm, ...Object.values(index.packs).map(p => p.file)];
const shell = ['manifest.webmanifest', ...iconFiles.map(i => i.src)];
index.version = sha(Buffer.concat(['index.html', ...shell, ...named].map(f => Buffer.from(sha(readFileSync(join(site, f))))))).slice(0, 16);
put(join(site, 'packs.json'), JSON.stringify(index) + '\n');
const packFiles = names => names.map(n => index.packs[n].file);
const starts = Object.fromEntries(Object.keys(LANGUAGES).map(code => [code, packFiles(index.start[code])]));
const worker = readFileSync(join(ROOT, 'app/web/sw.js'), 'utf8')
  .replace('@VERSION@', index.version)
  .replace('@SHELL@', JSON.stringify(['./', 'packs.json', ...shell]))
  .replace('@PROGRAM@', JSON.stringify([programFiles.page, programFiles.program, programFiles.wasm]))
  .replace('@STARTS@', JSON.stringify(starts))
  .replace('@FILES@', JSON.stringify(named));
put(join(site, 'sw.js'), worker);

for (const f of [...written]) if (COMPRESSED.test(f)) compress(f);
// What an earlier build left and this one did not write goes, once the new site is whole.
for (const f of readdirSync(site, { recursive: true }).map(f => join(site, f)))
  if (statSync(f).isFile() && !written.has(f)) rmSync(f);

const total = Object.values(index.packs).reduce((n, p) => n + p.bytes, 0);
const language = code => [...index.start[code], ...index.later[code]].reduce((n, name) => n + index.packs[name].bytes, 0);
console.error(`site: ${files.length} resources in ${groups.size} packs (${(total / 1e6).toFixed(2)} MB; ` +
  `${Object.keys(LANGUAGES).map(c => `${c} ${(language(c) / 1e6).toFixed(2)}`).join(', ')}), ` +
  `version ${index.version}, in ${((Date.now() - started) / 1000).toFixed(1)} s`);
