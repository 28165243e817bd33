// The page's own texts, in the languages of the game's string files (their
// codes: EN, SC, JP). The page speaks the game's language: the code the game
// last reported (kept in localStorage, so the next visit's loading screen is
// in it too), English for a new player, as the game's first menu is.
(function () {
  'use strict';
  var kTexts = {
    EN: {
      loading: 'Loading… %1%',
      starting: 'Starting…',
      turn: 'Turn your phone sideways to play',
      ok: 'OK',
      addressTitle: 'This address cannot start the game',
      addressWhat: 'Open the page without the part after “?”, or correct it.',
      stoppedTitle: 'The game could not start',
      stoppedWhat: 'Reload the page to try again.',
      otherTabTitle: 'KESTU FIGHT is open in another tab',
      otherTabWhy: 'One tab at a time keeps your progress.',
      playHere: 'Play here',
      askingTab: 'Asking the other tab to close its game…',
      takenTitle: 'KESTU FIGHT moved to another tab',
      takenWhy: 'Your progress was saved there.',
      saveFailed: 'Your progress could not be saved in this browser (%1). The game goes on; it will try again.',
      saveRefused: 'This browser does not let the game keep your progress (%1). It will be lost when the page closes.',
      saveDamaged: 'A damaged saved file was found and kept aside (%1); a fresh one was started.',
      saveBack: 'Saving works again.',
      fullscreen: 'Full screen'
    },
    SC: {
      loading: '加载中… %1%',
      starting: '正在启动…',
      turn: '请把手机横过来玩',
      ok: '好',
      addressTitle: '这个网址无法启动游戏',
      addressWhat: '请去掉网址中“?”后面的部分，或改正它。',
      stoppedTitle: '游戏无法启动',
      stoppedWhat: '请刷新页面再试一次。',
      otherTabTitle: 'KESTU FIGHT 已在另一个标签页中打开',
      otherTabWhy: '同一时间只有一个标签页能保存进度。',
      playHere: '在这里玩',
      askingTab: '正在让另一个标签页关闭游戏…',
      takenTitle: 'KESTU FIGHT 已在另一个标签页中继续',
      takenWhy: '你的进度已保存在那里。',
      saveFailed: '无法在此浏览器中保存进度（%1）。游戏继续，稍后会再试。',
      saveRefused: '此浏览器不允许游戏保存进度（%1）。关闭页面后进度会丢失。',
      saveDamaged: '发现一个损坏的存档并已另存（%1）；已开始新的存档。',
      saveBack: '现在又可以保存了。',
      fullscreen: '全屏'
    },
    JP: {
      loading: '読み込み中… %1%',
      starting: '起動中…',
      turn: 'スマホを横にして遊んでください',
      ok: 'OK',
      addressTitle: 'このアドレスではゲームを始められません',
      addressWhat: 'アドレスの「?」以降を消すか、直してください。',
      stoppedTitle: 'ゲームを始められませんでした',
      stoppedWhat: 'ページを再読み込みしてください。',
      otherTabTitle: 'KESTU FIGHT は別のタブで開いています',
      otherTabWhy: '進行状況を保存できるのは一度に一つのタブだけです。',
      playHere: 'ここで遊ぶ',
      askingTab: '別のタブのゲームを閉じています…',
      takenTitle: 'KESTU FIGHT は別のタブに移りました',
      takenWhy: '進行状況はそちらに保存されています。',
      saveFailed: 'このブラウザに進行状況を保存できませんでした（%1）。ゲームは続き、あとで再び保存します。',
      saveRefused: 'このブラウザでは進行状況を保存できません（%1）。ページを閉じると失われます。',
      saveDamaged: '壊れたセーブファイルを見つけて別に保管しました（%1）。新しいセーブを始めました。',
      saveBack: '再び保存できるようになりました。',
      fullscreen: '全画面'
    }
  };
  var kLanguageKey = 'kestufight-language';
  var kHtmlLang = { EN: 'en', SC: 'zh-Hans', JP: 'ja' };

  function stored() {
    try { return localStorage.getItem(kLanguageKey); } catch (e) { return null; }
  }
  var language = kTexts[stored()] ? stored() : 'EN';

  var kestu = Module.kestu = Module.kestu || {};
  kestu.language = function () { return language; };
  // The game's language code; the texts shown from now on follow it.
  kestu.setLanguage = function (code) {
    if (!kTexts[code] || code === language) return;
    language = code;
    try { localStorage.setItem(kLanguageKey, code); } catch (e) { /* storage refused: this visit only */ }
    kestu.translate(document);
  };
  // A text of the page with %1, %2 ... filled in.
  kestu.text = function (key) {
    var args = arguments, t = kTexts[language][key] || kTexts.EN[key] || key;
    return t.replace(/%(\d)/g, function (m, n) { return args[+n] !== undefined ? String(args[+n]) : m; });
  };
  // Every element with data-text gets its text in the current language.
  kestu.translate = function (root) {
    document.documentElement.lang = kHtmlLang[language];
    Array.prototype.forEach.call(root.querySelectorAll('[data-text]'), function (el) {
      el.textContent = kestu.text(el.getAttribute('data-text'), el.getAttribute('data-arg1') || '');
    });
  };
  // The title picture of the language (the game's own, beside the page).
  kestu.titleImage = function () { return language === 'SC' ? 'kestufight-title-zh.png' : 'kestufight-title-en.png'; };
})();
