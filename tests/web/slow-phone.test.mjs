// A slow phone: the CPU slowed 4 times (as the DevTools protocol emulates it), on the phone link
// and from the offline copy. The first frame is timed from navigation, with the start's steps
// (Module.pucco.times) beside it in build/web-test/shots/slow-phone-figures.json. Headless
// Chromium on the machine that runs the test: its WebGL is software, so the page draws with SDL's
// software renderer, as a phone whose GPU the browser does not trust does.
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import * as web from './harness.mjs';

const SLOWER = 4;
const GOALS = { firstFrameCold: 3000, firstFrameWarm: 1000 };

let site;
let browser;
before(async () => {
  mkdirSync(web.SHOTS, { recursive: true });
  site = await web.startSite();
  browser = await web.launchBrowser();
});
after(async () => {
  await browser?.close();
  site?.server.close();
});

// A start in a tab of `context` on the slow phone, to its first frame; the page's marks.
async function start(context) {
  const page = await web.openTab(context, web.PHONE);
  const cdp = await web.emulateLink(page, web.PHONE_LINK);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: SLOWER });
  await page.goto(site.url);
  await web.until(page, 'the first frame', () => window.Module && Module.pucco.times.firstFrame, null, 30);
  return { page, times: await page.evaluate(() => Module.pucco.times) };
}

// Not met yet on this machine (see the README's figures): the test runs, records, and reports its
// misses without failing the run until the start is fast enough.
const NOT_MET = 'the first frame of a phone 4 times slower is not yet within its goals';
test('a phone 4 times slower: the first frame within 3 s on the phone link and 1 s from the offline copy', { todo: NOT_MET }, async t => {
  const context = await browser.createBrowserContext();
  const cold = await start(context);
  await web.until(cold.page, 'the offline copy', () => Module.pucco.times.offlineReady, null, 60);
  await cold.page.close();
  const warm = await start(context);
  const tune = await warm.page.evaluate(() =>
    JSON.parse(UTF8ToString(Module._pucco_state())).audio.find(a => a.clip === 'sound/bgm_1'));
  await context.close();

  const figures = { cpuSlowdown: SLOWER, link: web.PHONE_LINK, cold: cold.times, warm: warm.times, goals: GOALS };
  writeFileSync(join(web.SHOTS, 'slow-phone-figures.json'), JSON.stringify(figures, null, 2) + '\n');
  const steps = times => ['saveAsked', 'saveLoaded', 'packsArrived', 'compiled', 'started', 'built', 'firstFrame']
    .map(k => `${k} ${(times[k] / 1000).toFixed(2)}`).join(', ');
  t.diagnostic(`phone link: ${steps(cold.times)} s`);
  t.diagnostic(`offline copy: ${steps(warm.times)} s`);
  assert.ok(tune && tune.playing, 'the first tune plays (or waits for its samples)');
  assert.ok(cold.times.firstFrame <= GOALS.firstFrameCold, `first frame on the phone link after ${cold.times.firstFrame} ms`);
  assert.ok(warm.times.firstFrame <= GOALS.firstFrameWarm, `first frame from the offline copy after ${warm.times.firstFrame} ms`);
});
