// The game on a phone's real network: a link that drops during the background download, a first
// visit cut short, a slow link, a new version deployed, and a screen with a notch. Run by
// tools/web/test.sh.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { appendFileSync, cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { serve } from '../../tools/web/serve.mjs';
import * as web from './harness.mjs';

const MB = 1e6;
let scratch;
let site;
let served;
let browser;
before(async () => {
  mkdirSync(web.SHOTS, { recursive: true });
  // The server serves whatever `current` points at, so that a test can deploy a new version.
  scratch = mkdtempSync(join(tmpdir(), 'pucco-network-'));
  symlinkSync(resolve(web.SITE), join(scratch, 'current'));
  site = await serve(join(scratch, 'current'));
  served = web.countServed(site.server);
  browser = await web.launchBrowser();
});
after(async () => {
  await browser?.close();
  site?.server.close();
  if (scratch) rmSync(scratch, { recursive: true, force: true });
});

async function freshTab(viewport = web.PHONE) {
  const context = await browser.createBrowserContext();
  return web.openTab(context, viewport);
}

const packsOf = (page, code) => page.evaluate(code => {
  const index = Module.pucco.packs.index;
  return [...index.start[code], ...index.later[code]];
}, code);

// The book, opened during the drop, needs a pack that the drop cut short.
test('a 3 s drop of the link during the background download: every pack arrives, the offline copy is whole, no hole shows', async () => {
  const link = await web.phoneLink(site.url);
  const page = await freshTab();
  await web.countHoles(page);
  await page.goto(link.url);
  await web.until(page, 'the first frame', () => window.Module && Module.pucco.times.firstFrame, null, 30);
  link.down();
  await new Promise(done => setTimeout(done, 500));
  await web.tap(page, web.PHONE, web.pagePoint(web.PHONE, web.bookIcon(web.screenFor(web.PHONE))));
  await new Promise(done => setTimeout(done, 2500));
  link.up();
  await web.until(page, 'the offline copy', () => Module.pucco.times.offlineReady, null, 90);
  assert.equal((await web.state(page)).GameMain.book, true, 'the book opened');
  const packs = await page.evaluate(() => ({ landed: [...Module.pucco.packs.landed], failures: Module.pucco.packs.failures }));
  assert.ok(packs.failures > 0, 'the drop was felt');
  assert.deepEqual(packs.landed.sort(), (await packsOf(page, 'en')).sort());
  assert.equal(await page.evaluate(() => window.holes), 0, 'a frame showed a missing picture');

  // And the copy is whole: with no link at all, every pack comes from it.
  link.down();
  await page.reload();
  await web.gameRunning(page);
  await web.until(page, 'every pack', () => Module.pucco.times.allLanded, null, 30);
  assert.equal(await page.evaluate(() => Module.pucco.packs.failures), 0);
  await page.browserContext().close();
  link.close();
});

test('a visit cut once the game has started leaves an offline copy that starts the game', async () => {
  const link = await web.phoneLink(site.url);
  const page = await freshTab();
  await page.goto(link.url);
  await web.until(page, 'the first screen kept', () => window.Module && Module.pucco.times.offlineStart, null, 30);
  link.down();
  assert.equal(await page.evaluate(() => Module.pucco.times.allLanded), undefined, 'the background download was done already');
  const context = page.browserContext();
  await page.close();
  const again = await web.openTab(context, web.PHONE);
  await again.goto(link.url);
  await web.gameRunning(again);
  await context.close();
  link.close();
});

test('a first visit cut after 1 MB says what failed, offers a retry, and goes on from what arrived', async () => {
  const link = await web.phoneLink(site.url);
  const page = await freshTab();
  const cut = new Promise(done => {
    link.onBytes = bytes => {
      if (bytes < MB) return;
      link.onBytes = null;
      link.down();
      done(bytes);
    };
  });
  await page.goto(link.url);
  const before = await cut;
  const notice = await web.until(page, 'the message', () => !document.getElementById('retry').hidden &&
    document.getElementById('notice').textContent, null, 30);
  assert.match(notice, /^The download stopped \(.+\)\. Check the connection/);
  link.up();
  const button = await page.evaluate(() => {
    const r = document.getElementById('retry').getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  });
  await web.tap(page, web.PHONE, button);
  await web.gameRunning(page);
  // What had arrived was not asked for again (a cut pack asks for its rest; the program, whose
  // compressed bytes are a third of its rest uncompressed, comes again whole): the retry cost
  // clearly less than a start from nothing.
  const first = await page.evaluate(() => performance.getEntriesByType('resource')
    .filter(e => e.responseEnd <= Module.pucco.times.started).reduce((n, e) => n + e.encodedBodySize, 0));
  const after = link.delivered - before;
  assert.ok(after < first - 0.3 * MB, `${(after / MB).toFixed(2)} MB after the cut at ${(before / MB).toFixed(2)} MB, ` +
    `of ${(first / MB).toFixed(2)} MB before the first frame`);
  await page.browserContext().close();
  link.close();
});

test('on a slow link, an English player has the whole offline copy in under 30 s', async t => {
  const page = await freshTab();
  await web.emulateLinkEverywhere(page, web.SLOW_LINK);
  served.reset();
  await page.goto(site.url + '?lang=en');
  await web.until(page, 'the offline copy', () => window.Module && Module.pucco.times.offlineReady, null, 60);
  const times = await page.evaluate(() => Module.pucco.times);
  t.diagnostic(`slow link: first frame ${(times.firstFrame / 1000).toFixed(2)} s, offline copy ${(times.offlineReady / 1000).toFixed(2)} s, ` +
    `${(served.bytes / MB).toFixed(2)} MB`);
  writeFileSync(join(web.SHOTS, 'slow-link-figures.json'), JSON.stringify({ times, bytes: served.bytes }, null, 2) + '\n');
  assert.ok(times.offlineReady < 30000, `the offline copy took ${(times.offlineReady / 1000).toFixed(1)} s`);
  const other = served.answers.filter(a => /-(ja|es)\.[0-9a-f]+\.bin$/.test(a.url));
  assert.deepEqual(other, [], 'another language\'s packs were downloaded');
  await page.browserContext().close();
});

// The site made again with one data file changed (a blank line added), beside the built one.
function siteWithOneDataFileChanged() {
  const res = join(scratch, 'res');
  cpSync(join(dirname(web.NATIVE), 'res'), res, { recursive: true });
  appendFileSync(join(res, 'config/store_links.json'), '\n');
  const changed = join(scratch, 'changed');
  mkdirSync(changed);
  const build = join(dirname(resolve(web.SITE)));
  execFileSync('node', [join(import.meta.dirname, '../../tools/web/site.mjs'), join(build, 'program'), res, changed,
    join(build, 'site-cache')], { stdio: ['ignore', 'ignore', 'inherit'] });
  return changed;
}

test('a new version with one data file changed costs a returning player that pack and the files that list it', async t => {
  const changed = siteWithOneDataFileChanged();
  const version = dir => JSON.parse(readFileSync(join(dir, 'packs.json'))).version;
  const page = await freshTab();
  served.reset();
  await page.goto(site.url);
  await web.until(page, 'the offline copy', () => window.Module && Module.pucco.times.offlineReady);
  const whole = served.bytes;
  const context = page.browserContext();
  await page.close();

  // Deployed: the next visit plays the version it has, and takes the new one in the background.
  rmSync(join(scratch, 'current'));
  symlinkSync(changed, join(scratch, 'current'));
  served.reset();
  const again = await web.openTab(context, web.PHONE);
  await again.goto(site.url);
  await web.gameRunning(again);
  await web.until(again, 'the new version', v => caches.has('pucco-shell-' + v).then(has => has &&
    navigator.serviceWorker.getRegistration().then(r => r && r.active && !r.installing && !r.waiting)), version(changed), 60);
  await again.reload();
  await web.gameRunning(again);
  assert.equal(await again.evaluate(() => Module.pucco.packs.index.version), version(changed));
  const cost = served.bytes;
  t.diagnostic(`the update cost ${(cost / 1e3).toFixed(0)} kB of the ${(whole / MB).toFixed(2)} MB first visit: ` +
    served.answers.filter(a => a.bytes).map(a => `${a.url} ${a.bytes}`).join(', '));
  assert.ok(cost < whole * 0.1, `${cost} bytes`);
  await context.close();
  rmSync(join(scratch, 'current'));
  symlinkSync(resolve(web.SITE), join(scratch, 'current'));
});

test('with a notch, no pixel of the game\'s screen is under it: the safe area holds the screen, the field\'s colour the rest', async () => {
  const page = await freshTab();
  const cdp = await page.target().createCDPSession();
  const TOP = 47;
  await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: TOP, topMax: TOP } });
  await page.goto(site.url);
  await web.gameRunning(page);
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { top: r.top, height: r.height, width: r.width };
  });
  assert.deepEqual(box, { top: TOP, height: web.PHONE.height - TOP, width: web.PHONE.width });
  const screen = await page.evaluate(() => Module.pucco.screen);
  assert.equal(screen.height, 2 * Math.round(540 * (web.PHONE.height - TOP) / web.PHONE.width));
  const shot = await page.screenshot();
  web.savePicture('phone-notch.png', shot);
  const sky = await page.evaluate(async (png, top) => {
    const image = await createImageBitmap(await (await fetch('data:image/png;base64,' + png)).blob());
    const g = new OffscreenCanvas(image.width, image.height).getContext('2d');
    g.drawImage(image, 0, 0);
    const rows = Math.floor(top * image.width / innerWidth);
    const d = g.getImageData(0, 0, image.width, rows).data;
    let off = 0;
    // The field's sky, as the page paints it: #afdff8.
    for (let i = 0; i < d.length; i += 4)
      off += Math.abs(d[i] - 0xaf) + Math.abs(d[i + 1] - 0xdf) + Math.abs(d[i + 2] - 0xf8) > 24 ? 1 : 0;
    return off / (d.length / 4);
  }, shot.toString('base64'), TOP);
  assert.ok(sky < 0.001, `${(100 * sky).toFixed(2)}% of the notch's band is not the sky's colour`);
  await page.browserContext().close();
});
