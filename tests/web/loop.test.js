// The page's frame clock, on its own: the game's speed must not depend on the display.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { FixedStepClock, MAX_FRAMES_PER_CALLBACK } = require("../../web/loop.js");

// Drive a clock with animation callbacks every 1000/hz ms for `seconds`, starting at
// `start` ms; returns how many frames ran.
function run(clock, hz, seconds, fps = 30, start = 1000) {
  let frames = 0;
  const callbacks = Math.round(seconds * hz);
  for (let i = 0; i <= callbacks; ++i) {
    clock.advance(start + (i * 1000) / hz, fps);
    while (clock.take(fps))
      ++frames;
  }
  return frames;
}

test("600 frames take 20 s at every refresh rate", () => {
  for (const hz of [30, 50, 60, 75, 90, 120, 144, 165, 240]) {
    const frames = run(new FixedStepClock(), hz, 20);
    assert.equal(frames, 600, `${hz} Hz ran ${frames} frames in 20 s`);
  }
});

test("uneven callbacks keep the pace", () => {
  const clock = new FixedStepClock();
  let t = 0, frames = 0;
  // Jitter between 5 and 30 ms, from a fixed sequence.
  let seed = 7;
  clock.advance(t, 30);
  while (t < 20000) {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    t += 5 + (seed % 26);
    clock.advance(t, 30);
    while (clock.take(30))
      ++frames;
  }
  const expected = Math.floor((t * 30) / 1000);
  assert.ok(Math.abs(frames - expected) <= 1, `ran ${frames}, expected about ${expected}`);
});

test("a long gap between callbacks runs a few frames, not the missed ones", () => {
  for (const gap of [200, 1000, 30000]) {
    const clock = new FixedStepClock();
    run(clock, 60, 1);
    clock.advance(1000 + 1000 + gap, 30);
    let frames = 0;
    while (clock.take(30))
      ++frames;
    assert.ok(frames <= MAX_FRAMES_PER_CALLBACK, `a ${gap} ms gap ran ${frames} frames`);
    assert.ok(frames >= 1, `a ${gap} ms gap ran no frame`);
  }
});

test("paused, no time counts; resumed, the paused time is not run", () => {
  const clock = new FixedStepClock();
  assert.equal(run(clock, 60, 1, 30, 0), 30);
  clock.pause();
  // Callbacks keep coming while paused (a browser that still animates a hidden page).
  assert.equal(run(clock, 60, 30, 30, 1000), 0);
  clock.resume();
  // The first callback after resuming only sets the start.
  clock.advance(200000, 30);
  assert.equal(clock.take(30), false);
  // From then on the normal pace again.
  assert.equal(run(clock, 60, 2, 30, 200000), 60);
});

test("a change of frame rate takes effect from the next frame", () => {
  const clock = new FixedStepClock();
  assert.equal(run(clock, 120, 1, 30, 0), 30);
  const frames = run(clock, 120, 1, 60, 1000);
  assert.ok(frames >= 59 && frames <= 60, `ran ${frames} frames at 60 fps`);
});

// Callbacks at 60 Hz from `start` until `end` ms; the times (ms) at which frames ran.
function frameTimes(clock, start, end, fps = 30) {
  const times = [];
  for (let t = start; t <= end + 1e-9; t += 1000 / 60) {
    clock.advance(t, fps);
    while (clock.take(fps))
      times.push(t);
  }
  return times;
}

test("a hurried frame runs at the next callback, and the pace holds from there", () => {
  // A press at each point of a frame's 33 ms, after one second of play.
  for (const into of [0, 5, 17, 30]) {
    const clock = new FixedStepClock();
    const before = frameTimes(clock, 0, 1000);
    const last = before[before.length - 1];
    // Up to the press, no frame is due yet; the press hurries the next.
    const quiet = frameTimes(clock, last + 1000 / 60, last + into);
    clock.hurry();
    const after = frameTimes(clock, last + into + 1000 / 60, last + into + 1000 / 60 + 1000);
    assert.ok(after[0] - (last + into) < 1000 / 60 + 1e-6, `pressed ${into} ms into a frame: next frame ${after[0] - last - into} ms later`);
    // One frame at the press; then 30 a second, each at least a frame's time after the one before.
    for (let i = 1; i < after.length; ++i)
      assert.ok(after[i] - after[i - 1] >= 1000 / 30 - 1e-6, `two frames ${after[i] - after[i - 1]} ms apart`);
    assert.ok(after.length >= 30 && after.length <= 31, `${after.length} frames in the second after the press`);
    assert.ok(quiet.length <= 1);
  }
  // Paused, a hurry does nothing: the page is hidden and the game stands still.
  const clock = new FixedStepClock();
  frameTimes(clock, 0, 500);
  clock.pause();
  clock.hurry();
  assert.deepEqual(frameTimes(clock, 500, 1000), []);
});

test("presses however often never make the game run faster than its pace", () => {
  // A player tapping all through a 20 s fact: every 70, 100 or 333 ms, at 60 and 120 Hz.
  for (const hz of [60, 120]) {
    for (const every of [70, 100, 333]) {
      const clock = new FixedStepClock();
      let frames = 0, hurried = 0, nextPress = 10;
      for (let i = 0; i <= 20 * hz; ++i) {
        const t = (i * 1000) / hz;
        clock.advance(t, 30);
        while (clock.take(30))
          ++frames;
        while (nextPress <= t) {
          clock.hurry();
          ++hurried;
          nextPress += every;
        }
      }
      assert.ok(Math.abs(frames - 600) <= 1, `${hz} Hz, a press every ${every} ms: ${frames} frames in 20 s`);
      assert.ok(hurried > 50, "the presses were made");
    }
  }
});
