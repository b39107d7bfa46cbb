// Page: the CPU the browser spends showing the game on a phone's canvas (390 x 844 points at 3
// pixels a point: 1170 x 2532) on an idle field, against the native window of the same size on a
// virtual X display (Xvfb), in one run, on the same two cores (taskset), one after the other.
// The browser is headless Chromium as the browser test runs it (WebGL in software, SwiftShader);
// its share counts every one of its processes, the native one the game's process and the X server.
//   node bench/page_cpu.mjs    (after ./bench/run built build/release, and tools/web/build.sh release)
import { execFileSync, spawn } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { createInterface } from 'node:readline';
import * as web from '../tests/web/harness.mjs';

const ROOT = resolve(import.meta.dirname, '..');
const BENCH = process.env.PUCCO_BENCH || join(ROOT, 'build/release/bench/pucco_bench');
const CORES = '0,1';
const SETTLE = 2, MEASURE = 10;  // seconds, as the window's bench has them
const CANVAS = { width: web.PHONE.width * web.PHONE.deviceScaleFactor, height: web.PHONE.height * web.PHONE.deviceScaleFactor };
const SCREEN = web.screenFor(web.PHONE);
const TICK = Number(execFileSync('getconf', ['CLK_TCK']).toString());

// Every process now: its parent and the CPU seconds it has spent, from /proc.
function processes() {
  const table = new Map();
  for (const name of readdirSync('/proc').filter(n => /^\d+$/.test(n))) {
    let stat;
    try { stat = readFileSync(`/proc/${name}/stat`, 'utf8'); } catch { continue; }  // gone meanwhile
    const f = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    table.set(Number(name), { parent: Number(f[1]), seconds: (Number(f[11]) + Number(f[12])) / TICK });
  }
  return table;
}

// `pid` and every process below it.
function tree(pid) {
  const table = processes();
  const under = p => { for (let q = p; q > 1; q = table.get(q)?.parent) if (q === pid) return true; return false; };
  return [...table].filter(([p]) => under(p)).map(([p, { seconds }]) => ({ pid: p, seconds }));
}
const treeSeconds = pid => tree(pid).reduce((sum, p) => sum + p.seconds, 0);
// The same by Chromium's kind of process (--type=renderer, gpu-process, ...; the browser's own has none).
function secondsByKind(pid) {
  const kinds = {};
  for (const p of tree(pid)) {
    let kind = 'browser';
    try { kind = /--type=([a-z-]+)/.exec(readFileSync(`/proc/${p.pid}/cmdline`, 'utf8'))?.[1] || kind; } catch { /* gone */ }
    kinds[kind] = (kinds[kind] || 0) + p.seconds;
  }
  return kinds;
}
// Every thread of the tree on CORES; processes started later inherit it.
const pin = pid => tree(pid).forEach(p => execFileSync('taskset', ['-a', '-p', '-c', CORES, String(p.pid)], { stdio: 'ignore' }));

const wait = seconds => new Promise(done => setTimeout(done, seconds * 1000));

// Xvfb on a display number it picks, on CORES as the browser's compositor is; resolves to { name, child }.
function startXvfb() {
  const child = spawn('taskset', ['-c', CORES, '/usr/bin/Xvfb', '-displayfd', '1', '-screen', '0', '1600x2800x24', '-nolisten', 'tcp'],
    { stdio: ['ignore', 'pipe', 'ignore'] });
  return new Promise((done, fail) => {
    child.on('error', fail);
    createInterface({ input: child.stdout }).once('line', n => done({ name: ':' + n.trim(), child }));
  });
}

// The native game in a window of the canvas's size, its herd back on the field.
async function native() {
  const display = await startXvfb();
  const data = mkdtempSync(join(tmpdir(), 'pucco-page-cpu-'));
  try {
    const game = spawn('taskset', ['-c', CORES, BENCH, '--child=window-cpu', data, String(CANVAS.width), String(CANVAS.height),
      String(SCREEN.width), String(SCREEN.height)],
    { env: { ...process.env, SDL_VIDEODRIVER: 'x11', DISPLAY: display.name }, stdio: ['ignore', 'pipe', 'ignore'] });
    const lines = createInterface({ input: game.stdout })[Symbol.asyncIterator]();
    const first = await lines.next();
    if (first.value !== 'settled') throw new Error(`${BENCH} --child=window-cpu: no window (${first.value})`);
    const x0 = treeSeconds(display.child.pid);
    const [cpu, wall, frames, renderer] = (await lines.next()).value.split(' ');
    const x = treeSeconds(display.child.pid) - x0;
    return { fps: frames / wall, game: cpu / wall, xserver: x / wall, share: (Number(cpu) + x) / wall, renderer };
  } finally {
    display.child.kill();
    rmSync(data, { recursive: true, force: true });
  }
}

// The page on the phone, every pack in and the herd back on the field.
async function page() {
  const site = await web.startSite();
  const browser = await web.launchBrowser();
  try {
    const pid = browser.process().pid;
    pin(pid);
    const tab = await web.openTab(browser, web.PHONE);
    await tab.goto(site.url);
    await web.gameRunning(tab);
    await web.until(tab, 'every pack', () => Module.pucco.times.allLanded);
    await web.shiftClock(tab, 150);
    await web.until(tab, 'the herd', () =>
      JSON.parse(UTF8ToString(Module._pucco_state())).PuccoManager.food_state.every(s => s === 'ENABLE'));
    // The native window's game plays no sound (its mixer is simulated): neither does the page.
    await tab.evaluate(() => Module.SDL2.audioContext.suspend());
    await wait(SETTLE);
    await tab.evaluate(() => {
      window.frames_seen = 0;
      const count = () => { window.frames_seen++; requestAnimationFrame(count); };
      requestAnimationFrame(count);
    });
    const kinds0 = secondsByKind(pid), start = performance.now();
    await wait(MEASURE);
    const kinds = secondsByKind(pid), wall = (performance.now() - start) / 1000;
    const byKind = Object.fromEntries(Object.keys(kinds).map(k => [k, (kinds[k] - (kinds0[k] || 0)) / wall]));
    const cpu = Object.values(byKind).reduce((a, b) => a + b, 0) * wall;
    const frames = await tab.evaluate(() => window.frames_seen);
    const renderer = tab.lines.find(l => l.startsWith('window:')) || '?';
    return { fps: frames / wall, share: cpu / wall, byKind, renderer };
  } finally {
    await browser.close();
    site.server.close();
  }
}

const pct = share => (100 * share).toFixed(1) + ' %';
const n = await native();
const p = await page();
console.log(`native window ${CANVAS.width} x ${CANVAS.height} (screen ${SCREEN.width} x ${SCREEN.height}, ${n.renderer} renderer): ` +
  `${n.fps.toFixed(1)} fps, ${pct(n.share)} of a core (game ${pct(n.game)}, X server ${pct(n.xserver)})`);
console.log(`page ${web.PHONE.width} x ${web.PHONE.height} at ${web.PHONE.deviceScaleFactor} (${p.renderer}): ` +
  `${p.fps.toFixed(1)} fps, ${pct(p.share)} of a core (every Chromium process: ` +
  `${Object.entries(p.byKind).map(([k, v]) => `${k} ${pct(v)}`).join(', ')})`);
console.log(`page / native: ${(p.share / n.share).toFixed(2)}`);
if (process.env.PUCCO_FIGURES) writeFileSync(process.env.PUCCO_FIGURES, JSON.stringify({ native: n, page: p }, null, 1));
