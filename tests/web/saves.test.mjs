// A save made in a fresh start's first second is in IndexedDB a second later: the browser is then
// killed, as a phone ends a tab it needs the memory of, and the next start on the same profile
// has the save. Run by tools/web/test.sh.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import * as web from './harness.mjs';

let site;
before(async () => {
  site = await web.startSite();
});
after(() => site?.server.close());

// Fresh starts in the loop: a save missed at one start in three is all but sure to show.
const STARTS = 10;
const sleep = ms => new Promise(done => setTimeout(done, ms));

async function openGame(browser) {
  const page = await web.openTab(browser, web.PHONE);
  await page.goto(site.url);
  return page;
}

test('a save in the first second of a fresh start survives the browser killed a second later', async () => {
  const lost = [];
  for (let start = 1; start <= STARTS; ++start) {
    const profile = mkdtempSync(join(tmpdir(), 'pucco-kept-'));
    try {
      const first = await web.launchBrowser({ profile });
      const page = await openGame(first);
      await web.until(page, 'the first frame', () => window.Module && Module.pucco.times.firstFrame, null, 30);
      const was = await web.tapSoundIcon(page);
      const savedAfter = await web.until(page, 'the sound switched', w =>
        JSON.parse(UTF8ToString(Module._pucco_state())).Data.volume_off !== w &&
        Math.round(performance.now() - Module.pucco.times.started), was);
      await sleep(1000);
      const written = await page.evaluate(() => Module.pucco.storage.written);
      await web.killBrowser(first);

      const second = await web.launchBrowser({ profile });
      try {
        const again = await openGame(second);
        await web.gameRunning(again);
        if ((await web.state(again)).Data.volume_off === was) lost.push({ start, savedAfter, written });
      } finally {
        await second.close();
      }
    } finally {
      rmSync(profile, { recursive: true, force: true });
    }
  }
  // Each: the start, the ms from the game's start to the save, and the writes to IndexedDB by the kill.
  assert.equal(lost.length, 0, `${lost.length} of ${STARTS} fresh starts lost the save: ${JSON.stringify(lost)}`);
});

// IndexedDB may refuse a write (a file of the folder gone between the write's look and its read,
// a full quota for a while): the save is written again, without waiting for another save.
test('a write to IndexedDB that fails is made again', async () => {
  const browser = await web.launchBrowser();
  try {
    const page = await openGame(browser);
    await web.gameRunning(page);
    await web.until(page, 'the first writes', () => Module.pucco.storage.written > 0 && Module.pucco.storage.settled());
    const before = await page.evaluate(() => {
      const real = FS.syncfs;
      let refused = 0;
      FS.syncfs = (populate, done) => (!populate && refused++ < 2 ? done(new Error('refused here')) : real(populate, done));
      return { written: Module.pucco.storage.written, failures: Module.pucco.storage.failures };
    });
    await web.tapSoundIcon(page);
    const after = await web.until(page, 'the write', n => Module.pucco.storage.written > n && Module.pucco.storage.settled() &&
      { written: Module.pucco.storage.written, failures: Module.pucco.storage.failures }, before.written);
    assert.equal(after.failures - before.failures, 2);
  } finally {
    await browser.close();
  }
});
