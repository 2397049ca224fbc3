// The page in a real browser: headless Chromium (software WebGL) loads build/web/ from a local
// server on 127.0.0.1 and plays as a person would, with the mouse and the keyboard, reading the
// game's trace from the console ("T KIND TEXT"). Every wait is for a sign from the page or the
// game; the time limits only stop a run that went wrong.
//
//   node browser_test.js PAGE_DIR SCREENSHOT_DIR    (puppeteer-core on NODE_PATH)
'use strict';
const fs = require('fs');
const path = require('path');
const pageServer = require('./page_server');
const puppeteer = require('puppeteer-core');

const [pageDir, shotDir] = process.argv.slice(2);
const root = path.resolve(__dirname, '../..');
const patience = 60000; // for one sign; far more than any needs

let passed = 0;
let failed = 0;
function check(ok, what) {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
}

// The console, kept in order; waiters look at what came after the mark they were given.
const lines = [];
const waiters = [];
function heard(text) {
  for (const line of text.split('\n')) {
    lines.push(line);
    for (const w of waiters.slice()) if (w.test(line)) w.done(line);
  }
}
function waitFor(pattern, from = 0, limit = patience) {
  const found = lines.slice(from).find((l) => pattern.test(l));
  if (found) return Promise.resolve(found);
  return new Promise((resolve, reject) => {
    const w = {
      test: (l) => pattern.test(l),
      done: (l) => { clearTimeout(w.timer); waiters.splice(waiters.indexOf(w), 1); resolve(l); },
    };
    w.timer = setTimeout(() => {
      waiters.splice(waiters.indexOf(w), 1);
      reject(new Error(`no console line matching ${pattern} within ${limit / 1000} s`));
    }, limit);
    waiters.push(w);
  });
}
const seen = (pattern, from = 0) => lines.slice(from).some((l) => pattern.test(l));
const trace = (kind, text) => new RegExp(`^\\d+\\.\\d{3} ${kind} ${text}$`);

const serve = () => pageServer.serve(pageDir);

async function main() {
  fs.mkdirSync(shotDir, { recursive: true });
  const { server, url } = await serve();
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      // As on a real visit: no sound before the first tap or click.
      '--autoplay-policy=user-gesture-required'],
  });
  try {
    const page = await browser.newPage();
    page.on('console', (m) => heard(m.text()));
    page.on('pageerror', (e) => heard(`page error: ${e.message}`));
    // A wide window on a screen of double density: the picture is letterboxed left and right.
    const view = { width: 1200, height: 800 };
    await page.setViewport({ ...view, deviceScaleFactor: 2, hasTouch: true });
    const scale = Math.min(view.width / 1024, view.height / 768);
    const ox = (view.width - 1024 * scale) / 2;
    const oy = (view.height - 768 * scale) / 2;
    // A design position (x from the left, y from the bottom, as in the game's scripts).
    const click = (x, y) => page.mouse.click(ox + x * scale, oy + (768 - y) * scale);
    // Clicks until the game shows it took the click: a click during a scene's fade-in is
    // ignored by the game, and there is no sign of the fade's end to wait for.
    async function clickUntil(x, y, pattern) {
      const from = lines.length;
      for (let i = 0; i < 60 && !seen(pattern, from); i++) {
        await click(x, y);
        await waitFor(pattern, from, 500).catch(() => {});
      }
      return waitFor(pattern, from, 1);
    }

    // Waits for the page's own animation frames.
    const frames = (n) => page.evaluate((count) => new Promise((resolve) => {
      let k = 0;
      const next = () => (++k >= count ? resolve() : requestAnimationFrame(next));
      requestAnimationFrame(next);
    }), n);

    // The Web Share API as a browser that has it offers it, recording what it is asked to share.
    await page.evaluateOnNewDocument(() => {
      navigator.share = (data) => {
        window.sharedByTest = data;
        return Promise.resolve();
      };
    });
    // Every drawing context made on the page, and what stood when it was made.
    await page.evaluateOnNewDocument(() => {
      window.contextsMade = [];
      const make = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (...args) {
        const loading = document.getElementById('loading');
        window.contextsMade.push({ canvas: this.id, type: args[0], loadingShown: Boolean(loading && !loading.hidden),
          programStarted: Boolean(window.Module && window.Module.calledRun) });
        return make.apply(this, args);
      };
    });
    await page.goto(url);
    await waitFor(trace('scene', 'HelloWorld none'));
    const made = await page.evaluate(() => window.contextsMade);
    check(made.length === 1 && made[0].canvas === 'canvas' && made[0].type === 'webgl' && made[0].loadingShown
      && !made[0].programStarted,
    `the game draws with the one context the page made on its canvas, under the loading screen, before the program ran (${JSON.stringify(made)})`);
    const canvas = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { width: c.width, height: c.height, cssWidth: c.clientWidth, cssHeight: c.clientHeight,
        loadingHidden: document.getElementById('loading').hidden };
    });
    check(canvas.cssWidth === view.width && canvas.cssHeight === view.height, 'the canvas fills the window');
    check(canvas.width === 2 * view.width && canvas.height === 2 * view.height,
      `the canvas has two pixels a point on a double-density screen (${canvas.width} x ${canvas.height})`);
    check(canvas.loadingHidden, 'the loading state is gone once the game runs');
    check(!seen(/^page: sound started$/), 'no sound before the first click');
    check(!seen(trace('engine', 'pause')), 'a page in view starts in the foreground');
    await page.screenshot({ path: path.join(shotDir, 'title.png') });

    let mark = lines.length;
    await clickUntil(482, 229, trace('scene', 'LevelScene fade 1\\.0'));
    check(true, 'the play button opens the level select');
    await waitFor(/^page: sound started$/, mark).then(() => check(true, 'sound starts after the first click'),
      (e) => check(false, `sound starts after the first click: ${e.message}`));
    await waitFor(trace('host', 'letterhunt-level-select-banner'), mark);
    check(seen(/^page: host command "letterhunt-level-select-banner"$/, mark),
      'the host command reaches window.letterhuntHost');

    await clickUntil(150, 456, trace('scene', 'LevelScene1 fade 1\\.0'));
    check(true, 'level 1 opens');
    await page.screenshot({ path: path.join(shotDir, 'level-1.png') });

    mark = lines.length;
    await clickUntil(975, 353, trace('log', 'score is 10'));
    await waitFor(trace('audio', 'play-effect Correct_tap\\.wav'), mark);
    check(true, 'the letter A is found and scored 10, with its sound');
    mark = lines.length;
    await click(500, 300);
    await Promise.all([trace('log', 'faluse no objects found'), trace('log', 'score is 5'),
      trace('audio', 'play-effect Wrong_tap\\.wav')].map((p) => waitFor(p, mark)));
    check(true, 'a tap on the empty picture is a miss and costs 5, with its sound');
    // A finger on the picture is a tap as well, and only one.
    mark = lines.length;
    await page.touchscreen.tap(ox + 500 * scale, oy + (768 - 300) * scale);
    await waitFor(trace('log', 'score is 0'), mark);
    await frames(30);
    check(!seen(trace('log', 'score is -5'), mark), 'a touch on the empty picture is one miss');
    await page.screenshot({ path: path.join(shotDir, 'level-1-found.png') });

    // Another tab brought to the front, as a player switching tabs: this page is hidden for real
    // and gets no animation frames, so the game hears of it from the page's event handler, at
    // once. While away the game is paused, its sound suspended and its clock still; brought back,
    // both run on.
    const state = () => page.evaluate(() => window.letterhuntState());
    const elapsed = (line) => Number(/ elapsedSeconds=(\d+)/.exec(line)[1]);
    const soundIs = (want) => page.waitForFunction((w) => Module.SDL2.audioContext.state === w,
      { timeout: patience }, want).then(() => want, () => 'not ' + want);
    const tabs = await browser.target().createCDPSession();
    mark = lines.length;
    const { targetId } = await tabs.send('Target.createTarget', { url: 'about:blank' });
    await tabs.send('Target.activateTarget', { targetId });
    await Promise.all([waitFor(trace('engine', 'pause'), mark), waitFor(trace('audio', 'pause-music'), mark)]);
    const away = await page.evaluate(() => document.visibilityState);
    check(away === 'hidden', `another tab in front hides the page (${away}), and the game pauses, and its music`);
    check((await soundIs('suspended')) === 'suspended', 'the sound is suspended while the tab is hidden');
    const leftAt = await state();
    await new Promise((resolve) => setTimeout(resolve, 5000));
    const after5s = await state();
    check(/ paused=1 /.test(after5s) && elapsed(after5s) === elapsed(leftAt) && !seen(trace('engine', 'resume'), mark),
      `the level clock stands still while the tab is hidden (${elapsed(leftAt)} s, then ${elapsed(after5s)} s 5 s later)`);
    mark = lines.length;
    await page.bringToFront();
    await waitFor(trace('engine', 'resume'), mark);
    check((await soundIs('running')) === 'running', 'the tab in front again resumes the game and its sound');
    const ranOn = await page.waitForFunction((s) => {
      const m = / elapsedSeconds=(\d+)/.exec(window.letterhuntState());
      return m && Number(m[1]) > s;
    }, { timeout: patience }, elapsed(after5s)).then(() => true, () => false);
    check(ranOn, 'the level clock runs on once the tab is back');
    await tabs.send('Target.closeTarget', { targetId });

    // The window losing the focus is the background step too, and getting it back the foreground.
    mark = lines.length;
    await page.evaluate(() => window.dispatchEvent(new FocusEvent('blur')));
    await waitFor(trace('engine', 'pause'), mark);
    await page.evaluate(() => window.dispatchEvent(new FocusEvent('focus')));
    await waitFor(trace('engine', 'resume'), mark);
    check(true, 'the window losing the focus and getting it back are the background and foreground steps');

    // Two fingers pinch and pan the view, and neither reaches the game; one finger alone is a tap,
    // found where the letter now shows. At 1x each tap here would miss.
    const touch = await page.createCDPSession();
    const fingers = (type, points) => touch.send('Input.dispatchTouchEvent',
      { type, touchPoints: points.map(([x, y], id) => ({ x, y, id })) });
    const at1x = (x, y) => [ox + x * scale, oy + (768 - y) * scale];
    // A one-finger tap: the design point the game got (its log line comes last), and whether it
    // found a letter there.
    async function tapLands(x, y) {
      const from = lines.length;
      await page.touchscreen.tap(x, y);
      const [, lx, ly] = /x==>([-\d.]+),y==>([-\d.]+)/.exec(await waitFor(/ log x==>/, from)).map(Number);
      return { x: lx, y: ly, found: seen(trace('audio', 'play-effect Correct_tap\\.wav'), from) };
    }
    const inside = (p, x0, y0, x1, y1) => p.found && p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1;
    const [mx, my] = at1x(487, 371); // the C
    mark = lines.length;
    await fingers('touchStart', [[mx - 50, my], [mx + 50, my]]);
    for (let k = 1; k <= 10; k++) await fingers('touchMove', [[mx - 50 - 5 * k, my], [mx + 50 + 5 * k, my]]);
    await fingers('touchEnd', []);
    // Twice as large around the C: 40 design units right of its middle is 20 from it now.
    const c = await tapLands(mx + 40 * scale, my);
    check(inside(c, 460, 342, 514, 400) && Math.abs(c.x - 507) < 1 && Math.abs(c.y - 371) < 1,
      `a pinch magnifies around its midpoint, and a tap there finds the letter (${c.x}, ${c.y})`);
    await fingers('touchStart', [[300, 300], [400, 300]]);
    for (let k = 1; k <= 6; k++) await fingers('touchMove', [[300 + 10 * k, 300], [400 + 10 * k, 300]]);
    await fingers('touchEnd', []);
    // Dragged 60 points right: the U shows twice as far from the C as at 1x, and 60 points on.
    const [ux, uy] = at1x(661, 354);
    const u = await tapLands(mx + (ux - mx) * 2 + 60, my + (uy - my) * 2);
    check(inside(u, 637.5, 327, 684.5, 381) && Math.abs(u.x - 661) < 3 && Math.abs(u.y - 354) < 3,
      `two fingers dragged pan the view, and a tap finds the letter where it moved (${u.x}, ${u.y})`);
    const taps = lines.slice(mark).filter((l) => / log x==>/.test(l)).length;
    check(taps === 2 && !seen(trace('log', 'faluse no objects found'), mark),
      `pinches and pans cost no point and reach the game as nothing (${taps} taps seen, 2 made)`);
    await page.screenshot({ path: path.join(shotDir, 'level-1-zoomed.png') });

    // Escape is the back key (the level goes back to the title); the browser's back gesture is
    // the same key (on the title it ends the game, and the page says thanks).
    mark = lines.length;
    await page.keyboard.press('Escape');
    await waitFor(trace('scene', 'HelloWorld.*'), mark);
    check(true, 'Escape in a level goes back to the title');
    // The title is shown at 1x: its share button is where it always is.

    // The title's share button: the host command, then the browser's share sheet for this page.
    mark = lines.length;
    await clickUntil(928, 196, trace('host', 'share'));
    const shared = await page.waitForFunction(() => window.sharedByTest, { timeout: patience })
      .then((h) => h.jsonValue(), () => null);
    check(shared && shared.url === url, `share opens the Web Share API with the page's address (${JSON.stringify(shared)})`);
    mark = lines.length;
    for (let i = 0; i < 60; i++) {
      if (await page.evaluate(() => !document.getElementById('thanks').hidden)) break;
      await page.goBack({ timeout: 2000 }).catch(() => {});
      await new Promise((r) => page.waitForFunction(() => !document.getElementById('thanks').hidden,
        { timeout: 500 }).then(r, r));
    }
    const thanks = await page.evaluate(() => ({
      shown: !document.getElementById('thanks').hidden,
      text: document.getElementById('thanks').innerText,
      canvasHidden: getComputedStyle(document.getElementById('canvas')).visibility === 'hidden',
    }));
    check(thanks.shown && /thanks for playing/i.test(thanks.text) && thanks.canvasHidden,
      'the browser back gesture on the title ends the game with the "thanks for playing" state');
    await page.screenshot({ path: path.join(shotDir, 'thanks.png') });
    check(!seen(/^page error|^Uncaught/), 'no script errors on the page');
  } catch (error) {
    check(false, error.message);
  }
  // On a slow connection the page shows how much of the game has come (on a first visit: a
  // context of its own, without the service worker and the cache of the visit above).
  try {
    const slow = await (await browser.createBrowserContext()).newPage();
    const cdp = await slow.createCDPSession();
    await cdp.send('Network.emulateNetworkConditions',
      { offline: false, latency: 20, downloadThroughput: 2000000, uploadThroughput: 100000 });
    slow.goto(url).catch(() => {});
    await slow.waitForFunction(() => {
      const m = /^Loading… (\d+)%$/.exec(document.getElementById('status').textContent);
      return m && Number(m[1]) > 0 && Number(m[1]) < 100 && document.getElementById('progress-fill').style.width === m[1] + '%';
    }, { timeout: patience });
    check(true, 'a slow download shows its progress in the bar');
    await slow.close();
  } catch (error) {
    check(false, `a slow download shows its progress in the bar: ${error.message}`);
  }
  // A phone held upright: the page asks, in the game's own pictures, to turn it, and the game
  // waits in the background behind; turned sideways the game comes to the foreground, and the
  // first tap both asks for the whole screen and reaches the game.
  try {
    const phone = await browser.newPage();
    phone.on('console', (m) => heard(m.text()));
    phone.on('pageerror', (e) => heard(`page error: ${e.message}`));
    const cdp = await phone.createCDPSession();
    // The page as the phone shows it (puppeteer's own screenshot knows nothing of this emulation).
    const shoot = (name) => cdp.send('Page.captureScreenshot', { format: 'png' })
      .then(({ data }) => fs.writeFileSync(path.join(shotDir, name), Buffer.from(data, 'base64')));
    const hold = (width, height, type, angle) => cdp.send('Emulation.setDeviceMetricsOverride', {
      width, height, deviceScaleFactor: 3, mobile: true, screenWidth: width, screenHeight: height,
      screenOrientation: { type, angle } });
    await hold(390, 844, 'portraitPrimary', 0);
    await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    let mark = lines.length;
    phone.goto(url).catch(() => {});
    await Promise.all([waitFor(trace('scene', 'HelloWorld none'), mark), waitFor(trace('engine', 'pause'), mark)]);
    const turn = await phone.waitForFunction(() => {
      const name = document.getElementById('turn-name');
      return !document.getElementById('turn').hidden && name.complete && name.naturalWidth > 0
        && document.getElementById('turn-card').textContent;
    }, { timeout: patience }).then((h) => h.jsonValue(), () => null);
    const held = await phone.evaluate(() => window.letterhuntState());
    check(turn && / paused=1 /.test(held), `upright, the page asks to turn the phone ("${turn}") and the game waits paused`);
    await shoot('phone-upright.png');

    mark = lines.length;
    await hold(844, 390, 'landscapePrimary', 90);
    await waitFor(trace('engine', 'resume'), mark);
    check(await phone.evaluate(() => document.getElementById('turn').hidden), 'turned sideways, the request goes and the game resumes');
    // The title is ready for a tap once its scene has come in and takes touches.
    await phone.waitForFunction(() => / transition=0 touches=1/.test(window.letterhuntState()), { timeout: patience });
    const scale = Math.min(844 / 1024, 390 / 768);
    const ox = (844 - 1024 * scale) / 2;
    mark = lines.length;
    await phone.touchscreen.tap(ox + 482 * scale, (768 - 229) * scale);
    const [opened, asked] = await Promise.all([
      waitFor(trace('scene', 'LevelScene fade 1\\.0'), mark).then(() => true, () => false),
      waitFor(/^page: (the whole screen|the screen stays)/, mark).catch((e) => e.message),
    ]);
    check(opened && !seen(/^page error|^Uncaught/, mark),
      `the first tap asks for the whole screen sideways ("${asked}") and reaches the game: the level select opens`);
    await shoot('phone-sideways.png');

    mark = lines.length;
    await hold(390, 844, 'portraitPrimary', 0);
    await waitFor(trace('engine', 'pause'), mark);
    check(await phone.evaluate(() => !document.getElementById('turn').hidden), 'upright again, the game waits behind the request');
    // A tap on the request reaches neither the game nor the sound.
    const heldState = await phone.evaluate(() => window.letterhuntState());
    await phone.touchscreen.tap(195, 422);
    const afterTap = await phone.evaluate(() => new Promise((resolve) => {
      let k = 0;
      const next = () => (++k >= 30 ? resolve({ state: window.letterhuntState(), sound: Module.SDL2.audioContext.state })
        : requestAnimationFrame(next));
      requestAnimationFrame(next);
    }));
    const sceneOf = (line) => /^scene=\S+/.exec(line)[0];
    check(afterTap.sound === 'suspended' && / paused=1 /.test(afterTap.state) && sceneOf(afterTap.state) === sceneOf(heldState),
      `a tap on the request leaves the game waiting and the sound suspended (${afterTap.sound}, ${sceneOf(afterTap.state)})`);
    await phone.close();
  } catch (error) {
    check(false, `a phone held upright: ${error.message}`);
  }
  // A shader the browser cannot compile (here every one that draws a picture, broken on the
  // way in): the page says so, once a shader, and the game goes on.
  try {
    const broken = await browser.newPage();
    broken.on('console', (m) => heard(m.text()));
    await broken.evaluateOnNewDocument(() => {
      window.shadersBroken = 0;
      const source = WebGLRenderingContext.prototype.shaderSource;
      WebGLRenderingContext.prototype.shaderSource = function (shader, text) {
        if (!text.includes('u_texture')) return source.call(this, shader, text);
        window.shadersBroken++;
        return source.call(this, shader, text + '\nnot a line of a shader\n');
      };
    });
    const mark = lines.length;
    await broken.goto(url);
    await waitFor(trace('scene', 'HelloWorld none'), mark);
    await waitFor(/^page: a shader of the game did not compile /, mark);
    await broken.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    const said = lines.slice(mark).filter((l) => /^page: a shader of the game did not compile \(.+\)$/.test(l));
    const count = await broken.evaluate(() => window.shadersBroken);
    const state = await broken.evaluate(() => ({ line: window.letterhuntState(),
      problem: !document.getElementById('problem').hidden }));
    check(said.length >= 1 && said.length <= count && /^scene=HelloWorld /.test(state.line) && !state.problem,
      `a shader that does not compile is said on the console, once a shader, and the game goes on (${said.length} said of ${count} broken: "${(said[0] || '').slice(0, 60)}")`);
    await broken.close();
  } catch (error) {
    check(false, `a shader that does not compile: ${error.message}`);
  }
  await browser.close();

  // A browser without WebGL (turned off), then one without WebAssembly (taken away before the
  // page's script runs): a plain message, and nothing of the game downloaded.
  const noWasm = (page) => page.evaluateOnNewDocument(() => { delete window.WebAssembly; });
  for (const [flags, prepare, pattern, what] of [
    [['--disable-webgl'], () => {}, /WebGL/, 'without WebGL'],
    [[], noWasm, /WebAssembly/, 'without WebAssembly'],
  ]) {
    const bare = await puppeteer.launch({
      executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
      headless: true,
      args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', ...flags],
    });
    try {
      const page = await bare.newPage();
      await prepare(page);
      const asked = [];
      page.on('request', (r) => asked.push(r.url()));
      await page.goto(url);
      const problem = await page.evaluate(() => ({
        shown: !document.getElementById('problem').hidden,
        text: document.getElementById('problem-text').textContent,
      }));
      check(problem.shown && pattern.test(problem.text) && !asked.some((u) => u.endsWith('letterhunt.js')),
        `a browser ${what} gets a message saying so ("${problem.text.slice(0, 50)}...")`);
    } catch (error) {
      check(false, `a browser ${what}: ${error.message}`);
    } finally {
      await bare.close();
    }
  }
  server.kill();

  if (failed) {
    console.log('---- the page console ----');
    for (const l of lines) console.log(l);
  }
  console.log(`browser: ${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main();
