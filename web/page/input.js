// Browser page: taps, pens and the main mouse button turned into presses in game units,
// handed to the game (or, while the page loads, the first one kept for when it can take
// it), and the page's own gestures kept from the game. Needs the view (fit.js) and the clock;
// leaves out the keyboard, which reaches the game through the accessible layer's buttons.

var ready = false; // the font in too: presses go to the game
var early = null;  // the first press made before `ready`, in game units

// A touch, a pen or the main mouse button: one press each. Only pointer events are
// read, so a tap is never also taken as the mouse click a browser makes from it.
function onPointerDown(e) {
  e.preventDefault();
  if (!e.isPrimary || e.button !== 0)
    return;
  // The canvas's box as fit() placed it on the page, which neither scrolls nor moves it
  // otherwise: asking the page for it would make the browser lay the page out first, in
  // the middle of a tap.
  press(Math.floor((e.clientX - view.left) / view.width * LOOK.view[0]),
        Math.floor((e.clientY - view.top) / view.height * LOOK.view[1]));
}

// A press in game units, from the canvas or from a button of the accessible layer.
function press(x, y) {
  if (!shown || clock.paused || x < 0 || y < 0 || x >= LOOK.view[0] || y >= LOOK.view[1])
    return;
  // Before the game runs with the font in, the game does not get it yet. The first such
  // press waits for it (the later ones fall on the same frame, and the game keeps the
  // first press of a frame).
  if (!ready) {
    early = early || [x, y];
    return;
  }
  toGame(x, y);
}

// Every press goes to the game, which keeps the first of a frame, and that frame runs at
// the next display frame rather than up to a game frame later.
function toGame(x, y) {
  game._fq_press(x, y);
  clock.hurry();
}

// The press kept while loading, for the next frame: the one that draws its screen has the
// font.
function pressEarly() {
  if (early)
    toGame(early[0], early[1]);
  early = null;
}

function noDefault(e) {
  e.preventDefault();
}

function listen() {
  // The banner takes its own presses and passes none to the game.
  bannerBox.addEventListener("pointerdown", noDefault, { passive: false });
  // Pinching still zooms the page (touch-action in style.css keeps taps from zooming it).
  ["contextmenu", "selectstart", "dblclick"].forEach(function (type) {
    document.addEventListener(type, noDefault, { passive: false });
  });
  window.addEventListener("resize", fit);
  window.addEventListener("orientationchange", fit);
  if (window.visualViewport)
    window.visualViewport.addEventListener("resize", fit);
  document.addEventListener("visibilitychange", onVisibility);
  window.addEventListener("pageshow", onVisibility);
}
