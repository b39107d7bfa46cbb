// The game's resources, downloaded in packs (tools/web/site.mjs makes them): the first screen's
// before the game starts, the others of the player's language after its first frame, a few at a
// time, and a pack a screen asks for at once. A picture still on its way is a stand-in holding
// only its PNG header, so the store knows its size; Module.pucco.packs.onItsWay(file) tells the
// store which ones those are. A pack whose download fails is asked for again until it lands: at
// once when the browser says it is online again or a screen needs it, else after a wait that
// doubles, so a screen that needs it waits behind the page's sign and never shows a hole.
// Linked in front of the game (--pre-js). The page sets in Module.pucco: packLanguage (ja, en or
// es), indexRequest and startRequests (its early requests for the index and the first packs),
// download(what, attempt, early) (the first screen's downloads, with the page's retry),
// fetched(file), progress(got, total) (told of the first packs' bytes) and keep(files) (the offline copy).
// (This emscripten's minifier loses array patterns in for-of heads: entries are read by index.)
(function () {
  const ROOT = '/res/';
  // The waits between the tries of a later pack, in seconds: doubling, then the last for ever.
  const RETRY_WAITS = [1, 2, 4, 8, 15];
  // Later packs downloaded side by side: enough to keep a slow link's round trips out of the way.
  const LATER_AT_ONCE = 3;
  // A pack a screen waits for is tried at least this often, in seconds.
  const NEEDED_WAIT = 2;
  const pucco = Module.pucco = Module.pucco || {};
  const packs = pucco.packs = { index: null, landed: new Set(), queue: [], busy: 0, inFlight: new Set(),
    waiting: new Map(), failures: 0, done: null, paused: new Set(), needed: new Set() };
  packs.allLanded = new Promise(done => { packs.done = done; });
  const fetched = pucco.fetched;

  // Folders are made once: the first screen lands a few hundred files into a few dozen of them.
  const folders = new Set();
  function write(path, bytes) {
    const file = ROOT + path;
    const folder = file.slice(0, file.lastIndexOf('/'));
    if (!folders.has(folder)) {
      FS.mkdirTree(folder);
      folders.add(folder);
    }
    // The file is a view of the pack's bytes, not a copy of them.
    FS.writeFile(file, bytes, { canOwn: true });
  }

  // What arrived of a pack whose download was cut: a retry asks for the rest only. Its name is
  // its content, so the rest belongs to the same bytes.
  const partial = new Map();  // name -> { bytes, at }
  function ask(name) {
    const cut = partial.get(name);
    const file = packs.index.packs[name].file;
    return cut ? fetched(file, { headers: { range: 'bytes=' + cut.at + '-' } }) : fetched(file);
  }

  // A pack's bytes from an answer (the rest of them, for a range); `report` is told of each piece.
  async function readPack(name, response, report) {
    const pack = packs.index.packs[name];
    const cut = response.status === 206 && partial.get(name);
    const bytes = cut ? cut.bytes : new Uint8Array(pack.bytes);
    let at = cut ? cut.at : 0;
    // A whole answer to a retry starts again: what was counted of the cut one comes off.
    if (!cut && partial.has(name) && report) report(-partial.get(name).at, 0);
    partial.delete(name);
    try {
      const reader = response.body.getReader();
      for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        if (at + value.length > bytes.length) throw new Error(pack.file + ': longer than the index says');
        bytes.set(value, at);
        at += value.length;
        if (report) report(value.length, 0);
      }
      if (at !== bytes.length) throw new Error(pack.file + ': cut short');
    } catch (e) {
      if (at > 0 && at < bytes.length) partial.set(name, { bytes, at });
      else if (report) report(-at, 0);
      throw e;
    }
    return bytes;
  }

  function land(name, bytes) {
    for (const entry of packs.index.packs[name].files) {
      write(entry[0], bytes.subarray(entry[1], entry[1] + entry[2]));
      packs.waiting.delete(ROOT + entry[0]);
    }
    packs.landed.add(name);
    if (pucco.keep) pucco.keep([packs.index.packs[name].file]);
  }

  // Later packs: stand-ins first, so that every picture has its size from the start. A stand-in
  // is its picture's header, which the index carries (base64).
  function expect(names, starts) {
    for (const name of names)
      for (const entry of packs.index.packs[name].files) {
        const file = ROOT + entry[0];
        if (packs.waiting.has(file) || starts.has(entry[0]) || !entry[3]) continue;
        packs.waiting.set(file, name);
        const header = atob(entry[3]);
        const bytes = new Uint8Array(header.length);
        for (let i = 0; i < header.length; ++i) bytes[i] = header.charCodeAt(i);
        write(entry[0], bytes);
      }
  }

  // Until the next retry is due, or something says to try at once.
  function pause(seconds) {
    return new Promise(done => {
      const wake = () => {
        clearTimeout(timer);
        packs.paused.delete(wake);
        done();
      };
      const timer = setTimeout(wake, seconds * 1000);
      packs.paused.add(wake);
    });
  }
  const tryNow = () => [...packs.paused].forEach(wake => wake());
  addEventListener('online', tryNow);

  // One later pack, tried until it lands.
  async function download(name) {
    packs.inFlight.add(name);
    for (let tries = 0; ; ++tries) {
      try {
        land(name, await readPack(name, await ask(name), null));
        break;
      } catch (e) {
        packs.failures++;
        const backoff = RETRY_WAITS[Math.min(tries, RETRY_WAITS.length - 1)];
        const wait = packs.needed.has(name) ? Math.min(backoff, NEEDED_WAIT) : backoff;
        console.error('packs: ' + name + ' could not be downloaded (' + (e.message || e) + '); again in ' + wait + ' s');
        await pause(wait);
      }
    }
    packs.inFlight.delete(name);
    if (Module._pucco_packs_arrived) Module._pucco_packs_arrived();
  }

  function finish() {
    if (!packs.queue.length && !packs.busy && !packs.inFlight.size) packs.done();
  }

  // The background: the queue's packs in its order, a few at a time.
  async function next() {
    if (packs.busy >= LATER_AT_ONCE) return;
    const name = packs.queue.shift();
    if (!name) return finish();
    if (packs.landed.has(name) || packs.inFlight.has(name)) return next();
    packs.busy++;
    await download(name);
    packs.busy--;
    next();
  }

  // Answers the store: true for a stand-in, whose pack a screen now waits for: it is downloaded
  // at once, beside the background's (a pack between two tries is tried again now).
  packs.onItsWay = function (file) {
    const name = packs.waiting.get(file);
    if (!name) return false;
    packs.needed.add(name);
    if (packs.inFlight.has(name)) {
      tryNow();
    } else {
      const at = packs.queue.indexOf(name);
      if (at >= 0) packs.queue.splice(at, 1);
      download(name).then(finish);
    }
    return true;
  };

  // Called by the game after its first frame.
  packs.startLater = function () {
    if (packs.started) return;
    packs.started = true;
    if (pucco.mark) pucco.mark('firstFrame');
    for (let i = 0; i < LATER_AT_ONCE; ++i) next();
  };

  // The first screen's packs, with the page's retry: each tried again until it lands. They are
  // asked for as soon as this script runs, beside the program's compilation.
  const startDownload = pucco.download;
  async function downloadFirstScreen() {
    // The page may have asked for the index already, while this script was on its way.
    const index = packs.index = await startDownload('packs.json',
      () => fetched('packs.json').then(r => r.json()), pucco.indexRequest && pucco.indexRequest.then(r => r.json()));
    const start = index.start[pucco.packLanguage || 'en'];
    const early = pucco.startRequests ? await pucco.startRequests : {};
    const report = pucco.progress || (() => {});
    report(0, start.reduce((n, name) => n + index.packs[name].bytes, 0));
    return Promise.all(start.map(name => {
      const file = index.packs[name].file;
      const read = request => request.then(response => readPack(name, response, report));
      return startDownload(file, () => read(ask(name)), early[name] && read(early[name]));
    }));
  }

  // Once the file system is there: the first screen's files, and stand-ins for the later ones.
  function landFirstScreen(bytes) {
    const index = packs.index;
    const code = pucco.packLanguage || 'en';
    const start = index.start[code];
    start.forEach((name, i) => land(name, bytes[i]));
    const starts = new Set(start.flatMap(name => index.packs[name].files.map(f => f[0])));
    expect(index.later[code], starts);
    packs.queue = index.later[code].slice();
  }

  const firstScreen = downloadFirstScreen().then(bytes => {
    if (pucco.mark) pucco.mark('packsArrived');
    return bytes;
  });
  Module.preRun = [].concat(Module.preRun || [], () => {
    addRunDependency('pucco-packs');
    firstScreen.then(landFirstScreen).then(() => removeRunDependency('pucco-packs'), e => {
      console.error('packs: ' + (e.message || e));
      if (pucco.notice) pucco.notice('The game could not be downloaded: ' + (e.message || e));
    });
  });
})();
