// Prints how the page comes to a phone, measured in headless Chromium against build/web/ on the
// local server: the bytes sent before the title is playable and for the whole game; on a phone's
// network and CPU (Lighthouse's mobile throttling: 1.6 Mbit/s down, 150 ms latency, the CPU 4x
// slower, set through the DevTools protocol) the time from the request to the title and from the
// level 1 button to level 1, and the longest gap between frames on the way into the level; then
// Lighthouse's four scores with the mobile preset, and the audits that fell short.
// Figures only: nothing here passes or fails. DWELL_MS sets how long the player looks at each menu
// (3000 unless given).
//
//   node measure.js PAGE_DIR    (puppeteer-core and lighthouse on NODE_PATH; tests/web/measure.sh)
'use strict';
const path = require('path');
const pageServer = require('./page_server');
const puppeteer = require('puppeteer-core');

const [pageDir] = process.argv.slice(2);
const root = path.resolve(__dirname, '../..');
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const args = ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
const throttling = { latency: 150, downloadThroughput: (1.6 * 1024 * 1024) / 8, uploadThroughput: (750 * 1024) / 8 };

const serve = () => pageServer.serve(pageDir);

const dwell = Number(process.env.DWELL_MS || 3000);
const kB = (bytes) => `${(bytes / 1024).toFixed(0)} kB`;
const seconds = (ms) => `${(ms / 1000).toFixed(2)} s`;

// The bytes of every file the page and its worker fetch, each as the server sends it to a
// browser that takes Brotli.
function wholeGame() {
  const fs = require('fs');
  const files = JSON.parse(/const files = (\{.*\});/.exec(fs.readFileSync(path.join(pageDir, 'index.html'), 'utf8'))[1]);
  const names = ['index.html', 'sw.js', 'manifest.webmanifest', 'icons/icon-192.png', 'icons/icon-512.png',
    'icons/icon-maskable-512.png', ...(fs.existsSync(path.join(pageDir, 'art')) ? fs.readdirSync(path.join(pageDir, 'art')).map((n) => 'art/' + n) : []),
    ...[...files.program, ...files.title, ...files.late].map((e) => e.file)];
  return names.reduce((sum, name) => {
    const file = path.join(pageDir, name);
    return sum + fs.statSync(fs.existsSync(file + '.br') ? file + '.br' : file).size;
  }, 0);
}

async function throttled(url) {
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1024, height: 768 });
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', { offline: false, ...throttling });
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    // Bytes on the wire (headers and compressed bodies), and when each request finished.
    let sent = 0;
    let sentBeforeTitle = null;
    cdp.on('Network.loadingFinished', (e) => { sent += e.encodedDataLength; });
    const lines = [];
    const waiters = [];
    page.on('console', (m) => {
      const line = m.text();
      lines.push({ line, at: Date.now() });
      for (const w of waiters.slice()) if (w.pattern.test(line)) { waiters.splice(waiters.indexOf(w), 1); w.done(Date.now()); }
    });
    const waitFor = (pattern, from = 0) => {
      const found = lines.slice(from).find((l) => pattern.test(l.line));
      if (found) return Promise.resolve(found.at);
      return new Promise((done) => waiters.push({ pattern, done }));
    };
    const start = Date.now();
    page.goto(url, { timeout: 0 }).catch(() => {});
    const title = await waitFor(/ scene HelloWorld none$/);
    // The title is playable with its first frame drawn.
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    const titleAt = Date.now() - start;
    sentBeforeTitle = sent;
    console.log(`title playable:        ${seconds(titleAt)} after the request (its trace line at ${seconds(title - start)})`);
    console.log(`sent before the title: ${kB(sentBeforeTitle)}`);

    const click = (x, y) => page.mouse.click(x, 768 - y);
    const clickUntil = async (x, y, pattern) => {
      for (let i = 0; i < 200; i++) {
        const from = lines.length;
        const at = Date.now();
        await click(x, y);
        const got = await Promise.race([waitFor(pattern, from), new Promise((r) => setTimeout(() => r(null), 700))]);
        if (got) return at;
      }
      throw new Error(`no ${pattern}`);
    };
    // A few seconds on each menu, as a player would look at it, then level 1, its frames timed.
    await new Promise((r) => setTimeout(r, dwell));
    await clickUntil(482, 229, / scene LevelScene fade 1\.0$/);
    await new Promise((r) => setTimeout(r, dwell));
    await page.evaluate(() => {
      window.frameTimes = [];
      const next = (t) => { window.frameTimes.push(t); if (window.frameTimes.length < 2000) requestAnimationFrame(next); };
      requestAnimationFrame(next);
    });
    const from = lines.length;
    const pressed = await clickUntil(150, 456, / audio play-effect Button Tap\.wav$/);
    const built = await waitFor(/ scene LevelScene1 fade 1\.0$/, from);
    // The fade into the level lasts a second of game time; the level takes taps after it.
    await new Promise((r) => setTimeout(r, 1200));
    const gaps = await page.evaluate((since) => {
      const t = window.frameTimes.filter((x) => x >= since);
      let longest = 0;
      for (let i = 1; i < t.length; i++) longest = Math.max(longest, t[i] - t[i - 1]);
      return { longest, frames: t.length };
    }, await page.evaluate(() => window.frameTimes[0]));
    console.log(`(${dwell / 1000} s on the title and on the level select before each button)`);
    console.log(`level 1 built:         ${seconds(built - pressed)} after its button (the 0.3 s button pulse included)`);
    console.log(`level 1 playable:      ${seconds(built - pressed + 1000)} after its button (the 1.0 s fade after)`);
    console.log(`longest frame gap:     ${gaps.longest.toFixed(1)} ms from the level button to the level (${gaps.frames} frames)`);
    await waitFor(/^page: kept for play without the network$|^page: every file is here$/);
    await new Promise((r) => setTimeout(r, 500));
    // What the page fetched after the worker took it over goes through the worker, which this
    // session does not see: the whole game is counted from the files, as each is sent.
    console.log(`whole game, as sent:   ${kB(wholeGame())} (Brotli copies where there are)`);
  } finally {
    await browser.close();
  }
}

async function audit(url) {
  // An ES module, which NODE_PATH does not reach: found the way require finds a package.
  const where = (process.env.NODE_PATH || '').split(path.delimiter).filter(Boolean)
    .map((d) => path.join(d, 'lighthouse/core/index.js')).find((f) => require('fs').existsSync(f));
  if (!where) throw new Error('no lighthouse on NODE_PATH (tests/web/measure.sh installs it)');
  const { default: lighthouse } = await import(require('url').pathToFileURL(where).href);
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true,
    args: [...args, '--remote-debugging-port=0'] });
  try {
    const port = Number(new URL(browser.wsEndpoint()).port);
    const result = await lighthouse(url, { port, output: 'json', logLevel: 'error',
      onlyCategories: ['performance', 'accessibility', 'best-practices', 'seo'] });
    const lhr = result.lhr;
    console.log(`lighthouse ${lhr.lighthouseVersion} (mobile): ` + Object.values(lhr.categories)
      .map((c) => `${c.id} ${Math.round(c.score * 100)}`).join(', '));
    for (const id of ['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time', 'speed-index',
      'cumulative-layout-shift'])
      console.log(`  ${id}: ${lhr.audits[id].displayValue}`);
    const tasks = (lhr.audits['long-tasks'].details || { items: [] }).items.slice(0, 6)
      .map((t) => `${Math.round(t.duration)} ms at ${Math.round(t.startTime)} ms (${t.url})`);
    if (tasks.length) console.log(`  long tasks: ${tasks.join('; ')}`);
    for (const category of Object.values(lhr.categories))
      for (const ref of category.auditRefs) {
        const a = lhr.audits[ref.id];
        if (ref.weight > 0 && a.score !== null && a.score < 0.9)
          console.log(`  short (${category.id}): ${a.id}: ${a.title}${a.displayValue ? ' (' + a.displayValue + ')' : ''}`);
      }
  } finally {
    await browser.close();
  }
}

async function main() {
  const { server, url } = await serve();
  try {
    await throttled(url);
    await audit(url);
  } finally {
    server.kill();
  }
}

main().catch((error) => {
  console.error(`measure: ${error.stack}`);
  process.exit(1);
});
