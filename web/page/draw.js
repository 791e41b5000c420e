// Browser page: draws the last frame's drawing on the canvas, in order: pictures at their
// own size in game units, texts in the look's faces glyph by glyph where the game put them. Needs the
// view (fit.js), the pictures and the faces; leaves out the banner, which is a box over
// the canvas (banner.js).

var ctx = null;
var colours = {};  // 0xRRGGBB -> css colour
var shown = false; // a frame is on the canvas, so there is something to press
// The count of changes of the frame on the canvas; null when the canvas needs drawing
// whatever the frame (a new size, the font in while a text waits for it).
var drawn = null;
var textless = false; // the frame on the canvas has a text left out for want of the font

function cssColour(rgb) {
  var c = colours[rgb];
  if (!c) {
    c = "#" + (0x1000000 + rgb).toString(16).slice(1);
    colours[rgb] = c;
  }
  return c;
}

function draw() {
  if (!ctx)
    return;
  dirty = false;
  // A frame the game counts as no change is not drawn again: on a slow phone each
  // presented canvas costs milliseconds the loading and the game need.
  if (frame.changes === drawn)
    return;
  drawn = frame.changes;
  shown = shown || frame.draws.length > 0;
  textless = false;
  ctx.setTransform(1, 0, 0, 1, 0, 0);
  ctx.globalAlpha = 1;
  ctx.fillStyle = LOOK.background;
  ctx.fillRect(0, 0, canvas.width, canvas.height);
  var s = view.pixels;
  ctx.setTransform(s, 0, 0, s, 0, 0);
  ctx.textBaseline = "alphabetic";
  var font = null;
  var records = frame.draws;
  for (var i = 0; i < records.length; ++i) {
    var r = records[i];
    if (r.kind === "image") {
      var p = picture(r.image);
      if (!p)
        continue;
      drawPicture(ctx, p, r.x, r.y, r.opacity);
      continue;
    }
    // Before the font is in, no text is drawn in another one.
    var face = faces[r.face] || faces[0];
    if (!face) {
      textless = true;
      continue;
    }
    // Setting a font makes the canvas parse it, so only a change is set.
    if (face.font !== font) {
      font = face.font;
      ctx.font = font;
    }
    ctx.fillStyle = cssColour(r.colour);
    drawText(ctx, r, face);
  }
}

// A text as the game laid it out: each glyph at the place it gives, so that no browser
// spaces the letters its own way; "#" starts the next line.
function drawText(c, r, face) {
  var y = r.y + face.ascent, g = 0;
  for (var ch of r.numbered ? r.text + r.number : r.text)
    if (ch === "#")
      y += face.lineHeight;
    else
      c.fillText(ch, r.places[g++], y);
}
