// The game as a phone gets it through the browser: its own screen, small and first-screen-first
// downloads on an emulated phone link, an offline start from the service worker, installability,
// and screens that wait for pictures still on their way. Run by tools/web/test.sh.
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import * as web from './harness.mjs';

let site;
let served;
let browser;
before(async () => {
  mkdirSync(web.SHOTS, { recursive: true });
  site = await web.startSite();
  served = web.countServed(site.server);
  browser = await web.launchBrowser();
});
after(async () => {
  await browser?.close();
  site?.server.close();
});

// The goals of a phone's first visit and of its later starts.
const MB = 1e6;
const GOALS = { initial: 3 * MB, total: 10 * MB, firstFrameCold: 3000, firstFrameWarm: 1000 };

async function freshTab(viewport) {
  const context = await browser.createBrowserContext();
  return web.openTab(context, viewport);
}

const times = page => page.evaluate(() => Module.pucco.times);

// Navigation to the first frame, and to the first answered tap (the sound icon, tapped at the
// first frame); the bytes that crossed the link before the first frame, by the page's count.
async function start(page) {
  await page.goto(site.url);
  await web.until(page, 'the first frame', () => window.Module && Module.pucco.times.firstFrame, null, 30);
  const before = await web.tapSoundIcon(page);
  const answered = await page.waitForFunction(was =>
    JSON.parse(UTF8ToString(Module._pucco_state())).Data.volume_off !== was && performance.now(),
  { polling: 'raf', timeout: 30000 }, before).then(h => h.jsonValue());
  const initial = await page.evaluate(first => {
    const entries = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];
    return entries.filter(e => e.responseEnd <= first).reduce((n, e) => n + e.transferSize, 0);
  }, (await times(page)).firstFrame);
  return { firstFrame: (await times(page)).firstFrame, firstTap: answered, initial };
}

test('on a phone link: the first frame first and small, everything under its cap, and faster from the service worker', async t => {
  const page = await freshTab(web.PHONE);
  await web.emulateLink(page, web.PHONE_LINK);
  served.reset();
  const cold = await start(page);
  await web.until(page, 'the offline copy', () => Module.pucco.times.offlineReady, null, 60);
  cold.total = served.bytes;
  const encodings = new Set(served.answers.filter(a => /\.(wasm|js)$/.test(a.url) && a.bytes).map(a => a.encoding));
  const context = page.browserContext();
  await page.close();

  const again = await web.openTab(context, web.PHONE);
  await web.emulateLink(again, web.PHONE_LINK);
  served.reset();
  const warm = await start(again);
  warm.total = served.bytes;
  await context.close();

  const figures = { cold, warm, goals: GOALS };
  writeFileSync(join(web.SHOTS, 'phone-link-figures.json'), JSON.stringify(figures, null, 2) + '\n');
  const row = (what, f) => `${what}: first frame ${(f.firstFrame / 1000).toFixed(2)} s, first tap answered ` +
    `${(f.firstTap / 1000).toFixed(2)} s, before the first frame ${(f.initial / MB).toFixed(2)} MB, in all ${(f.total / MB).toFixed(2)} MB`;
  t.diagnostic(row('empty cache', cold));
  t.diagnostic(row('service worker', warm));
  t.diagnostic(`goals: first download ${GOALS.initial / MB} MB, everything ${GOALS.total / MB} MB, first frame ` +
    `${GOALS.firstFrameCold / 1000} s and ${GOALS.firstFrameWarm / 1000} s`);
  assert.deepEqual([...encodings], ['br'], 'the game\'s code crosses the link compressed');
  assert.ok(cold.initial <= GOALS.initial, `${cold.initial} bytes before the first frame`);
  assert.ok(cold.total <= GOALS.total, `${cold.total} bytes in all`);
  assert.ok(warm.total < 100000, `${warm.total} bytes again from the service worker's copy`);
});

test('a phone\'s screen is filled, a wide window letterboxed, and a rotation keeps the game whole', async () => {
  const page = await freshTab(web.PHONE);
  await page.goto(site.url);
  await web.gameRunning(page);
  const screen = await page.evaluate(() => Module.pucco.screen);
  assert.deepEqual(screen, web.screenFor(web.PHONE));
  assert.ok(Math.abs(screen.height / screen.width - web.PHONE.height / web.PHONE.width) < 0.01);
  const s = await web.state(page);
  assert.equal(s.GuiResources.scr_h, screen.height, 'the layout is the tall screen\'s');
  // The music is Ogg Vorbis: the browser's SDL_mixer decodes it and plays it.
  assert.ok(s.audio.find(a => a.clip === 'sound/bgm_1').playing, 'the first tune plays');
  assert.ok(!page.lines.some(l => /cannot decode/.test(l)), page.lines.join('\n'));
  const { width: w, height: h } = web.PHONE;
  const edges = { top: { left: 0, top: 0, width: w, height: 4 }, bottom: { left: 0, top: h - 4, width: w, height: 4 },
    left: { left: 0, top: 0, width: 4, height: h }, right: { left: w - 4, top: 0, width: 4, height: h } };
  const phone = await page.screenshot();
  web.savePicture('phone-screen.png', phone);
  for (const [edge, share] of Object.entries(await web.blackShares(page, phone, edges)))
    assert.ok(share < 0.05, `the phone's ${edge} edge is ${(100 * share).toFixed(1)}% black`);

  // Turned on its side: the same screen, letterboxed, still playing.
  const frame = (await web.state(page)).frame;
  await page.setViewport({ ...web.PHONE, width: h, height: w });
  await web.until(page, 'more frames', n => JSON.parse(UTF8ToString(Module._pucco_state())).frame > n + 30, frame);
  const turned = await page.screenshot();
  web.savePicture('phone-turned.png', turned);
  const box = web.letterbox({ width: h, height: w }, screen);
  const sides = await web.blackShares(page, turned, {
    left: { left: 0, top: 0, width: box.left - 2, height: w },
    game: { left: box.left + 4, top: 4, width: h - 2 * box.left - 8, height: w - 8 },
    right: { left: h - box.left + 2, top: 0, width: box.left - 2, height: w } });
  assert.ok(sides.left > 0.99 && sides.right > 0.99, `bars ${JSON.stringify(sides)}`);
  assert.ok(sides.game < 0.05, `the game is whole: ${JSON.stringify(sides)}`);
  await page.browserContext().close();

  const desktop = await freshTab(web.DESKTOP);
  await desktop.goto(site.url);
  await web.gameRunning(desktop);
  assert.deepEqual(await desktop.evaluate(() => Module.pucco.screen), { width: 1080, height: 1920 });
  const shot = await desktop.screenshot();
  web.savePicture('desktop-screen.png', shot);
  const d = web.letterbox(web.DESKTOP);
  const bars = await web.blackShares(desktop, shot, {
    left: { left: 0, top: 0, width: d.left - 2, height: web.DESKTOP.height },
    right: { left: web.DESKTOP.width - d.left + 2, top: 0, width: d.left - 2, height: web.DESKTOP.height } });
  assert.ok(bars.left > 0.99 && bars.right > 0.99, `bars ${JSON.stringify(bars)}`);
  await desktop.browserContext().close();
});

test('Chromium finds the page installable', async () => {
  // Not in a browser context of its own: Chromium installs nothing from an incognito one.
  const page = await web.openTab(browser.defaultBrowserContext(), web.PHONE);
  await page.goto(site.url);
  await web.until(page, 'the offline copy', () => window.Module && Module.pucco.times.offlineReady);
  const cdp = await page.target().createCDPSession();
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  const manifest = await cdp.send('Page.getAppManifest');
  assert.deepEqual(manifest.errors, []);
  const parsed = JSON.parse(manifest.data);
  assert.equal(parsed.display, 'standalone');
  assert.equal(parsed.orientation, 'portrait');
  assert.deepEqual(parsed.icons.map(i => `${i.sizes} ${i.purpose}`), ['192x192 any', '512x512 any', '192x192 maskable', '512x512 maskable']);
  assert.ok(parsed.id, 'the app has an id');
  await page.close();
});


test('after a first visit the game starts with no network, plays a meal, and keeps it over another reload', async () => {
  const page = await freshTab(web.PHONE);
  await page.goto(site.url);
  await web.until(page, 'the offline copy', () => window.Module && Module.pucco.times.offlineReady);
  await page.setOfflineMode(true);
  await page.reload();
  await web.gameRunning(page);
  await web.herdOut(page);
  const written = await page.evaluate(() => Module.pucco.storage.written);
  await web.knockDownAndEat(page, web.PHONE);
  await web.until(page, 'the save', n => Module.pucco.storage.written > n && Module.pucco.storage.settled(), written);
  const saved = (await web.state(page)).Data;
  assert.ok(saved.total_exp > 0);
  await page.reload();
  await web.gameRunning(page);
  assert.equal((await web.state(page)).Data.total_exp, saved.total_exp);
  assert.equal(await page.evaluate(() => Module.pucco.packs.failures), 0, 'every pack came from the offline copy');
  await page.browserContext().close();
});

// Holds back the answers for packs whose name matches, until released.
async function holdPacks(page, pattern) {
  const held = [];
  let released = false;
  // The page's own requests, which the service worker would otherwise answer from its copy.
  await page.setBypassServiceWorker(true);
  await page.setRequestInterception(true);
  page.on('request', request => {
    if (pattern.test(request.url()) && !released) held.push(request);
    else request.continue();
  });
  return { held, release: () => { released = true; held.splice(0).forEach(r => r.continue()); } };
}

// Waits until the page's sign stands over a screen that holds pictures still on their way.
const waitingShown = page => web.until(page, 'the sign', () => Module._pucco_pending_held() > 0 &&
  !document.getElementById('cover').hidden && document.getElementById('notice').textContent);

const shownWhole = page => web.until(page, 'the pictures', () =>
  Module._pucco_pending_held() === 0 && document.getElementById('cover').hidden, null, 60);

test('on a phone link, the book opened at the first frame waits for its pictures behind a sign and never shows a hole', async () => {
  const page = await freshTab(web.PHONE);
  await web.countHoles(page);
  await web.emulateLink(page, web.PHONE_LINK);
  const book = await holdPacks(page, /packs\/book/);
  await page.goto(site.url);
  await web.until(page, 'the first frame', () => window.Module && Module.pucco.times.firstFrame);
  await web.tap(page, web.PHONE, web.pagePoint(web.PHONE, web.bookIcon(web.screenFor(web.PHONE))));
  assert.equal(await waitingShown(page), 'Loading pictures...');
  const frame = (await web.state(page)).frame;
  await new Promise(done => setTimeout(done, 500));
  assert.equal((await web.state(page)).frame, frame, 'the game waits');
  book.release();
  await shownWhole(page);
  const s = await web.state(page);
  assert.equal(s.GameMain.book, true);
  for (const slot of ['book_back', 'book_desc', 'book_pucco', 'book_type'])
    assert.ok(s.Textures[slot], `${slot} is loaded`);
  web.savePicture('phone-book-after-waiting.png', await page.screenshot());
  assert.equal(await page.evaluate(() => window.holes), 0, 'a frame showed a missing picture');
  await page.browserContext().close();
});

// A saved game one meal from level 6, made by the native build: the meal brings the first
// ending, whose pictures are held back on the link.
test('on a phone link, an ending waits for its pictures behind a sign and never shows a hole', async () => {
  const context = await browser.createBrowserContext();
  await web.seedSave(context, site.url, 'set-pref int PUCCO_LEVEL 5\nset-pref int PUCCO_EXP 599\nset-pref int GAME_FIRST 9999\n');
  const game = await web.openTab(context, web.PHONE);
  await web.countHoles(game);
  await web.emulateLink(game, web.PHONE_LINK);
  const ending = await holdPacks(game, /packs\/ending/);
  await game.goto(site.url);
  await web.gameRunning(game);
  assert.equal((await web.state(game)).Data.level, 5);
  await web.herdOut(game);
  await web.knockDownAndEat(game, web.PHONE);
  await web.until(game, 'the ending', () => JSON.parse(UTF8ToString(Module._pucco_state())).GameMain.ENDING, null, 60)
    .catch(async e => {
      const s = await web.state(game);
      const waiting = await game.evaluate(() => [...Module.pucco.packs.waiting.keys()]);
      const slots = Object.entries(s.Textures).filter(([, p]) => typeof p === 'string' && waiting.some(w => w.includes(p)));
      throw new Error(e.message + '\nslots on their way: ' + JSON.stringify(slots) + ' ' + JSON.stringify(s.Ending));
    });
  assert.equal(await waitingShown(game), 'Loading pictures...');
  ending.release();
  await shownWhole(game);
  const s = await web.state(game);
  assert.ok(s.Textures.ending, 'the ending\'s picture is loaded');
  web.savePicture('phone-ending-after-waiting.png', await game.screenshot());
  assert.equal(await game.evaluate(() => window.holes), 0, 'a frame showed a missing picture');
  await game.browserContext().close();
});

// A saved game one meal from level 4, whose new form's pack cannot be downloaded for a while (as
// when the link is down): the level-up waits behind the sign, and the pucco shows in its new form
// once a try gets through; no frame draws it missing.
test('a level-up into a form whose pack keeps failing waits behind the sign, and the pucco is never missing', async () => {
  const context = await browser.createBrowserContext();
  await web.seedSave(context, site.url, 'set-pref int PUCCO_LEVEL 3\nset-pref int PUCCO_EXP 199\nset-pref int GAME_FIRST 9999\n');
  const game = await web.openTab(context, web.PHONE);
  await web.countHoles(game);
  await game.setBypassServiceWorker(true);
  await game.setRequestInterception(true);
  const link = { down: true, refused: 0 };
  game.on('request', request => {
    if (link.down && /packs\/a_pucco_\d_5\./.test(request.url())) {
      link.refused++;
      request.abort('internetdisconnected');
    } else {
      request.continue();
    }
  });
  await game.goto(site.url);
  await web.gameRunning(game);
  const before = await web.state(game);
  assert.deepEqual([before.Data.level, before.Data.exp], [3, 199]);
  const form = before.creatures.find(c => c.name === 'PuccoMain').sprite;
  await web.herdOut(game);
  await web.knockDownAndEat(game, web.PHONE, () => Module._pucco_pending_held() > 0);
  assert.equal(await waitingShown(game), 'Loading pictures...');
  const tried = link.refused;
  await new Promise(done => setTimeout(done, 3000));
  assert.ok(link.refused > tried, 'the pack was asked for again while the screen waited');
  link.down = false;
  await shownWhole(game);
  await web.until(game, 'the new form', old => {
    const s = JSON.parse(UTF8ToString(Module._pucco_state()));
    const pucco = s.creatures.find(c => c.name === 'PuccoMain');
    return s.Data.level === 4 && pucco.renderer_enabled && pucco.sprite && pucco.sprite !== old;
  }, form, 30).catch(async e => {
    const s = await web.state(game);
    throw new Error(e.message + '\n' + JSON.stringify({ level: s.Data.level, pucco: s.creatures.find(c => c.name === 'PuccoMain') }));
  });
  web.savePicture('phone-level-up-after-failing.png', await game.screenshot());
  assert.equal(await game.evaluate(() => window.holes), 0, 'a frame showed a missing picture');
  await context.close();
});
