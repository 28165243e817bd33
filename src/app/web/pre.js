// The page's side of the game: options from the address, the canvas fitted
// to the window (and a phone held sideways), the drawing buffer's size,
// fullscreen, focus and keys inside a host's frame, sound that follows the
// tab, the start held until the page can show the game, what the game
// says when it stops, and the gamepads' rumble. The save folder and the
// tabs are saves.js; the screens over the canvas screens.js; the texts
// texts.js.
(function () {
  'use strict';
  var kestu = Module.kestu;
  // The options a page may pass (?autoplay&seed=3&fight=0), as the
  // program's options of the same names. Switches take no value or one of
  // kOn / kOff ("autoplay=0" is off); the others a value the game checks.
  // headless: the canvas at the desktop's headless pace (a frame one tick,
  // silent), so a run's frames are the desktop's --headless frames.
  // verbose: the developers' log lines (the test driver's markers).
  var kOptions = { autoplay: false, headless: false, seed: true, fight: true, enemies: true, frames: true,
                   verbose: false };
  var kOn = ['', '1', 'true', 'yes', 'on'], kOff = ['0', 'false', 'no', 'off'];
  // Wider windows are letter-boxed at the sides, narrower ones above and below.
  var kMinAspect = 4 / 3, kMaxAspect = 2.2;
  var kMinSide = 64;  // the smallest window the game takes
  // The drawing buffer: the canvas's CSS size times the device's pixel
  // ratio, but no more pixels than 1280 x 720 (the ratio goes down to 1,
  // never below): a DPR-3 phone held sideways (844 x 390 CSS px) draws
  // 1410 x 651 instead of 2532 x 1170, a third of the pixels.
  var kPixelBudget = 1280 * 720;
  // A touch screen's CSS pixel is about 1/160 inch whatever the device's
  // pixel ratio: browsers pick the ratio so (Android's density-independent
  // pixel is 1/160 in, iOS's point 1/163), so 0.16 mm. The game sizes its
  // touch controls from it (pixelsPerInch: 160 x pixelRatio buffer pixels).
  var kCssPixelsPerInch = 160;
  var kExitBadInput = 2;  // the program's exit code for a bad option

  var canvas = Module.canvas;
  var touchDevice = window.matchMedia ? window.matchMedia('(pointer: coarse)').matches : false;
  var started = false, stopped = false, aspect = 0, css = [0, 0];
  var errors = [];  // the game's lines on its error output, for the page when it stops

  // --- the address ------------------------------------------------------------

  var args = [], addressError = null;
  new URLSearchParams(window.location.search).forEach(function (value, key) {
    if (addressError) return;
    if (!Object.prototype.hasOwnProperty.call(kOptions, key)) {
      console.warn('kestufight: ignoring the unknown page option "' + key + '"');
      return;
    }
    if (kOptions[key]) {
      args.push('--' + key, value);
    } else if (kOn.indexOf(value.toLowerCase()) >= 0) {
      args.push('--' + key);
    } else if (kOff.indexOf(value.toLowerCase()) < 0) {
      addressError = key + ' takes 1 or 0, not \'' + value + '\'';
    }
  });
  Module.arguments = args;  // completed with the window's size when the game starts
  var headless = args.indexOf('--headless') >= 0;

  // The game's reasons read as the page's: its options are the page's keys.
  function pageReason(line) {
    var names = Object.keys(kOptions).join('|');
    return line.replace(/^kestufight: /, '').replace(new RegExp('--(' + names + ')\\b', 'g'), '$1');
  }
  Module.printErr = function (text) {
    console.error(text);
    if (/^kestufight: /.test(text)) errors.push(text);
  };

  // --- the canvas -------------------------------------------------------------

  function viewport() {
    var v = window.visualViewport;
    return [Math.floor(v ? v.width : window.innerWidth), Math.floor(v ? v.height : window.innerHeight)];
  }
  function portrait(vp) { return touchDevice && vp[1] > vp[0]; }
  // Whether the game can be shown: a frame with no size yet, or a phone
  // held upright, waits.
  function usable(vp) { return vp[0] >= kMinSide && vp[1] >= kMinSide && !portrait(vp); }

  // The drawing buffer's pixels per CSS pixel (SDL sizes the buffer by it).
  kestu.pixelRatio = function () {
    var dpr = window.devicePixelRatio || 1, area = Math.max(css[0] * css[1], 1);
    return Math.max(1, Math.min(dpr, Math.sqrt(kPixelBudget / area)));
  };

  // Drawing-buffer pixels per inch of a touch screen; 0 for a mouse's (the
  // game's touch controls then keep their size).
  kestu.pixelsPerInch = function () { return touchDevice ? kCssPixelsPerInch * kestu.pixelRatio() : 0; };

  // The canvas keeps the aspect the game started with (its layout is made
  // for it) at the largest size the window holds. Its CSS size is set here,
  // before SDL's own resize handler, which then sizes the drawing buffer
  // (CSS size times pixelRatio) and tells the game: the frame is drawn at
  // its real size, not scaled.
  function fit() {
    var vp = viewport();
    var turn = started && portrait(vp) && !stopped;
    if (turn !== kestu.screens.turning()) {
      kestu.screens.turn(turn);
      awayFor('turn', turn);
    }
    if (!started) {
      if (!stopped) kestu.screens.turn(portrait(vp));
      if (usable(vp) && !addressError) startWhenSized();
      return;
    }
    if (vp[0] < 1 || vp[1] < 1) return;
    var w = vp[0], h = w / aspect;
    if (h > vp[1]) { h = vp[1]; w = h * aspect; }
    css = [Math.max(Math.floor(w), 1), Math.max(Math.floor(h), 1)];
    canvas.style.width = css[0] + 'px';
    canvas.style.height = css[1] + 'px';
  }
  ['resize', 'orientationchange'].forEach(function (e) { window.addEventListener(e, fit); });
  if (window.visualViewport) window.visualViewport.addEventListener('resize', fit);

  // The game starts at the window's shape (within the aspects it takes).
  var sizeWaiter = null;
  function startWhenSized() {
    if (!sizeWaiter) return;
    var vp = viewport(), a = Math.min(kMaxAspect, Math.max(kMinAspect, vp[0] / vp[1]));
    var w = vp[0], h = vp[1];
    if (w / h > a) w = Math.round(h * a); else h = Math.round(w / a);
    aspect = w / h;
    args.push('--window', Math.max(w, kMinSide) + 'x' + Math.max(h, kMinSide));
    started = true;
    var go = sizeWaiter;
    sizeWaiter = null;
    fit();
    go();
  }

  // --- the tab, sound and the game's absence ------------------------------------

  function audio() { var sdl = Module.SDL2; return sdl && sdl.audioContext; }
  // Browsers start sound only from a user's gesture, and a finger's gesture
  // counts when it lifts (touchend, pointerup), not when it lands.
  function wakeSound() {
    var ctx = audio();
    if (ctx && ctx.state === 'suspended' && !away.any()) ctx.resume();
  }
  ['pointerdown', 'pointerup', 'touchend', 'mousedown', 'keydown'].forEach(function (e) {
    window.addEventListener(e, wakeSound, true);
  });

  // The game is away while the tab is hidden or the phone is upright: the
  // game goes to the background (a running fight comes back paused) and its
  // sound stops at once (a hidden tab runs no frames to stop it).
  var away = { reasons: {}, any: function () { return Object.keys(this.reasons).length > 0; } };
  function awayFor(reason, on) {
    var was = away.any();
    if (on) away.reasons[reason] = true; else delete away.reasons[reason];
    var now = away.any();
    if (was === now || stopped) return;
    var ctx = audio();
    if (ctx) { if (now) ctx.suspend(); else if (ctx.state === 'suspended') ctx.resume(); }
    if (Module._kestu_page_away) Module._kestu_page_away(now ? 1 : 0);
  }
  document.addEventListener('visibilitychange', function () {
    awayFor('hidden', document.visibilityState === 'hidden');
    if (document.visibilityState === 'hidden') kestu.saves.persist();
  });

  // The game stops for good (its folder moved to another tab).
  kestu.stopGame = function () {
    if (stopped) return;
    awayFor('stopped', true);
    stopped = true;
    if (Module.pauseMainLoop) Module.pauseMainLoop();
    var ctx = audio();
    if (ctx) ctx.suspend();
    fullscreenButton.classList.remove('shown');
  };

  // --- focus and keys inside a host's frame -------------------------------------

  // A click or touch gives the page the keyboard: SDL's own handlers keep
  // the browser from doing so, and in a host's frame the keys would go on
  // scrolling the host page.
  window.addEventListener('pointerdown', function (e) {
    if (e.target === canvas || e.target === document.body || e.target === document.documentElement) {
      window.focus();
      canvas.focus({ preventScroll: true });
    }
  }, true);
  // Keys that scroll a page are the game's (menus and fight) while it has
  // the keyboard; the page's own buttons keep theirs.
  var kScrollKeys = ['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', ' ', 'Spacebar', 'PageUp', 'PageDown',
    'Home', 'End'];
  window.addEventListener('keydown', function (e) {
    if (kScrollKeys.indexOf(e.key) >= 0 && !(e.target && e.target.tagName === 'BUTTON')) e.preventDefault();
    if (e.key === 'F11' || (e.key === 'Enter' && e.altKey)) {
      // The full screen is the page's (the setting follows it), not SDL's.
      e.preventDefault();
      e.stopPropagation();
      if (!e.repeat) toggleFullscreen();
    }
  }, true);
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });

  // --- the full screen ------------------------------------------------------------

  var fullscreenButton = document.getElementById('fullscreen');
  var root = document.documentElement;
  var canFullscreen = !!(document.fullscreenEnabled || document.webkitFullscreenEnabled);
  function inFullscreen() { return !!(document.fullscreenElement || document.webkitFullscreenElement); }
  function enterFullscreen() {
    var request = root.requestFullscreen || root.webkitRequestFullscreen;
    if (!canFullscreen || !request || inFullscreen()) return;
    var p = request.call(root, { navigationUI: 'hide' });
    var lock = function () {
      if (touchDevice && screen.orientation && screen.orientation.lock) screen.orientation.lock('landscape').catch(function () {});
    };
    if (p && p.then) p.then(lock, function (e) { console.warn('kestufight: no full screen: ' + e); });
    else lock();
  }
  function toggleFullscreen() {
    if (!inFullscreen()) return enterFullscreen();
    (document.exitFullscreen || document.webkitExitFullscreen).call(document);
  }
  // Whatever left or entered it (the button, F11, the browser's own Esc or
  // back gesture), the setting is what the browser did.
  function fullscreenChanged() {
    var on = inFullscreen();
    fullscreenButton.setAttribute('aria-pressed', on ? 'true' : 'false');
    if (Module._kestu_page_fullscreen) Module._kestu_page_fullscreen(on ? 1 : 0);
    fit();
  }
  document.addEventListener('fullscreenchange', fullscreenChanged);
  document.addEventListener('webkitfullscreenchange', fullscreenChanged);
  fullscreenButton.addEventListener('click', function () { toggleFullscreen(); canvas.focus(); });
  fullscreenButton.title = kestu.text('fullscreen');
  fullscreenButton.setAttribute('aria-label', kestu.text('fullscreen'));
  // A phone goes to the full screen, held sideways, on the first touch of a
  // visit, unless the player left it the last time; a mouse's click never
  // jumps there (the button and F11 do).
  var firstTouch = true;
  window.addEventListener('pointerup', function (e) {
    if (e.pointerType !== 'touch' || !firstTouch || !started || stopped) return;
    firstTouch = false;
    var setting = Module._kestu_page_fullscreen_setting ? Module._kestu_page_fullscreen_setting() : -1;
    if (setting !== 0) enterFullscreen();
  }, true);

  // --- loading and start ------------------------------------------------------------

  Module.setStatus = function (text) {
    var m = /\((\d+)\/(\d+)\)/.exec(text || '');
    if (m && +m[2] > 0) kestu.screens.loading(0.95 * m[1] / m[2], 'loading');
    else if (text === 'Running...') kestu.screens.loading(1, 'starting');
  };
  kestu.screens.loading(0, 'loading');

  Module.preRun = (Module.preRun || []).concat([function () {
    if (addressError) {
      // Never started: the reason on the page, the game's files not run.
      stopped = true;
      addRunDependency('kestufight-address');
      console.error('kestufight: ' + addressError);
      kestu.screens.message({ title: 'addressTitle', why: addressError, what: 'addressWhat' });
      return;
    }
    addRunDependency('kestufight-window');
    sizeWaiter = function () { removeRunDependency('kestufight-window'); };
    fit();
    addRunDependency('kestufight-saves');
    kestu.saves.claim(function () { removeRunDependency('kestufight-saves'); });
  }]);

  // The game's calls: its saves, links, start and end.
  Module.kestuPersist = function () {
    kestu.saves.persist();
    if (Module._kestu_page_language) kestu.setLanguage(UTF8ToString(Module._kestu_page_language()));
  };
  // Resolves once every save so far is in IndexedDB: what a page must wait
  // for before it is reloaded or closed on purpose (the test driver does).
  Module.kestuPersisted = function () { return kestu.saves.persisted(); };
  Module.kestuOpenUrl = function (url) {
    if (!/^https?:\/\//i.test(url)) return 0;
    window.open(url, '_blank', 'noopener');
    return 1;
  };
  // A file the game found damaged and kept aside (renamed), by its path.
  Module.kestuKeptAside = function (path) {
    kestu.screens.noticeOnce('damaged', kestu.text('saveDamaged', String(path).split('/').pop()));
  };

  // The controllers' rumble: every gamepad with motors (the Gamepad API's
  // vibration actuator), where the browser has them.
  Module.kestuRumble = function (low, high, ms) {
    var pads = navigator.getGamepads ? navigator.getGamepads() : [];
    for (var i = 0; i < pads.length; ++i) {
      var act = pads[i] && pads[i].vibrationActuator;
      if (act && act.playEffect)
        act.playEffect('dual-rumble', { duration: ms, strongMagnitude: low, weakMagnitude: high }).catch(function () {});
    }
  };
  // The game's frame loop runs: its first frame is the next animation frame
  // (the test driver times the start from the line).
  Module.kestuStarted = function () {
    requestAnimationFrame(function () {
      requestAnimationFrame(function () {
        kestu.screens.loaded();
        if (canFullscreen && !headless) fullscreenButton.classList.add('shown');
        console.log('kestufight: first frame at ' + Math.round(performance.now()) + ' ms');
        registerWorker();
      });
    });
  };
  // The game stopped with an exit code: before its first frame (a bad
  // option, a missing archive) the reason replaces the page; a run that
  // ended (frames=N, the exit button) leaves its last frame.
  Module.kestuStopped = function (code, beforeStart) {
    console.log('kestufight: the run ended with code ' + code);
    if (!beforeStart) return;
    stopped = true;
    // The last lines say why (a missing archive: what is wrong with it, then
    // that the game cannot start without it); developers' lines come earlier.
    var reason = errors.length ? errors.slice(-2).map(pageReason).join(' ') : 'exit code ' + code;
    kestu.screens.message({
      title: code === kExitBadInput ? 'addressTitle' : 'stoppedTitle', why: reason,
      what: code === kExitBadInput ? 'addressWhat' : 'stoppedWhat'
    });
  };

  // --- offline --------------------------------------------------------------------

  // The service worker keeps this build's files for an offline start. A new
  // build's worker waits until this page has all its files (it has, once the
  // game runs), then takes over for the next start.
  function registerWorker() {
    if (!('serviceWorker' in navigator) || headless) return;
    navigator.serviceWorker.register('kestufight-sw.js', { updateViaCache: 'none' }).then(function (reg) {
      var activate = function (w) {
        if (w && navigator.serviceWorker.controller) w.postMessage({ type: 'activate' });
      };
      activate(reg.waiting);
      reg.addEventListener('updatefound', function () {
        var w = reg.installing;
        if (w) w.addEventListener('statechange', function () { if (w.state === 'installed') activate(w); });
      });
    }).catch(function (e) {
      console.warn('kestufight: no offline start: ' + e);
    });
  }
})();
