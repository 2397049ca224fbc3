#!/usr/bin/env bash
# Prints the page's loading figures (tests/web/measure.js): sizes, times on a phone's network and
# CPU, and Lighthouse's scores. Builds with scripts/web first; installs puppeteer-core and
# lighthouse from npm into build/web-measure/ once. Not part of scripts/test: it takes minutes.
#
#   tests/web/measure.sh
set -u
root="$(cd "$(dirname "$0")/../.." && pwd)"
"$root/scripts/web" || exit 1
modules="$root/build/web-measure"
if [ ! -d "$modules/node_modules/lighthouse" ] || [ ! -d "$modules/node_modules/puppeteer-core" ]; then
    mkdir -p "$modules"
    echo '{ "private": true }' >"$modules/package.json"
    (cd "$modules" && PUPPETEER_SKIP_DOWNLOAD=1 npm install --no-audit --no-fund --loglevel=error \
        puppeteer-core@24 lighthouse@12) >"$modules/npm.log" 2>&1 \
        || { cat "$modules/npm.log"; echo "letterhunt: cannot install puppeteer-core and lighthouse from npm" >&2; exit 1; }
fi
NODE_PATH="$modules/node_modules" exec node "$root/tests/web/measure.js" "$root/build/web"
