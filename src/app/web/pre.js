// The page's side of the game: options from the address, the save folder
// kept in IndexedDB, the canvas letter-boxed in the window at its real size, sound woken by
// the first touch, click or key, links opened in new tabs.
(function () {
  'use strict';
  // The options a page may pass (?autoplay&seed=3&fight=0); true: takes a value.
  // headless: the canvas at the desktop's headless pace (a frame one tick,
  // silent), so a run's frames are the desktop's --headless frames.
  var kOptions = { autoplay: false, headless: false, seed: true, fight: true, enemies: true, frames: true,
                   verbose: false };
  // Wider windows are letter-boxed at the sides, narrower ones above and below.
  var kMinAspect = 4 / 3, kMaxAspect = 2.2;
  // Where the game keeps its save files ($HOME/.local/share/kestufight/).
  var kSaveFolder = '/home/web_user/.local/share/kestufight';
  var kPrivateFolder = 448;  // 0700: the game refuses a save folder others could write

  function canvasSize() {
    var w = window.innerWidth, h = window.innerHeight;
    var a = Math.min(kMaxAspect, Math.max(kMinAspect, w / h));
    if (w / h > a) w = Math.round(h * a); else h = Math.round(w / a);
    return [Math.max(w, 64), Math.max(h, 64)];  // the smallest window the game takes
  }

  var args = [];
  new URLSearchParams(window.location.search).forEach(function (value, key) {
    if (!Object.prototype.hasOwnProperty.call(kOptions, key)) {
      console.warn('kestufight: ignoring the unknown page option "' + key + '"');
      return;
    }
    args.push('--' + key);
    if (kOptions[key]) args.push(value);
  });
  var size = canvasSize();
  args.push('--window', size[0] + 'x' + size[1]);
  Module.arguments = args;

  // The canvas keeps the aspect it started with (the game's layout is made
  // for it) at the largest size the window holds. Its size is set through
  // CSS before SDL opens its window, so SDL takes the CSS size as the
  // window's and, on every resize after this handler, sizes the drawing
  // buffer to the new CSS size in device pixels and tells the game: the
  // frame is drawn at its real size, not scaled.
  var aspect = size[0] / size[1];
  function fit() {
    var c = Module.canvas, w = window.innerWidth, h = w / aspect;
    if (h > window.innerHeight) { h = window.innerHeight; w = h * aspect; }
    c.style.width = Math.max(Math.floor(w), 1) + 'px';
    c.style.height = Math.max(Math.floor(h), 1) + 'px';
  }
  fit();
  window.addEventListener('resize', fit);

  // Browsers start sound only from a user's gesture, and a finger's gesture
  // counts when it lifts (touchend, pointerup), not when it lands.
  function wakeSound() {
    var sdl = Module.SDL2, ctx = sdl && sdl.audioContext;
    if (ctx && ctx.state === 'suspended') ctx.resume();
  }
  ['pointerdown', 'pointerup', 'touchend', 'mousedown', 'keydown'].forEach(function (e) {
    window.addEventListener(e, wakeSound, true);
  });
  Module.canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });

  Module.kestuOpenUrl = function (url) {
    if (!/^https?:\/\//i.test(url)) return 0;
    window.open(url, '_blank', 'noopener');
    return 1;
  };

  // One write to IndexedDB at a time; a save meanwhile queues one more.
  var persisting = false, again = false, waiting = [];
  Module.kestuPersist = function () {
    if (persisting) { again = true; return; }
    persisting = true;
    FS.syncfs(false, function (err) {
      persisting = false;
      if (err) console.error('kestufight: cannot keep the saved files in the browser: ' + err);
      else console.log('kestufight: saved files kept in the browser');
      if (again) { again = false; Module.kestuPersist(); return; }
      waiting.splice(0).forEach(function (done) { done(); });
    });
  };
  // Resolves once every save so far is in IndexedDB: what a page must wait
  // for before it is reloaded or closed on purpose (the test driver does).
  Module.kestuPersisted = function () {
    return new Promise(function (done) { if (persisting) waiting.push(done); else done(); });
  };

  Module.preRun = (Module.preRun || []).concat([function () {
    FS.mkdirTree(kSaveFolder);
    FS.mount(IDBFS, {}, kSaveFolder);
    addRunDependency('kestufight-saves');
    FS.syncfs(true, function (err) {
      if (err) console.error('kestufight: cannot read the saved files from the browser: ' + err);
      FS.chmod(kSaveFolder, kPrivateFolder);
      removeRunDependency('kestufight-saves');
    });
  }]);
  // main() has set up the game and its frame loop; the next animation
  // frame is its first (the test driver times the start from this line).
  Module.postRun = (Module.postRun || []).concat([function () {
    Module.setStatus('');
    requestAnimationFrame(function () {
      requestAnimationFrame(function () {
        console.log('kestufight: first frame at ' + Math.round(performance.now()) + ' ms');
      });
    });
  }]);
})();
