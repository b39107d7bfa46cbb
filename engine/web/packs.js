// The game's resources, downloaded in packs (tools/web/site.mjs makes them): the first screen's
// before the game starts, the others after its first frame, one at a time, and a pack a screen
// asks for at once. A picture still on its way is a stand-in holding only its PNG header, so the
// store knows its size; Module.pucco.packs.onItsWay(file) tells the store which ones those are.
// Linked in front of the game (--pre-js). The page may set in Module.pucco: packLanguage (ja, en
// or es), indexRequest and startRequests (its early requests for the index and the first packs),
// progress(got, total) (told of the first packs' bytes).
// (This emscripten's minifier loses array patterns in for-of heads: entries are read by index.)
(function () {
  const ROOT = '/res/';
  const pucco = Module.pucco = Module.pucco || {};
  const packs = pucco.packs = { index: null, landed: new Set(), failed: new Set(), queue: [], busy: false, inFlight: new Set(),
    waiting: new Map(), bytes: 0, done: null };
  packs.allLanded = new Promise(done => { packs.done = done; });

  function write(path, bytes) {
    const file = ROOT + path;
    FS.mkdirTree(file.slice(0, file.lastIndexOf('/')));
    FS.writeFile(file, bytes);
  }

  // `early` is the page's request for it, when it made one.
  async function fetchPack(name, report, early) {
    const pack = packs.index.packs[name];
    const response = await (early || fetch(pack.file));
    if (!response.ok) throw new Error(pack.file + ': ' + response.status);
    const reader = response.body.getReader();
    const bytes = new Uint8Array(pack.bytes);
    for (let at = 0; ;) {
      const { done, value } = await reader.read();
      if (done) break;
      bytes.set(value, at);
      at += value.length;
      packs.bytes += value.length;
      if (report) report(value.length);
    }
    return bytes;
  }

  function land(name, bytes) {
    for (const entry of packs.index.packs[name].files) {
      write(entry[0], bytes.subarray(entry[1], entry[1] + entry[2]));
      packs.waiting.delete(ROOT + entry[0]);
    }
    packs.landed.add(name);
  }

  // Later packs: stand-ins first, so that every picture has its size from the start.
  function expect(names, starts) {
    for (const name of names)
      for (const entry of packs.index.packs[name].files)
        if (!packs.waiting.has(ROOT + entry[0]) && !starts.has(entry[0])) packs.waiting.set(ROOT + entry[0], name);
  }

  // One pack: landed, or given up on so that its pictures draw nothing rather than keep the
  // game waiting.
  async function download(name) {
    packs.inFlight.add(name);
    try {
      land(name, await fetchPack(name, null, null));
    } catch (e) {
      console.error('packs: ' + name + ' could not be downloaded: ' + (e.message || e));
      packs.failed.add(name);
      packs.waiting.forEach((owner, file) => { if (owner === name) packs.waiting.delete(file); });
    }
    packs.inFlight.delete(name);
    if (Module._pucco_packs_arrived) Module._pucco_packs_arrived();
  }

  function finish() {
    if (!packs.queue.length && !packs.busy && !packs.inFlight.size) packs.done();
  }

  // The background: one pack after the other, in the queue's order.
  async function next() {
    if (packs.busy) return;
    const name = packs.queue.shift();
    if (!name) return finish();
    if (packs.landed.has(name) || packs.failed.has(name) || packs.inFlight.has(name)) return next();
    packs.busy = true;
    await download(name);
    packs.busy = false;
    next();
  }

  // Answers the store: true for a stand-in, whose pack a screen now waits for: it is downloaded
  // at once, beside the background's.
  packs.onItsWay = function (file) {
    const name = packs.waiting.get(file);
    if (!name) return false;
    if (!packs.inFlight.has(name)) {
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
    next();
  };

  async function startPacks() {
    // The page may have asked for the index already, while this script was on its way.
    const response = await (pucco.indexRequest || fetch('packs.json'));
    if (!response.ok) throw new Error('packs.json: ' + response.status);
    const index = packs.index = await response.json();
    const code = pucco.packLanguage || 'en';
    const start = index.start[code];
    const early = pucco.startRequests ? await pucco.startRequests : {};
    const total = start.reduce((n, name) => n + index.packs[name].bytes, 0);
    let got = 0;
    const report = n => pucco.progress && pucco.progress(got += n, total);
    const bytes = await Promise.all(start.map(name => fetchPack(name, report, early[name])));
    start.forEach((name, i) => land(name, bytes[i]));
    const starts = new Set(start.flatMap(name => index.packs[name].files.map(f => f[0])));
    expect(index.later[code], starts);
    // A stand-in is its picture's header, which the index carries (base64).
    packs.waiting.forEach((name, file) => {
      const entry = index.packs[name].files.find(f => ROOT + f[0] === file);
      if (entry[3]) write(entry[0], Uint8Array.from(atob(entry[3]), c => c.charCodeAt(0)));
      else packs.waiting.delete(file);
    });
    packs.queue = index.later[code].slice();
  }

  Module.preRun = [].concat(Module.preRun || [], () => {
    addRunDependency('pucco-packs');
    startPacks().then(() => removeRunDependency('pucco-packs'), e => {
      console.error('packs: ' + (e.message || e));
      if (pucco.notice) pucco.notice('The game could not be downloaded. Check the connection and reload the page.');
    });
  });
})();
