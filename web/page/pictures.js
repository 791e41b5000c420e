// Browser page: the pictures, each made from its drawing (the build turns each SVG file
// into one, see tools/make_site.py) when a frame first draws it, and drawn once at the
// canvas's pixel scale into a canvas of its own that frames copy (the launch's frame
// paints its own from their shapes). Needs the view's scale (fit.js) and whether the
// game runs (pack.js); leaves out the fetching of the sheet (load.js).
//
// A drawing is [width, height, shape...], each shape [path data, fill, stroke, stroke
// width, line cap, line join], "none" for no paint, the ones left off at the end SVG's
// defaults.

var pictures = {}; // name -> picture made from its drawing (makePicture)
var sheet = {};    // name -> drawing (JSON text) of a sheet's picture not made yet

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

// Its shapes painted on `g` in the picture's own units: fills, then strokes, shape by
// shape, as SVG paints them.
function paint(g, p) {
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
}

// The picture at the canvas's pixel scale, drawn once into a canvas of its own (again
// when the scale changes), which each frame copies.
function rendered(p) {
  if (p.pixels !== view.pixels) {
    var c = p.canvas || document.createElement("canvas");
    c.width = Math.max(1, Math.round(p.width * view.pixels));
    c.height = Math.max(1, Math.round(p.height * view.pixels));
    var g = c.getContext("2d");
    g.setTransform(c.width / p.width, 0, 0, c.height / p.height, 0, 0);
    paint(g, p);
    p.canvas = c;
    p.pixels = view.pixels;
  }
  return p.canvas;
}

// The picture on the frame's canvas, at its own size in game units (the canvas scaled to
// them), copied from its own canvas. The launch's frame, drawn before the game runs,
// paints its pictures from their shapes instead: a canvas for each costs a slow phone
// more than the painting, and that frame is the one every visit waits for.
function drawPicture(c, p, x, y, opacity) {
  if (!game && opacity >= 1) {
    c.save();
    c.translate(x, y);
    paint(c, p);
    c.restore();
    return;
  }
  c.globalAlpha = Math.max(0, Math.min(1, opacity));
  c.drawImage(rendered(p), x, y, p.width, p.height);
  c.globalAlpha = 1;
}

// The same picture as an SVG address, for the banner's box (banner.js).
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
