// Browser page: the start. This script carries the launch's first frame (the build runs
// the game for it) with its pictures, and draws it at once, while the wasm (compiled as it
// streams in), the sheet of the other pictures and the font arrive, asked for by the
// page's first script; the game then runs from that same frame once the wasm and the
// sheet are in. Until the font is in too, the
// loading indicator stays and presses are not handed to the game; the first press made on
// the drawn frame meanwhile is kept and handed to the game the moment it can take it, so a
// tap on Start during the load opens the first fact as soon as it can. Every screen is
// drawn whole: the pictures are made before the game runs, the texts wait for the font.

// Filled in by the build from the game's look, the one way the look reaches the page: the
// view, the background, the font faces (file, size, line height), the banner's size and
// where its text goes; the launch's first frame as the page reads a frame (its drawing
// and its count of changes, or null) and its pictures' drawings.
var LOOK = @LOOK@;
var FIRST_FRAME = @FIRST_FRAME@;
var FIRST_PICTURES = @FIRST_PICTURES@;

var NO_WASM = "This game cannot start, because this browser does not run WebAssembly.";
var NOT_LOADED = "The game could not be loaded; please check the connection and reload the page.";

var stage = document.getElementById("stage");
var canvas = document.getElementById("screen");
var bannerBox = document.getElementById("banner");
var bannerUnit = document.getElementById("banner-unit");
var loading = document.getElementById("loading");
var failure = document.getElementById("failure");
var access = null; // the accessible layer (a11y.js)

function fail(sentence) {
  loading.hidden = true;
  stage.hidden = true;
  bannerBox.hidden = true;
  failure.textContent = sentence;
  failure.hidden = false;
  if (animation)
    cancelAnimationFrame(animation);
  animation = 0;
}

function start(module) {
  game = module;
  game._fq_start();
  dressBanner();
  if (window.factquizAccess)
    access = window.factquizAccess({ units: LOOK.view, press: press });
  listen();
  // The first frame at once; the loop goes on from it.
  runFrame();
  fit();
  if (document.hidden)
    clock.pause();
  run();
  fontsLoaded.then(function () {
    measureFaces();
    bannerFace();
    // The frame on the canvas again, with its texts, if it had any (the launch's has
    // none: its words are pictures).
    if (textless)
      drawn = null;
    dirty = true;
    ready = true;
    loading.hidden = true;
    pressEarly();
    // The worker keeps the site for offline play and answers from its cache; asked to
    // look for a new build at every start, in the background: a game kept open from the
    // home screen may not navigate for days.
    if ("serviceWorker" in navigator)
      navigator.serviceWorker.register("sw.js").then(function (r) {
        return r.update();
      }).catch(function () { /* offline, or no worker: the game plays on */ });
  });
}

// The first script asked for no game where the browser runs no WebAssembly.
if (!asked.game) {
  fail(NO_WASM);
  return;
}
if (typeof window.createFactquiz !== "function") {
  fail(NOT_LOADED);
  return;
}
// The wasm, the font and the sheet, asked for by the page's first script (web/ask.js)
// before this one was read: none of them holds the first frame up, and each is needed
// before the first press.
var fontsLoaded = asked.fonts;
var sheetLoaded = loadPictures();
// Desynchronized: a canvas drawn early in the page's life is otherwise handed to the
// compositor a second time, which costs a slow phone as much as drawing it.
ctx = canvas.getContext("2d", { alpha: false, desynchronized: true });
ctx.imageSmoothingQuality = "high";
// Presses are taken from the first drawn frame on, before the game runs.
stage.addEventListener("pointerdown", onPointerDown, { passive: false });
// The first frame, now.
if (FIRST_FRAME) {
  for (var name in FIRST_PICTURES)
    makePicture(name, FIRST_PICTURES[name]);
  frame = FIRST_FRAME;
  fit();
}
var aborted = false;
// A browser without WebAssembly was told so above; here the wasm itself failed (a 404,
// a page in its place, a file cut short), which is the site's fault, not the browser's.
var wasm = window.createFactquiz({
  onAbort: function () {
    aborted = true;
    fail(NOT_LOADED);
  },
  instantiateWasm: function (imports, receive) {
    asked.game.then(function (module) {
      return WebAssembly.instantiate(module, imports).then(function (instance) {
        receive(instance, module);
      });
    }).catch(function (e) {
      // A browser that runs WebAssembly was checked above: a module that does not compile
      // or link is a cut or wrong file, not the player's browser.
      aborted = true;
      fail(NOT_LOADED);
    });
    return {};
  }
});
Promise.all([wasm, sheetLoaded]).then(function (loaded) {
  if (!aborted)
    start(loaded[0]);
}, function () {
  fail(NOT_LOADED);
});
