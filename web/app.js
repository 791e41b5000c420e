// The page around the game: loads the wasm, the pictures and the fonts, runs the frame
// loop, draws each frame's commands on the canvas, turns taps and clicks into presses,
// and shows the banner's placeholder over the canvas. The accessible layer over it is in
// a11y.js.
//
// Loading order, for a first frame soon after the page arrives: this script carries the
// launch's first frame (the build runs the game for it) with its pictures, and draws it
// at once, while the wasm (compiled as it streams in), the sheet of the other pictures and
// the font arrive; the game then runs from that same frame once the wasm and the sheet are
// in. Until the font is in too, the loading indicator stays and presses are not handed to
// the game; the first press made on the drawn frame meanwhile is kept and handed to the
// game the moment it can take it, so a tap on Start during the load opens the first fact
// as soon as it can. The pictures are drawn with the canvas's own paths (an SVG document a
// picture costs a slow phone milliseconds each), each once at the canvas's pixel scale
// into a canvas of its own when a frame first draws it, so every screen is drawn whole.
(function () {
  "use strict";

  // Filled in by the build (src/platform/web/make_site.py) from the game's look, which is
  // the one way the look reaches the page: the view, the background, the font faces (file,
  // size, line height), the banner's size and where its text goes; the launch's first
  // frame (its records, or null) and its pictures' drawings, the other pictures' names in
  // the order of the sheet's lines (one drawing a line), and the font files. A drawing is
  // [width, height, shape...], each shape [path data, fill, stroke, stroke width, line
  // cap, line join], "none" for no paint, the ones left off at the end SVG's defaults.
  var LOOK = @LOOK@;
  var FIRST_FRAME = @FIRST_FRAME@;
  var FIRST_PICTURES = @FIRST_PICTURES@;
  var PICTURES = @PICTURES@;
  var SHEET = @SHEET@;
  var FONT_FILES = @FONTS@;

  var NO_WASM = "This game cannot start, because this browser does not run WebAssembly.";
  var NOT_LOADED = "The game could not be loaded; please check the connection and reload the page.";

  // The layout of a packed frame, from src/platform/web/frame_pack.hpp through the look
  // the build prints: word offsets, op codes and flags.
  var PACK = @PACK@;
  var HEADER_WORDS = PACK.header_words, RECORD_WORDS = PACK.record_words;
  var H_COUNT = PACK.h_count, H_BANNER = PACK.h_banner, H_BANNER_X = PACK.h_banner_x, H_BANNER_Y = PACK.h_banner_y;
  var H_PRESSES = PACK.h_presses, H_LINES = PACK.h_lines, H_SAID = PACK.h_said;
  var OP_IMAGE = PACK.op_image, OP_CAPTION = PACK.op_caption, OP_ROW = PACK.op_row;
  var R_OP = PACK.r_op, R_FLAGS = PACK.r_flags, R_X = PACK.r_x, R_Y = PACK.r_y, R_TEXT = PACK.r_text;
  var R_LENGTH = PACK.r_length, R_NUMBER = PACK.r_number, R_FACE = PACK.r_face, R_COLOUR = PACK.r_colour;
  var R_OPACITY = PACK.r_opacity, R_W = PACK.r_w, R_H = PACK.r_h, R_VALUE = PACK.r_value;
  var R_VALUE_LENGTH = PACK.r_value_length, FLAG_NUMBER = PACK.flag_number, FLAG_RIGHT = PACK.flag_right;

  var stage = document.getElementById("stage");
  var canvas = document.getElementById("screen");
  var bannerBox = document.getElementById("banner");
  var bannerUnit = document.getElementById("banner-unit");
  var loading = document.getElementById("loading");
  var failure = document.getElementById("failure");

  var game = null;          // the Emscripten module, once started
  var ctx = null;
  var decoder = new TextDecoder();
  var pictures = {};        // name -> picture made from its drawing (makePicture)
  var sheet = {};           // name -> drawing (JSON text) of a sheet's picture not made yet
  var faces = [];           // per font face: css font, line height, ascent; once loaded
  var ready = false;        // the font in too: presses go to the game
  var fresh = false;        // the game's frame is not drawn yet (nor given to the layer)
  var unsaid = [];          // the announcements of the frames run since the last drawn one
  var shown = false;        // a frame is on the canvas, so there is something to press
  var early = null;         // the first press made before `ready`, in game units
  var colours = {};         // 0xRRGGBB -> css colour
  var view = { left: 0, top: 0, width: 0, height: 0, scale: 1, pixels: 1 };
  var frame = { records: [], banner: null, presses: [], lines: [], said: [] };
  var access = null;        // the accessible layer (a11y.js)
  var bannerPlaced = "";
  var clock = new window.factquizLoop.FixedStepClock();
  var animation = 0;
  var dirty = false;
  var drawnKey = "";        // what the canvas shows: the records, their pictures, the size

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

  function cssColour(rgb) {
    var c = colours[rgb];
    if (!c) {
      c = "#" + (0x1000000 + rgb).toString(16).slice(1);
      colours[rgb] = c;
    }
    return c;
  }

  function familyOf(file) {
    return "fq-" + file.replace(/^.*\//, "").replace(/\.[^.]*$/, "");
  }

  // --- loading ------------------------------------------------------------------------

  // A picture from its drawing: its paths made once, drawn when a frame first needs it.
  function makePicture(name, drawing) {
    var shapes = [];
    for (var i = 2; i < drawing.length; ++i) {
      var s = drawing[i];
      shapes.push({ d: s[0], path: new Path2D(s[0]), fill: s[1] || "#000", stroke: s[2] || "none",
                    width: s[3] || 1, cap: s[4] || "butt", join: s[5] || "miter" });
    }
    pictures[name] = { width: drawing[0], height: drawing[1], shapes: shapes, canvas: null, pixels: 0 };
  }

  // The picture at the canvas's pixel scale, drawn once into a canvas of its own (again
  // when the scale changes), which each frame copies: fills, then strokes, shape by shape,
  // as SVG paints them.
  function rendered(p) {
    if (p.pixels !== view.pixels) {
      var c = p.canvas || document.createElement("canvas");
      c.width = Math.max(1, Math.round(p.width * view.pixels));
      c.height = Math.max(1, Math.round(p.height * view.pixels));
      var g = c.getContext("2d");
      g.setTransform(c.width / p.width, 0, 0, c.height / p.height, 0, 0);
      g.miterLimit = 4;
      for (var i = 0; i < p.shapes.length; ++i) {
        var s = p.shapes[i];
        if (s.fill !== "none") {
          g.fillStyle = s.fill;
          g.fill(s.path);
        }
        if (s.stroke !== "none") {
          g.strokeStyle = s.stroke;
          g.lineWidth = s.width;
          g.lineCap = s.cap;
          g.lineJoin = s.join;
          g.stroke(s.path);
        }
      }
      p.canvas = c;
      p.pixels = view.pixels;
    }
    return p.canvas;
  }

  // The same picture as an SVG address, for the banner's box.
  function svgAddress(p) {
    var body = "";
    for (var i = 0; i < p.shapes.length; ++i) {
      var s = p.shapes[i];
      body += '<path d="' + s.d + '" fill="' + s.fill + '" stroke="' + s.stroke + '" stroke-width="' + s.width +
        '" stroke-linecap="' + s.cap + '" stroke-linejoin="' + s.join + '"/>';
    }
    return "data:image/svg+xml," + encodeURIComponent('<svg xmlns="http://www.w3.org/2000/svg" width="' +
      p.width + '" height="' + p.height + '">' + body + "</svg>");
  }

  // The sheet of the other pictures, one drawing a line, each made when first needed.
  function loadPictures() {
    return fetch(SHEET).then(function (r) {
      if (!r.ok)
        throw new Error(SHEET + ": " + r.status);
      return r.text();
    }).then(function (text) {
      var lines = text.split("\n");
      PICTURES.forEach(function (name, i) { sheet[name] = lines[i] || ""; });
    });
  }

  // A broken line leaves a gap where its picture goes; the game plays on.
  function picture(name) {
    if (!pictures[name] && sheet[name] !== undefined) {
      try {
        makePicture(name, JSON.parse(sheet[name]));
      } catch (e) { /* no picture */ }
      delete sheet[name];
    }
    return pictures[name];
  }

  function loadFonts() {
    if (!window.FontFace || !document.fonts)
      return Promise.resolve();
    return Promise.all(FONT_FILES.map(function (file) {
      var face = new FontFace(familyOf(file), "url(" + file + ")");
      return face.load().then(function (loaded) {
        document.fonts.add(loaded);
      }, function () { /* the fallback face draws the text instead */ });
    }));
  }

  function cString(ptr) {
    var heap = game.HEAPU8;
    var end = ptr;
    while (heap[end])
      ++end;
    return decoder.decode(heap.subarray(ptr, end));
  }

  function measureFaces() {
    var probe = document.createElement("canvas").getContext("2d");
    faces = LOOK.faces.map(function (f) {
      var font = f.size + 'px "' + familyOf(f.file) + '", "DejaVu Sans Condensed", "DejaVu Sans", sans-serif';
      probe.font = font;
      var m = probe.measureText("Hg");
      // Texts are placed by their top-left corner: the baseline is one ascent below it,
      // as the desktop's font renderer does it.
      var ascent = m.fontBoundingBoxAscent > 0 ? m.fontBoundingBoxAscent : f.size * 0.93;
      return { font: font, lineHeight: f.line_height, ascent: ascent };
    });
  }

  // --- fitting the view into the window -------------------------------------------------

  function fit() {
    var w = LOOK.view[0], h = LOOK.view[1];
    var ww = window.innerWidth, wh = window.innerHeight;
    var scale = Math.min(ww / w, wh / h);
    var cw = w * scale, ch = h * scale;
    var ratio = window.devicePixelRatio || 1;
    view.left = Math.round((ww - cw) / 2);
    view.top = Math.round((wh - ch) / 2);
    view.width = cw;
    view.height = ch;
    view.scale = scale;
    canvas.style.left = view.left + "px";
    canvas.style.top = view.top + "px";
    canvas.style.width = cw + "px";
    canvas.style.height = ch + "px";
    // Drawn at the device's own pixels, so text stays sharp at any pixel ratio.
    var pw = Math.max(1, Math.round(cw * ratio)), ph = Math.max(1, Math.round(ch * ratio));
    if (canvas.width !== pw || canvas.height !== ph) {
      canvas.width = pw;
      canvas.height = ph;
    }
    view.pixels = pw / w;
    if (access)
      access.fit(view);
    bannerPlaced = "";
    draw();
    placeBanner();
  }

  function placeBanner() {
    var b = frame.banner;
    var key = b ? [b.x, b.y, view.left, view.top, view.scale].join(",") : "hidden";
    if (key === bannerPlaced)
      return;
    bannerPlaced = key;
    if (!b) {
      bannerBox.hidden = true;
      return;
    }
    var s = view.scale;
    bannerBox.style.left = view.left + b.x * s + "px";
    bannerBox.style.top = view.top + b.y * s + "px";
    bannerBox.style.width = LOOK.banner.w * s + "px";
    bannerBox.style.height = LOOK.banner.h * s + "px";
    // The unit's text as the look has it: its font's size, its line's top on the banner.
    bannerBox.style.fontSize = LOOK.faces[LOOK.banner.text.face].size * s + "px";
    bannerUnit.style.top = LOOK.banner.text.top * s + "px";
    bannerBox.hidden = false;
  }

  // --- one frame ----------------------------------------------------------------------

  function text(ptr, length) {
    return length > 0 ? decoder.decode(game.HEAPU8.subarray(ptr, ptr + length)) : "";
  }

  // Read the last frame's packed commands out of the game's memory.
  function unpack() {
    var words = game.HEAP32, floats = game.HEAPF32;
    var base = game._fq_pack() >> 2;
    var count = words[base + H_COUNT];
    var records = new Array(count);
    for (var i = 0; i < count; ++i) {
      var r = base + HEADER_WORDS + i * RECORD_WORDS;
      var op = words[r + R_OP];
      var rec = { op: op, x: words[r + R_X], y: words[r + R_Y] };
      var t = text(words[r + R_TEXT], words[r + R_LENGTH]);
      if (op === OP_IMAGE) {
        rec.image = t;
        rec.opacity = floats[r + R_OPACITY];
      } else {
        rec.text = t;
        rec.face = words[r + R_FACE];
        rec.colour = words[r + R_COLOUR];
        if (words[r + R_FLAGS] & FLAG_NUMBER)
          rec.number = words[r + R_NUMBER];
        if (words[r + R_FLAGS] & FLAG_RIGHT)
          rec.align = "right";
      }
      records[i] = rec;
    }
    frame.records = records;
    // What can be pressed, after the drawing records.
    var presses = [];
    for (var p = 0, n = words[base + H_PRESSES]; p < n; ++p) {
      var q = base + HEADER_WORDS + (count + p) * RECORD_WORDS;
      presses.push({ x: words[q + R_X], y: words[q + R_Y], w: words[q + R_W], h: words[q + R_H],
                     words: text(words[q + R_TEXT], words[q + R_LENGTH]) });
    }
    frame.presses = presses;
    // What the frame says, after the press records: its readable lines (a line, a table's
    // caption or one of its rows, with its value), then its announcements.
    var at = count + presses.length, lines = [], said = [];
    for (var l = 0, nl = words[base + H_LINES]; l < nl; ++l, ++at) {
      var w = base + HEADER_WORDS + at * RECORD_WORDS;
      var lop = words[w + R_OP];
      lines.push({ kind: lop === OP_CAPTION ? "caption" : lop === OP_ROW ? "row" : "line",
                   text: text(words[w + R_TEXT], words[w + R_LENGTH]),
                   value: text(words[w + R_VALUE], words[w + R_VALUE_LENGTH]) });
    }
    for (var a = 0, na = words[base + H_SAID]; a < na; ++a, ++at) {
      var v = base + HEADER_WORDS + at * RECORD_WORDS;
      said.push(text(words[v + R_TEXT], words[v + R_LENGTH]));
    }
    frame.lines = lines;
    frame.said = said;
    frame.banner = words[base + H_BANNER]
      ? { x: words[base + H_BANNER_X], y: words[base + H_BANNER_Y] } : null;
  }

  // What a draw would put on the canvas: the canvas's size (setting it clears the
  // canvas) and each record, with whether its picture or its font is in.
  function frameKey() {
    var key = canvas.width + "x" + canvas.height;
    for (var i = 0; i < frame.records.length; ++i) {
      var r = frame.records[i];
      var drawable = r.op === OP_IMAGE ? picture(r.image) : faces.length;
      key += "|" + [r.op, r.x, r.y, r.image, r.opacity, r.text, r.face, r.colour, r.number, r.align,
                    drawable ? 1 : 0].join(",");
    }
    return key;
  }

  function draw() {
    if (!ctx)
      return;
    dirty = false;
    // A frame like the one on the canvas is not drawn again: on a slow phone each
    // presented canvas costs milliseconds the loading and the game need.
    var key = frameKey();
    if (key === drawnKey)
      return;
    drawnKey = key;
    shown = shown || frame.records.length > 0;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.fillStyle = LOOK.background;
    ctx.fillRect(0, 0, canvas.width, canvas.height);
    var s = view.pixels;
    ctx.setTransform(s, 0, 0, s, 0, 0);
    ctx.textBaseline = "alphabetic";
    var font = null;
    var records = frame.records;
    for (var i = 0; i < records.length; ++i) {
      var r = records[i];
      if (r.op === OP_IMAGE) {
        var p = picture(r.image);
        if (!p)
          continue;
        ctx.globalAlpha = Math.max(0, Math.min(1, r.opacity));
        // At the picture's own size in game units.
        ctx.drawImage(rendered(p), r.x, r.y, p.width, p.height);
        ctx.globalAlpha = 1;
        continue;
      }
      // Before the font is in, no text is drawn in another one.
      var face = faces[r.face] || faces[0];
      if (!face)
        continue;
      // Setting a font makes the canvas parse it, so only a change is set.
      if (face.font !== font) {
        font = face.font;
        ctx.font = font;
      }
      ctx.fillStyle = cssColour(r.colour);
      var lines = (r.number === undefined ? r.text : r.text + r.number).split("#");
      ctx.textAlign = r.align === "right" ? "right" : "left";
      for (var l = 0; l < lines.length; ++l)
        ctx.fillText(lines[l], r.x, r.y + face.ascent + l * face.lineHeight);
    }
  }

  function tick(now) {
    animation = requestAnimationFrame(tick);
    clock.advance(now, game._fq_frame_rate());
    while (clock.take(game._fq_frame_rate())) {
      game._fq_frame();
      // Each frame's announcements, also of a frame whose picture a later one replaces.
      unpack();
      unsaid = unsaid.concat(frame.said);
      fresh = true;
    }
    // The banner, the accessible layer and the canvas show the same frame, together.
    if (fresh) {
      fresh = false;
      placeBanner();
      if (access)
        access.frame(frame.presses, frame.lines, unsaid);
      unsaid = [];
      dirty = true;
    }
    if (dirty)
      draw();
  }

  function run() {
    if (!animation && !document.hidden)
      animation = requestAnimationFrame(tick);
  }

  // Hidden, the game stands still: no frames, no time counted; shown again, it goes on
  // from where it was without running the frames it missed.
  function onVisibility() {
    if (document.hidden) {
      clock.pause();
      if (animation)
        cancelAnimationFrame(animation);
      animation = 0;
    } else if (clock.paused) {
      clock.resume();
      run();
    }
  }

  // --- input --------------------------------------------------------------------------

  // A touch, a pen or the main mouse button: one press each. Only pointer events are
  // read, so a tap is never also taken as the mouse click a browser makes from it.
  function onPointerDown(e) {
    e.preventDefault();
    if (!e.isPrimary || e.button !== 0)
      return;
    var r = canvas.getBoundingClientRect();
    press(Math.floor((e.clientX - r.left) / r.width * LOOK.view[0]),
          Math.floor((e.clientY - r.top) / r.height * LOOK.view[1]));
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
    // Every press goes to the game, which keeps the first of a frame, and that frame runs
    // at the next display frame rather than up to a game frame later.
    game._fq_press(x, y);
    clock.hurry();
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

  // --- start --------------------------------------------------------------------------

  // The game's module, compiled as its bytes stream in; a host that sends the wasm with
  // another type than application/wasm stops the streaming compile, and the bytes are
  // then fetched and compiled whole.
  function compileGame() {
    var file = "factquiz.wasm";
    function whole() {
      return fetch(file, { credentials: "same-origin" }).then(function (r) {
        if (!r.ok)
          throw new Error(file + ": " + r.status);
        return r.arrayBuffer();
      }).then(function (bytes) {
        return WebAssembly.compile(bytes);
      });
    }
    if (typeof WebAssembly.compileStreaming !== "function")
      return whole();
    return WebAssembly.compileStreaming(fetch(file, { credentials: "same-origin" })).catch(whole);
  }

  function start(module) {
    game = module;
    game._fq_start();
    // The banner's picture as an address, its SVG document made once the box shows, after
    // the first fact.
    var banner = picture("banner");
    if (banner)
      bannerBox.style.backgroundImage = "url(" + svgAddress(banner) + ")";
    if (window.factquizAccess)
      access = window.factquizAccess({ units: LOOK.view, press: press });
    bannerUnit.textContent = cString(game._fq_ad_unit());
    listen();
    // The first frame at once; the loop goes on from it.
    game._fq_frame();
    unpack();
    // test hooks: the tests' views of the page (test_hooks.js), in a build with test
    // hooks only; the build cuts this block out of the shipped page.
    if (window.factquizTestHooks)
      window.factquizTestHooks({
        module: game,
        cString: cString,
        records: function () { return frame.records; },
        paused: function () { return clock.paused; },
        faces: function () { return faces; },
        pictures: function () { return pictures; },
        rendered: function (name) { var p = picture(name); return p ? rendered(p) : null; },
        view: function () { return view; },
        units: LOOK.view
      });
    // end of test hooks
    fit();
    if (document.hidden)
      clock.pause();
    run();
    fontsLoaded.then(function () {
      measureFaces();
      var unitFace = faces[LOOK.banner.text.face];
      bannerBox.style.fontFamily = unitFace ? unitFace.font.replace(/^\S+\s/, "") : "sans-serif";
      dirty = true;
      ready = true;
      loading.hidden = true;
      // A press made while loading, for the next frame: the one that draws its screen
      // has the font.
      if (early) {
        game._fq_press(early[0], early[1]);
        clock.hurry();
      }
      early = null;
      // The worker keeps the site for offline play and answers from its cache; asked to
      // look for a new build at every start, in the background: a game kept open from the
      // home screen may not navigate for days.
      if ("serviceWorker" in navigator)
        navigator.serviceWorker.register("sw.js").then(function (r) {
          return r.update();
        }).catch(function () { /* offline, or no worker: the game plays on */ });
    });
  }

  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    fail(NO_WASM);
    return;
  }
  if (typeof window.createFactquiz !== "function") {
    fail(NOT_LOADED);
    return;
  }
  // The wasm before anything else, compiled in the background while it streams in; then
  // the font and the sheet, all asked for before the first frame is drawn: none of them
  // holds it up, and each is needed before the first press.
  var compiled = compileGame();
  var fontsLoaded = loadFonts();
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
    frame.records = FIRST_FRAME;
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
      compiled.then(function (module) {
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
})();
