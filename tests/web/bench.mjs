// Figures of the browser build for bench/README.md (printed, never asserted): the size of the .wasm and of
// the whole page (gzip), the time from page load to the first drawn frame, and the time one animation
// frame's game and drawing take in headless Chromium on the largest shipped level (level_112: 25 floors,
// 18 figures, as bench/RenderBench.cpp picks it) two seconds in, before play. Run after scripts/web.sh.
import { readFile } from "node:fs/promises";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";
import { chromium } from "playwright-core";

import { serve } from "./server.mjs";

const root = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
const build = process.env.WEB_BUILD || join(root, "build-web");
const query = "?seed=7&service-setting=ads.consentDialogState=doesNotApply";
const largestLevelIndex = 111;  // level_112 in both level lists

const kib = (bytes) => `${(bytes / 1024).toFixed(0)} KiB`;
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const p95 = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length * 0.95)];

const files = ["index.html", "stackfall.js", "stackfall.wasm", "stackfall.data", "DejaVuSans-Bold.ttf"];
let raw = 0;
let packed = 0;
for (const file of files) {
  const body = await readFile(join(build, file));
  const gz = gzipSync(body, { level: 9 }).length;
  raw += body.length;
  packed += gz;
  console.log(`${file}: ${kib(body.length)}, gzip ${kib(gz)}`);
}
console.log(`page: ${kib(raw)}, gzip ${kib(packed)}`);

const server = await serve(build, 0);
const address = `http://127.0.0.1:${server.address().port}/${query}`;
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"],
});
// The first animation frame in which the game has drawn, in the page's own clock.
const watchFirstFrame = () => {
  const look = () => {
    if (window.stackfall && window.stackfall.frames > 0) window.firstFrameMs = performance.now();
    else requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
};
try {
  const loads = [];
  for (let i = 0; i < 5; ++i) {
    const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
    const page = await context.newPage();
    await page.addInitScript(watchFirstFrame);
    await page.goto(address);
    await page.waitForFunction(() => window.firstFrameMs !== undefined, null, { timeout: 60000 });
    loads.push(await page.evaluate(() => window.firstFrameMs));
    await context.close();
  }
  console.log(`page load to first drawn frame: median ${median(loads).toFixed(0)} ms of ${loads.map((x) => x.toFixed(0))}`);

  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const page = await context.newPage();
  await page.addInitScript((level) => {
    const record = JSON.stringify({ level, levelLoop: level });
    localStorage.setItem("/Corvane/Stackfall/preferences", JSON.stringify({ data: { kind: "string", value: record } }));
  }, largestLevelIndex);
  await page.goto(address);
  await page.waitForFunction(() => window.stackfall && window.stackfall.seconds > 2, null, { timeout: 60000 });
  const sample = () => page.evaluate(() => new Promise((done) => {
    const work = [];
    const gaps = [];
    let last = performance.now();
    const step = () => {
      const now = performance.now();
      gaps.push(now - last);
      last = now;
      work.push(window.stackfall.frameMs);
      if (work.length < 300) requestAnimationFrame(step);
      else done({ work, gaps });
    };
    requestAnimationFrame(step);
  }));
  const idle = await sample();
  console.log(`largest level (${(await page.evaluate(() => window.stackfall.level))}), before play: ` +
              `work median ${median(idle.work).toFixed(2)} ms, p95 ${p95(idle.work).toFixed(2)} ms; ` +
              `animation frame interval median ${median(idle.gaps).toFixed(1)} ms`);
} finally {
  await browser.close();
  server.close();
}
