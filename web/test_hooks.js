// Test hooks of the page: read-only views for the browser tests (tests/web), kept out of
// app.js. app.js calls window.factquizTestHooks once the game has started; this file then
// defines window.factquiz: state() (the game's state, the last frame as drawn, whether the
// page is paused, how many presses it handed to the game), faces(), view(), pictures()
// (each picture's size, of those the page has made) and picturePixels(name).
(function () {
  "use strict";

  window.factquizTestHooks = function (page) {
    var game = page.module;
    var presses = 0;

    // Every press the page hands to the game goes through the module's fq_press, which is
    // counted here. The module may put another function in its place after the first call
    // (a binding made on first use), so the counting one stays and wraps whichever is set.
    var press = game._fq_press;
    function counted(x, y) {
      ++presses;
      return press(x, y);
    }
    Object.defineProperty(game, "_fq_press", {
      configurable: true,
      get: function () { return counted; },
      set: function (f) { press = f; }
    });

    function copy(r) {
      var c = {};
      for (var k in r)
        c[k] = r[k];
      return c;
    }

    Object.defineProperty(window, "factquiz", {
      value: Object.freeze({
        state: function () {
          var s = JSON.parse(page.cString(game._fq_state()));
          s.drawn = page.records().map(copy);
          s.paused = page.paused();
          s.presses = presses;
          return s;
        },
        faces: function () {
          return page.faces().map(function (f) {
            return { font: f.font, lineHeight: f.lineHeight, ascent: f.ascent };
          });
        },
        pictures: function () {
          var out = {};
          var all = page.pictures();
          for (var name in all)
            out[name] = { width: all[name].width, height: all[name].height };
          return out;
        },
        // A picture as the page draws it at the canvas's pixel scale: a copy of its pixels
        // (an ImageData, for a script in the page), or null for a picture it cannot make.
        picturePixels: function (name) {
          var c = page.rendered(name);
          return c ? c.getContext("2d").getImageData(0, 0, c.width, c.height) : null;
        },
        view: function () {
          var v = page.view();
          return { left: v.left, top: v.top, width: v.width, height: v.height,
                   scale: v.scale, pixels: v.pixels, units: [page.units[0], page.units[1]] };
        }
      })
    });
  };
})();
