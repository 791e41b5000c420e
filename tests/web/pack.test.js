// The page reads each frame out of the game's memory by the frame's layout, which the build
// hands it from the game's own table: on every screen of a game, the frame the page read
// (what it draws, what can be pressed, the lines and announcements, the banner, the frame
// rate) is the frame the game's state writer describes, which takes no part in packing.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const h = require("./harness");

let browser;
test.before(async () => { browser = await h.launch(); });
test.after(async () => { await browser.close(); });

const FACES = h.LOOK.faces.map((f) => f.name);
const rgb = (c) => (c[0] << 16) | (c[1] << 8) | c[2];

// A command of the game's draw list as the page's record of it.
function asRecord(d) {
  if (d.op === "image")
    return { kind: "image", x: d.x, y: d.y, image: d.image, opacity: d.opacity };
  return { kind: "text", x: d.x, y: d.y, text: d.text, face: d.font, colour: rgb(d.colour), right: d.align === "right" };
}

// The page's record in the same terms: a text with its number, if any, and its face's name.
function drawnRecord(r) {
  if (r.kind === "image")
    return { kind: r.kind, x: r.x, y: r.y, image: r.image, opacity: r.opacity };
  return { kind: r.kind, x: r.x, y: r.y, text: r.numbered ? r.text + r.number : r.text, face: FACES[r.face],
           colour: r.colour, right: r.right };
}

function readLine(l) {
  if (l.kind === "row")
    return { row: l.text, value: l.value };
  return { [l.kind]: l.text };
}

// The frame the page read last against the game's own state of the same moment.
function checkFrame(s, where) {
  const page = s.page;
  assert.equal(page.frame_rate, s.fps, `${where}: the frame rate`);
  const banner = s.banner || { shown: false };
  assert.equal(page.banner, banner.shown, `${where}: whether the banner shows`);
  if (banner.shown)
    assert.deepEqual([page.banner_x, page.banner_y], [banner.x, banner.y], `${where}: the banner's place`);
  assert.deepEqual(page.lines.map(readLine), s.read, `${where}: the readable lines`);
  assert.deepEqual(page.said.map((a) => a.text), s.said, `${where}: the announcements`);

  // The drawing in order; a table's place holds its rows, a name and its score each, of the
  // best scores from the top (as many as fit).
  const drawn = s.drawn.map(drawnRecord);
  let at = 0;
  s.draw.forEach((d, i) => {
    if (d.op !== "table") {
      assert.deepEqual(drawn[at], asRecord(d), `${where}: draw command ${i}`);
      ++at;
      return;
    }
    const after = s.draw.length - 1 - i;
    const rows = drawn.slice(at, drawn.length - after);
    assert.ok(rows.length >= 2 && rows.length % 2 === 0 && rows.length / 2 <= s.highscores.length,
              `${where}: ${rows.length} records in the table's place`);
    rows.forEach((r, k) => {
      const entry = s.highscores[k >> 1];
      assert.equal(r.text, k % 2 ? String(entry.score) : entry.name, `${where}: the table's record ${k}`);
    });
    at += rows.length;
  });
  assert.equal(at, drawn.length, `${where}: records the game did not draw`);

  // Each press area is an entity's, with the words of a picture of the look; of the one
  // drawn there, when the frame draws one (the first frame of a screen still shows the last).
  assert.ok(page.presses.length > 0 || where === "the answer", `${where}: nothing to press`);
  for (const p of page.presses) {
    assert.ok(s.entities.some((e) => e.x === p.x && e.y === p.y && e.w === p.w && e.h === p.h),
              `${where}: a press area ${JSON.stringify(p)} that is no entity's`);
    assert.ok(p.words && h.LOOK.pictures.some((q) => q.words === p.words), `${where}: the words ${p.words}`);
    const shown = s.draw.find((d) => d.op === "image" && d.x === p.x && d.y === p.y);
    if (shown)
      assert.equal(p.words, h.LOOK.pictures.find((q) => q.name === shown.image).words, `${where}: the words of ${shown.image}`);
  }
}

async function fact(page) {
  return h.waitForState(page, (x) => h.isFactScreen(x) && (h.entity(x, "object_truth") || {}).x >= 0, "a fact");
}

test("phone: on every screen of a game the page reads the frame the game describes", async () => {
  const context = await browser.newContext(h.DEVICES.phone);
  const page = await h.openGame(context);
  // The screens of a game, each reached from the one before.
  const screens = [
    ["the start", async () => h.waitForState(page, (x) => x.screen === "room_start", "the start")],
    ["the rules", async () => {
      await h.press(page, "object_rules");
      return h.waitForState(page, (x) => x.screen === "room_rules", "the rules");
    }],
    ["the high scores", async () => {
      await h.press(page, "object_start_back");
      await h.waitForState(page, (x) => x.screen === "room_start", "the start");
      await h.press(page, "object_high_scores");
      return h.waitForState(page, (x) => x.screen === "room_high_score" && x.drawn.some((r) => r.right),
                            "the high-score table");
    }],
    ["a fact", async () => {
      await h.press(page, "object_start_back");
      await h.waitForState(page, (x) => x.screen === "room_start", "the start");
      await h.press(page, "object_start");
      return fact(page);
    }],
    ["the answer", async () => {
      const s = await h.state(page);
      await h.press(page, h.factIsTrue(s.screen) ? "object_truth" : "object_lie");
      // The frame of the verdict says it, and only that frame: the page is watched at each
      // display frame, as polling from here could fall between two game frames. What the
      // page read of that frame's announcements is checked there; the rest of the frame,
      // and its count, on the answer delay that follows, which stands.
      const verdict = await (await page.waitForFunction(() => {
        const x = window.factquiz.state();
        return x.said.length > 0 ? x : null;
      }, null, { polling: "raf", timeout: 10000 })).jsonValue();
      assert.deepEqual(verdict.page.said.map((a) => a.text), verdict.said, "the answer: the announcements");
      return h.waitForState(page, (x) => h.entity(x, "object_true_check") || h.entity(x, "object_wrong_cross"),
                            "the answer delay");
    }],
    ["the time-out", async () => {
      await h.waitForState(page, (x) => x.facts === 1 && h.isFactScreen(x) && (h.entity(x, "object_truth") || {}).x >= 0,
                           "the next fact");
      // The fact's 20 seconds run from its screen, so a wait of as long misses it on a
      // busy machine: the time-out is waited for with room to spare.
      return h.waitForState(page, (x) => h.entity(x, "object_out_of_time"), "the time-out", 30000);
    }],
    ["the game over", async () => {
      for (;;) {
        const s = await h.waitForState(page, (x) => h.entity(x, "object_out_of_lives") || h.entity(x, "object_next_fact") ||
                                       (h.isFactScreen(x) && (h.entity(x, "object_truth") || {}).x >= 0), "a fact or the end");
        if (h.entity(s, "object_out_of_lives"))
          return h.waitForState(page, (x) => x.banner && x.banner.shown, "the banner");
        if (h.entity(s, "object_next_fact")) {
          await h.press(page, "object_next_fact");
          await h.waitForState(page, (x) => !h.entity(x, "object_next_fact"), "the next fact");
          continue;
        }
        await h.press(page, h.factIsTrue(s.screen) ? "object_lie" : "object_truth");
        await h.waitForState(page, (x) => x.facts === s.facts + 1, "the answer");
      }
    }],
  ];
  let changes = 0;
  for (const [where, reach] of screens) {
    const s = await reach();
    checkFrame(s, where);
    // Each new screen is a change the game counted, which the page read.
    assert.ok(s.page.changes > changes, `${where}: the count of changes stayed at ${changes}`);
    changes = s.page.changes;
  }
  assert.deepEqual(page.errors, []);
});

test("phone: a screen that stands still keeps its count of changes, which the page reads", async () => {
  const context = await browser.newContext(h.DEVICES.phone);
  const page = await h.openGame(context);
  const first = await h.state(page);
  await page.waitForTimeout(300);
  const later = await h.state(page);
  assert.ok(later.frame > first.frame + 3, "the game ran no frames");
  assert.equal(later.screen, "room_start");
  assert.equal(later.page.changes, first.page.changes);
  await h.press(page, "object_rules");
  const rules = await h.waitForState(page, (x) => x.screen === "room_rules", "the rules");
  assert.ok(rules.page.changes > later.page.changes);
});
