// The page draws each picture of the look with the canvas's own paths, from the drawing
// the build made of its SVG file: drawn at the phone's pixel scale, it must be the picture
// the browser draws from the SVG file itself, pixel for pixel but for the edges' shading.
// The banner's box shows the same drawing as an SVG of its own, which must be the same too.
"use strict";

const fs = require("node:fs");
const path = require("node:path");
const test = require("node:test");
const assert = require("node:assert/strict");
const h = require("./harness");

// Of a picture's pixels, how many differ from the SVG file's by more than a shade in some
// channel, and the largest share that may: an edge drawn a little otherwise moves a few
// pixels, a wrong colour, stroke, corner or join many more.
const SHADE = 24;
const MOST_DIFFERENT = 0.002;

// In the page: the share of the pixels of `ours` (the page's picture `name`, or an image at
// the address `src` drawn at that picture's size) that differ from the SVG file's picture.
async function compare(page, name, svg, src) {
  return page.evaluate(async ([name, svg, src, shade]) => {
    const pixels = async (address, w, h) => {
      const img = new Image();
      img.src = address;
      await img.decode();
      const c = document.createElement("canvas");
      c.width = w;
      c.height = h;
      const g = c.getContext("2d");
      g.drawImage(img, 0, 0, w, h);
      return g.getImageData(0, 0, w, h);
    };
    let ours = window.factquiz.picturePixels(name);
    if (!ours)
      return null;
    if (src)
      ours = await pixels(src, ours.width, ours.height);
    const theirs = (await pixels("data:image/svg+xml," + encodeURIComponent(svg), ours.width, ours.height)).data;
    let different = 0;
    for (let i = 0; i < theirs.length; i += 4) {
      let most = 0;
      for (let k = 0; k < 4; ++k)
        most = Math.max(most, Math.abs(theirs[i + k] - ours.data[i + k]));
      if (most > shade)
        ++different;
    }
    return { share: different / (theirs.length / 4), w: ours.width, h: ours.height };
  }, [name, svg, src, SHADE]);
}

function svgFile(name) {
  const p = h.LOOK.pictures.find((q) => q.name === name);
  return fs.readFileSync(path.join(h.ROOT, "assets", "images", p.file), "utf8");
}

test("phone: every picture the page draws is its SVG file's picture, and so is the banner's box", async () => {
  const browser = await h.launch();
  try {
    const context = await browser.newContext(h.DEVICES.phone);
    const page = await h.openGame(context);
    const pixels = (await page.evaluate(() => window.factquiz.view())).pixels;
    for (const p of h.LOOK.pictures) {
      const got = await compare(page, p.name, svgFile(p.name));
      assert.ok(got, `the page cannot draw ${p.name}`);
      assert.deepEqual([got.w, got.h], [Math.round(p.w * pixels), Math.round(p.h * pixels)], p.name);
      assert.ok(got.share <= MOST_DIFFERENT,
                `${p.name}: ${(got.share * 100).toFixed(2)}% of its pixels differ from its SVG file's`);
    }
    const background = await page.$eval("#banner", (el) => el.style.backgroundImage);
    const src = (/^url\("(data:image\/svg\+xml,.*)"\)$/.exec(background) || [])[1];
    assert.ok(src, `the banner's box has no picture: ${background}`);
    const box = await compare(page, "banner", svgFile("banner"), src);
    assert.ok(box.share <= MOST_DIFFERENT, `the banner's box: ${(box.share * 100).toFixed(2)}% of its pixels differ`);
    await context.close();
  } finally {
    await browser.close();
  }
});
