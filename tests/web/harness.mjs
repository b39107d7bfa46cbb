// What the browser tests share: the served site, Debian's Chromium driven through the DevTools
// protocol, the game's own state read from the page, and pictures compared pixel by pixel.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import net from 'node:net';
import { join, resolve } from 'node:path';
import { serve } from '../../tools/web/serve.mjs';

const ROOT = resolve(import.meta.dirname, '../..');
// puppeteer-core is installed under build/ by tools/web/test.sh, from tests/web/package-lock.json.
const puppeteer = createRequire(join(ROOT, 'build/web-test/package.json'))('puppeteer-core');

export const SITE = process.env.PUCCO_WEB_SITE || join(ROOT, 'build/web/site');
export const NATIVE = process.env.PUCCO_NATIVE || join(ROOT, 'build/debug/pucco');
// Screenshots go outside the repository's tracked files.
export const SHOTS = process.env.PUCCO_SHOTS || join(ROOT, 'build/web-test/shots');

// The game's logical screen in a viewport, as the page chooses it: the viewport's own shape on a
// portrait taller than 9:16 (up to 2.4 times as tall as wide), 9:16 in anything wider.
export function screenFor(viewport) {
  const tall = Math.min(2.4, viewport.height / viewport.width);
  return { width: 1080, height: tall > 16 / 9 ? 2 * Math.round(540 * tall) : 1920 };
}
export const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
export const DESKTOP = { width: 1280, height: 800, deviceScaleFactor: 1 };

const CHROMIUM_FLAGS = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  // WebGL in software, as a machine without a GPU has it.
  '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  // Frames keep coming in a tab that is not in front (the second-tab test has two).
  '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
  '--disable-backgrounding-occluded-windows'];

export async function startSite() {
  return serve(SITE);
}

// A fresh browser with a profile of its own, removed on close; or one on the profile folder
// given, which outlives it (a browser killed and started again). Root needs --no-sandbox, no one
// else does.
export async function launchBrowser({ profile = null } = {}) {
  const own = !profile;
  if (own) profile = mkdtempSync(join(tmpdir(), 'pucco-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: [...CHROMIUM_FLAGS, ...(process.getuid() === 0 ? ['--no-sandbox'] : [])],
    userDataDir: profile,
    // Its crash handler's folder too, rather than the user's configuration.
    env: { ...process.env, XDG_CONFIG_HOME: profile, XDG_CACHE_HOME: profile },
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    if (own) rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// Ends the browser as a phone ends a tab it needs the memory of: its process killed, with no
// chance to write anything more. Returns once it is gone.
export async function killBrowser(browser) {
  const chromium = browser.process();
  if (chromium.exitCode !== null || chromium.signalCode !== null) return;
  const gone = new Promise(done => chromium.once('exit', done));
  chromium.kill('SIGKILL');
  await gone;
}

// A tab at `viewport` whose console lines are kept, and whose wall clock runs `shift` seconds
// ahead of the real one (read from sessionStorage, so it holds across reloads of the tab).
export async function openTab(browser, viewport) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  page.lines = [];
  page.on('console', m => page.lines.push(m.text()));
  page.on('pageerror', e => page.lines.push('page error: ' + e.message));
  await page.evaluateOnNewDocument(() => {
    const now = Date.now.bind(Date);
    Date.now = () => now() + 1000 * Number(sessionStorage.getItem('pucco-clock-shift') || 0);
  });
  return page;
}

export async function shiftClock(page, seconds) {
  await page.evaluate(s => {
    const before = Number(sessionStorage.getItem('pucco-clock-shift') || 0);
    sessionStorage.setItem('pucco-clock-shift', String(before + s));
  }, seconds);
}

// Waits until `probe` (run in the page) answers something truthy, and gives that answer.
export async function until(page, what, probe, arg, seconds = 60) {
  try {
    const handle = await page.waitForFunction(probe, { timeout: seconds * 1000, polling: 100 }, arg);
    return await handle.jsonValue();
  } catch (e) {
    const shown = await page.evaluate(() =>
      `notice "${document.getElementById('notice').textContent}", started ${Boolean(window.Module && Module.calledRun)}`)
      .catch(() => 'no page');
    throw new Error(`waited ${seconds} s for ${what} (${shown}); the page said:\n${page.lines.slice(-15).join('\n')}`);
  }
}

// The running game's state, as the headless `state` command prints it; null before it runs.
export async function state(page) {
  return page.evaluate(() =>
    window.Module && Module._pucco_state ? JSON.parse(UTF8ToString(Module._pucco_state())) : null);
}

export async function gameRunning(page) {
  return until(page, 'the field', () => {
    if (!window.Module || !Module.calledRun) return false;
    const s = JSON.parse(UTF8ToString(Module._pucco_state()));
    return s && s.PuccoManager && s.PuccoManager.running;
  });
}

// Where the game's screen sits in the page: fitted inside the viewport and centred, in CSS pixels.
export function letterbox(viewport, screen = screenFor(viewport)) {
  const scale = Math.min(viewport.width / screen.width, viewport.height / screen.height);
  return { scale, left: (viewport.width - screen.width * scale) / 2, top: (viewport.height - screen.height * scale) / 2 };
}

// The middle of the book icon, at the bottom right of a screen of that size: the bottom row
// stands on the banner's band, a tenth of the screen's height.
export function bookIcon(screen) {
  return [1004, Math.round(screen.height * (1 - 0.1041) - 76)];
}

// A screen point of the game (pixels from the top-left) as a point on the page.
export function pagePoint(viewport, [x, y]) {
  const box = letterbox(viewport);
  return { x: box.left + x * box.scale, y: box.top + y * box.scale };
}

// Where the game draws the INDEX-th object called `name`, on the page; null when there is none.
export async function objectOnPage(page, viewport, name, index) {
  const point = await page.evaluate((n, i) =>
    JSON.parse(UTF8ToString(Module.ccall('pucco_object_point', 'number', ['string', 'number'], [n, i]))), name, index);
  return point && pagePoint(viewport, point);
}

// A tap as the player makes it: a finger on a touch screen, the mouse elsewhere.
export async function tap(page, viewport, point) {
  if (viewport.hasTouch) await page.touchscreen.tap(point.x, point.y);
  else await page.mouse.click(point.x, point.y);
}

// Taps the sound icon on the phone, which the game saves at once; the volume_off it had before.
export async function tapSoundIcon(page) {
  const s = await state(page);
  const icon = s.GuiResources.icon_volume;
  await tap(page, PHONE, pagePoint(PHONE, [icon[0] + icon[2] / 2, icon[1] + icon[3] / 2]));
  return s.Data.volume_off;
}

// Runs an automation script through the native build, headless, on a screen of that size; its
// screenshots land in `folder`, and its data folder is `data` when one is given.
export function runNative(script, seed, folder, screen, data = null) {
  const scratch = data ? null : mkdtempSync(join(tmpdir(), 'pucco-native-'));
  try {
    execFileSync(NATIVE, ['--headless', '--script', '-', '--seed', String(seed), '--data-dir', data || scratch,
      '--screen', `${screen.width}x${screen.height}`], { input: script, cwd: folder, stdio: ['pipe', 'pipe', 'pipe'] });
  } finally {
    if (scratch) rmSync(scratch, { recursive: true, force: true });
  }
}

// Runs the same script in the page (opened with ?automation), drawing on its canvas; the exit code.
export async function runInPage(page, script) {
  return page.evaluate(text => Module.ccall('pucco_run_script', 'number', ['string'], [text]), script);
}

export function savePicture(name, bytes) {
  const path = join(SHOTS, name);
  writeFileSync(path, bytes);
  return path;
}

// How far a page screenshot is from the native screen picture shown in the page's letterbox,
// measured in the page by drawing both on canvases. For each band of the screen (top, middle,
// the icons' row, the banner's) and the bars around it: the share of pixels off by more than PIXEL_TOLERANCE in some
// channel. Smoothing and rounding differ between the two renderers; a missing picture does not.
export const PIXEL_TOLERANCE = 64;
export async function compare(page, shotPng, nativePng, viewport, { shift = 0, blank = false, erase = null } = {}) {
  const screen = screenFor(viewport);
  return page.evaluate(async (shot, native, vp, screen, tolerance, shift, blank, erase) => {
    const load = async b64 => createImageBitmap(await (await fetch('data:image/png;base64,' + b64)).blob());
    const [a, b] = [await load(shot), await load(native)];
    const w = a.width, h = a.height;
    const scale = Math.min(w / screen.width, h / screen.height);
    const box = { left: (w - screen.width * scale) / 2, top: (h - screen.height * scale) / 2,
                  width: screen.width * scale, height: screen.height * scale };
    const pixels = (image, draw) => {
      const c = new OffscreenCanvas(w, h);
      const g = c.getContext('2d');
      g.fillStyle = '#000';
      g.fillRect(0, 0, w, h);
      draw(g, image);
      return g.getImageData(0, 0, w, h).data;
    };
    const got = pixels(a, (g, i) => g.drawImage(i, 0, 0));
    const want = pixels(b, (g, i) => {
      if (blank) return;
      g.imageSmoothingQuality = 'high';
      g.drawImage(i, box.left + shift * scale, box.top, box.width, box.height);
      if (erase) {
        // A picture gone: a rectangle of the screen shows plain grass instead.
        g.fillStyle = erase.colour;
        g.fillRect(box.left + erase.left * scale, box.top + erase.top * scale, erase.width * scale, erase.height * scale);
      }
    });
    // The HUD's icons get a band of their own above the banner's, so one missing icon stands out.
    const banner = Math.round(screen.height * 0.1041);
    const icons = screen.height - banner - 200;
    const bands = { top: [0, 320], middle: [320, icons], icons: [icons, screen.height - banner], banner: [screen.height - banner, screen.height] };
    const off = { bars: [0, 0] };
    for (const k in bands) off[k] = [0, 0];
    for (let y = 0; y < h; ++y) {
      const sy = (y - box.top) / scale;
      for (let x = 0; x < w; ++x) {
        const sx = (x - box.left) / scale;
        let band = 'bars';
        if (sx >= 0 && sx < screen.width && sy >= 0 && sy < screen.height)
          for (const k in bands) if (sy >= bands[k][0] && sy < bands[k][1]) band = k;
        const i = 4 * (y * w + x);
        const d = Math.max(Math.abs(got[i] - want[i]), Math.abs(got[i + 1] - want[i + 1]), Math.abs(got[i + 2] - want[i + 2]));
        off[band][0] += d > tolerance ? 1 : 0;
        off[band][1] += 1;
      }
    }
    const share = {};
    for (const k in off) share[k] = off[k][1] ? off[k][0] / off[k][1] : 0;
    return share;
  }, shotPng.toString('base64'), nativePng.toString('base64'), viewport, screen, PIXEL_TOLERANCE, shift, blank, erase);
}

// The phone's link as the DevTools protocol emulates it: 10 Mbit/s each way, 100 ms round trip.
export const PHONE_LINK = { offline: false, latency: 100, downloadThroughput: 10e6 / 8, uploadThroughput: 10e6 / 8 };
export async function emulateLink(page, link) {
  const cdp = await page.target().createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', link);
  return cdp;
}

// Every animation frame, a screen that waits for a picture still on its way must be behind the
// page's sign: a frame that shows while a pack the game asked for has not landed is counted as a
// hole. What the page's downloads know, not the game's own count of what it waits for, so that a
// fault in that count shows here.
export async function countHoles(page) {
  await page.evaluateOnNewDocument(() => {
    window.holes = 0;
    const look = () => {
      const packs = window.Module && Module.pucco && Module.pucco.packs;
      const missing = packs && [...packs.needed].some(name => !packs.landed.has(name));
      if (missing && document.getElementById('cover').hidden) window.holes++;
      requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  });
}

// A phone's link in front of the site: one connection to the server for each of the browser's,
// all of them sharing `bitsPerSecond` towards the browser. `down()` cuts every connection and
// refuses new ones, as a link that drops does; `up()` brings it back; `delivered` counts the bytes
// that reached the browser, and `onBytes(n)` is told of each piece.
export async function phoneLink(siteUrl, bitsPerSecond = 10e6) {
  const target = new URL(siteUrl);
  const sockets = new Set();
  const link = { delivered: 0, onBytes: null, isDown: false };
  let nextFree = 0;
  const proxy = net.createServer(client => {
    if (link.isDown) return client.destroy();
    const server = net.connect(Number(target.port), target.hostname);
    for (const s of [client, server]) {
      sockets.add(s);
      s.on('close', () => sockets.delete(s));
      s.on('error', () => {});
    }
    client.pipe(server);
    server.on('data', chunk => {
      // The shared link's next free moment: each piece waits for the ones before it.
      const now = Date.now();
      const start = Math.max(now, nextFree);
      nextFree = start + (chunk.length * 8 * 1000) / bitsPerSecond;
      server.pause();
      setTimeout(() => {
        if (client.destroyed) return;
        client.write(chunk);
        link.delivered += chunk.length;
        if (link.onBytes) link.onBytes(link.delivered);
        server.resume();
      }, nextFree - now);
    });
    server.on('end', () => setTimeout(() => client.end(), Math.max(0, nextFree - Date.now())));
    client.on('close', () => server.destroy());
    server.on('close', () => setTimeout(() => client.destroy(), Math.max(0, nextFree - Date.now()) + 10));
  });
  await new Promise(done => proxy.listen(0, '127.0.0.1', done));
  link.url = `http://127.0.0.1:${proxy.address().port}/`;
  link.down = () => {
    link.isDown = true;
    for (const s of sockets) s.destroy();
  };
  link.up = () => { link.isDown = false; };
  link.close = () => {
    link.down();
    proxy.close();
  };
  return link;
}

// The same link for the page and for the service workers of its browser context, now and later
// (a worker's downloads are its own, not the page's); `set` changes it for all of them.
export async function emulateLinkEverywhere(page, link) {
  const sessions = [await emulateLink(page, link)];
  let current = link;
  const context = page.browserContext();
  const add = async target => {
    if (target.type() !== 'service_worker' || target.browserContext() !== context) return;
    const session = await target.createCDPSession();
    await session.send('Network.enable');
    await session.send('Network.emulateNetworkConditions', current);
    sessions.push(session);
  };
  await Promise.all(context.targets().map(add));
  context.on('targetcreated', add);
  return {
    set: async changed => {
      current = changed;
      await Promise.all(sessions.map(s => s.send('Network.emulateNetworkConditions', changed).catch(() => {})));
    },
  };
}
export const NO_LINK = { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 };
// A slow phone link: 1.6 Mbit/s down, 0.75 up, 300 ms round trip.
export const SLOW_LINK = { offline: false, latency: 300, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 };

// Counts the body bytes the site's server sends (the service worker's downloads too), by answer.
export function countServed(server) {
  const served = { bytes: 0, answers: [] };
  server.on('served', answer => {
    served.bytes += answer.bytes;
    served.answers.push(answer);
  });
  served.reset = () => { served.bytes = 0; served.answers = []; };
  return served;
}

// The share of pixels in each named rectangle (CSS pixels of the page) of a screenshot that are
// black, as the page's bars are.
export async function blackShares(page, shotPng, rects) {
  return page.evaluate(async (shot, rects) => {
    const image = await createImageBitmap(await (await fetch('data:image/png;base64,' + shot)).blob());
    const c = new OffscreenCanvas(image.width, image.height);
    const g = c.getContext('2d');
    g.drawImage(image, 0, 0);
    const scale = image.width / innerWidth;
    const shares = {};
    for (const [name, r] of Object.entries(rects)) {
      const w = Math.max(1, Math.round(r.width * scale)), h = Math.max(1, Math.round(r.height * scale));
      const d = g.getImageData(Math.round(r.left * scale), Math.round(r.top * scale), w, h).data;
      let black = 0;
      for (let i = 0; i < d.length; i += 4) black += d[i] < 8 && d[i + 1] < 8 && d[i + 2] < 8 ? 1 : 0;
      shares[name] = black / (w * h);
    }
    return shares;
  }, shotPng.toString('base64'), rects);
}

// Food comes back a minute or two after a fresh start: the tab's clock is moved on to bring it.
export async function herdOut(page) {
  await shiftClock(page, 150);
  await until(page, 'the herd', () =>
    JSON.parse(UTF8ToString(Module._pucco_state())).PuccoManager.food_state.every(s => s === 'ENABLE'));
}

// A saved game made by the native build from `script`, put in place of the site's save in the
// browser context's IndexedDB: a game started and saved once makes the store, then a page of the
// site without the game replaces its file.
export async function seedSave(context, siteUrl, script) {
  const folder = mkdtempSync(join(tmpdir(), 'pucco-save-'));
  let prefs;
  try {
    runNative(script + 'frames 2\n', 7, folder, screenFor(PHONE), folder);
    prefs = readFileSync(join(folder, 'prefs.db'));
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
  const page = await openTab(context, PHONE);
  await page.goto(siteUrl);
  await gameRunning(page);
  await until(page, 'the save', () => Module.pucco.storage.written > 0 && Module.pucco.storage.settled());
  await page.close();
  // The closed page's last write (its pagehide) may still be on its way to IndexedDB.
  await new Promise(done => setTimeout(done, 1000));
  const seed = await openTab(context, PHONE);
  await seed.goto(siteUrl + 'manifest.webmanifest');
  await seed.evaluate(bytes => new Promise((done, fail) => {
    const open = indexedDB.open('/save');
    open.onerror = () => fail(open.error);
    open.onsuccess = () => {
      const store = open.result.transaction('FILE_DATA', 'readwrite').objectStore('FILE_DATA');
      const get = store.get('/save/prefs.db');
      get.onsuccess = () => {
        const put = store.put({ ...get.result, timestamp: new Date(), contents: Uint8Array.from(bytes) }, '/save/prefs.db');
        put.onsuccess = () => { open.result.close(); done(); };
        put.onerror = () => fail(put.error);
      };
    };
  }), [...prefs]);
  await seed.close();
}

// Taps food puccos as the player would, a walking one to knock it down and then the lying one
// to eat it, until the pucco has eaten; a slow frame may move another pucco under a tap. The
// whole herd was out at the start, so the eaten one is the one that recharges; its food id.
// `held` (run in the page) ends it early, as when the meal's level-up waits for its pictures.
export async function knockDownAndEat(page, viewport, held = () => false) {
  // Counted by all the experience ever eaten: a level-up takes the level's share off `exp`.
  const eaten = (await state(page)).Data.total_exp;
  for (let taps = 0; taps < 20; ++taps) {
    if (await page.evaluate(held)) return null;
    const s = await until(page, 'the pucco to stand by', () => {
      const s = JSON.parse(UTF8ToString(Module._pucco_state()));
      return !s.creatures.some(c => c.name === 'PuccoMain' && c.state === 'ATTACK') && s;
    });
    if (s.Data.total_exp > eaten) {
      return until(page, 'the eaten one to recharge', () => {
        const herd = JSON.parse(UTF8ToString(Module._pucco_state())).PuccoManager.food_state;
        return herd.includes('CHARGE') && { id: herd.indexOf('CHARGE') };
      }).then(eaten => eaten.id);
    }
    const food = s.creatures.filter(c => c.name === 'pucco');
    const lying = food.findIndex(c => c.state === 'DOWN');
    const target = lying >= 0 ? lying : food.findIndex(c => c.running);
    await tap(page, viewport, await objectOnPage(page, viewport, 'pucco', target));
    // The tap is read at the next frame: the strike begins, or the meal is under way.
    await new Promise(done => setTimeout(done, lying >= 0 ? 1500 : 300));
  }
  const s = await state(page);
  assert.fail('twenty taps and the pucco has not eaten: ' + JSON.stringify({ exp: s.Data.total_exp, frame: s.frame,
    held: await page.evaluate(() => Module._pucco_pending_held()), creatures: s.creatures.map(c => c.name + ' ' + c.state) }));
}
