// What a phone's life does to the page: the player leaves it for another app or tab and comes
// back. Run by tools/web/test.sh.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import * as web from './harness.mjs';

let site;
let browser;
before(async () => {
  site = await web.startSite();
  browser = await web.launchBrowser();
});
after(async () => {
  await browser?.close();
  site?.server.close();
});

// SDL's sound output (its AudioContext), and what the game itself plays and has switched off.
const sound = page => page.evaluate(() => {
  const output = Module.SDL2.audioContext;
  const s = JSON.parse(UTF8ToString(Module._pucco_state()));
  return { shown: document.visibilityState, output: output.state, played: output.currentTime,
           off: s.Data.volume_off, playing: s.audio.filter(a => a.playing && a.loop).map(a => a.clip).sort() };
});

test('a hidden page plays no sound, and the music goes on when it is shown again', async () => {
  const context = await browser.createBrowserContext();
  const page = await web.openTab(context, web.PHONE);
  await page.goto(site.url);
  await web.gameRunning(page);
  // The player's first tap, on the sky, lets the page sound, as a phone's browser wants: headless
  // Chromium mostly lets a page sound without one, but not always (on a busy machine its sound
  // output stayed suspended about one start in five).
  await web.tap(page, web.PHONE, web.pagePoint(web.PHONE, [540, 500]));
  const playing = await web.until(page, 'the music', () => Module.SDL2.audioContext.state === 'running' &&
    JSON.parse(UTF8ToString(Module._pucco_state())).audio.some(a => a.playing && a.loop));
  assert.ok(playing);
  const before = await sound(page);

  // Another tab in front hides this one, as a phone's home screen does.
  const other = await context.newPage();
  await other.bringToFront();
  const hidden = await web.until(page, 'the sound to stop', () =>
    document.hidden && Module.SDL2.audioContext.state === 'suspended' && Module.SDL2.audioContext.currentTime,
  null, 10);
  await new Promise(done => setTimeout(done, 500));
  const later = await sound(page);
  // Not one sample went out while hidden; the game still holds its music and its sound switch.
  assert.deepEqual(later, { ...before, shown: 'hidden', output: 'suspended', played: hidden });

  await page.bringToFront();
  await web.until(page, 'the sound to come back', was =>
    !document.hidden && Module.SDL2.audioContext.state === 'running' && Module.SDL2.audioContext.currentTime > was + 0.2,
  hidden, 10);
  const back = await sound(page);
  assert.equal(back.off, before.off);
  assert.deepEqual(back.playing, before.playing);
  await context.close();
});
