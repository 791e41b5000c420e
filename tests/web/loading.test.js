// The loading order: the page draws the launch's first frame before the game arrives, and
// it is the game's own first frame; nothing moves when the game takes over; taps on Start
// before the game, the pictures and the font are in become one press, handed to the game
// once they are, and the fact screen it opens is drawn whole; the page's policy lets in
// its own script and no other.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const h = require("./harness");

// Notes every picture drawn on the game's canvas (its place in game units, as drawn
// through the canvas's transform: a picture copied from its own canvas is drawn at it, one
// painted from its shapes is moved there first) and every layout shift, from the first
// moment of the page.
const WATCH = `(() => {
  window.drawnPictures = [];
  const P = CanvasRenderingContext2D.prototype;
  for (const name of ["drawImage", "translate"]) {
    const real = P[name];
    P[name] = function (...args) {
      if (this.canvas.id === "screen") {
        const [x, y] = name === "drawImage" ? args.slice(1, 3) : args;
        window.drawnPictures.push({ x, y });
      }
      return real.apply(this, args);
    };
  }
  window.layoutShift = 0;
  new PerformanceObserver((list) => {
    for (const e of list.getEntries())
      window.layoutShift += e.value;
  }).observe({ type: "layout-shift", buffered: true });
  window.policyViolations = [];
  document.addEventListener("securitypolicyviolation", (e) => {
    window.policyViolations.push(e.violatedDirective + " " + e.blockedURI);
  });
})();`;

// A route held until release() is called.
async function hold(context, pattern) {
  let release;
  const held = new Promise((r) => { release = r; });
  await context.route(pattern, async (route) => { await held; await route.continue(); });
  return release;
}

let browser;
test.before(async () => { browser = await h.launch(); });
test.after(async () => { await browser.close(); });

test("phone: the first frame shows before the game arrives, is the game's own, and nothing moves", async () => {
  const context = await browser.newContext(h.DEVICES.phone);
  await context.addInitScript(WATCH);
  const release = await hold(context, "**/factquiz.wasm");
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  await page.goto(h.BASE_URL);
  await page.waitForFunction(() => window.drawnPictures.length > 0);
  const early = await page.evaluate(() => ({
    drawn: window.drawnPictures.map(({ x, y }) => ({ x, y })),
    box: document.getElementById("screen").getBoundingClientRect().toJSON(),
    game: typeof window.factquiz,
    loading: !document.getElementById("loading").hidden,
  }));
  assert.equal(early.game, "undefined", "the game ran before its wasm came");
  assert.equal(early.loading, true);

  release();
  await h.waitForGame(page);
  const s = await h.state(page);
  assert.equal(s.screen, "room_start");
  const live = s.drawn.filter((r) => h.isImage(r)).map((r) => ({ x: r.x, y: r.y }));
  assert.ok(live.length > 0, "the start screen draws no picture");
  assert.deepEqual(early.drawn, live, "the page's first frame is not the game's first frame");

  // The canvas stood at its place from the start; no shift was counted.
  const late = await page.evaluate(() => ({
    box: document.getElementById("screen").getBoundingClientRect().toJSON(),
    shift: window.layoutShift,
  }));
  for (const k of ["left", "top", "width", "height"])
    assert.ok(Math.abs(early.box[k] - late.box[k]) < 0.5, `the canvas moved: ${JSON.stringify([early.box, late.box])}`);
  assert.equal(late.shift, 0);
  assert.deepEqual(errors, []);
  await context.close();
});

// Notes every drawing pass on the game's canvas (each begins by filling the whole canvas):
// the pictures it drew (copied from their own canvases: place and size in game units,
// "x,y,w,h"; painted from their shapes: the place they were moved to, "x,y") and its
// texts, each with whether its font, the first family of the canvas's font, was a face
// the page had loaded when it was drawn. The page draws a text glyph by glyph: the glyphs
// drawn one after another on one baseline make one text.
const PASSES = `(() => {
  window.drawPasses = [];
  const P = CanvasRenderingContext2D.prototype;
  const fillRect = P.fillRect, drawImage = P.drawImage, fillText = P.fillText, translate = P.translate;
  const last = () => window.drawPasses[window.drawPasses.length - 1];
  P.fillRect = function (x, y, w, h) {
    if (this.canvas.id === "screen" && x === 0 && y === 0 && w === this.canvas.width && h === this.canvas.height)
      window.drawPasses.push({ images: [], texts: [] });
    return fillRect.apply(this, arguments);
  };
  P.drawImage = function (img, x, y, w, h) {
    if (this.canvas.id === "screen" && last())
      last().images.push([x, y, w, h].join(","));
    return drawImage.apply(this, arguments);
  };
  P.translate = function (x, y) {
    if (this.canvas.id === "screen" && last())
      last().images.push([x, y].join(","));
    return translate.apply(this, arguments);
  };
  P.fillText = function (text, x, y) {
    if (this.canvas.id === "screen" && last()) {
      // The canvas gives its font back as "18px fq-Face, ...", with or without quotes.
      const family = this.font.replace(/^.*?[0-9.]+px\\s+/, "").split(",")[0].trim().replace(/^["']|["']$/g, "");
      const loaded = [...document.fonts].some((f) => f.family.replace(/["']/g, "") === family && f.status === "loaded");
      const texts = last().texts, before = texts[texts.length - 1];
      if (before && before.y === y && before.font === this.font && before.x < x) {
        before.text += text;
        before.x = x;
        before.loaded = before.loaded && loaded;
      } else
        texts.push({ text, font: this.font, loaded, x, y });
    }
    return fillText.apply(this, arguments);
  };
})();`;

// Where the Start button's middle is on the page, from the canvas's place and the look
// (the launch's first frame places the button): usable before the game runs.
async function startOnPage(page) {
  const at = h.LOOK.first_frame.images.find((i) => i.image === "start");
  const picture = h.LOOK.pictures.find((p) => p.name === "start");
  const r = await page.evaluate(() => document.getElementById("screen").getBoundingClientRect().toJSON());
  return { x: r.left + (at.x + picture.w / 2) / h.LOOK.view[0] * r.width,
           y: r.top + (at.y + picture.h / 2) / h.LOOK.view[1] * r.height };
}

// A tap on Start while one part of the game is still on its way, three times, 100 ms
// apart: each case holds back one request until the taps are made. The game starts when
// its wasm and the sheet are in, so only without the font does it run meanwhile.
const HELD = [
  { what: "the font", pattern: "**/*.woff2", runs: true },
  { what: "the sheet of pictures", pattern: "**/images/pictures.txt", runs: false },
  { what: "the wasm", pattern: "**/factquiz.wasm", runs: false },
];
for (const c of HELD) {
  test(`phone: taps on Start while ${c.what} is on its way open exactly one fact screen once it is in, drawn whole`, async () => {
    const context = await browser.newContext(h.DEVICES.phone);
    await context.addInitScript(PASSES);
    const release = await hold(context, c.pattern);
    const page = await context.newPage();
    const errors = h.watchErrors(page);
    // The page's load event waits for the font too.
    await page.goto(h.BASE_URL, { waitUntil: "commit" });
    // The start screen is drawn, with the game running it or not yet there.
    await page.waitForFunction(() => window.drawPasses.some((p) => p.images.length > 0));
    if (c.runs)
      await page.waitForFunction(() => window.factquiz && window.factquiz.state().frame > 1);
    const at = await startOnPage(page);
    for (let i = 0; i < 3; ++i) {
      await page.touchscreen.tap(at.x, at.y);
      await page.waitForTimeout(100);
    }
    const held = await page.evaluate(() => ({
      loading: !document.getElementById("loading").hidden,
      state: window.factquiz ? window.factquiz.state() : null,
    }));
    assert.equal(held.loading, true, "the loading indicator went before everything was in");
    assert.equal(held.state !== null, c.runs, "the game started before its wasm and its pictures were in");
    if (held.state) {
      // The game runs, but has not been handed a press: the fact screen could not be drawn.
      assert.equal(held.state.screen, "room_start", "a press went through before everything was in");
      assert.equal(held.state.presses, 0);
    }

    release();
    await page.waitForFunction(() => window.factquiz !== undefined, null, { timeout: 15000 });
    let s = await h.waitForState(page, (x) => h.isFactScreen(x) && h.shownFact(x), "a fact");
    const screen = s.screen;
    // One press reached the game, and it stays on that fact: a second press would be a
    // second Start (a new game) or a tap on the fact screen.
    await page.waitForTimeout(1000);
    s = await h.state(page);
    assert.equal(s.presses, 1, "the taps made while loading did not come to exactly one press");
    assert.equal(s.screen, screen, "the game left its first fact screen");
    assert.equal(s.facts, 0);
    assert.ok(!h.entity(s, "object_true_check") && !h.entity(s, "object_wrong_cross"), "a fact was answered");
    assert.equal(await page.evaluate(() => document.getElementById("loading").hidden), true);

    // Every pass that drew the fact screen drew all of its pictures, and its texts in the
    // site's font, from the first one on.
    const pictures = await page.evaluate(() => window.factquiz.pictures());
    const wanted = s.drawn.filter((r) => h.isImage(r))
      .map((r) => [r.x, r.y, pictures[r.image].width, pictures[r.image].height].join(",")).sort();
    assert.ok(wanted.length > 0, "the fact screen draws no picture");
    const fact = h.bankFact(screen).split("#")[0];
    const passes = await page.evaluate(() => window.drawPasses);
    const factPasses = passes.filter((p) => p.texts.some((t) => t.text === fact));
    assert.ok(factPasses.length > 0, "no pass drew the fact");
    for (const p of factPasses) {
      assert.deepEqual([...p.images].sort(), wanted, "a pass drew the fact screen without all its pictures");
      const foreign = p.texts.filter((t) => !t.loaded);
      assert.deepEqual(foreign, [], "a text of the fact screen was drawn before the game's font was in");
    }
    // No pass before the first one with the fact drew any of it (a fact screen in parts).
    const first = passes.indexOf(factPasses[0]);
    assert.ok(passes.slice(0, first).every((p) => p.texts.every((t) => t.text !== fact)));
    const loaded = await page.evaluate(() => {
      const p = window.factquiz.pictures();
      return {
        missing: Object.keys(p).filter((n) => !p[n].width),
        fonts: window.factquiz.faces().every((f) => document.fonts.check(f.font)),
      };
    });
    assert.deepEqual(loaded.missing, []);
    assert.equal(loaded.fonts, true);
    assert.deepEqual(errors, []);
    await context.close();
  });
}

// The launch's frame has no text (its words are pictures): the font coming in after the
// game runs changes nothing on it, so it is not drawn again; a slow phone would spend on
// that redraw the time a tap on Start waits for.
test("phone: the launch's frame is drawn once, the font coming in after the game starts", async () => {
  const context = await browser.newContext(h.DEVICES.phone);
  await context.addInitScript(PASSES);
  const release = await hold(context, "**/*.woff2");
  const page = await context.newPage();
  const errors = h.watchErrors(page);
  await page.goto(h.BASE_URL, { waitUntil: "commit" });
  await page.waitForFunction(() => window.factquiz && window.factquiz.state().frame > 1);
  assert.equal(await page.evaluate(() => window.drawPasses.length), 1);
  release();
  await page.waitForFunction(() => document.getElementById("loading").hidden, null, { timeout: 15000 });
  // Some frames of the game's with the font in.
  const frame = (await h.state(page)).frame;
  await page.waitForFunction((f) => window.factquiz.state().frame > f + 10, frame);
  const passes = await page.evaluate(() => window.drawPasses);
  assert.equal(passes.length, 1, `the start screen was drawn ${passes.length} times`);
  assert.ok(passes[0].images.length > 0 && passes[0].texts.length === 0, JSON.stringify(passes[0]));
  assert.deepEqual(errors, []);
  await context.close();
});

test("the page's policy lets its own script and wasm run and no other script", async () => {
  const context = await browser.newContext(h.DEVICES.phone);
  await context.addInitScript(WATCH);
  const page = await h.openGame(context);
  await h.press(page, "object_start");
  await h.waitForState(page, h.isFactScreen, "a fact screen");
  const policy = await page.evaluate(() =>
    document.querySelector('meta[http-equiv="Content-Security-Policy"]').content);
  // Hashes alone: not even a file of the site runs as a script or a style.
  assert.match(policy, /script-src ('sha256-[^']+' )+'wasm-unsafe-eval';/);
  assert.match(policy, /style-src 'sha256-[^']+';/);
  assert.doesNotMatch(policy, /'unsafe-inline'|'unsafe-eval'|\*/);
  assert.deepEqual(await page.evaluate(() => window.policyViolations), [], "the game broke its own policy");

  // A script put into the page, inline, from elsewhere or a file of the site itself (which
  // a host may send with any type), does not run.
  await page.evaluate(() => {
    const inline = document.createElement("script");
    inline.textContent = "window.injected = 1;";
    document.body.appendChild(inline);
    const other = document.createElement("script");
    other.src = "http://127.0.0.1:9/elsewhere.js";
    document.body.appendChild(other);
    const own = document.createElement("script");
    own.src = "images/pictures.txt";
    document.body.appendChild(own);
  });
  await page.waitForFunction(() => window.policyViolations.length >= 3);
  assert.equal(await page.evaluate(() => window.injected), undefined);
  const blocked = await page.evaluate(() => window.policyViolations);
  assert.ok(blocked.some((v) => /^script-src/.test(v) && /inline/.test(v)), blocked.join("; "));
  assert.ok(blocked.some((v) => /^script-src/.test(v) && /elsewhere/.test(v)), blocked.join("; "));
  assert.ok(blocked.some((v) => /^script-src/.test(v) && /pictures\.txt/.test(v)), blocked.join("; "));

  // No frame either: a page of the site itself in a frame would run its own script.
  assert.match(policy, /frame-src 'none'/);
  await page.evaluate(() => {
    window.framed = 0;
    const frame = document.createElement("iframe");
    frame.src = "index.html?framed";
    frame.addEventListener("load", () => {
      try {
        window.framed = frame.contentWindow.factquiz ? 2 : 1;
      } catch {
        window.framed = -1;
      }
    });
    document.body.appendChild(frame);
  });
  await page.waitForFunction(() => window.policyViolations.some((v) => /^frame-src/.test(v)), null, {
    timeout: 5000,
  });
  assert.notEqual(await page.evaluate(() => window.framed), 2, "the framed page ran the game's script");
  await context.close();
});
