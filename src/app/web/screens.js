// The page's own screens over the canvas, in the game's look: the loading
// bar, the "turn your phone" screen, a message that stops the game (a bad
// address, a game open in another tab) and a one-line notice that leaves
// it running (a save that could not be kept). Each is an element of the
// shell page; the class "shown" shows it.
(function () {
  'use strict';
  var kestu = Module.kestu;
  var byId = function (id) { return document.getElementById(id); };
  var loading = byId('loading'), turn = byId('turn'), message = byId('message'), notice = byId('notice');
  var said = {};

  function show(el, on) { el.classList.toggle('shown', !!on); }
  function titles() {
    Array.prototype.forEach.call(document.querySelectorAll('.title'), function (t) {
      t.style.backgroundImage = 'url("' + kestu.titleImage() + '")';
    });
  }

  kestu.screens = {
    // fraction 0 to 1 fills the bar; null leaves it; key names the line under it.
    loading: function (fraction, key) {
      titles();
      if (fraction !== null) {
        var pct = Math.max(0, Math.min(100, Math.floor(fraction * 100)));
        loading.querySelector('.bar > div').style.width = pct + '%';
        loading.lastElementChild.setAttribute('data-arg1', String(pct));
      }
      loading.lastElementChild.setAttribute('data-text', key || 'loading');
      kestu.translate(loading);
      show(loading, true);
    },
    loaded: function () { show(loading, false); },
    turn: function (on) {
      kestu.translate(turn);
      show(turn, on);
    },
    turning: function () { return turn.classList.contains('shown'); },
    // A screen that replaces the game: title, why (the reason, as given),
    // what (what the player can do) and buttons [{ key, run }].
    message: function (m) {
      titles();
      message.querySelector('h1').textContent = kestu.text(m.title);
      message.querySelector('.why').textContent = m.why || '';
      message.querySelector('.what').textContent = m.what ? kestu.text(m.what) : '';
      var actions = message.querySelector('.actions');
      actions.textContent = '';
      (m.actions || []).forEach(function (a) {
        var b = document.createElement('button');
        b.className = 'button';
        b.type = 'button';
        b.textContent = kestu.text(a.key);
        b.addEventListener('click', a.run);
        actions.appendChild(b);
      });
      show(loading, false);
      show(message, true);
      var first = actions.querySelector('button');
      if (first) first.focus();
    },
    hideMessage: function () { show(message, false); },
    messageShown: function () { return message.classList.contains('shown'); },
    // A notice the game goes on under; each kind is said once a visit.
    noticeOnce: function (kind, text) {
      if (said[kind]) return;
      said[kind] = true;
      notice.firstElementChild.textContent = text;
      kestu.translate(notice);
      show(notice, true);
      console.log('kestufight: told the player: ' + text);
    }
  };
  notice.querySelector('button').addEventListener('click', function () {
    show(notice, false);
    Module.canvas.focus();
  });
  kestu.translate(document);
  titles();
})();
