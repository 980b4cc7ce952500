// The game's canvas losing its WebGL context (the browser takes it back: a GPU that resets,
// too many pages with WebGL, a phone that needs the memory). The page takes the loss, which is
// what lets the browser give the context back; the game stops drawing meanwhile and builds its
// pictures again when it comes. A context that does not come back, or that the game could not
// get at its start, leaves a message and a Reload button instead of a black canvas.
(function () {
  var words = {
    en: { lost: 'The browser took the game\u2019s graphics away and has not given them back.',
          none: 'The game could not get the graphics it draws with (WebGL) from the browser.',
          reload: 'Reload' },
    ru: { lost: 'Браузер забрал у игры графику и не вернул её.',
          none: 'Игра не смогла получить у браузера графику, которой рисует (WebGL).',
          reload: 'Перезагрузить' }
  };
  // The page has chosen its language already (shell.html writes it on the document).
  var t = words[document.documentElement.lang === 'ru' ? 'ru' : 'en'];
  // How long a lost context may take to come back before the page gives up on it.
  var waitMs = typeof window.watchpostContextWaitMs === 'number' ? window.watchpostContextWaitMs : 5000;
  var canvas = document.getElementById('canvas');
  var cover = null, timer = null;

  function show(text) {
    if (!cover) {
      cover = document.createElement('div');
      cover.id = 'graphics-lost';
      cover.className = 'cover';
      var message = document.createElement('div');
      message.style.cssText = 'max-width: 36em; font-size: 18px; line-height: 1.5; color: #fc9;';
      var reload = document.createElement('button');
      reload.type = 'button';
      reload.textContent = t.reload;
      reload.style.cssText = 'font: inherit; font-size: 22px; padding: 12px 48px; color: #000; ' +
                             'background: #9f9; border: 0; border-radius: 4px; cursor: pointer;';
      reload.addEventListener('click', function () { location.reload(); });
      cover.appendChild(message);
      cover.appendChild(reload);
      document.body.appendChild(cover);
    }
    cover.firstChild.textContent = text;
    cover.hidden = false;
  }

  canvas.addEventListener('webglcontextlost', function (e) {
    e.preventDefault();
    clearTimeout(timer);
    timer = setTimeout(function () { show(t.lost); }, waitMs);
  });
  canvas.addEventListener('webglcontextrestored', function () {
    clearTimeout(timer);
    if (cover) cover.hidden = true;
  });
  // Called by the game when it has no context to draw with, at its start or after a loss.
  window.watchpostNoGraphics = function () {
    clearTimeout(timer);
    show(t.none);
  };
})();
