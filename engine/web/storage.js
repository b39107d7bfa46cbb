// The saved game's folder on IndexedDB, and the lock that keeps a second tab from writing it.
// Linked in front of the game (--pre-js): main runs only once this tab holds the lock and the
// folder has been read back from IndexedDB. The page may set Module.pucco.notice(text) to show
// what keeps the game from starting, and Module.pucco.automation to play on memory alone.
(function () {
  const FOLDER = '/save';
  const LOCK = 'pucco-save';
  const OTHER_TAB = 'The game is open in another tab. It starts here when that tab is closed.';
  const NO_STORAGE = 'This browser cannot keep the saved game (IndexedDB is not available).';

  const pucco = Module.pucco = Module.pucco || {};
  const notice = text => pucco.notice && pucco.notice(text);
  // `written` counts the writes that reached IndexedDB; tests wait on it.
  const storage = pucco.storage = { written: 0, busy: false, again: false, error: '', after: [] };
  let loaded = false;

  // One write at a time: a request during a write is served by one more write after it. A write
  // that failed is made again after a wait that doubles up to RETRY_MAX_MS: a file of the folder
  // can go between the write's look and its read (SQLite's journal, gone at the next commit), and
  // IndexedDB may refuse for a while; until a write goes through, the save is not in it.
  const RETRY_FIRST_MS = 50;
  const RETRY_MAX_MS = 5000;
  let retryMs = RETRY_FIRST_MS;
  storage.failures = 0;
  storage.flush = function (then) {
    if (then) storage.after.push(then);
    if (!loaded) return;
    if (storage.busy) {
      storage.again = true;
      return;
    }
    storage.busy = true;
    FS.syncfs(false, err => {
      storage.busy = false;
      if (err) {
        storage.error = String(err.message || err);
        storage.failures++;
        console.error('storage: cannot write the saved game to IndexedDB (' + storage.error + '); again in ' + retryMs + ' ms');
        storage.busy = true;
        setTimeout(() => {
          storage.busy = false;
          storage.flush();
        }, retryMs);
        // What waits on the write (the retry's reload) is not kept waiting for ever.
        if (retryMs === RETRY_MAX_MS) storage.after.splice(0).forEach(f => f());
        retryMs = Math.min(RETRY_MAX_MS, retryMs * 2);
        return;
      }
      storage.written++;
      storage.error = '';
      retryMs = RETRY_FIRST_MS;
      if (storage.again) {
        storage.again = false;
        storage.flush();
        return;
      }
      storage.after.splice(0).forEach(f => f());
    });
  };
  storage.settled = () => !storage.busy && !storage.again;

  // The browser may end a hidden page without notice: what the game left unsaved is saved, as
  // at a normal exit, and written out.
  function saveNow() {
    if (!loaded || !Module._pucco_web_save_now) return;
    Module._pucco_web_save_now();
    storage.flush();
  }
  addEventListener('pagehide', saveNow);
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') saveNow();
  });

  function load(started) {
    if (typeof indexedDB === 'undefined') return notice(NO_STORAGE);
    if (pucco.mark) pucco.mark('saveAsked');
    FS.mkdir(FOLDER);
    FS.mount(IDBFS, {}, FOLDER);
    FS.syncfs(true, err => {
      if (err) return notice(NO_STORAGE + ' (' + (err.message || err) + ')');
      loaded = true;
      if (pucco.mark) pucco.mark('saveLoaded');
      started();
    });
  }

  // Held for the life of the page; the browser gives it up when the tab closes.
  function holdAndLoad(started) {
    load(started);
    return new Promise(() => {});
  }

  // The lock and the read start as soon as the runtime's file system is there (this script runs
  // ahead of it), beside the program's download and compilation; the start waits for them.
  let loading = null;
  Promise.resolve().then(() => {
    if (pucco.automation) return;
    loading = new Promise(started => {
      if (!navigator.locks) return load(started);
      navigator.locks.request(LOCK, { ifAvailable: true }, lock => {
        if (lock) return holdAndLoad(started);
        notice(OTHER_TAB);
        navigator.locks.request(LOCK, () => {
          notice('');
          return holdAndLoad(started);
        });
      });
    });
  });

  Module.preRun = [].concat(Module.preRun || [], () => {
    if (!loading || loaded) return;
    addRunDependency('pucco-save');
    loading.then(() => removeRunDependency('pucco-save'));
  });
})();
