// A page put away mid-fact stands still: no life lost, the timer where it was, and no
// burst of missed frames when it comes back. A stall (the page's thread busy) costs a few
// frames, not the time it lasted.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const h = require("./harness");

// Headless chromium keeps every page visible, so the page is told it is hidden the way a
// browser tells it: document.hidden and visibilityState change and visibilitychange
// fires. The animation callbacks go on meanwhile, so only the page's own pause keeps the
// game still.
function setHidden(page, hidden) {
  return page.evaluate((hide) => {
    if (hide) {
      Object.defineProperty(document, "hidden", { configurable: true, get: () => true });
      Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "hidden" });
    } else {
      delete document.hidden;
      delete document.visibilityState;
    }
    document.dispatchEvent(new Event("visibilitychange"));
    return document.hidden;
  }, hidden);
}

function seconds(s) {
  return h.entity(s, "object_timer").seconds;
}

let browser;
test.before(async () => { browser = await h.launch(); });
test.after(async () => { await browser.close(); });

test("phone: hidden for 30 s mid-fact, no frame runs and no press counts; shown again, the fact goes on where it stood", async () => {
  const context = await browser.newContext(h.DEVICES.phone);
  const page = await h.openGame(context);
  await h.press(page, "object_start");
  await h.waitForState(page, h.isFactScreen, "a fact screen");
  await h.waitForState(page, (x) => seconds(x) === 17, "3 s into the fact");
  await page.waitForTimeout(400);

  assert.equal(await setHidden(page, true), true);
  const before = await h.state(page);
  assert.equal(before.paused, true);
  const rafStillRuns = await page.evaluate(() => new Promise((done) => {
    let n = 0;
    const count = () => { if (++n < 10) requestAnimationFrame(count); else done(n); };
    requestAnimationFrame(count);
  }));
  assert.equal(rafStillRuns, 10, "the browser stopped animating: the test would prove nothing");
  for (let i = 0; i < 3; ++i) {
    await page.waitForTimeout(10000);
    const s = await h.state(page);
    assert.equal(s.frame, before.frame, `frames ran while hidden (${i + 1}0 s)`);
  }
  // A press while hidden is no press.
  await h.press(page, "object_truth");

  assert.equal(await setHidden(page, false), false);
  await page.waitForTimeout(150);
  const after = await h.state(page);
  assert.equal(after.paused, false);
  assert.ok(after.frame - before.frame <= 8, `${after.frame - before.frame} frames ran at once on return`);
  assert.equal(seconds(after), seconds(before), "the timer moved while hidden");
  assert.deepEqual([after.lives, after.facts, after.score], [before.lives, before.facts, before.score]);
  assert.equal(after.screen, before.screen);
  assert.ok(!h.entity(after, "object_out_of_time"), "the fact timed out while hidden");

  // And the game goes on at its pace.
  await h.waitForState(page, (x) => seconds(x) === seconds(before) - 2, "the timer going on", 3500);
  assert.equal((await h.state(page)).lives, 3);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test("phone: a 5 s stall runs a few frames, not 150", async () => {
  const context = await browser.newContext(h.DEVICES.phone);
  const page = await h.openGame(context);
  await h.press(page, "object_start");
  await h.waitForState(page, h.isFactScreen, "a fact screen");
  await page.waitForTimeout(500);
  const before = await h.state(page);
  // The page's own thread busy for 5 s, as on a slow device or under a debugger.
  await page.evaluate(() => {
    const end = performance.now() + 5000;
    while (performance.now() < end) { /* stalled */ }
  });
  await page.waitForTimeout(60);
  const after = await h.state(page);
  assert.ok(after.frame - before.frame <= 12, `${after.frame - before.frame} frames over a 5 s stall`);
  assert.ok(seconds(before) - seconds(after) <= 1, `the timer went from ${seconds(before)} to ${seconds(after)}`);
  assert.deepEqual(page.errors, []);
  await context.close();
});
