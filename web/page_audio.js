// Sound in the page. The browser lets sound start only after the player's first click,
// touch or key (the page's start button is that click); SDL hands its audio context here
// when it opens the sound device. While the page is in the background (another window,
// a hidden tab) the game does not run, so its sound is held too, and it goes on when the
// player comes back.
function autoResumeAudioContext(ctx) {
  // The game opens its sound after the start button: that click already counts.
  var played = ctx.state === 'running' || !!(navigator.userActivation && navigator.userActivation.hasBeenActive);
  var focused = true;
  var inFront = function () {
    return focused && document.visibilityState === 'visible';
  };
  var follow = function () {
    if (played && inFront()) {
      if (ctx.state === 'suspended') ctx.resume();
    } else if (ctx.state === 'running') {
      ctx.suspend();
    }
  };
  var gesture = function () {
    played = focused = true;
    follow();
  };
  ['keydown', 'mousedown', 'pointerdown', 'touchstart'].forEach(function (type) {
    document.addEventListener(type, gesture, true);
  });
  window.addEventListener('blur', function () { focused = false; follow(); });
  window.addEventListener('focus', function () { focused = true; follow(); });
  document.addEventListener('visibilitychange', follow);
  follow();
}
