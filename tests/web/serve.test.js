// The site as a host sends it: every text and wasm file has a gzip and a brotli copy that
// decodes to the file itself, and scripts/serve.py sends whichever encoding the browser
// accepts (the copy when there is one), so the tests and the benchmarks load what a host
// with precompressed files would give.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const http = require("node:http");
const path = require("node:path");
const zlib = require("node:zlib");
const h = require("./harness");

const SITE = process.env.FACTQUIZ_WEB_SITE || path.join(h.ROOT, "build", "web", "site");
const COMPRESSED = /\.(html|js|css|wasm|webmanifest|txt|svg|json)$/;

function files(dir) {
  return fs.readdirSync(dir, { recursive: true })
    .filter((f) => fs.statSync(path.join(dir, f)).isFile()).map((f) => f.split(path.sep).join("/"));
}

function get(url, acceptEncoding) {
  return new Promise((resolve, reject) => {
    const headers = acceptEncoding === null ? {} : { "Accept-Encoding": acceptEncoding };
    http.get(url, { headers }, (res) => {
      const chunks = [];
      res.on("data", (c) => chunks.push(c));
      res.on("end", () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    }).on("error", reject);
  });
}

const DECODE = { br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync, identity: (b) => b };

test("every text and wasm file has fresh gzip and brotli copies, and no other file has", () => {
  const all = files(SITE);
  const originals = all.filter((f) => !/\.(gz|br)$/.test(f));
  assert.ok(originals.includes("index.html") && originals.includes("factquiz.wasm"));
  for (const f of originals) {
    const want = COMPRESSED.test(f);
    for (const [suffix, decode] of [[".gz", zlib.gunzipSync], [".br", zlib.brotliDecompressSync]]) {
      assert.equal(all.includes(f + suffix), want, `${f}${suffix}`);
      if (want)
        assert.ok(decode(fs.readFileSync(path.join(SITE, f + suffix))).equals(fs.readFileSync(path.join(SITE, f))),
                  `${f}${suffix} is not ${f}`);
    }
  }
  // A copy without its file would be served for nothing.
  for (const f of all.filter((x) => /\.(gz|br)$/.test(x)))
    assert.ok(originals.includes(f.slice(0, -3)), `${f} has no file of its own`);
});

test("the server sends the encoding the browser accepts", async () => {
  const cases = [
    // Accept-Encoding, the file, the encoding sent
    ["gzip, deflate, br, zstd", "factquiz.wasm", "br"],
    ["gzip, deflate, br, zstd", "", "br"],
    ["br;q=0, gzip", "images/pictures.txt", "gzip"],
    ["gzip", "manifest.webmanifest", "gzip"],
    ["identity", "sw.js", "identity"],
    [null, "factquiz.wasm", "identity"],
    // Compressed already: sent as it is.
    ["gzip, br", "fonts/DejaVuSansCondensed.woff2", "identity"],
    ["gzip, br", "icons/icon-192.png", "identity"],
  ];
  for (const [accept, file, encoding] of cases) {
    const r = await get(new URL(file, h.BASE_URL).href, accept);
    const what = `${file || "/"} with ${accept}`;
    assert.equal(r.status, 200, what);
    assert.equal(r.headers["content-encoding"] || "identity", encoding, what);
    const original = fs.readFileSync(path.join(SITE, file || "index.html"));
    assert.ok(DECODE[encoding](r.body).equals(original), `${what}: the body is not the file`);
    assert.equal(Number(r.headers["content-length"]), r.body.length, what);
    if (COMPRESSED.test(file || "index.html"))
      assert.equal(r.headers.vary, "Accept-Encoding", what);
  }
});
