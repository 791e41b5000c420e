// The web figures in headless chromium (Debian's, through playwright-core, launched as the
// browser tests launch it), the site and the floor page each served by scripts/serve.py,
// compressed as a static host serves them:
// - navigation to the first drawn frame, under the mobile profile of web audits (set
//   through the DevTools protocol: 150 ms round trip, 1.6 Mbit/s down, 750 kbit/s up, the
//   CPU 4x slower), on a first visit (a fresh browser profile) and on a repeat visit (the
//   same profile again, the service worker installed), for the game and the floor page;
// - navigation to the first fact screen, on the same visits: a tap on Start, made on the
//   page's first drawn frame and then every 100 ms, until the accessible layer holds the
//   fact screen's True and Lie buttons and reads its fact (what every player's page
//   shows, no test hook),
//   against the transfer floor: the floor page fetching as many bytes as the game took
//   before its first fact, as one incompressible file sent without compression, then
//   drawing;
// - what a browser checks before it offers to install the game, and an offline reload;
// - the wall time of 600 frames.
// The first frame is the shipped site's (SITE); the install checks and the timer read the
// game's state, so they run on the same site built with its test hooks (TEST_SITE).
//
//   node bench/web_bench.js SITE FLOOR_PAGE RUNS OUT_DIR TEST_SITE
//
// Prints key=value lines (medians, in ms and s) on stdout; details on stderr; the
// waterfall of the last measured visits of each page to OUT_DIR/web-waterfall.txt (for the
// game, what it fetched and what the page did, on the page's own clock, up to its first fact).
"use strict";

const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const harness = require("../tests/web/harness.js");

const [site, floorPage, runsText, outDir, testSite] = process.argv.slice(2);
const runs = Number(runsText) || 10;
if (require.main === module && (!site || !floorPage || !outDir || !testSite)) {
  console.error("usage: node bench/web_bench.js SITE FLOOR_PAGE RUNS OUT_DIR TEST_SITE");
  process.exit(2);
}

// The mobile profile of web audits, in the units of Network.emulateNetworkConditions
// (bytes a second) and Emulation.setCPUThrottlingRate.
const MOBILE = {
  network: { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 },
  cpuSlowdown: 4,
};

// Notes the first drawing pass that paints a picture or a text on a canvas of the page
// (a picture copied, or painted from its paths; a text): the time (ms from navigation)
// when that pass is over, at the microtask after its first call; and tells the bench at
// once (benchSignal, a binding of the bench's own DevTools session), with the canvas's
// place. A canvas outside the page, which a page may paint a picture into before it
// shows it, is not a drawn frame.
const FIRST_DRAW_HOOK = `(() => {
  const P = CanvasRenderingContext2D.prototype;
  for (const name of ["drawImage", "fillText", "fill", "stroke"]) {
    const real = P[name];
    P[name] = function (...args) {
      if (window.benchFirstDraw === undefined && this.canvas.isConnected) {
        window.benchFirstDraw = null;
        queueMicrotask(() => {
          window.benchFirstDraw = performance.now();
          if (window.benchSignal)
            window.benchSignal(JSON.stringify({ name: "draw", data: this.canvas.getBoundingClientRect().toJSON() }));
        });
      }
      return real.apply(this, args);
    };
  }
})();`;

// The first line of every fact of the bank (a fact's "#" starts its next line), as the
// accessible layer reads it.
const FACT_LINES = ["true", "lie"].flatMap((kind) =>
  fs.readFileSync(path.join(__dirname, "..", "assets", "facts", kind + ".txt"), "utf8").split("\n")
    .map((line) => line.replace(/\r$/, "").split("#")[0].trim()).filter(Boolean));

// What the page does on its way to the first fact, noted on its own clock (ms from
// navigation) from outside the game: the wasm's compile and instantiation, each font
// loaded, each tap the page receives, the loading indicator gone, and the moment the
// accessible layer holds a fact screen's True and Lie buttons and reads its fact
// (benchFact), which the page makes in the same animation callback that draws that
// screen. The buttons alone come a frame sooner: the game's frame that changes the screen
// still draws the screen it leaves, while the new screen's buttons already stand.
const PLAY_HOOK = `(() => {
  const factLines = ${JSON.stringify(FACT_LINES)};
  const marks = window.benchMarks = [];
  const mark = (what) => marks.push({ what, at: performance.now() });
  for (const name of ["instantiateStreaming", "instantiate", "compileStreaming", "compile"]) {
    const real = WebAssembly[name];
    if (!real)
      continue;
    WebAssembly[name] = function (...args) {
      mark("wasm: " + name + " called");
      return real.apply(this, args).then((r) => { mark("wasm: " + name + " done"); return r; });
    };
  }
  if (window.FontFace) {
    const load = FontFace.prototype.load;
    FontFace.prototype.load = function () {
      return load.call(this).then((f) => { mark("font " + f.family + " loaded"); return f; });
    };
  }
  addEventListener("pointerdown", () => mark("tap received"), true);
  new MutationObserver(() => {
    const loading = document.getElementById("loading");
    if (loading && loading.hidden && window.benchReady === undefined) {
      window.benchReady = performance.now();
      mark("loading indicator gone");
    }
    const layer = document.getElementById("layer");
    if (layer && window.benchFact === undefined) {
      const words = [...layer.querySelectorAll("button")].map((b) => b.textContent.trim());
      const read = layer.textContent;
      if (words.some((w) => /True$/.test(w)) && words.includes("Lie") && factLines.some((f) => read.includes(f))) {
        window.benchFact = performance.now();
        if (window.benchSignal)
          window.benchSignal(JSON.stringify({ name: "fact", data: null }));
        mark("fact screen (True and Lie buttons, its fact read)");
      }
    }
  }).observe(document, { subtree: true, childList: true, attributes: true, attributeFilter: ["hidden"] });
})();`;

// The game's start, seen from outside it: the page hands the accessible layer its game
// (window.factquizAccess) right after the game's own start, before its first frame runs.
const START_HOOK = `(() => {
  let real;
  Object.defineProperty(window, "factquizAccess", {
    configurable: true,
    get() { return real && ((...args) => { (window.benchMarks || []).push({ what: "game started", at: performance.now() }); return real(...args); }); },
    set(f) { real = f; },
  });
})();`;

// A trace of the renderer's work (DevTools' own timeline categories, the wasm's and the
// fonts' steps among them), collected from the session of the visit's tab. Resolves to
// { stop }, which ends it and resolves to its events.
async function startTrace(cdp) {
  const events = [];
  cdp.on("Tracing.dataCollected", (e) => events.push(...e.value));
  await cdp.send("Tracing.start", {
    transferMode: "ReportEvents",
    traceConfig: {
      recordMode: "recordUntilFull",
      includedCategories: ["toplevel", "devtools.timeline", "disabled-by-default-devtools.timeline", "v8", "v8.execute",
                           "v8.wasm", "disabled-by-default-v8.compile", "blink.user_timing", "loading", "fonts", "blink"],
    },
  });
  return {
    stop: () => new Promise((resolve) => {
      cdp.once("Tracing.tracingComplete", () => resolve(events));
      cdp.send("Tracing.end").catch(() => resolve(events));
    }),
  };
}

// What the main thread did, from a trace: what kind of work an event of the trace is,
// by its name, the innermost named event deciding (the rest of a task is "other").
const WORK_KINDS = [
  ["wasm", /wasm/i],
  ["font", /font/i],
  ["garbage collection", /GC|Scavenge|MarkCompact|Sweep/],
  ["script: parse and compile", /^(v8\.compile|v8\.parse|V8\.Compile|V8\.Parse|v8\.compileModule|ParseHTML|v8\.produceCache|v8\.deserializeOnBackground|v8\.compileLazy|V8\.Deserialize)/],
  ["script: run", /^(EvaluateScript|v8\.run|FunctionCall|v8\.callFunction|RunMicrotasks|V8\.Execute|EventDispatch|TimerFire|FireAnimationFrame|v8\.evaluateModule)/],
  ["drawing and layout", /^(Paint|PrePaint|Layout|UpdateLayoutTree|UpdateLayer|Layerize|Commit|CompositeLayers|RasterTask|ScheduleStyleRecalculation|InvalidateLayout|HitTest|Canvas|.*Draw)/],
];

function kindOf(name) {
  const k = WORK_KINDS.find(([, re]) => re.test(name));
  return k ? k[0] : null;
}

// The main thread's busy time between the page's steps of one visit (each step's window
// from the step before it to it, on the page's clock), with what it was doing: each
// event's time less its children's goes to its kind and to the window it started in.
// The steps: the page's scripts parsed and run, the first drawn frame, the font loaded,
// the wasm compiled and instantiated, the game started, the loading indicator gone, the
// fact screen drawn.
function mainThreadSteps(events, url, seen) {
  const starts = events.filter((e) => e.name === "navigationStart" && e.args && e.args.data &&
                                      String(e.args.data.documentLoaderURL || "").startsWith(url));
  if (!starts.length)
    throw new Error(`${url}: the trace has no navigation start of the page`);
  const nav = starts[starts.length - 1];
  const t0 = nav.ts;
  const main = events.filter((e) => e.pid === nav.pid && e.tid === nav.tid && e.ph === "X" && e.dur !== undefined &&
                                    e.ts + e.dur >= t0).sort((a, b) => a.ts - b.ts || b.dur - a.dur);
  // Nest each event in the one open around it, to take a child's time off its parent.
  const self = new Map(), stack = [], inner = new Map();
  for (const e of main) {
    while (stack.length && stack[stack.length - 1].ts + stack[stack.length - 1].dur <= e.ts)
      stack.pop();
    self.set(e, e.dur);
    if (stack.length)
      self.set(stack[stack.length - 1], self.get(stack[stack.length - 1]) - e.dur);
    inner.set(e, kindOf(e.name) || (stack.length ? inner.get(stack[stack.length - 1]) : null));
    stack.push(e);
  }
  // The page's scripts: their end is that of the last one to start before the first frame.
  const script = main.filter((e) => e.name === "EvaluateScript" && e.ts >= t0 && e.args && e.args.data &&
                                    String(e.args.data.url || "").startsWith(url) &&
                                    (e.ts - t0) / 1000 < seen.draw).pop();
  const pick = (what) => { const m = seen.marks.find((x) => x.what === what); return m ? m.at : null; };
  const steps = [
    ["page's scripts parsed and run", script ? (script.ts + script.dur - t0) / 1000 : null],
    ["first drawn frame", seen.draw],
    ["font loaded", (seen.marks.find((m) => /^font .* loaded$/.test(m.what)) || {}).at],
    ["wasm compiled", pick("wasm: compileStreaming done") ?? pick("wasm: compile done")],
    ["wasm instantiated", pick("wasm: instantiate done")],
    ["game started", pick("game started")],
    ["loading indicator gone", pick("loading indicator gone")],
    ["fact screen drawn", seen.fact],
  ].filter(([, at]) => typeof at === "number").sort((a, b) => a[1] - b[1]);
  const windows = steps.map(([what, at]) => ({ what, at, busy: 0, kinds: {}, names: {} }));
  for (const e of main) {
    const at = (e.ts - t0) / 1000;
    const w = windows.find((x) => at < x.at);
    const ms = Math.max(0, self.get(e)) / 1000;
    if (!w || at < 0 || !ms)
      continue;
    // Only the thread's tasks count as busy time; events outside any are nested in none.
    const kind = inner.get(e) || "other";
    w.busy += ms;
    w.kinds[kind] = (w.kinds[kind] || 0) + ms;
    w.names[e.name] = (w.names[e.name] || 0) + ms;
  }
  return windows;
}

// Files a page fetches that it does not need to play: the browser's own (the manifest,
// the icons, a favicon.ico looked for once) and the service worker.
function neededForPlay(url) {
  return !/\/(manifest\.webmanifest|sw\.js|favicon\.ico)$|\/icons\//.test(new URL(url).pathname);
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// One navigation under the mobile profile in a new tab of `context`: the time of the
// first drawn frame and every request, timed from the navigation's first request. With
// `start` (the Start button's middle in game units and the view's size), also the time
// of the first fact screen: a tap on Start on the first drawn frame, then every 100 ms.
async function visit(context, url, start, options = {}) {
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  const cdp = await context.newCDPSession(page);
  await cdp.send("Network.enable");
  await cdp.send("Network.emulateNetworkConditions", MOBILE.network);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: options.cpuSlowdown || MOBILE.cpuSlowdown });
  const trace = options.trace ? await startTrace(cdp) : null;
  // The page's signals come as they are sent, not when a poll of the page gets through a
  // busy main thread: taps start the moment a player could see Start. A binding of the
  // DevTools protocol itself: one exposed through playwright-core reached the bench 55 to
  // 100 ms after the page called it, so the taps came that much late.
  const signals = {}, waiting = {};
  await cdp.send("Runtime.enable");
  await cdp.send("Runtime.addBinding", { name: "benchSignal" });
  cdp.on("Runtime.bindingCalled", (e) => {
    if (e.name !== "benchSignal")
      return;
    const { name, data } = JSON.parse(e.payload);
    signals[name] = { data };
    if (waiting[name])
      waiting[name](signals[name]);
  });
  const signal = (name, ms) => Promise.race([
    new Promise((resolve) => { if (signals[name]) resolve(signals[name]); else waiting[name] = resolve; }),
    sleep(ms).then(() => { throw new Error(`${url}: no ${name} signal in ${ms} ms`); })]);
  const requests = new Map();
  cdp.on("Network.requestWillBeSent", (e) => {
    // The page's own data: and blob: addresses are memory, not requests.
    if (!/^https?:/.test(e.request.url))
      return;
    requests.set(e.requestId, { url: e.request.url, start: e.timestamp, end: null, bytes: 0, from: "network" });
  });
  cdp.on("Network.responseReceived", (e) => {
    const r = requests.get(e.requestId);
    if (r && e.response.fromServiceWorker)
      r.from = "service worker";
    else if (r && e.response.fromDiskCache)
      r.from = "HTTP cache";
    if (r && e.response.status === 304)
      r.from = "network (304)";
  });
  cdp.on("Network.loadingFinished", (e) => {
    const r = requests.get(e.requestId);
    if (r) {
      r.end = e.timestamp;
      r.bytes = e.encodedDataLength;
    }
  });
  try {
    await page.goto(url, { waitUntil: "commit" });
    const r = (await signal("draw", 60000)).data;
    let taps = 0;
    // Each tap's sending and the browser's answer that its touch was handled, on the
    // bench's clock (ms since 1970, as the page's time origin is): the input's own delay.
    const tapTimes = [];
    if (start) {
      // Taps through the input of the browser (Input.dispatchTouchEvent), at the Start
      // button's middle through the canvas's place on the page, one every 100 ms from the
      // first drawn frame until a fact shows; the page takes each when its main thread can.
      const [x, y, w, h] = start;
      const at = { x: r.left + x / w * r.width, y: r.top + y / h * r.height };
      const fact = signal("fact", 60000);
      fact.catch(() => {});
      for (const t0 = Date.now(); !signals.fact; ) {
        if (Date.now() - t0 > 60000)
          throw new Error(`${url}: no fact screen 60 s after ${taps} taps on Start`);
        const sent = Date.now();
        await page.touchscreen.tap(at.x, at.y);
        tapTimes.push([sent, Date.now()]);
        ++taps;
        await Promise.race([fact, sleep(t0 + 100 * taps - Date.now())]);
      }
    }
    const events = trace ? await trace.stop() : null;
    const seen = await page.evaluate(() => ({
      draw: window.benchFirstDraw, fact: window.benchFact, marks: window.benchMarks || [],
      resources: performance.getEntriesByType("resource").concat(performance.getEntriesByType("navigation"))
        .filter((r) => /^https?:/.test(r.name))
        .map((r) => ({ url: r.name, start: r.startTime, end: r.responseEnd, bytes: r.transferSize })),
      controlled: !!(navigator.serviceWorker && navigator.serviceWorker.controller),
      origin: performance.timeOrigin,
    }));
    tapTimes.forEach(([sent, done], i) => {
      seen.marks.push({ what: `tap ${i + 1} sent`, at: sent - seen.origin },
                      { what: `tap ${i + 1} answered by the browser`, at: done - seen.origin });
    });
    if (errors.length)
      throw new Error(`${url}: ${errors.join("; ")}`);
    const list = [...requests.values()];
    const t0 = Math.min(...list.map((r) => r.start));
    const all = list.map((r) => ({ url: r.url, from: r.from, bytes: r.bytes,
                                   start: (r.start - t0) * 1000, end: r.end === null ? null : (r.end - t0) * 1000 }));
    // What the first fact waited for: what the page fetched before it, but the files no
    // fact needs; as the network carried it (headers and all).
    const before = start ? all.filter((r) => r.end !== null && r.end <= seen.fact && neededForPlay(r.url)) : [];
    return {
      ms: seen.draw, factMs: seen.fact, taps, marks: seen.marks, resources: seen.resources, controlled: seen.controlled,
      bytesBeforeFact: before.reduce((n, r) => n + r.bytes, 0),
      bytes: all.filter((r) => neededForPlay(r.url)).reduce((n, r) => n + r.bytes, 0),
      requests: all, steps: events ? mainThreadSteps(events, url, seen, start) : null,
    };
  } finally {
    await cdp.detach().catch(() => {});
    await page.close();
  }
}

// The page's service worker installed and in control of the tab, waited for by its own
// events, never by a time: once `ready` resolves (a worker is active for the site), the
// tab is either controlled already, or taken over by the worker's clients.claim() (a
// `controllerchange`), or, if the worker became active after this tab's navigation had
// passed it by, controlled after a reload, whose navigation the active worker answers.
async function controlled(page) {
  for (let attempt = 0; attempt < 3; ++attempt) {
    const state = await page.evaluate(async () => {
      const sw = navigator.serviceWorker;
      const registration = await sw.ready;
      if (sw.controller)
        return "controlled";
      const worker = registration.active;
      // Still activating: its claim, if this tab is among its clients, comes before it
      // is activated.
      if (worker.state === "activating")
        await new Promise((resolve) => {
          sw.addEventListener("controllerchange", resolve, { once: true });
          worker.addEventListener("statechange", resolve, { once: true });
        });
      return sw.controller ? "controlled" : JSON.stringify({ active: worker.state });
    });
    if (state === "controlled")
      return attempt;
    await page.reload({ waitUntil: "commit" });
  }
  const r = await page.evaluate(async () => {
    const r = await navigator.serviceWorker.getRegistration();
    return JSON.stringify({ active: r && r.active && r.active.state, waiting: r && r.waiting && r.waiting.state,
                            installing: r && r.installing && r.installing.state });
  });
  throw new Error(`no service worker in control of ${page.url()} after two reloads: ${r}`);
}

// A first visit in a fresh profile, then a repeat visit in the same profile (for the
// game, once its service worker has taken the site in, and each visit played up to its
// first fact: `game` is the Start button's place, as startButton gives it);
// `repeatOptions` are the repeat visit's: its CPU's slowdown, whether it is traced.
async function visits(browser, url, game, repeatOptions = {}) {
  const fresh = await browser.newContext(harness.DEVICES.phone);
  try {
    await fresh.addInitScript(FIRST_DRAW_HOOK);
    if (game) {
      await fresh.addInitScript(PLAY_HOOK);
      await fresh.addInitScript(START_HOOK);
    }
    const first = await visit(fresh, url, game);
    let reloads = 0;
    if (game) {
      const warm = await fresh.newPage();
      await warm.goto(url, { waitUntil: "commit" });
      reloads = await controlled(warm);
      await warm.close();
    }
    const repeat = await visit(fresh, url, game, repeatOptions);
    if (game && !repeat.controlled)
      throw new Error(`${url}: the repeat visit was not answered by the service worker`);
    return { first, repeat, reloads };
  } finally {
    await fresh.close();
  }
}

// What the browser reports before it offers to install the page (in a profile of its
// own, as a player's), and whether a reload with the network gone still draws the game.
async function installable(url) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "factquiz-profile-"));
  const context = await harness.launchProfile(profile, harness.DEVICES.phone);
  try {
    const page = await harness.openGame(context, url);
    await controlled(page);
    const cdp = await context.newCDPSession(page);
    const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
    const manifest = await cdp.send("Page.getAppManifest");
    await context.setOffline(true);
    await page.reload();
    let offline = "yes";
    try {
      await harness.waitForGame(page);
    } catch (e) {
      offline = "no";
    }
    return {
      installability: installabilityErrors.map((e) => e.errorId).join(",") || "none",
      manifestErrors: (manifest.errors || []).map((e) => e.message).join("; ") || "none",
      offline,
    };
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

// Wall time of 600 of the game's frames on a fact screen, measured in the page from the
// animation callback that saw one frame number to the one that saw it 600 higher.
async function gameFrames(browser, url) {
  const context = await browser.newContext(harness.DEVICES.phone);
  try {
    const page = await harness.openGame(context, url);
    await harness.press(page, "object_start");
    await harness.waitForState(page, harness.isFactScreen, "a fact screen");
    const seconds = await page.evaluate(() => new Promise((resolve) => {
      // From the callback that first sees the frame number move (to f0) to the one that
      // sees it at f0 + 600 or beyond, scaled to exactly 600 frames.
      let seen = null, f0 = null, start = 0;
      function tick(now) {
        const f = window.factquiz.state().frame;
        if (seen === null) {
          seen = f;
        } else if (f0 === null) {
          if (f !== seen) {
            f0 = f;
            start = now;
          }
        } else if (f >= f0 + 600) {
          resolve(((now - start) / 1000) * 600 / (f - f0));
          return;
        }
        requestAnimationFrame(tick);
      }
      requestAnimationFrame(tick);
    }));
    const s = await harness.state(page);
    if (!harness.isFactScreen(s))
      throw new Error(`the timed frames ended on ${s.screen}, not on a fact screen`);
    return seconds;
  } finally {
    await context.close();
  }
}

async function floorFrames(browser, url) {
  const context = await browser.newContext(harness.DEVICES.phone);
  try {
    const page = await context.newPage();
    await page.goto(url + "?frames=600");
    await page.waitForFunction(() => window.floorFrames, null, { timeout: 60000, polling: 200 });
    return (await page.evaluate(() => window.floorFrames)).seconds;
  } finally {
    await context.close();
  }
}

// The repeat visits traced for the main thread's steps, and the slower phone's CPU.
const TRACED_VISITS = 3;
const SLOW_PHONE = 6;

// The traced visits' steps, in the order of the first, as a table: per step its time on
// the page's clock and the main thread's busy time in its window, with the kinds of work
// that filled it (medians over the visits).
function mainThreadTable(traced) {
  const names = traced[0].steps.map((w) => w.what);
  const kinds = [...new Set(traced.flatMap((v) => v.steps.flatMap((w) => Object.keys(w.kinds))))];
  const of = (what, f) => median(traced.map((v) => { const w = v.steps.find((x) => x.what === what); return w ? f(w) : 0; }));
  const lines = [`Repeat visit (service worker), main thread per step, median of ${traced.length} traced visits ` +
                 "(the busy time from the step before to this one, and what it was):",
                 "   at ms  busy ms  step: kinds of work (ms)"];
  let total = 0;
  for (const what of names) {
    const busy = of(what, (w) => w.busy);
    total += busy;
    const parts = kinds.map((k) => [k, of(what, (w) => w.kinds[k] || 0)]).filter(([, ms]) => ms >= 0.5)
      .sort((a, b) => b[1] - a[1]).map(([k, ms]) => `${k} ${ms.toFixed(1)}`);
    lines.push(`  ${of(what, (w) => w.at).toFixed(1).padStart(6)}  ${busy.toFixed(1).padStart(7)}  ${what}: ${parts.join(", ")}`);
    // The events that took most of it, in the first traced visit: what to look at first.
    const w = traced[0].steps.find((x) => x.what === what);
    const top = Object.entries(w ? w.names : {}).sort((a, b) => b[1] - a[1]).slice(0, 5);
    lines.push(`  ${"".padStart(6)}  ${"".padStart(7)}    most: ${top.map(([n, ms]) => `${n} ${ms.toFixed(1)}`).join(", ")}`);
  }
  lines.push(`  ${"".padStart(6)}  ${total.toFixed(1).padStart(7)}  main thread busy before the fact screen`);
  return lines.join("\n") + "\n";
}

// The same as key=value lines: each step's window's busy time, by its name.
function mainThreadFigures(traced) {
  return traced[0].steps.map((w) => {
    const key = w.what.replace(/'s\b/g, "").replace(/[^a-z]+/g, "_").replace(/^_|_$/g, "");
    return `main_ms_${key}=${median(traced.map((v) => (v.steps.find((x) => x.what === w.what) || { busy: 0 }).busy)).toFixed(1)}`;
  });
}

// A folder served as the browser tests serve it; on a free port, or with
// FACTQUIZ_BENCH_PORT set, on that port plus `nth` (a machine shared by several benches).
function serve(folder, nth) {
  const first = Number(process.env.FACTQUIZ_BENCH_PORT) || 0;
  return harness.serve(folder, first ? first + nth : 0);
}

function median(values) {
  const v = [...values].sort((a, b) => a - b);
  const m = v.length >> 1;
  return v.length % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

function waterfall(title, run) {
  const fact = run.factMs === undefined ? "" : `, first fact screen at ${run.factMs.toFixed(1)} ms after ${run.taps} taps on Start`;
  const lines = [`${title}: first drawn frame at ${run.ms.toFixed(1)} ms${fact}; ${run.bytes} bytes of files it plays with` +
                 (run.factMs === undefined ? "" : ` (${run.bytesBeforeFact} of them needed before the first fact)`),
                 "  start ms    end ms     bytes  from            address"];
  for (const r of [...run.requests].sort((a, b) => a.start - b.start)) {
    const end = r.end === null ? "-" : r.end.toFixed(1);
    lines.push(`  ${r.start.toFixed(1).padStart(8)}  ${end.padStart(8)}  ${String(r.bytes).padStart(8)}  ${r.from.padEnd(14)}  ${r.url}`);
  }
  if (run.factMs !== undefined) {
    // The same visit on the page's own clock (ms from navigation): each file from its
    // request to its last byte, and what the page did.
    const events = run.resources.map((r) => ({ at: r.end, what: `last byte of ${new URL(r.url).pathname} (asked at ${r.start.toFixed(1)}, ${r.bytes} bytes)` }))
      .concat(run.marks.filter((m, i, all) => m.what !== "tap received" || i === all.findIndex((x) => x.what === m.what))
        .map((m) => ({ at: m.at, what: m.what === "tap received" ? `first tap received (of ${run.taps})` : m.what })))
      .concat([{ at: run.ms, what: "first drawn frame" }])
      .sort((a, b) => a.at - b.at);
    lines.push("  on the page's clock:");
    for (const e of events)
      lines.push(`  ${e.at.toFixed(1).padStart(8)}  ${e.what}`);
  }
  return lines.join("\n") + "\n";
}

// The Start button's middle in game units, from the look the site was built from (the
// launch's first frame places it), with the view's size.
function startButton(look) {
  const at = look.first_frame.images.find((i) => i.image === "start");
  const picture = look.pictures.find((p) => p.name === "start");
  if (!at || !picture)
    throw new Error("the look's first frame has no Start button");
  return [at.x + picture.w / 2, at.y + picture.h / 2, look.view[0], look.view[1]];
}

async function main() {
  // The floor pages alone in a folder, on a server of their own: the one-canvas page as
  // index.html, and the transfer floor, the same page fetching bytes.bin first: random
  // bytes (which no compression shrinks; serve.py sends .bin files as they are), as many
  // as the game's page and files needed before its first fact, the floor page's own
  // bytes taken off.
  const floorDir = fs.mkdtempSync(path.join(os.tmpdir(), "factquiz-floor-"));
  fs.copyFileSync(floorPage, path.join(floorDir, "index.html"));
  const look = JSON.parse(fs.readFileSync(path.join(site, "..", "generated", "look.json"), "utf8"));
  const start = startButton(look);
  const game = await serve(path.resolve(site), 0);
  const tested = await serve(path.resolve(testSite), 1);
  const floor = await serve(floorDir, 2);
  const transferUrl = floor.url + "?fetch=bytes.bin";
  const browser = await harness.launch();
  try {
    // One load of each, not counted: the browser's own first start, and the byte count
    // of the game's first fact, for the transfer floor's file, sized to the byte by one
    // visit of the floor.
    const warmGame = await visits(browser, game.url, start);
    const needed = warmGame.first.bytesBeforeFact;
    fs.writeFileSync(path.join(floorDir, "bytes.bin"), require("node:crypto").randomBytes(needed));
    const trial = await visits(browser, transferUrl, null);
    const fileBytes = Math.max(0, 2 * needed - trial.first.bytes);
    fs.writeFileSync(path.join(floorDir, "bytes.bin"), require("node:crypto").randomBytes(fileBytes));
    console.error(`transfer floor: ${needed} bytes before the game's first fact; a floor visit with a file of ` +
                  `${needed} bytes carried ${trial.first.bytes}, so the file has ${fileBytes}`);
    await visits(browser, floor.url, null);
    const kinds = ["first", "repeat"];
    const t = { game: {}, floor: {}, play: {}, transfer: { first: [], bytes: [] }, reloads: [] };
    for (const k of kinds) {
      t.game[k] = [];
      t.floor[k] = [];
      t.play[k] = [];
    }
    t.play.bytes = [];
    let last = {};
    for (let i = 0; i < runs; ++i) {
      const g = await visits(browser, game.url, start);
      const f = await visits(browser, floor.url, null);
      const x = await visits(browser, transferUrl, null);
      for (const k of kinds) {
        t.game[k].push(g[k].ms);
        t.play[k].push(g[k].factMs);
        t.floor[k].push(f[k].ms);
      }
      t.play.bytes.push(g.first.bytesBeforeFact);
      t.transfer.first.push(x.first.ms);
      t.transfer.bytes.push(x.first.bytes);
      t.reloads.push(g.reloads);
      last = { game: g, floor: f, transfer: x };
    }
    const list = (v) => v.map((x) => x.toFixed(1)).join(" ");
    for (const name of ["game", "floor"])
      for (const kind of kinds) {
        console.error(`first drawn frame, ${name}, ${kind} visit (ms): ${list(t[name][kind])}`);
        console.log(`${kind}_visit_ms_${name}=${median(t[name][kind]).toFixed(1)}`);
      }
    for (const kind of kinds) {
      console.error(`first fact screen, game, ${kind} visit (ms): ${list(t.play[kind])}`);
      console.log(`${kind}_visit_fact_ms_game=${median(t.play[kind]).toFixed(1)}`);
    }
    console.error(`transfer floor, first visit (ms): ${list(t.transfer.first)}`);
    console.log(`first_visit_ms_transfer=${median(t.transfer.first).toFixed(1)}`);
    console.log(`bytes_before_fact_game=${median(t.play.bytes)}`);
    console.log(`bytes_transfer=${median(t.transfer.bytes)}`);
    console.error(`reloads before the service worker was in control, per run: ${t.reloads.join(" ")}`);
    console.log(`worker_reloads=${t.reloads.reduce((a, b) => a + b, 0)}`);
    fs.mkdirSync(outDir, { recursive: true });
    fs.writeFileSync(path.join(outDir, "web-waterfall.txt"),
                     "Requests of the last measured visits, ms from the navigation's first request, under the mobile profile.\n\n" +
                     waterfall("game, first visit", last.game.first) + "\n" +
                     waterfall("game, repeat visit", last.game.repeat) + "\n" +
                     waterfall("transfer floor, first visit", last.transfer.first) + "\n" +
                     waterfall("floor, first visit", last.floor.first) + "\n" +
                     waterfall("floor, repeat visit", last.floor.repeat));

    // The repeat visit on a slower phone: the CPU 6x slower, the rest of the profile the
    // same, against the one-canvas page's repeat visit on it.
    const slow = { game: [], floor: [] };
    for (let i = 0; i < runs; ++i) {
      slow.game.push((await visits(browser, game.url, start, { cpuSlowdown: SLOW_PHONE })).repeat.factMs);
      slow.floor.push((await visits(browser, floor.url, null, { cpuSlowdown: SLOW_PHONE })).repeat.ms);
    }
    console.error(`first fact screen, game, repeat visit, CPU ${SLOW_PHONE}x slower (ms): ${list(slow.game)}`);
    console.error(`first drawn frame, floor, repeat visit, CPU ${SLOW_PHONE}x slower (ms): ${list(slow.floor)}`);
    console.log(`repeat_visit_fact_ms_game_slow=${median(slow.game).toFixed(1)}`);
    console.log(`repeat_visit_ms_floor_slow=${median(slow.floor).toFixed(1)}`);
    console.log(`slow_cpu=${SLOW_PHONE}`);

    // Where the repeat visit's main thread goes, from traces of visits of their own (a
    // trace costs the page time, so the timed visits above are not traced): per step,
    // the median of the traced visits' busy time, and of each kind of work in it.
    const traced = [];
    for (let i = 0; i < TRACED_VISITS; ++i)
      traced.push((await visits(browser, game.url, start, { trace: true })).repeat);
    const stepsText = mainThreadTable(traced);
    console.error(stepsText);
    fs.writeFileSync(path.join(outDir, "web-main-thread.txt"), stepsText);
    for (const line of mainThreadFigures(traced))
      console.log(line);
    if (process.env.FACTQUIZ_BENCH_WEB_PLAY_ONLY)
      return;

    const pwa = await installable(tested.url);
    console.log(`pwa_installability_errors=${pwa.installability}`);
    console.log(`pwa_manifest_errors=${pwa.manifestErrors}`);
    console.log(`pwa_offline_reload=${pwa.offline}`);

    const tGame = await gameFrames(browser, tested.url);
    const tFloor = await floorFrames(browser, floor.url);
    console.error(`600 frames: game ${tGame.toFixed(4)} s, floor ${tFloor.toFixed(4)} s`);
    console.log(`frames600_s_game=${tGame.toFixed(4)}`);
    console.log(`frames600_s_floor=${tFloor.toFixed(4)}`);
  } finally {
    await browser.close();
    await game.stop();
    await tested.stop();
    await floor.stop();
    fs.rmSync(floorDir, { recursive: true, force: true });
  }
}

if (require.main === module)
  main().catch((e) => {
    console.error(e.stack || String(e));
    process.exit(1);
  });
else
  module.exports = { visits, startButton, serve, median, mainThreadTable };
