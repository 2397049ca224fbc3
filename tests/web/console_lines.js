// The page's console lines, kept in order, and a wait for a line matching a pattern from a mark
// on; with `patience` (ms) a wait that sees no such line fails instead of waiting on.
'use strict';

function watchConsole(page, patience = 0) {
  const lines = [];
  const waiters = [];
  page.on('console', (m) => {
    const line = m.text();
    lines.push(line);
    for (const w of waiters.slice()) if (w.pattern.test(line)) { waiters.splice(waiters.indexOf(w), 1); w.done(); }
  });
  const waitFor = (pattern, from = 0) => (lines.slice(from).some((l) => pattern.test(l)) ? Promise.resolve()
    : new Promise((done, fail) => {
      waiters.push({ pattern, done });
      if (patience > 0) setTimeout(() => fail(new Error(`no console line matching ${pattern}`)), patience);
    }));
  return { lines, waitFor };
}

module.exports = { watchConsole };
