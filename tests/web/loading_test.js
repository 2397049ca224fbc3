// How the page comes to a browser, in headless Chromium against build/web/ on a local server:
// - a first visit fetches the program and the title's files before the title, and no level
//   picture; the rest comes after, and the service worker keeps it;
// - a level whose picture was held back is still played: the page fetches it when the game asks;
// - the pictures the page decodes for the game are the PNGs' own pixels, and the game takes them;
//   one the page cannot decode is the game's clear error, once, and the level still opens;
// - with the network off a reload plays the title and a level, from the worker's cache;
// - Chromium's installability check finds nothing wrong with the manifest and the worker;
// - a new build on the server replaces the old one's cache on the next load.
// Each visit is a browser context of its own (no cache or worker from another). Every wait is for
// a sign from the page or the game; the time limits only stop a run that went wrong.
//
//   node loading_test.js PAGE_DIR    (puppeteer-core on NODE_PATH)
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const os = require('os');
const path = require('path');
const pageServer = require('./page_server');
const puppeteer = require('puppeteer-core');
const zlib = require('zlib');

const [pageDir] = process.argv.slice(2);
const root = path.resolve(__dirname, '../..');
const patience = 60000;

let passed = 0;
let failed = 0;
function check(ok, what) {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
}

// The pixels of an 8-bit RGB or RGBA PNG without interlacing, as BGRA rows: what the game's
// decoder makes of it, for a digest to hold the page's pixels against.
function pngPixels(file) {
  const png = fs.readFileSync(file);
  const width = png.readUInt32BE(16), height = png.readUInt32BE(20);
  if (png[24] !== 8 || (png[25] !== 2 && png[25] !== 6) || png[28] !== 0)
    throw new Error(`${file}: not an 8-bit RGB or RGBA PNG`);
  const step = png[25] === 2 ? 3 : 4;
  const data = [];
  for (let at = 8; at < png.length;) {
    const length = png.readUInt32BE(at);
    if (png.toString('latin1', at + 4, at + 8) === 'IDAT') data.push(png.subarray(at + 8, at + 8 + length));
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * step;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; i++) {
      const left = i >= step ? rows[y * stride + i - step] : 0;
      const up = y > 0 ? rows[(y - 1) * stride + i] : 0;
      const corner = i >= step && y > 0 ? rows[(y - 1) * stride + i - step] : 0;
      const p = left + up - corner;
      const [pa, pb, pc] = [Math.abs(p - left), Math.abs(p - up), Math.abs(p - corner)];
      const predicted = [0, left, up, (left + up) >> 1,
        pa <= pb && pa <= pc ? left : pb <= pc ? up : corner][filter];
      rows[y * stride + i] = (line[i] + predicted) & 0xff;
    }
  }
  const bgra = Buffer.alloc(width * height * 4);
  for (let i = 0, o = 0; i < rows.length; i += step, o += 4) {
    bgra[o] = rows[i + 2];
    bgra[o + 1] = rows[i + 1];
    bgra[o + 2] = rows[i];
    bgra[o + 3] = step === 4 ? rows[i + 3] : 255;
  }
  return { width, height, digest: crypto.createHash('sha256').update(bgra).digest('hex') };
}

const serve = (dir = pageDir) => pageServer.serve(dir);

// A page in a fresh context, its console kept in order, with waits on its lines and clicks at
// the game's design positions (x from the left, y from the bottom) in a 1024 x 768 window.
async function visit(browser, fresh = true) {
  const context = fresh ? await browser.createBrowserContext() : browser.defaultBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1024, height: 768 });
  const lines = [];
  const waiters = [];
  page.on('console', (m) => {
    for (const line of m.text().split('\n')) {
      lines.push(line);
      for (const w of waiters.slice()) if (w.pattern.test(line)) w.done();
    }
  });
  page.on('pageerror', (e) => lines.push(`page error: ${e.message}`));
  const seen = (pattern, from = 0) => lines.slice(from).some((l) => pattern.test(l));
  const waitFor = (pattern, from = 0, limit = patience) => {
    if (seen(pattern, from)) return Promise.resolve();
    return new Promise((resolve, reject) => {
      const w = { pattern, done: () => { clearTimeout(w.timer); waiters.splice(waiters.indexOf(w), 1); resolve(); } };
      w.timer = setTimeout(() => {
        waiters.splice(waiters.indexOf(w), 1);
        reject(new Error(`no console line matching ${pattern} within ${limit / 1000} s`));
      }, limit);
      waiters.push(w);
    });
  };
  // Clicks until the game shows it took the click (one during a fade is ignored).
  const clickUntil = async (x, y, pattern) => {
    const from = lines.length;
    for (let i = 0; i < 60 && !seen(pattern, from); i++) {
      await page.mouse.click(x, 768 - y);
      await waitFor(pattern, from, 500).catch(() => {});
    }
    return waitFor(pattern, from, 1);
  };
  const scene = (text) => new RegExp(`^\\d+\\.\\d{3} scene ${text}$`);
  // From the title to level 1, as the other page test plays it.
  const toLevel1 = async () => {
    await clickUntil(482, 229, scene('LevelScene fade 1\\.0'));
    await clickUntil(150, 456, scene('LevelScene1 fade 1\\.0'));
  };
  return { context, page, lines, seen, waitFor, scene, toLevel1 };
}

async function main() {
  const { server, url } = await serve();
  const files = JSON.parse(/const files = (\{.*\});/.exec(
    fs.readFileSync(path.join(pageDir, 'index.html'), 'utf8'))[1]);
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  });
  const name = (address) => decodeURI(new URL(address).pathname.slice(1));
  try {
    // A level picture the page could not fetch ahead: the game asks for it, the page fetches it
    // there and then, and the level opens with it.
    const held = await visit(browser);
    await held.page.setBypassServiceWorker(true);
    await held.page.setRequestInterception(true);
    held.page.on('request', (r) => {
      if (r.resourceType() === 'fetch' && /level_1_bg\.(png|webp)/.test(r.url())) r.abort();
      else r.continue();
    });
    await held.page.goto(url);
    await held.waitFor(/not fetched ahead/);
    await held.toLevel1();
    check(held.seen(/^page: fetched level_1_bg\.png when the game asked for it$/)
      && !held.seen(/missing|^page error/),
      'a level picture held back is fetched when the game asks for it, and the level opens');
    await held.context.close();

    // A picture the page cannot decode: the game finds only its header, says once that it
    // cannot decode it and draws the placeholder; the level opens all the same.
    const broken = await visit(browser);
    await broken.page.setBypassServiceWorker(true);
    await broken.page.setRequestInterception(true);
    broken.page.on('request', (r) => {
      if (r.resourceType() === 'fetch' && /level_1_bg\.webp/.test(r.url()))
        r.respond({ status: 200, contentType: 'image/webp', body: 'RIFF\0\0\0\0WEBPnot a picture' });
      else r.continue();
    });
    await broken.page.goto(url);
    await broken.waitFor(/^page: cannot decode level_1_bg\.png /);
    await broken.toLevel1();
    await broken.waitFor(/textures: cannot decode .*level_1_bg\.png/).catch(() => {});
    const said = broken.lines.filter((l) => /cannot decode .*level_1_bg\.png/.test(l) && !/^page:/.test(l));
    check(said.length === 1 && /placeholder/.test(said[0]) && !broken.seen(/^page error/),
      `a picture the page cannot decode is the game's clear error, once (${JSON.stringify(said)})`);
    await broken.context.close();

    // A new build: a copy of the page whose worker and page name another build. The next load
    // brings the new worker, which drops the old build's cache.
    const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'letterhunt-build-'));
    fs.cpSync(pageDir, copy, { recursive: true });
    const second = await serve(copy);
    try {
      const b = await visit(browser);
      await b.page.goto(second.url);
      await b.waitFor(/^page: kept for play without the network$/);
      const before = await b.page.evaluate(() => caches.keys());
      const next = 'f'.repeat(files.build.length);
      for (const name of ['index.html', 'sw.js']) {
        const file = path.join(copy, name);
        fs.writeFileSync(file, fs.readFileSync(file, 'utf8').split(files.build).join(next));
        for (const end of ['.br', '.gz']) fs.rmSync(file + end, { force: true });
      }
      const from = b.lines.length;
      await b.page.reload();
      await b.waitFor(b.scene('HelloWorld none'), from);
      await b.page.waitForFunction((name) => caches.keys().then((k) => k.length === 1 && k[0] === name),
        { timeout: patience, polling: 100 }, `letterhunt-${next}`);
      check(before.length === 1 && before[0] === `letterhunt-${files.build}`,
        `a new build's worker replaces the old build's cache on the next load (${before} then letterhunt-${next})`);
      await b.context.close();
    } finally {
      second.server.kill();
      fs.rmSync(copy, { recursive: true, force: true });
    }

    // A first visit: what is asked for before the title, then everything kept. In the browser's
    // own context, which it does not count as incognito (an installable page must not be).
    const v = await visit(browser, false);
    const asked = [];
    v.page.on('request', (r) => asked.push(name(r.url())));
    // The page's own time of the title's first trace line, to set beside its resource timings.
    await v.page.evaluateOnNewDocument(() => {
      const log = console.log;
      console.log = (...words) => {
        if (window.titleAt === undefined && /scene HelloWorld/.test(String(words[0])))
          window.titleAt = performance.now();
        log.apply(console, words);
      };
    });
    await v.page.goto(url);
    await v.waitFor(v.scene('HelloWorld none'));
    const beforeTitle = (await v.page.evaluate(() => performance.getEntriesByType('resource')
      .filter((e) => e.startTime < window.titleAt).map((e) => e.name)))
      .map(name).filter((f) => f.startsWith('assets/'));
    const titleFiles = files.title.map((e) => e.file).filter((f) => f.startsWith('assets/'));
    const titleMissing = titleFiles.filter((f) => !beforeTitle.includes(f));
    const beforeExtra = beforeTitle.filter((f) => !titleFiles.includes(f));
    check(titleMissing.length === 0 && beforeExtra.length === 0,
      `before the title, the title's files and no other asset (${beforeTitle.length} asked for`
        + `${titleMissing.length ? `; missing ${titleMissing}` : ''}${beforeExtra.length ? `; also ${beforeExtra}` : ''})`);
    check(!beforeTitle.some((f) => /level_\d+_bg\.png$/.test(f)), 'no level picture before the title');
    check(['letterhunt.js', 'letterhunt.wasm', 'fonts/LiberationSans-Regular.ttf'].every((f) => asked.includes(f)),
      'the program and the font before the title');
    await v.waitFor(/^page: every file is here$/);
    check(files.late.every((e) => asked.includes(e.file)), 'every other file is fetched ahead after the title');
    await v.waitFor(/^page: kept for play without the network$/);
    check(true, 'the service worker keeps the whole build');

    // The game took the title's picture as the page decoded it, and the pictures the page
    // decoded are the PNGs' pixels (asked for after, as asking counts as the game's taking).
    check(v.seen(/^page: gave the game bg\.png$/), 'the game takes the title picture the page decoded');
    const decodedHere = [...files.title, ...files.late].filter((e) => e.png || e.alpha);
    const digests = await v.page.evaluate(async (names) => Promise.all(names.map(async (n) => {
      const picture = Module.letterhuntPixels(n);
      if (!picture) return null;
      const digest = await crypto.subtle.digest('SHA-256', picture.pixels);
      const hex = [...new Uint8Array(digest)].map((b) => b.toString(16).padStart(2, '0')).join('');
      return { width: picture.width, height: picture.height, digest: hex };
    })), decodedHere.map((e) => e.place.slice('/assets/'.length)));
    const unlike = decodedHere.filter((e, i) => JSON.stringify(digests[i]) !== JSON.stringify(pngPixels(path.join(pageDir, e.png || e.file))));
    check(decodedHere.some((e) => e.alpha) && decodedHere.some((e) => e.png) && unlike.length === 0,
      `the ${decodedHere.length} pictures the page decodes, with alpha or without, are their PNGs' pixels${unlike.length ? ` (not ${unlike.map((e) => e.file)})` : ''}`);

    // The install check: a manifest with its icons and a worker that answers fetches.
    const cdp = await v.page.createCDPSession();
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    check(installabilityErrors.length === 0,
      `Chromium's installability check finds nothing (${JSON.stringify(installabilityErrors)})`);

    // The network off and the server gone: a reload still plays, the title and a level.
    server.kill();
    await v.page.setOfflineMode(true);
    const from = v.lines.length;
    await v.page.reload();
    await v.waitFor(v.scene('HelloWorld none'), from);
    check(true, 'with the network off a reload plays the title');
    // Level 1 is entered once the page has every file from the cache, its pictures decoded: a
    // player quicker than that gets the picture the game decodes itself, which is not what this
    // checks.
    await v.waitFor(/^page: every file is here$/, from);
    await v.toLevel1();
    check(!v.seen(/^page: download failed|^page error/, from), 'with the network off level 1 plays');
    await v.waitFor(/^page: gave the game level_1_bg\.png$/, from, 20000).catch(() => {});
    check(v.seen(/^page: gave the game level_1_bg\.png$/, from) && !v.seen(/cannot decode|when the game asked/, from),
      'with the network off level 1 takes its picture as the page decoded it');
    await v.page.close();
  } catch (error) {
    check(false, error.message);
  }
  await browser.close();
  server.kill();
  console.log(`loading: ${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main();
