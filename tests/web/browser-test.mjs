// Plays the first level of the browser build (build-web/) in Debian's headless Chromium with pointer events
// on the canvas, as a player's mouse and finger would, and checks through the page's read-only
// `window.stackfall` that the fights happened, the level was won and, once its reward is claimed, that the
// record reached localStorage, and that it is still there after a reload. The moves are those of the
// desktop's winning script for level 1 (content/scripts/win_level_001.json), every other drag by finger.
// Exits 0 when every check passed, 1 otherwise.
import { execFile } from "node:child_process";
import { mkdtemp, readFile, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

import { serve } from "./server.mjs";

const root = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
const build = process.env.WEB_BUILD || join(root, "build-web");
const chromiumPath = process.env.CHROMIUM || "/usr/bin/chromium";
const desktop = process.env.STACKFALL_BINARY || join(root, "build/src/app/stackfall");
// A fresh record sees no consent window, so the level starts as on the desktop's screenshots.
const query = "?seed=7&service-setting=ads.consentDialogState=doesNotApply";

const failures = [];
function check(ok, what) {
  console.log(`${ok ? "ok" : "FAILED"}: ${what}`);
  if (!ok) failures.push(what);
}

// The picture both builds draw of level 1 one game second in, before play, on a fresh record.
const pictureSettings = ["--seed", "7", "--after", "1", "--size", "1280x720",
                         "--service-setting", "ads.consentDialogState=doesNotApply"];
const pictureQuery = "?seed=7&after=1&size=1280x720&service-setting=ads.consentDialogState=doesNotApply";
// Within these the two pictures count as the same layout and colours: the font engines differ and edges fall
// on neighbouring pixels, everything else matches. Measured on Debian 12's Chromium: mean 0.65, 0.59% far
// pixels, 160 far blocks; the same page drawing no text at all: 1.41, 1.17%, 331.
const kMeanDifference = 1.0;  // mean absolute difference per channel, 0..255
const kFarShare = 0.009;      // share of pixels with a channel more than 64 apart
const kFarBlocks = 240;       // 8x8 blocks whose mean colour is more than 16 apart in a channel

const hook = (page) => page.evaluate(() => ({ ...window.stackfall }));

// Waits until `predicate(state)` holds, for at most `gameSeconds` of the game's own clock (a slow machine
// plays slower; the game's clock says how far it got).
async function waitForState(page, predicate, gameSeconds, what) {
  const start = (await hook(page)).seconds;
  for (;;) {
    const state = await hook(page);
    if (predicate(state)) return state;
    if (state.seconds - start > gameSeconds) throw new Error(`${what}: not within ${gameSeconds} game seconds`);
    await page.waitForTimeout(50);
  }
}

async function waitGameSeconds(page, seconds) {
  const start = (await hook(page)).seconds;
  await waitForState(page, (s) => s.seconds >= start + seconds, seconds + 1, "the game clock");
}

// One engine frame at least between the steps of a drag, so the press, the moves and the release are
// separate frames as with a real hand.
const nextFrames = (page) => page.evaluate(() => new Promise((done) => requestAnimationFrame(() =>
  requestAnimationFrame(done))));

async function canvasOrigin(page) {
  return page.evaluate(() => {
    const r = document.getElementById("canvas").getBoundingClientRect();
    return { x: r.left, y: r.top };
  });
}

async function mouseDrag(page, from, to) {
  const o = await canvasOrigin(page);
  await page.mouse.move(o.x + from.x, o.y + from.y);
  await page.mouse.down();
  await nextFrames(page);
  for (let i = 1; i <= 6; ++i) {
    const t = i / 6;
    await page.mouse.move(o.x + from.x + (to.x - from.x) * t, o.y + from.y + (to.y - from.y) * t);
    await nextFrames(page);
  }
  await page.mouse.up();
  await nextFrames(page);
}

async function touchDrag(page, session, from, to) {
  const o = await canvasOrigin(page);
  const at = (p) => [{ x: o.x + p.x, y: o.y + p.y, id: 1 }];
  await session.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: at(from) });
  await nextFrames(page);
  for (let i = 1; i <= 6; ++i) {
    const t = i / 6;
    const p = { x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t };
    await session.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: at(p) });
    await nextFrames(page);
  }
  await session.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await nextFrames(page);
}

// Presses the button bound to `method` once it shows (within 10 game seconds, as the desktop's scripts wait).
async function press(page, method) {
  const start = (await hook(page)).seconds;
  let point = null;
  while (!(point = await page.evaluate((m) => window.stackfall.buttonPoint(m), method))) {
    if ((await hook(page)).seconds - start > 10) throw new Error(`no visible button ${method} within 10 game seconds`);
    await page.waitForTimeout(25);
  }
  const o = await canvasOrigin(page);
  await page.mouse.click(o.x + point.x, o.y + point.y);
  await nextFrames(page);
}

function run(file, args, env) {
  return new Promise((done, fail) => execFile(file, args, { env: { ...process.env, ...env } }, (error, stdout, stderr) =>
    error ? fail(new Error(`${file} ${args.join(" ")}: ${stderr || error.message}`)) : done(stdout)));
}

// Compares two PNGs (data as Buffers) pixel by pixel in the page; the mean difference per channel and the
// share of pixels far apart.
async function compare(page, a, b) {
  return page.evaluate(async ([a, b]) => {
    const read = async (base64) => {
      const bitmap = await createImageBitmap(await (await fetch("data:image/png;base64," + base64)).blob());
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const g = canvas.getContext("2d");
      g.drawImage(bitmap, 0, 0);
      return g.getImageData(0, 0, bitmap.width, bitmap.height);
    };
    const [x, y] = [await read(a), await read(b)];
    if (x.width !== y.width || x.height !== y.height) return { sizes: [x.width, x.height, y.width, y.height] };
    let sum = 0;
    let far = 0;
    for (let i = 0; i < x.data.length; i += 4) {
      let worst = 0;
      for (let c = 0; c < 3; ++c) {
        const d = Math.abs(x.data[i + c] - y.data[i + c]);
        sum += d;
        worst = Math.max(worst, d);
      }
      if (worst > 64) ++far;
    }
    // Blocks of 8 by 8 pixels: edges one pixel apart average out, a missing or moved shape does not.
    let farBlocks = 0;
    for (let by = 0; by + 8 <= x.height; by += 8) {
      for (let bx = 0; bx + 8 <= x.width; bx += 8) {
        let worst = 0;
        for (let c = 0; c < 3; ++c) {
          let d = 0;
          for (let py = by; py < by + 8; ++py)
            for (let px = bx; px < bx + 8; ++px) {
              const i = (py * x.width + px) * 4 + c;
              d += x.data[i] - y.data[i];
            }
          worst = Math.max(worst, Math.abs(d) / 64);
        }
        if (worst > 16) ++farBlocks;
      }
    }
    const pixels = x.data.length / 4;
    return { mean: sum / (pixels * 3), far: far / pixels, farBlocks };
  }, [a.toString("base64"), b.toString("base64")]);
}

// A store item that is not the game's keeps its text under a new name, and the game starts on a fresh record.
async function corruptStoreIsKeptAside(browser, address) {
  const context = await browser.newContext({ viewport: { width: 640, height: 360 } });
  const page = await context.newPage();
  const errors = [];
  page.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
  await page.addInitScript(() => {
    if (!sessionStorage.getItem("seeded")) {
      sessionStorage.setItem("seeded", "1");
      localStorage.setItem("/Corvane/Stackfall/preferences", "{not json");
    }
  });
  await page.goto(address);
  await page.waitForFunction(() => window.stackfall && window.stackfall.recordStored, null, { timeout: 60000 });
  const kept = await page.evaluate(() => Object.keys(localStorage)
    .filter((k) => k.startsWith("/Corvane/Stackfall/preferences.corrupt-"))
    .map((k) => localStorage.getItem(k)));
  check(kept.length === 1 && kept[0] === "{not json", "an unreadable store item is kept under a new name");
  check((await hook(page)).storedLevelsWon === 0, "and the game starts on a fresh record");
  check(errors.filter((e) => e.includes("is not a preference store; copied it to")).length === 1,
        "one error line names both items");
  await context.close();
}

// The canvas at the desktop screenshot's moment, beside the desktop's own picture.
async function comparePictures(browser, server) {
  const folder = await mkdtemp(join(tmpdir(), "stackfall-web-"));
  try {
    const desktopPng = join(folder, "desktop.png");
    await run(desktop, ["--screenshot", desktopPng, "--data-dir", join(folder, "data"), ...pictureSettings],
              { SDL_VIDEODRIVER: "dummy" });
    const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
    const page = await context.newPage();
    await page.goto(`http://127.0.0.1:${server.address().port}/${pictureQuery}`);
    await page.waitForFunction(() => window.stackfall && window.stackfall.frames > 0, null, { timeout: 60000 });
    const shown = await hook(page);
    check(Math.abs(shown.seconds - 1) < 0.02, `the page stopped at the screenshot's moment (${shown.seconds})`);
    const web = await page.locator("#canvas").screenshot();
    await writeFile(join(build, "level1-web.png"), web);
    const result = await compare(page, web, await readFile(desktopPng));
    check(result.mean !== undefined && result.mean <= kMeanDifference && result.far <= kFarShare &&
          result.farBlocks <= kFarBlocks,
          `the page's picture matches the desktop's (${JSON.stringify(result)}; written to ${build}/level1-web.png)`);
    await context.close();
  } finally {
    await rm(folder, { recursive: true, force: true });
  }
}

async function main() {
  await readFile(join(build, "stackfall.wasm")).catch(() => {
    throw new Error(`${build}/stackfall.wasm is missing: run scripts/web.sh first`);
  });
  const script = JSON.parse(await readFile(join(root, "content/scripts/win_level_001.json"), "utf8"));
  const server = await serve(build, 0);
  const address = `http://127.0.0.1:${server.address().port}/${query}`;
  // Headless Chromium draws WebGL in software (SwiftShader), as on a machine without a GPU.
  const browser = await chromium.launch({
    executablePath: chromiumPath,
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"],
  });
  try {
    const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, hasTouch: true });
    const page = await context.newPage();
    page.on("pageerror", (e) => failures.push(`page error: ${e.message}`));
    page.on("console", (m) => { if (m.type() === "error") console.log(`console: ${m.text()}`); });
    const session = await context.newCDPSession(page);

    await page.goto(address);
    await page.waitForFunction(() => window.stackfall && window.stackfall.frames > 0, null, { timeout: 60000 });
    // The game stores the fresh record while its first scene starts.
    const fresh = await waitForState(page, (s) => s.recordStored, 5, "the first save");
    check(fresh.storedLevelsWon === 0 && fresh.wins === 0, "a fresh page starts level 1 with nothing won");
    check(await page.evaluate(() => {
      try { window.stackfall.wins = 99; } catch {}
      return window.stackfall.wins !== 99 && Object.isFrozen(window.stackfall);
    }), "the hook cannot be written");

    // The drags of the desktop's winning script, every other one by finger.
    let drags = 0;
    for (const step of script) {
      if (step.press) {
        await press(page, step.press);
      } else if (step.drag) {
        const { column, floor } = step.drag;
        const hero = await page.evaluate(() => window.stackfall.heroPoint());
        const drop = await page.evaluate(([c, f]) => window.stackfall.dropPoint(c, f), [column, floor]);
        if (!hero || !drop) throw new Error(`drag ${drags + 1}: no hero or no free slot at ${column}/${floor}`);
        if (drags % 2 === 0) await mouseDrag(page, hero, drop);
        else await touchDrag(page, session, hero, drop);
        ++drags;
      } else if (step.wait) {
        await waitGameSeconds(page, step.wait);
      } else if (step.dump === "won") {
        const won = await waitForState(page, (s) => s.wins >= 1 || s.losses >= 1, 10, "the level's end");
        check(won.fights >= 1, `the fights happened (${won.fights})`);
        check(won.wins === 1 && won.losses === 0, "the level was won");
      }
    }
    const stored = await waitForState(page, (s) => s.storedLevelsWon >= 1, 5, "the stored record");
    check(stored.recordStored && stored.storedLevelsWon === 1, "the record with the won level is in localStorage");

    await page.reload();
    await page.waitForFunction(() => window.stackfall && window.stackfall.frames > 0, null, { timeout: 60000 });
    const reloaded = await hook(page);
    check(reloaded.storedLevelsWon === 1 && reloaded.level === 2, "after a reload the record still says level 2");
    await context.close();

    await corruptStoreIsKeptAside(browser, address);
    await comparePictures(browser, server);
  } finally {
    await browser.close();
    server.close();
  }
}

main().then(
  () => {
    if (failures.length > 0) {
      console.log(`browser test: ${failures.length} check(s) failed`);
      process.exit(1);
    }
    console.log("browser test: passed");
  },
  (error) => {
    console.log(`browser test: ${error.message}`);
    process.exit(1);
  });
