// Prints how level 1 is entered in headless Chromium: the longest interval between the page's
// animation frames from the level's button to the level (the fade in between), over several
// runs in fresh browsers, and with TRACE set, a DevTools performance trace of each entry and
// what the page's thread did in the longest tasks. The page is on the local server with every
// file fetched before the button (the player looked at the menus a while). Figures only.
//
//   node entry.js PAGE_DIR    (puppeteer-core on NODE_PATH; tests/web/measure.sh installs it)
//   RUNS=5         how many entries, each in a fresh browser
//   CPU=4          the CPU slowed so many times (DevTools protocol; 1 unless given)
//   NETWORK=phone  on Lighthouse's mobile network (1.6 Mbit/s, 150 ms), with DWELL_MS (3000) on
//                  the title and on the level select, as tests/web/measure.js does, instead of
//                  waiting for every file
//   PAGE_CORES=10,11  the page's own process (its main thread, its workers, its compositor)
//                  held to these cores, and every other process of the browser (its GPU process
//                  drawing in software, standing in for a phone's GPU) and this script kept off
//                  them: a phone's two cores running the page, where taskset on the whole run
//                  also charges software WebGL to them
//   CONSOLE_STACKS=200  console lines taken with so many of their calling frames, as DevTools
//                  takes them when it is open (the default is 1, as a browser without DevTools
//                  takes them: each of the game's lines comes from deep in its frame, where
//                  DevTools' 200 frames cost the page's thread a few milliseconds a line)
//   TRACE=DIR      writes DIR/entry-N.json and .cpuprofile (open them in DevTools) and prints
//                  the long tasks (a build linked with --profiling-funcs names the game's functions)
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { watchConsole } = require('./console_lines');
const pageServer = require('./page_server');
const puppeteer = require('puppeteer-core');

const [pageDir] = process.argv.slice(2);
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const args = ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
const runs = Number(process.env.RUNS || 5);
const cpu = Number(process.env.CPU || 1);
const traceDir = process.env.TRACE || '';
const phone = process.env.NETWORK === 'phone';
const dwell = Number(process.env.DWELL_MS || 3000);
const consoleStacks = Number(process.env.CONSOLE_STACKS || 1);
const pageCores = (process.env.PAGE_CORES || '').split(',').filter((c) => c !== '').map(Number);

// Holds the browser's renderer processes to the page's cores and everything else of this run
// (the browser, its GPU and utility processes, this script) to the other cores. Threads the
// processes start later keep their parent thread's cores.
function pinPage(browser) {
  const all = [...Array(os.cpus().length).keys()];
  const others = all.filter((c) => !pageCores.includes(c));
  if (!pageCores.length || pageCores.some((c) => !all.includes(c)) || !others.length)
    throw new Error(`PAGE_CORES must name some but not all of the cores 0-${all.length - 1}`);
  const root = browser.process().pid;
  const table = execFileSync('ps', ['-eo', 'pid=,ppid=,args='], { encoding: 'utf8' }).trim().split('\n')
    .map((line) => line.trim().match(/^(\d+)\s+(\d+)\s+(.*)$/)).filter(Boolean)
    .map(([, pid, ppid, args]) => ({ pid: Number(pid), ppid: Number(ppid), args }));
  const mine = new Set([root]);
  for (let grew = true; grew;) {
    grew = false;
    for (const p of table) if (!mine.has(p.pid) && mine.has(p.ppid)) { mine.add(p.pid); grew = true; }
  }
  const pin = (pid, cores) => execFileSync('taskset', ['-a', '-p', '-c', cores.join(','), String(pid)], { stdio: 'ignore' });
  pin(process.pid, others);
  let renderers = 0;
  for (const p of table) {
    if (!mine.has(p.pid)) continue;
    const renderer = / --type=renderer\b/.test(p.args);
    renderers += renderer ? 1 : 0;
    pin(p.pid, renderer ? pageCores : others);
  }
  if (!renderers) throw new Error('no renderer process to hold to PAGE_CORES');
}

// The page's main thread's tasks in a trace longer than 8 ms, longest first, each with the
// time of its parts by name and, from the CPU profile, the functions its samples were in: by
// their own time, and by the time in them and what they called.
function longTasks(events, profile) {
  const main = events.find((e) => e.name === 'thread_name' && e.args.name === 'CrRendererMain');
  const mine = events.filter((e) => e.pid === main.pid && e.tid === main.tid && e.ph === 'X');
  // The page's own tasks, not the ones that start and stop the profiler.
  const pageTask = (task) => mine.some((e) => e.ts >= task.ts && e.ts <= task.ts + task.dur
    && (e.name === 'FireAnimationFrame' || e.name === 'EventDispatch'));
  const tasks = mine.filter((e) => e.name === 'ThreadControllerImpl::RunTask' && e.dur > 8000 && pageTask(e))
    .sort((a, b) => b.dur - a.dur).slice(0, 5);
  const nodes = new Map(profile.nodes.map((n) => [n.id, n]));
  const parent = new Map();
  for (const n of profile.nodes) for (const c of n.children || []) parent.set(c, n.id);
  const name = (n) => n.callFrame.functionName || n.callFrame.url || '(anonymous)';
  const samples = [];
  let at = profile.startTime;
  profile.samples.forEach((id, i) => { at += profile.timeDeltas[i]; samples.push({ at, id }); });
  return tasks.map((task) => {
    const parts = new Map();
    for (const e of mine)
      if (e !== task && e.ts >= task.ts && e.ts + e.dur <= task.ts + task.dur
        && /GC|Paint|Layout|FunctionCall|TimerFire|FireAnimationFrame|EventDispatch|XHR|Decode|Composite|Commit|Scavenge/.test(e.name))
        parts.set(e.name, (parts.get(e.name) || 0) + e.dur);
    const own = new Map();
    const within = new Map();
    let count = 0;
    for (const s of samples) {
      if (s.at < task.ts || s.at > task.ts + task.dur) continue;
      count++;
      own.set(name(nodes.get(s.id)), (own.get(name(nodes.get(s.id))) || 0) + 1);
      const seen = new Set();
      for (let id = s.id; id !== undefined; id = parent.get(id)) seen.add(name(nodes.get(id)));
      for (const f of seen) within.set(f, (within.get(f) || 0) + 1);
    }
    return { dur: task.dur, cpu: task.tdur, parts, own, within, count };
  });
}

async function entry(url, n) {
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1024, height: 768 });
    if (pageCores.length) pinPage(browser);
    // Puppeteer's own session reads the console; its depth of stacks is the one that counts.
    await page._client().send('Runtime.setMaxCallStackSizeToCapture', { size: consoleStacks });
    const { lines, waitFor } = watchConsole(page);
    const click = (x, y) => page.mouse.click(x, 768 - y);
    const clickUntil = async (x, y, pattern) => {
      for (let i = 0; i < 200; i++) {
        const from = lines.length;
        await click(x, y);
        const got = await Promise.race([waitFor(pattern, from).then(() => true), new Promise((r) => setTimeout(() => r(false), 700))]);
        if (got) return;
      }
      throw new Error(`no ${pattern}`);
    };
    const cdp = await page.createCDPSession();
    if (phone) {
      await cdp.send('Network.enable');
      await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 150,
        downloadThroughput: (1.6 * 1024 * 1024) / 8, uploadThroughput: (750 * 1024) / 8 });
      if (cpu !== 1) await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpu });
    }
    await page.goto(url);
    await waitFor(/ scene HelloWorld none$/);
    if (phone) await new Promise((r) => setTimeout(r, dwell));
    else await waitFor(/^page: every file is here$/);
    await clickUntil(482, 229, / scene LevelScene fade 1\.0$/);
    await new Promise((r) => setTimeout(r, phone ? dwell : 1500));
    if (cpu !== 1 && !phone) await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpu });
    if (traceDir) {
      fs.mkdirSync(traceDir, { recursive: true });
      await page.tracing.start({ path: path.join(traceDir, `entry-${n}.json`), categories: ['devtools.timeline',
        'disabled-by-default-devtools.timeline', 'disabled-by-default-devtools.timeline.frame', 'v8', 'v8.execute',
        'blink.user_timing', 'toplevel', 'disabled-by-default-v8.gc'] });
      await cdp.send('Profiler.enable');
      await cdp.send('Profiler.setSamplingInterval', { interval: 200 });
      await cdp.send('Profiler.start');
    }
    await page.evaluate(() => {
      window.frameTimes = [];
      const next = (t) => { window.frameTimes.push(t); if (window.frameTimes.length < 3000) requestAnimationFrame(next); };
      requestAnimationFrame(next);
    });
    await new Promise((r) => setTimeout(r, 200));
    const from = lines.length;
    const pressed = await page.evaluate(() => performance.now());
    await clickUntil(150, 456, / audio play-effect Button Tap\.wav$/);
    await waitFor(/ scene LevelScene1 fade 1\.0$/, from);
    // The fade into the level lasts a second of game time; the level's first frames after it.
    await new Promise((r) => setTimeout(r, 1300 * Math.max(1, cpu / 2)));
    const gaps = await page.evaluate((since) => {
      const t = window.frameTimes.filter((x) => x >= since);
      const all = [];
      for (let i = 1; i < t.length; i++) all.push({ gap: t[i] - t[i - 1], at: t[i - 1] - since });
      all.sort((a, b) => b.gap - a.gap);
      return { top: all.slice(0, 5), frames: t.length };
    }, pressed);
    let tasks = [];
    if (traceDir) {
      const { profile } = await cdp.send('Profiler.stop');
      await page.tracing.stop();
      fs.writeFileSync(path.join(traceDir, `entry-${n}.cpuprofile`), JSON.stringify(profile));
      const { traceEvents } = JSON.parse(fs.readFileSync(path.join(traceDir, `entry-${n}.json`), 'utf8'));
      tasks = longTasks(traceEvents, profile);
    }
    const late = lines.filter((l) => /^page: fetched .* when the game asked for it$/.test(l));
    return { gaps, tasks, late };
  } finally {
    await browser.close();
  }
}

async function main() {
  const { server, url } = await pageServer.serve(pageDir);
  const longest = [];
  try {
    for (let n = 1; n <= runs; n++) {
      const { gaps, tasks, late } = await entry(url, n);
      longest.push(gaps.top[0].gap);
      console.log(`run ${n}: longest frame gap ${gaps.top[0].gap.toFixed(1)} ms (${gaps.frames} frames; next `
        + gaps.top.slice(1).map((g) => `${g.gap.toFixed(1)} at ${g.at.toFixed(0)}`).join(', ') + ' ms)');
      if (late.length) console.log(`  ${late.join('; ')}`);
      for (const t of tasks) {
        const parts = [...t.parts].sort((a, b) => b[1] - a[1]).slice(0, 6).map(([k, v]) => `${k} ${(v / 1000).toFixed(1)}`);
        const top = (m, k) => [...m].sort((a, b) => b[1] - a[1]).slice(0, k)
          .map(([f, v]) => `${f} ${Math.round((100 * v) / (t.count || 1))}%`).join(', ');
        console.log(`  task ${(t.dur / 1000).toFixed(1)} ms (${(t.cpu / 1000).toFixed(1)} ms of the thread's time): ${parts.join(', ')}`);
        console.log(`    own time: ${top(t.own, 12)}`);
        console.log(`    within: ${top(t.within, 30)}`);
      }
    }
  } finally {
    server.kill();
  }
  const sorted = longest.slice().sort((a, b) => a - b);
  console.log(`longest frame gap, button to level, CPU ${cpu}x: median ${sorted[Math.floor(sorted.length / 2)].toFixed(1)} ms, `
    + `${sorted[0].toFixed(1)}–${sorted[sorted.length - 1].toFixed(1)} ms over ${runs} runs`);
}

main().catch((error) => {
  console.error(`entry: ${error.stack}`);
  process.exit(1);
});
