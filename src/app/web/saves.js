// The save folder in the browser: the game's files live in memory while it
// runs and are kept in IndexedDB, in the layout emscripten's IDBFS uses
// (one database named after the folder, store FILE_DATA, one record per
// path: { timestamp: Date, mode, contents: Uint8Array } with a "timestamp"
// index), so saves of every build of the page stay readable.
//
// One tab at a time owns the folder (a Web Lock): only the owner reads it
// into the game and writes it back, so no tab ever writes a stale folder over
// another's progress. A second tab says the game is open elsewhere and
// offers to take over: the owner then writes what it has, stops its game and
// hands the lock on; the new owner reads the folder only after that. An
// owner that does not answer (a frozen tab) has its lock taken after a while.
// Each owner writes a token of its own into the store before it reads the
// folder, and every write checks the token in the same transaction: a tab
// that lost the lock while frozen cannot write its stale folder even before
// it has learnt that it lost it. The token's record has no timestamp, so
// IDBFS (which lists records by that index) never sees it.
//
// A record that cannot be a file of the folder (damaged) is moved to a
// database of its own, "kestufight-kept-aside", and the game starts without
// it (a missing save gives a fresh one); the player is told once. A write
// that fails (site data cleared, storage refused) is told once too, and the
// database is opened again for the next write; a folder that could not be
// read at all is never written, so saves it may still hold are not lost.
(function () {
  'use strict';
  var kestu = Module.kestu;
  var kFolder = '/home/web_user/.local/share/kestufight';
  var kPrivateFolder = 448;  // 0700: the game refuses a save folder others could write
  var kVersion = 21, kStore = 'FILE_DATA';  // IDBFS's
  var kAsideName = 'kestufight-kept-aside', kAsideStore = 'entries';
  var kLockName = 'kestufight-save-folder';
  var kChannelName = 'kestufight-tabs';
  var kTakeoverKey = 'kestufight-take-over';  // sessionStorage: this tab asked to take over before a reload
  var kStealSeconds = 6;       // an owner silent this long has its lock taken
  var kOwnerKey = '\u0000owner';  // the current owner's token: not a path, never a file
  var kRetrySeconds = [2, 5, 15, 30];

  var db = null;               // the open database, null when it must be opened again
  var readable = false;        // the folder was read: writing it back loses nothing
  var owner = false;           // this tab holds the lock (or the browser has no locks)
  var token = null;            // this owner's token in the store
  var release = null;          // ends this tab's hold on the lock
  var writing = false, again = false, failures = 0, retryTimer = 0, waiting = [];
  var keep = {};               // paths of records left in place: never deleted
  var channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(kChannelName) : null;

  function why(err) { return (err && (err.name || err.message)) || String(err); }

  // --- the database -----------------------------------------------------------

  function open(name, version, upgrade) {
    return new Promise(function (resolve, reject) {
      var req;
      try { req = indexedDB.open(name, version); } catch (e) { return reject(e); }
      req.onupgradeneeded = function () { upgrade(req.result, req.transaction); };
      req.onsuccess = function () { resolve(req.result); };
      req.onerror = function (e) { e.preventDefault(); reject(req.error); };
      req.onblocked = function () { reject(new Error('blocked by another tab')); };
    });
  }

  function folderDb() {
    if (db) return Promise.resolve(db);
    return open(kFolder, kVersion, function (d, t) {
      var store = d.objectStoreNames.contains(kStore) ? t.objectStore(kStore) : d.createObjectStore(kStore);
      if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', { unique: false });
    }).then(function (d) {
      // Closed under us (site data cleared) or wanted by an upgrade: the
      // next write opens it again.
      d.onclose = function () { if (db === d) db = null; };
      d.onversionchange = function () { d.close(); if (db === d) db = null; };
      db = d;
      return d;
    });
  }

  function done(t) {
    return new Promise(function (resolve, reject) {
      t.oncomplete = function () { resolve(); };
      t.onerror = function (e) { e.preventDefault(); };
      t.onabort = function () { reject(t.error || new Error('the write was abandoned')); };
    });
  }

  // --- reading the folder -----------------------------------------------------

  function validTime(t) { return t instanceof Date && isFinite(t.getTime()); }

  // What a record must be to become a file or folder of the save folder;
  // null when it can, else the reason it cannot.
  function damage(path, entry) {
    if (typeof path !== 'string' || path.indexOf(kFolder + '/') !== 0 || /(^|\/)\.\.?(\/|$)/.test(path.slice(kFolder.length + 1)))
      return 'a path outside the save folder';
    if (!entry || typeof entry !== 'object') return 'no entry';
    if (typeof entry.mode !== 'number') return 'no file mode';
    if (!validTime(entry.timestamp)) return 'no valid time';
    if (FS.isDir(entry.mode)) return null;
    if (!FS.isFile(entry.mode)) return 'not a file or folder';
    if (!(entry.contents instanceof Uint8Array)) return 'no file contents';
    return null;
  }

  function keepAside(path, entry, reason) {
    return open(kAsideName, 1, function (d) { d.createObjectStore(kAsideStore, { autoIncrement: true }); })
      .then(function (aside) {
        var t = aside.transaction(kAsideStore, 'readwrite');
        t.objectStore(kAsideStore).add({ path: String(path), entry: entry, reason: reason, found: new Date() });
        return done(t).then(function () { aside.close(); });
      });
  }

  function store(path, entry) {
    if (FS.isDir(entry.mode)) FS.mkdirTree(path, entry.mode);
    else {
      FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
      FS.writeFile(path, entry.contents);
    }
    FS.chmod(path, entry.mode);
    FS.utime(path, entry.timestamp.getTime(), entry.timestamp.getTime());
  }

  // Every record, good or damaged, in path order (folders before their files).
  function readAll(d) {
    return new Promise(function (resolve, reject) {
      var t = d.transaction(kStore, 'readonly'), found = [];
      t.objectStore(kStore).openCursor().onsuccess = function (e) {
        var c = e.target.result;
        if (!c) return;
        found.push({ path: c.key, entry: c.value });
        c.continue();
      };
      done(t).then(function () { resolve(found); }, reject);
    });
  }

  function writeToken(d) {
    token = Date.now().toString(36) + '-' + Math.random().toString(36).slice(2);
    var t = d.transaction(kStore, 'readwrite');
    t.objectStore(kStore).put({ token: token }, kOwnerKey);
    return done(t).then(function () { return d; });
  }

  function load() {
    FS.mkdirTree(kFolder);
    return folderDb().then(writeToken).then(readAll).then(function (records) {
      var damaged = [];
      records.forEach(function (r) {
        if (r.path === kOwnerKey) return;
        var bad = damage(r.path, r.entry);
        if (!bad) {
          try { store(r.path, r.entry); return; } catch (e) { bad = 'cannot be written: ' + why(e); }
        }
        damaged.push({ path: r.path, entry: r.entry, reason: bad });
      });
      readable = true;
      return damaged.reduce(function (p, r) {
        return p.then(function () {
          console.error('kestufight: the saved entry ' + r.path + ' is damaged (' + r.reason + '): kept aside');
          return keepAside(r.path, r.entry, r.reason).then(function () {
            return folderDb().then(function (d) {
              var t = d.transaction(kStore, 'readwrite');
              t.objectStore(kStore).delete(r.path);
              return done(t);
            });
          }).catch(function (e) {
            // Not moved: left where it is, and never overwritten or deleted.
            keep[r.path] = true;
            console.error('kestufight: cannot keep ' + r.path + ' aside (' + why(e) + '): left in place');
          }).then(function () {
            kestu.screens.noticeOnce('damaged', kestu.text('saveDamaged', String(r.path).split('/').pop()));
          });
        });
      }, Promise.resolve());
    }).catch(function (e) {
      console.error('kestufight: cannot read the saved files from the browser: ' + why(e));
      kestu.screens.noticeOnce('refused', kestu.text('saveRefused', why(e)));
    }).then(function () {
      FS.chmod(kFolder, kPrivateFolder);
    });
  }

  // --- writing it back --------------------------------------------------------

  // The folder's entries below its top, as IDBFS lists them.
  function localEntries() {
    var out = {}, check = [kFolder];
    while (check.length) {
      var dir = check.pop();
      FS.readdir(dir).forEach(function (name) {
        if (name === '.' || name === '..') return;
        var path = dir + '/' + name, st = FS.stat(path);
        if (FS.isDir(st.mode)) check.push(path);
        else if (!FS.isFile(st.mode)) return;
        out[path] = st;
      });
    }
    return out;
  }

  function remoteTimes(d) {
    return new Promise(function (resolve, reject) {
      var t = d.transaction(kStore, 'readonly'), times = {};
      t.objectStore(kStore).index('timestamp').openKeyCursor().onsuccess = function (e) {
        var c = e.target.result;
        if (!c) return;
        times[c.primaryKey] = c.key;
        c.continue();
      };
      done(t).then(function () { resolve(times); }, reject);
    });
  }

  function reconcile(d) {
    return remoteTimes(d).then(function (remote) {
      var local = localEntries(), puts = [], deletes = [];
      Object.keys(local).forEach(function (path) {
        var r = remote[path];
        if (!keep[path] && !(validTime(r) && r.getTime() === local[path].mtime.getTime())) puts.push(path);
      });
      Object.keys(remote).forEach(function (path) {
        if (!local[path] && !keep[path] && path !== kOwnerKey) deletes.push(path);
      });
      if (!puts.length && !deletes.length) return;
      var t = d.transaction(kStore, 'readwrite'), s = t.objectStore(kStore), fenced = false;
      // Written only while this tab's token is the store's (a store that
      // was cleared has none: the token goes back with the folder).
      s.get(kOwnerKey).onsuccess = function (e) {
        var held = e.target.result;
        if (held && held.token !== token) {
          fenced = true;
          t.abort();
          return;
        }
        if (!held) s.put({ token: token }, kOwnerKey);
        puts.sort().forEach(function (path) {
          var st = local[path], entry = { timestamp: st.mtime, mode: st.mode };
          if (FS.isFile(st.mode)) entry.contents = FS.readFile(path);
          s.put(entry, path);
        });
        deletes.sort().reverse().forEach(function (path) { s.delete(path); });
      };
      return done(t).catch(function (err) {
        if (fenced) {
          console.log('kestufight: not saved: the save folder belongs to another tab now');
          stolen();
        }
        throw err;
      });
    });
  }

  function finishWrite(err) {
    writing = false;
    if (err && !owner) {
      again = false;  // the folder is another tab's now: nothing more to write
    } else if (err) {
      db = null;  // opened again for the next try
      failures++;
      console.error('kestufight: cannot keep the saved files in the browser: ' + why(err));
      kestu.screens.noticeOnce('failed', kestu.text('saveFailed', why(err)));
      clearTimeout(retryTimer);
      retryTimer = setTimeout(kestu.saves.persist, 1000 * kRetrySeconds[Math.min(failures, kRetrySeconds.length) - 1]);
    } else {
      if (failures) {
        console.log('kestufight: saving works again');
        kestu.screens.noticeOnce('back', kestu.text('saveBack'));
      }
      failures = 0;
      console.log('kestufight: saved files kept in the browser');
    }
    if (again) { again = false; kestu.saves.persist(); return; }
    waiting.splice(0).forEach(function (w) { w(); });
  }

  // --- the lock between tabs --------------------------------------------------

  function hold(lock) {
    owner = true;
    return new Promise(function (resolve) { release = resolve; });
  }

  // This tab lost the folder: its game stops for good, and nothing it does
  // from now on reaches the folder. Playing here again means a fresh start
  // of the page, which reads what the other tab saved.
  function showLost() {
    kestu.screens.message({
      title: 'takenTitle', what: 'takenWhy',
      actions: [{ key: 'playHere', run: function () {
        try { sessionStorage.setItem(kTakeoverKey, '1'); } catch (e) { /* asks once more after the reload */ }
        location.reload();
      } }]
    });
  }

  // The lock was taken from this tab (it did not answer in time).
  function stolen() {
    if (!owner) return;
    console.error('kestufight: the save folder was taken by another tab');
    owner = false;
    release = null;
    kestu.stopGame();
    showLost();
  }

  // Another tab asks for the folder: the game stops, what it saved is
  // written, then the lock goes.
  function onMessage(e) {
    if (!e.data || e.data.type !== 'release' || !owner || !release) return;
    console.log('kestufight: another tab takes the game over');
    var r = release;
    release = null;
    kestu.stopGame();
    kestu.saves.persist();
    kestu.saves.persisted().then(function () {
      owner = false;
      r();
      showLost();
    });
  }

  // Waits for the lock behind the tab that holds it; asks that tab to let
  // go when the player wants to play here, and takes the lock from a tab
  // that does not answer.
  function queue(granted) {
    var got = false, asked = false, stealTimer = 0;
    function take(lock) {
      if (got) return;  // the steal and the queued request both came
      got = true;
      clearTimeout(stealTimer);
      granted();
      return hold(lock);
    }
    navigator.locks.request(kLockName, take).catch(stolen);
    function ask() {
      if (asked) return;
      asked = true;
      kestu.screens.message({ title: 'otherTabTitle', why: kestu.text('askingTab') });
      if (channel) channel.postMessage({ type: 'release' });
      stealTimer = setTimeout(function () {
        console.log('kestufight: the other tab does not answer: taking the save folder');
        navigator.locks.request(kLockName, { steal: true }, take).catch(stolen);
      }, kStealSeconds * 1000);
    }
    var wanted = false;
    try { wanted = sessionStorage.getItem(kTakeoverKey) === '1'; sessionStorage.removeItem(kTakeoverKey); } catch (e) {}
    if (wanted) return ask();
    kestu.screens.message({
      title: 'otherTabTitle', what: 'otherTabWhy',
      actions: [{ key: 'playHere', run: ask }]
    });
  }

  kestu.saves = {
    folder: kFolder,
    // Takes the folder for this tab (waiting behind another tab that has
    // it), reads it, then calls ready.
    claim: function (ready) {
      var start = function () {
        kestu.screens.hideMessage();
        load().then(ready);
      };
      if (!navigator.locks) {
        console.warn('kestufight: this browser has no Web Locks: two tabs of the game would share one save folder');
        owner = true;
        return start();
      }
      if (channel) channel.onmessage = onMessage;
      navigator.locks.request(kLockName, { ifAvailable: true }, function (lock) {
        if (lock) { start(); return hold(lock); }
        queue(start);
      }).catch(stolen);
    },
    owner: function () { return owner; },
    // Writes the folder through to IndexedDB; one write at a time, a call
    // meanwhile queues one more.
    persist: function () {
      if (!owner || !readable) return;
      if (writing) { again = true; return; }
      writing = true;
      clearTimeout(retryTimer);
      folderDb().then(reconcile).then(function () { finishWrite(null); }, finishWrite);
    },
    // Resolves once every save so far is in IndexedDB (or has failed).
    persisted: function () {
      return new Promise(function (resolve) { if (writing || again) waiting.push(resolve); else resolve(); });
    }
  };
})();
