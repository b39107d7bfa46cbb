// The game in a real browser: Debian's Chromium, headless, on the site that `./play --web`
// serves. Run by tools/web/test.sh (from ./test): node --test tests/web/
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import * as web from './harness.mjs';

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

// Food comes back a minute or two after a fresh start: the tab's clock is moved on to bring it.
async function fieldWithFood(page, viewport) {
  await page.goto(site.url);
  await web.gameRunning(page);
  await web.shiftClock(page, 150);
  await web.until(page, 'the herd', () =>
    JSON.parse(UTF8ToString(Module._pucco_state())).PuccoManager.food_state.every(s => s === 'ENABLE'));
  return page;
}

// Taps food puccos as the player would until one is knocked down, then taps it again to eat it.
async function knockDownAndEat(page, viewport) {
  const before = (await web.state(page)).Data;
  for (let i = 0; i < 10; ++i) {
    await web.tap(page, viewport, await web.objectOnPage(page, viewport, 'pucco', i));
    const down = await web.until(page, 'the strike', () => {
      const s = JSON.parse(UTF8ToString(Module._pucco_state()));
      const main = s.creatures.find(c => c.name === 'PuccoMain');
      if (main.state === 'ATTACK') return false;
      const lying = s.creatures.findIndex(c => c.name === 'pucco' && c.state === 'DOWN');
      return lying >= 0 ? { lying } : { lying: -1 };
    });
    if (down.lying < 0) continue;
    await web.tap(page, viewport, await web.objectOnPage(page, viewport, 'pucco', down.lying));
    await web.until(page, 'the meal', exp => JSON.parse(UTF8ToString(Module._pucco_state())).Data.exp > exp, before.exp);
    return down.lying;
  }
  assert.fail('no tap knocked a food pucco down');
}

describe('the game in the browser', () => {
  test('taps feed the pucco, and the meal and the food timers survive a reload', async () => {
    const viewport = web.PHONE;
    const page = await fieldWithFood(await web.openTab(browser, viewport), viewport);
    const eaten = await knockDownAndEat(page, viewport);
    const written = await page.evaluate(() => Module.pucco.storage.written);
    // Saved means in IndexedDB: a write that started after the meal has ended.
    await web.until(page, 'the save', n => Module.pucco.storage.written > n && Module.pucco.storage.settled(), written);
    const saved = await web.state(page);
    assert.equal(saved.PuccoManager.food_state[eaten], 'CHARGE');

    await page.reload();
    await web.gameRunning(page);
    const back = await web.state(page);
    assert.equal(back.Data.exp, saved.Data.exp);
    assert.ok(back.Data.exp > 0);
    assert.equal(back.PuccoManager.food_time[eaten], saved.PuccoManager.food_time[eaten]);
    assert.equal(back.PuccoManager.food_limit[eaten], saved.PuccoManager.food_limit[eaten]);
    assert.equal(back.PuccoManager.food_state[eaten], 'CHARGE');
    await page.close();
  });
});
