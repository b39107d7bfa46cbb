// The page around the game: what the browser must have, the screen's shape, the downloads of the
// program and of the first screen's packs (with a retry when the link drops), the offline copy,
// and the messages over the canvas. tools/web/site.mjs names the program's files in index.html.
'use strict';
(function () {
  const me = document.currentScript;
  const PROGRAM = me.dataset.program;
  const WASM = me.dataset.wasm;
  const WASM_BYTES = Number(me.dataset.wasmBytes);
  const canvas = document.getElementById('canvas');
  const cover = document.getElementById('cover');
  const noticeText = document.getElementById('notice');
  const bar = document.getElementById('bar');
  const retry = document.getElementById('retry');
  canvas.addEventListener('contextmenu', e => e.preventDefault());

  // A message over the canvas; '' takes it away.
  function notice(text) {
    noticeText.textContent = text;
    cover.hidden = !text;
    bar.hidden = true;
    retry.hidden = true;
  }
  function progress(got, total) {
    bar.hidden = false;
    bar.firstElementChild.style.width = (100 * Math.min(1, got / total)).toFixed(1) + '%';
  }

  // The query is the game's command line: ?lang=fr&seed=7 is --lang fr --seed 7.
  const args = [];
  const query = new URLSearchParams(location.search);
  for (const [key, value] of query) {
    args.push('--' + key);
    if (value !== '') args.push(value);
  }
  // The game's screen takes the shape of the canvas (the page less a notch's safe area) when that
  // is a portrait at least as tall as 9:16 (a phone's 19.5:9 fills it all, short of a shape no
  // phone has), 1080 pixels wide; a wider window letterboxes 9:16. It is chosen once: a rotation
  // later letterboxes it.
  const TALLEST = 2.4;
  const area = canvas.getBoundingClientRect();
  const tall = Math.min(TALLEST, area.height / Math.max(1, area.width));
  const asked = /^(\d+)x(\d+)$/.exec(query.get('screen') || '');
  const screenShape = asked ? { width: Number(asked[1]), height: Number(asked[2]) }
    : { width: 1080, height: tall > 16 / 9 ? 2 * Math.round(540 * tall) : 1920 };
  if (!query.has('screen')) args.push('--screen', screenShape.width + 'x' + screenShape.height);

  // What the game needs of the browser, before anything is downloaded.
  // The smallest module with a tail call: (func (return_call 0)).
  const TAIL_CALL = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 4, 1, 96, 0, 0, 3, 2, 1, 0,
                                    10, 6, 1, 4, 0, 18, 0, 11]);
  const missing = typeof WebAssembly !== 'object' ? 'WebAssembly'
    : !WebAssembly.validate(TAIL_CALL) ? 'WebAssembly tail calls'
    : typeof indexedDB === 'undefined' ? 'IndexedDB' : '';
  if (missing) {
    notice('This browser cannot run the game: it has no ' + missing + '. A recent Chrome, Edge, Firefox or Safari can.');
    return;
  }

  // Downloads that failed wait for the player's retry, or for the browser to say it is online
  // again. A retry asks only for what has not arrived: the browser's cache keeps every file that
  // came whole, and resumes one cut short where the server allows.
  const stalled = [];
  function stall(what, error, again) {
    stalled.push(again);
    const reason = error && error.message ? error.message : String(error);
    notice('The download stopped (' + what + ': ' + reason + '). Check the connection: it goes on by itself when the connection is back.');
    retry.hidden = false;
  }
  function resume() {
    if (!stalled.length) return;
    notice('Loading...');
    stalled.splice(0).forEach(again => again());
  }
  retry.addEventListener('click', resume);
  addEventListener('online', resume);
  // Resolves once `attempt` has worked; its first try may be a request already under way.
  function download(what, attempt, early) {
    return new Promise(done => {
      const go = first => (first && early ? early : attempt()).then(done, e => {
        console.error('download: ' + what + ': ' + (e && e.message || e));
        stall(what, e, () => go(false));
      });
      go(true);
    });
  }
  const fetched = (file, options) => fetch(file, options).then(r => {
    if (!r.ok) throw new Error('the server answered ' + r.status);
    return r;
  });

  // The packs' index, the packs the game needs to start and the program come at once, side by
  // side; the first screen's pictures come after them (engine/web/packs.js). The packs' language
  // is the game's: the address's, else the browser's (ja, es for es and pt, else en).
  const code = (query.get('lang') || navigator.language || 'en').toLowerCase().split(/[-_]/)[0];
  const packLanguage = code === 'ja' ? 'ja' : code === 'es' || code === 'pt' ? 'es' : 'en';
  const indexRequest = fetched('packs.json');
  const startRequests = indexRequest.then(r => r.clone().json()).then(index => Object.fromEntries(
    index.start[packLanguage].filter(name => !index.packs[name].pictures).map(name => [name, fetched(index.packs[name].file)])),
  () => ({}));
  const wasmRequest = fetched(WASM);

  // Times since navigation, for the README's figures and the browser test.
  const times = {};
  const mark = what => { if (!(what in times)) times[what] = performance.now(); };
  // What the first notice's bar counts: the first screen's packs; the program's bytes join it.
  const loading = { got: 0, total: 0 };
  const count = (got, total) => {
    loading.got += got;
    loading.total += total;
    if (noticeText.textContent === 'Loading...') progress(loading.got, loading.total);
  };

  // The program compiles while it downloads; its bytes count on the bar.
  let wasmCounted = -1;
  function instantiate(response, imports) {
    // The first try adds the program's bytes to the bar's total; a retry counts them again.
    count(wasmCounted < 0 ? 0 : -wasmCounted, wasmCounted < 0 ? WASM_BYTES : 0);
    wasmCounted = 0;
    // The bytes are counted on a copy: the answer itself goes to the compiler, whose cache of
    // compiled code is kept by the answer's address.
    const reader = response.clone().body.getReader();
    const counting = () => reader.read().then(({ done, value }) => {
      if (done) return;
      wasmCounted += value.length;
      count(value.length, 0);
      return counting();
    });
    counting().catch(() => {});  // the compiler tells a cut download
    return WebAssembly.instantiateStreaming(response, imports);
  }

  let gameWaits = false;
  let compiledNow = null;
  const compiled = new Promise(done => { compiledNow = done; });

  window.Module = {
    arguments: args,
    canvas: canvas,
    locateFile: path => path.endsWith('.wasm') ? WASM : path,
    instantiateWasm: (imports, receive) => {
      download('pucco.wasm', () => fetched(WASM).then(r => instantiate(r, imports)),
        wasmRequest.then(r => instantiate(r, imports)))
        .then(made => {
          mark('compiled');
          compiledNow();
          receive(made.instance, made.module);
        });
      return {};
    },
    pucco: {
      indexRequest: indexRequest,
      startRequests: startRequests,
      compiled: compiled,
      packLanguage: packLanguage,
      download: download,
      fetched: fetched,
      mark: mark,
      notice: notice,
      automation: args.includes('--automation'),
      screen: screenShape,
      times: times,
      // The first screen's packs: bytes as they come, on the first notice's bar.
      progress: count,
      // A screen waits for its pictures (engine/web/web_packs.cpp): the sign is opaque, so no
      // frame with a hole shows. The first screen's wait keeps the first notice and its bar.
      waiting: on => {
        gameWaits = on;
        if (on) {
          times.waits = (times.waits || 0) + 1;
          if (noticeText.textContent !== 'Loading...') notice('Loading pictures...');
        } else {
          notice('');
        }
      },
      // The game drew its first frame (engine/web/packs.js): the first notice goes, unless the
      // game waits for pictures behind it.
      firstFrameDrawn: () => {
        if (!gameWaits && noticeText.textContent === 'Loading...') notice('');
      },
      // What the offline copy should hold (engine/web/packs.js tells each pack that lands).
      keep: files => offline.keep(files),
    },
    // What the game needs to start is in and this tab holds the saved game: the game starts. The
    // first notice stays until its first frame (firstFrameDrawn), as the first screen's pictures
    // may still be on their way.
    onRuntimeInitialized: () => {
      mark('started');
      offline.start();
      Module.pucco.packs.allLanded.then(() => {
        mark('allLanded');
        offline.keep([]).then(whole => whole && mark('offlineReady'));
      });
    },
    onAbort: what => notice('The game stopped: ' + what),
  };

  // The offline copy: the service worker keeps each file the page downloaded, as it lands, so
  // every visit adds to it. The browser is asked not to clear the saved game under storage pressure.
  const offline = {
    registration: null,
    asked: [],
    kept: [],
    // Once the first screen's packs have landed, so that the worker's own copy of them comes from
    // the browser's cache: with the program, a start without network.
    start() {
      if (!navigator.serviceWorker || Module.pucco.automation) return;
      const register = () => navigator.serviceWorker.register('sw.js')
        .then(() => navigator.serviceWorker.ready)
        .then(registration => {
          offline.registration = registration;
          offline.asked.splice(0).forEach(ask => ask());
          // A new version, if the site has one, is taken in the background for the next start.
          return registration.update();
        }).catch(e => {
          console.error('offline: ' + (e.message || e));
          addEventListener('online', register, { once: true });
        });
      Module.pucco.packs.firstLanded.then(() => {
        offline.keep([PROGRAM, WASM, me.getAttribute('src')]).then(whole => whole && mark('offlineStart'));
        register();
      });
      if (navigator.storage && navigator.storage.persist)
        navigator.storage.persist().then(granted => { Module.pucco.persisted = granted; });
    },
    // Resolves with whether the copy holds everything the page asked it to keep.
    keep(files) {
      offline.kept.push(...files);
      return new Promise(done => {
        const ask = () => {
          const channel = new MessageChannel();
          channel.port1.onmessage = event => done(event.data.ok);
          // The worker of the moment: an update may have taken the place of the first.
          offline.registration.active.postMessage({ keep: offline.kept.slice() }, [channel.port2]);
        };
        if (offline.registration) ask();
        else if (navigator.serviceWorker && !Module.pucco.automation) offline.asked.push(ask);
        else done(false);
      });
    },
  };

  // A phone plays full screen, held upright, from the first tap where the browser allows it.
  canvas.addEventListener('touchend', function once() {
    canvas.removeEventListener('touchend', once);
    const page = document.documentElement;
    if (!page.requestFullscreen || document.fullscreenElement) return;
    page.requestFullscreen({ navigationUI: 'hide' })
      .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock('portrait'))
      .catch(() => {});
  });

  // The program's script: a failed download waits for a retry like the others.
  const loadProgram = () => new Promise((done, fail) => {
    const script = document.createElement('script');
    script.src = PROGRAM;
    script.onload = done;
    script.onerror = () => {
      script.remove();
      fail(new Error('no answer'));
    };
    document.body.appendChild(script);
  });
  download('pucco.js', loadProgram);
})();
