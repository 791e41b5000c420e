// Twenty seconds of real time with no answer: the notice, the next-fact button, a heart
// gone, and the banner at its game-over place, clear of the button and of the game's taps.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const h = require("./harness");

function overlaps(a, b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

let browser;
test.before(async () => { browser = await h.launch(); });
test.after(async () => { await browser.close(); });

test("phone: a fact times out after 20 s of real time", async () => {
  const context = await browser.newContext(h.DEVICES.phone);
  const page = await h.openGame(context);
  assert.equal(await h.boxOf(page, "#banner"), null, "the banner shows on the start screen");
  await h.press(page, "object_start");
  let s = await h.waitForState(page, h.isFactScreen, "a fact screen");
  const shownAt = Date.now();
  assert.equal(h.entity(s, "object_timer").seconds, 20);
  assert.equal(await h.boxOf(page, "#banner"), null, "the banner shows during play");

  s = await h.waitForState(page, (x) => h.entity(x, "object_out_of_time"), "the time-out", 25000);
  const took = Date.now() - shownAt;
  assert.ok(took > 19300 && took < 21000, `the time-out came after ${took} ms`);
  assert.equal(h.entity(s, "object_timer").seconds, 0);
  assert.equal(s.lives, 2);
  assert.ok(h.entity(s, "object_next_fact"), "no next-fact button");
  assert.ok(!h.entity(s, "object_truth") && !h.entity(s, "object_lie"), "the answer buttons stayed");
  await page.waitForTimeout(100);
  s = await h.state(page);
  assert.equal(s.drawn.filter((r) => h.isImage(r) && r.image === "heart").length, 2);
  assert.ok(s.drawn.some((r) => h.isImage(r) && r.image === "out_of_time"), "the notice is not drawn");

  // The banner element stands at the game-over place, through the same letterbox.
  assert.deepEqual(s.banner, { x: 40, y: 423, shown: true });
  const banner = await h.boxOf(page, "#banner");
  assert.ok(banner, "the banner element is hidden");
  const tl = await h.toPage(page, 40, 423), br = await h.toPage(page, 360, 473);
  for (const [got, want] of [[banner.left, tl.x], [banner.top, tl.y], [banner.right, br.x], [banner.bottom, br.y]])
    assert.ok(Math.abs(got - want) <= 1, `banner at ${JSON.stringify(banner)}, not ${JSON.stringify([tl, br])}`);
  // The placeholder: the picture with its word "Advertisement", and the ad-unit identifier.
  assert.equal((await page.textContent("#banner-unit")).trim(), process.env.FACTQUIZ_AD_UNIT || "placeholder-banner-unit");
  const placeholder = await page.evaluate(() => window.factquiz.pictures().banner);
  assert.deepEqual([placeholder.width, placeholder.height], [320, 50]);
  // The box's picture (tests/web/pictures.test.js compares it with the banner's file).
  assert.match(await page.$eval("#banner", (el) => getComputedStyle(el).backgroundImage), /^url\("data:image\/svg\+xml,/);
  assert.equal(await page.getAttribute("#banner", "aria-label"), "Advertisement");
  const next = h.entity(s, "object_next_fact");
  const a = await h.toPage(page, next.x, next.y), b = await h.toPage(page, next.x + next.w, next.y + next.h);
  assert.ok(!overlaps(banner, { left: a.x, top: a.y, right: b.x, bottom: b.y }), "the banner covers the next-fact button");
  await h.screenshot(page, "phone-time-up");

  // Presses just outside the banner's box reach the game's page; inside it, the banner.
  const hit = await page.evaluate(([bn, n]) => ({
    // The next-fact button of the accessible layer, over the canvas in the game's area.
    next: document.elementFromPoint((n.left + n.right) / 2, (n.top + n.bottom) / 2).closest("#stage").id,
    above: document.elementFromPoint((bn.left + bn.right) / 2, bn.top - 2).id,
    below: document.elementFromPoint((bn.left + bn.right) / 2, bn.bottom + 2).id,
    left: document.elementFromPoint(bn.left - 2, (bn.top + bn.bottom) / 2).id,
    inside: document.elementFromPoint((bn.left + bn.right) / 2, (bn.top + bn.bottom) / 2).closest("#banner") !== null,
  }), [banner, { left: a.x, top: a.y, right: b.x, bottom: b.y }]);
  assert.deepEqual(hit, { next: "stage", above: "screen", below: "screen", left: "screen", inside: true });
  const before = s.presses;
  await page.touchscreen.tap((banner.left + banner.right) / 2, (banner.top + banner.bottom) / 2);
  await page.waitForTimeout(300);
  assert.equal((await h.state(page)).presses, before, "a tap on the banner reached the game");

  // The next-fact button: a new fact, the banner parked again.
  await h.press(page, "object_next_fact");
  s = await h.waitForState(page, (x) => h.isFactScreen(x) && !h.entity(x, "object_out_of_time"), "the next fact");
  assert.equal(s.facts, 1);
  assert.equal(s.lives, 2);
  await page.waitForFunction(() => document.getElementById("banner").hidden);
  assert.deepEqual(page.errors, []);
  await context.close();
});
