// The game in a real browser: Debian's Chromium, headless, on the site that `./play --web`
// serves. Run by tools/web/test.sh (from ./test): node --test tests/web/
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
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

// Each test plays on a storage of its own, as a new visitor would.
async function freshTab(viewport) {
  const context = await browser.createBrowserContext();
  return web.openTab(context, viewport);
}

// Food comes back a minute or two after a fresh start: the tab's clock is moved on to bring it.
async function fieldWithFood(page) {
  await page.goto(site.url);
  await web.gameRunning(page);
  await web.shiftClock(page, 150);
  await web.until(page, 'the herd', () =>
    JSON.parse(UTF8ToString(Module._pucco_state())).PuccoManager.food_state.every(s => s === 'ENABLE'));
  return page;
}

for (const [device, viewport] of [['phone', web.PHONE], ['desktop', web.DESKTOP]]) {
  test(`${device}: taps feed the pucco, and the meal and the food timers survive a reload`, async () => {
    const page = await fieldWithFood(await freshTab(viewport));
    const written = await page.evaluate(() => Module.pucco.storage.written);
    const eaten = await web.knockDownAndEat(page, viewport);
    // Saved means in IndexedDB: the frame of the meal asked for a write, and every write is done.
    await web.until(page, 'the save', n => Module.pucco.storage.written > n && Module.pucco.storage.settled(), written);
    const saved = await web.state(page);
    assert.ok(saved.Data.exp > 0);

    await page.reload();
    await web.gameRunning(page);
    const back = await web.state(page);
    assert.equal(back.Data.exp, saved.Data.exp);
    assert.equal(back.Data.total_exp, saved.Data.total_exp);
    assert.equal(back.PuccoManager.food_time[eaten], saved.PuccoManager.food_time[eaten]);
    assert.equal(back.PuccoManager.food_limit[eaten], saved.PuccoManager.food_limit[eaten]);
    assert.equal(back.PuccoManager.food_state[eaten], 'CHARGE');
    await page.browserContext().close();
  });
}

test('the game speaks the browser\'s language, by its primary subtag, unless the address names one', async () => {
  const page = await freshTab(web.DESKTOP);
  await page.evaluateOnNewDocument(() => {
    Object.defineProperty(navigator, 'language', { get: () => 'pt-BR' });
    Object.defineProperty(navigator, 'languages', { get: () => ['pt-BR', 'en-US'] });
  });
  await page.goto(site.url);
  await web.gameRunning(page);
  assert.equal((await web.state(page)).Data.prefix, '_es', 'Portuguese reads the Spanish pictures');
  await page.goto(site.url + '?lang=ja');
  await web.gameRunning(page);
  assert.equal((await web.state(page)).Data.prefix, '');
  await page.browserContext().close();
});

test('a browser without WebAssembly, its tail calls or IndexedDB is told so on the page', async () => {
  const takeAway = {
    'WebAssembly': () => delete window.WebAssembly,
    'WebAssembly tail calls': () => { WebAssembly.validate = () => false; },
    'IndexedDB': () => delete window.indexedDB,
  };
  for (const [missing, take] of Object.entries(takeAway)) {
    const page = await freshTab(web.DESKTOP);
    await page.evaluateOnNewDocument(take);
    await page.goto(site.url);
    const notice = await page.$eval('#notice', n => n.textContent);
    assert.equal(notice, `This browser cannot run the game: it has no ${missing}. A recent Chrome, Edge, Firefox or Safari can.`);
    assert.equal(await page.evaluate(() => Boolean(window.Module)), false);
    await page.browserContext().close();
  }
});

// The share icon: the picture and the text go to the browser's share sheet where there is one,
// and are otherwise a download and the clipboard's text. Both are recorded in place of the real ones.
test('the share icon hands the picture and the text to the share sheet, or to a download and the clipboard', async () => {
  const SHARE_ICON = [81, 1662];
  for (const sheet of [true, false]) {
    const page = await freshTab(web.DESKTOP);
    await page.evaluateOnNewDocument(sheet => {
      window.shared = [];
      const record = what => window.shared.push(what);
      if (sheet) {
        navigator.share = data => {
          record({ text: data.text, files: data.files.map(f => ({ name: f.name, type: f.type, size: f.size })) });
          return Promise.resolve();
        };
        navigator.canShare = () => true;
      } else {
        delete Navigator.prototype.share;
        delete Navigator.prototype.canShare;
        Object.defineProperty(navigator, 'clipboard', { value: { writeText: text => (record({ text }), Promise.resolve()) } });
        HTMLAnchorElement.prototype.click = function () { record({ download: this.download, href: this.href }); };
      }
    }, sheet);
    await page.goto(site.url);
    await web.gameRunning(page);
    await web.tap(page, web.DESKTOP, web.pagePoint(web.DESKTOP, SHARE_ICON));
    const shared = await web.until(page, 'the share', n => window.shared.length >= n && window.shared, sheet ? 1 : 2);
    const text = shared.find(s => s.text).text;
    assert.match(text, /https:\/\//);
    if (sheet) {
      assert.equal(shared[0].files[0].name, 'screenshot.png');
      assert.equal(shared[0].files[0].type, 'image/png');
      assert.ok(shared[0].files[0].size > 10000, `a picture of ${shared[0].files[0].size} bytes`);
    } else {
      const download = shared.find(s => s.download);
      assert.equal(download.download, 'screenshot.png');
      assert.match(download.href, /^blob:/);
    }
    await page.browserContext().close();
  }
});

// The saved game as IndexedDB holds it, read from a tab of the same site.
async function storedSave(page) {
  return page.evaluate(() => new Promise((done, fail) => {
    const open = indexedDB.open('/save');
    open.onerror = () => fail(open.error);
    open.onsuccess = () => {
      const get = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').get('/save/prefs.db');
      get.onsuccess = () => {
        open.result.close();
        done(get.result ? { time: Number(get.result.timestamp), bytes: Array.from(get.result.contents).join() } : null);
      };
      get.onerror = () => fail(get.error);
    };
  }));
}

test('a second tab says the game is open in another tab, writes nothing, and takes over when it closes', async () => {
  const viewport = web.DESKTOP;
  const first = await fieldWithFood(await freshTab(viewport));
  await web.knockDownAndEat(first, viewport);
  await web.until(first, 'the save', () => Module.pucco.storage.written > 0 && Module.pucco.storage.settled());
  const exp = (await web.state(first)).Data.exp;
  const stored = await storedSave(first);
  assert.ok(stored, 'the first tab saved nothing to IndexedDB');

  const second = await web.openTab(first.browserContext(), viewport);
  await second.goto(site.url);
  const notice = await web.until(second, 'the notice', () => {
    const text = document.getElementById('notice').textContent;
    return text.includes('another tab') && text;
  });
  assert.match(notice, /The game is open in another tab/);
  // Long enough for a game to have started and saved a few times.
  await new Promise(done => setTimeout(done, 3000));
  assert.equal(await second.evaluate(() => Module.calledRun === true), false, 'the second tab started the game');
  assert.deepEqual(await storedSave(second), stored);

  await first.close();
  await web.gameRunning(second);
  assert.equal((await web.state(second)).Data.exp, exp);
  await second.browserContext().close();
});

// The same script, seed and virtual clock in the native build and in the page: the field with
// its herd, the HUD and the first-run description, then the book opened from its icon.
const SCENES = {
  field: () => 'frames 2\nclock 150\nwait 2\nscreenshot scene.png\n',
  book: screen => `frames 2\nclock 150\nwait 2\ntap ${web.bookIcon(screen).join(' ')}\nwait 1\nscreenshot scene.png\n`,
};
// At most this share of each band's pixels may be off (see web.compare): the two renderers
// differ in up to 1% of them; one missing icon makes its band 3% off or more, a letterbox 12
// screen pixels out of place 8% or more, a blank canvas all of it.
const BAND_TOLERANCE = 0.02;

// Headless Chromium's WebGL is SwiftShader, on the CPU: the page draws with SDL's software
// renderer, as the desktop does over a software OpenGL, unless the address asks for WebGL.
const RENDERERS = {
  '': /software renderer \(WebGL is .*SwiftShader.*, a software rasteriser\)/,
  '&renderer=accelerated': /opengles2 renderer \(--renderer\)/,
};
const CASES = [['phone', web.PHONE, ''], ['desktop', web.DESKTOP, ''], ['phone', web.PHONE, '&renderer=accelerated']];

for (const [device, viewport, asked] of CASES) {
  for (const [scene, scriptFor] of Object.entries(SCENES)) {
    if (asked && scene !== 'field') continue;
    test(`${device}${asked ? ' (WebGL)' : ''}: the page draws the ${scene} as the native game does`, async t => {
      const folder = mkdtempSync(join(tmpdir(), 'pucco-scene-'));
      const screen = web.screenFor(viewport);
      const script = scriptFor(screen);
      try {
        web.runNative(script, 7, folder, screen);
        const native = readFileSync(join(folder, 'scene.png'));
        web.savePicture(`${device}-${scene}-native.png`, native);

        const page = await freshTab(viewport);
        await page.goto(site.url + '?automation&seed=7' + asked);
        await web.until(page, 'the game and all its packs', () => window.Module && Module.calledRun && Module.pucco.times.allLanded);
        assert.ok(page.lines.some(l => l.startsWith('window: ') && RENDERERS[asked].test(l)), page.lines.join('\n'));
        assert.equal(await web.runInPage(page, script), 0, page.lines.slice(-10).join('\n'));
        const shot = await page.screenshot();
        web.savePicture(`${device}-${scene}.png`, shot);

        const off = await web.compare(page, shot, native, viewport);
        t.diagnostic(Object.entries(off).map(([band, share]) => `${band} ${(100 * share).toFixed(2)}%`).join(', '));
        for (const [band, share] of Object.entries(off))
          assert.ok(share <= BAND_TOLERANCE, `${band}: ${(100 * share).toFixed(2)}% of the pixels are off`);
        // The measure itself must tell these apart from the page.
        const controls = {
          blank: { blank: true },
          shifted: { shift: 12 },
          'no book icon': { erase: { left: 928, top: web.bookIcon(screen)[1] - 76, width: 152, height: 152, colour: '#8ccf62' } },
        };
        for (const [what, change] of Object.entries(controls)) {
          const worst = Math.max(...Object.values(await web.compare(page, shot, native, viewport, change)));
          t.diagnostic(`${what}: ${(100 * worst).toFixed(2)}%`);
          assert.ok(worst > BAND_TOLERANCE, `${what}: only ${(100 * worst).toFixed(2)}% off`);
        }
        await page.browserContext().close();
      } finally {
        rmSync(folder, { recursive: true, force: true });
      }
    });
  }
}
