// Level entry in a real browser: headless Chromium plays from the title to level 1 with every
// file fetched, while the page's WebGL calls are watched. The level's large picture, decoded by
// the page's worker, reaches the game during the fade and is uploaded in a frame of its own,
// before the first frame that draws it; no frame uploads two large pictures; the small pictures
// come decoded by the page too; nothing is fetched with the game waiting. Every wait is for a
// sign from the page or the game.
//
//   node entry_test.js PAGE_DIR    (puppeteer-core on NODE_PATH)
'use strict';
const { watchConsole } = require('./console_lines');
const pageServer = require('./page_server');
const puppeteer = require('puppeteer-core');

const [pageDir] = process.argv.slice(2);
const patience = 60000;

let failed = 0;
function check(ok, what) {
  if (!ok) failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
}

// Installed before the page's own scripts: each animation frame's time, the uploads of large
// pictures and the first draw from each texture, and the page's lines, in the order they happen.
function watchFrames() {
  window.entryLog = [];
  let frame = 0;
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => request((time) => {
    frame = time;
    callback(time);
  });
  const bound = new WeakMap();
  const drawn = new WeakSet();
  const gl = WebGLRenderingContext.prototype;
  const wrap = (name, before) => {
    const original = gl[name];
    gl[name] = function (...args) {
      before.call(this, ...args);
      return original.apply(this, args);
    };
  };
  wrap('bindTexture', function (target, texture) {
    if (target === this.TEXTURE_2D) bound.set(this, texture);
  });
  // texImage2D and texSubImage2D with width, height and pixels given: the game's uploads (a
  // texture is made with a texImage2D of no pixels). Pixels of a buffer of their own are the
  // page's (the game's own are a view of its memory).
  for (const name of ['texImage2D', 'texSubImage2D']) {
    wrap(name, function (...args) {
      const [w, h] = name === 'texImage2D' ? [args[3], args[4]] : [args[4], args[5]];
      const pixels = args[args.length - 1];
      if (typeof w !== 'number' || !pixels) return;
      const fromPage = Boolean(pixels.buffer) && pixels.buffer.byteLength === w * h * 4;
      if (w * h >= 512 * 512)
        window.entryLog.push({ frame, what: 'upload', texture: bound.get(this) || null, pixels: w * h });
      else if (fromPage)
        window.entryLog.push({ frame, what: 'small upload', texture: bound.get(this) || null });
    });
  }
  for (const name of ['drawArrays', 'drawElements']) {
    wrap(name, function () {
      const texture = bound.get(this);
      if (texture && !drawn.has(texture)) {
        drawn.add(texture);
        window.entryLog.push({ frame, what: 'draw', texture });
      }
    });
  }
  const log = console.log.bind(console);
  console.log = (...args) => {
    window.entryLog.push({ frame, what: 'line', text: String(args[0]) });
    log(...args);
  };
}

async function main() {
  const { server, url } = await pageServer.serve(pageDir);
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1024, height: 768 });
    const { lines, waitFor } = watchConsole(page, patience);
    const click = (x, y) => page.mouse.click(x, 768 - y);
    const clickUntil = async (x, y, pattern) => {
      const from = lines.length;
      for (let i = 0; i < 60 && !lines.slice(from).some((l) => pattern.test(l)); i++) {
        await click(x, y);
        await Promise.race([waitFor(pattern, from), new Promise((r) => setTimeout(r, 500))]).catch(() => {});
      }
      return waitFor(pattern, from);
    };
    await page.evaluateOnNewDocument(watchFrames);
    await page.goto(url);
    await waitFor(/ scene HelloWorld none$/);
    await waitFor(/^page: every file is here$/);
    await clickUntil(482, 229, / scene LevelScene fade 1\.0$/);
    // Once the level select is still, the log starts afresh for the entry.
    await new Promise((r) => setTimeout(r, 1500));
    await page.evaluate(() => { window.entryLog.length = 0; });
    const from = lines.length;
    await clickUntil(150, 456, / scene LevelScene1 fade 1\.0$/);
    await waitFor(/^page: gave the game level_1_bg\.png$/, from);
    // Well past the fade, by the page's own frames.
    await page.evaluate(() => new Promise((resolve) => {
      let n = 0;
      const next = () => (++n >= 180 ? resolve() : requestAnimationFrame(next));
      requestAnimationFrame(next);
    }));
    const result = await page.evaluate(() => {
      const log = window.entryLog;
      const fade = log.findIndex((e) => e.what === 'line' && / scene LevelScene1 fade 1\.0$/.test(e.text));
      const gave = log.findIndex((e) => e.what === 'line' && e.text === 'page: gave the game level_1_bg.png');
      const upload = log.findIndex((e, i) => i > gave && e.what === 'upload' && e.pixels === 1024 * 768);
      const texture = upload >= 0 ? log[upload].texture : null;
      const firstDraw = log.findIndex((e) => e.what === 'draw' && texture && e.texture === texture);
      // The small pictures the page decoded: each uploaded before the first draw of its texture.
      const small = log.filter((e) => e.what === 'small upload');
      const drawnFirst = small.filter((s) => {
        const draw = log.findIndex((e) => e.what === 'draw' && e.texture === s.texture);
        return draw < 0 || draw > log.indexOf(s);
      });
      const perFrame = new Map();
      for (const e of log) if (e.what === 'upload') perFrame.set(e.frame, (perFrame.get(e.frame) || 0) + 1);
      return {
        fade, gave, upload, firstDraw,
        uploadFrame: upload >= 0 ? log[upload].frame : null,
        drawFrame: firstDraw >= 0 ? log[firstDraw].frame : null,
        fadeFrame: fade >= 0 ? log[fade].frame : null,
        mostInAFrame: Math.max(0, ...perFrame.values()),
        uploads: [...perFrame.values()].reduce((a, b) => a + b, 0),
        smallFromPage: small.length, smallBeforeDraw: drawnFirst.length,
      };
    });
    check(result.fade >= 0 && result.gave > result.fade,
      'the level picture decoded by the page reaches the game after the level is built, during the fade');
    const before = result.firstDraw > result.upload && result.drawFrame > result.uploadFrame;
    check(before, 'the level picture is uploaded in a frame before the first frame that draws it'
      + (before ? '' : ` (${JSON.stringify(result)})`));
    check(result.uploadFrame > result.fadeFrame, 'nothing of the level is uploaded in the frame that built it');
    check(result.mostInAFrame === 1 && result.uploads >= 2,
      `the large pictures are uploaded one a frame (${result.uploads} uploads, at most ${result.mostInAFrame} in a frame)`);
    check(result.smallFromPage > 0 && result.smallBeforeDraw === result.smallFromPage,
      `the level's small pictures come decoded by the page, each before its first draw (${result.smallFromPage} of them)`);
    check(!lines.slice(from).some((l) => /^page: fetched .* when the game asked for it$/.test(l)),
      'nothing is fetched with the game waiting');
  } finally {
    await browser.close();
    server.kill();
  }
  console.log(`entry: ${failed ? 'FAIL' : 'ok'}`);
  process.exit(failed ? 1 : 0);
}

main().catch((error) => {
  console.error(`entry test: ${error.stack}`);
  process.exit(1);
});
