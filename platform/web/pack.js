// Lays out the page's folder after the program is linked:
//   node pack.js SOURCE_DIR ASSETS FONT ICONS PAGE_DIR
// - the asset pack into PAGE_DIR/assets/ and the font (its printable ASCII) into PAGE_DIR/fonts/,
//   as plain files the page fetches itself: the title's files before the title, the rest while
//   the player is on the menus (or there and then, when the game asks for one that has not
//   arrived);
// - index.html with the list of those files, their sizes and the build's name written in, and
//   the drawing context's set-up (drawing.js);
// - the web app manifest with its icons, and the service worker, whose cache is named after the
//   build so that a new build replaces the old cache;
// - the large opaque pictures also as lossless WebP (cwebp), the same pixels in fewer bytes: the
//   page sends those and decodes them itself, off its thread; the PNG stays beside each, for a
//   browser that cannot and for a picture the game asks for before it came. The large pictures
//   with alpha stay PNG, marked for the page to decode too, as are the small ones with alpha
//   fetched after the title;
// - a Brotli (.br) and a gzip (.gz) copy of every file that compresses (text, WebAssembly, the
//   font and the WAV sounds; PNG and MP3 are compressed already).
'use strict';
const { spawnSync } = require('child_process');
const crypto = require('crypto');
const os = require('os');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const [sourceDir, assetDir, fontFile, iconDir, pageDir] = process.argv.slice(2);
if (!pageDir) {
  console.error('usage: node pack.js SOURCE_DIR ASSETS FONT ICONS PAGE_DIR');
  process.exit(2);
}

// What the title shows and plays: its pictures, its music and the button's sound. Anything else
// the title asks for is still fetched when asked, only later than it could have been.
const titleAssets = ['bg.png', 'vexmoor_name.png', 'play.png', 'more.png', 'new_share_btn.png', 'tw.png',
  'sound_on.png', 'sound_off.png', 'BGM.mp3', 'Button Tap.wav'];
const compressed = new Set(['.html', '.js', '.wasm', '.json', '.webmanifest', '.ttf', '.wav', '.plist', '.css', '.svg']);
const icons = ['icon-192.png', 'icon-512.png', 'icon-maskable-512.png'];

function copy(from, to) {
  fs.mkdirSync(path.dirname(to), { recursive: true });
  fs.copyFileSync(from, to);
}
const size = (file) => fs.statSync(path.join(pageDir, file)).size;

fs.rmSync(path.join(pageDir, 'assets'), { recursive: true, force: true });
fs.rmSync(path.join(pageDir, 'letterhunt.data'), { force: true }); // an earlier build's single pack
const assetNames = fs.readdirSync(assetDir).filter((n) => fs.statSync(path.join(assetDir, n)).isFile()).sort();
for (const name of assetNames) copy(path.join(assetDir, name), path.join(pageDir, 'assets', name));
// The font cut down to printable ASCII (the labels are digits, signs and the clock's colons): the
// same outlines, hinting, metrics and kerning ('kern' kept as well as GPOS: the page's SDL2_ttf
// kerns with it), so each label draws as with the whole font, in a tenth of the bytes.
const fontOut = path.join(pageDir, 'fonts', path.basename(fontFile));
fs.mkdirSync(path.dirname(fontOut), { recursive: true });
const subset = spawnSync('pyftsubset', [fontFile, '--unicodes=U+0020-007E', '--legacy-kern', '--notdef-outline',
  "--name-IDs=*", "--name-languages=*", '--name-legacy', '--drop-tables+=FFTM', `--output-file=${fontOut}.part`],
{ stdio: ['ignore', 'inherit', 'inherit'] });
if (subset.status !== 0) {
  console.error('pack.js: pyftsubset could not cut the font down (Debian: fonttools)');
  process.exit(1);
}
fs.renameSync(fontOut + '.part', fontOut);
for (const icon of icons) copy(path.join(iconDir, icon), path.join(pageDir, 'icons', icon));
for (const missing of titleAssets.filter((n) => !assetNames.includes(n))) {
  console.error(`pack.js: the asset pack has no ${missing}`);
  process.exit(1);
}

// The large opaque pictures (8-bit grey or RGB, no alpha) as lossless WebP. Encoding is slow
// (seconds a picture), so each is kept, by its PNG's digest, in a folder beside the page's and
// made again only when the picture changes; the pictures missing there are encoded side by side.
const webpCache = path.join(path.dirname(path.resolve(pageDir)), 'web-webp');
// The pictures the page decodes itself: the large ones (64k pixels or more) in 8-bit RGB, or
// RGBA, without interlacing, the opaque ones among them sent as WebP; and the small ones in 8-bit
// RGBA without interlacing that come after the title, decoded beside the game, which decodes one
// itself when it needs it first.
const pngKind = (name) => {
  if (!name.endsWith('.png')) return null;
  const head = fs.readFileSync(path.join(assetDir, name)).subarray(0, 33);
  if (head.length < 33 || head[24] !== 8 || head[28] !== 0) return null;
  if (head.readUInt32BE(16) * head.readUInt32BE(20) < 65536) return head[25] === 6 ? 'small' : null;
  return head[25] === 2 ? 'opaque' : head[25] === 6 ? 'alpha' : null;
};
const opaque = (name) => pngKind(name) === 'opaque';
const webpOf = new Map();
const toEncode = [];
for (const name of assetNames.filter(opaque)) {
  const bytes = fs.readFileSync(path.join(assetDir, name));
  const cached = path.join(webpCache, crypto.createHash('sha256').update(bytes).digest('hex').slice(0, 24) + '.webp');
  webpOf.set(name, { cached, head: bytes.subarray(0, 33).toString('hex') });
  if (!fs.existsSync(cached)) toEncode.push(path.join(assetDir, name), cached);
}
if (toEncode.length) {
  fs.mkdirSync(webpCache, { recursive: true });
  const encoded = spawnSync('xargs', ['-0', '-n', '2', '-P', String(os.cpus().length), 'sh', '-c',
    'cwebp -quiet -lossless -z 9 -metadata none "$0" -o "$1.part" && mv "$1.part" "$1"'],
  { input: toEncode.join('\0') + '\0', stdio: ['pipe', 'inherit', 'inherit'] });
  if (encoded.status !== 0 || toEncode.some((f, i) => i % 2 === 1 && !fs.existsSync(f))) {
    console.error('pack.js: cwebp could not encode the pictures (Debian: webp)');
    process.exit(1);
  }
}
for (const [name, picture] of webpOf) copy(picture.cached, path.join(pageDir, 'assets', name.replace(/\.png$/, '.webp')));

// The late files in the order the player meets them: the level select's; the small files every
// level shows; the first level's picture, then its music; the rest the levels share (the
// completion panel, the effects); the other level pictures by level.
const levelPicture = (n) => /^level_(\d+)_bg\.png$/.exec(n);
const levelSelect = (n) => /^level_(\d+|bg|name)\.png$/.test(n) || n === 'back.png';
const bytesOf = (n) => fs.statSync(path.join(assetDir, n)).size;
const rank = (n) => {
  if (levelSelect(n)) return 0;
  const level = levelPicture(n);
  if (level) return level[1] === '1' ? 2 : 5;
  if (n === 'BGM_Level.mp3') return 3;
  return bytesOf(n) < 16384 ? 1 : 4;
};
const late = assetNames.filter((n) => !titleAssets.includes(n));
late.sort((a, b) => {
  if (rank(a) !== rank(b)) return rank(a) - rank(b);
  if (rank(a) === 5) return Number(levelPicture(a)[1]) - Number(levelPicture(b)[1]);
  return a < b ? -1 : 1;
});

// The files the page fetches (paths under PAGE_DIR, where the game's file system has them).
// A picture sent as WebP names its PNG, and the PNG's header, which the game reads for its size.
// A small picture with alpha the page decodes is marked `small` (`late`: one after the title).
const entry = (file, place, late = false) => {
  const name = place && place.slice('/assets/'.length);
  if (place && pngKind(name) === 'alpha') return { file, place, size: size(file), alpha: true };
  if (place && late && pngKind(name) === 'small') return { file, place, size: size(file), alpha: true, small: true };
  if (!place || !webpOf.has(name)) return { file, place, size: size(file) };
  const webp = file.replace(/\.png$/, '.webp');
  return { file: webp, place, size: size(webp), png: file, pngSize: size(file), head: webpOf.get(name).head };
};
const program = ['letterhunt.js', 'letterhunt.wasm'].map((f) => entry(f, null));
const title = [
  ...titleAssets.map((n) => entry('assets/' + n, '/assets/' + n)),
  entry('fonts/' + path.basename(fontFile), '/fonts/' + path.basename(fontFile)),
];
const rest = late.map((n) => entry('assets/' + n, '/assets/' + n, true));

// The build's name: a digest of everything served but the files written from it.
const digest = crypto.createHash('sha256');
for (const e of [...program, ...title, ...rest, ...icons.map((i) => ({ file: 'icons/' + i }))]) {
  digest.update(e.file + '\0');
  digest.update(fs.readFileSync(path.join(pageDir, e.file)));
}
for (const f of ['index.html', 'drawing.js', 'sw.js', 'manifest.webmanifest', 'pictures.js'])
  digest.update(fs.readFileSync(path.join(sourceDir, f)));
const build = digest.digest('hex').slice(0, 16);

const files = { build, program, title, late: rest };
// The drawing context's set-up is written into the page, which runs it before its first paint.
const drawingSetUp = fs.readFileSync(path.join(sourceDir, 'drawing.js'), 'utf8');
const page = fs.readFileSync(path.join(sourceDir, 'index.html'), 'utf8')
  .replace('/*@DRAWING@*/', () => '\n' + drawingSetUp)
  .replace('/*@FILES@*/null', JSON.stringify(files));
fs.writeFileSync(path.join(pageDir, 'index.html'), page);
fs.copyFileSync(path.join(sourceDir, 'manifest.webmanifest'), path.join(pageDir, 'manifest.webmanifest'));
fs.copyFileSync(path.join(sourceDir, 'pictures.js'), path.join(pageDir, 'pictures.js'));
// The pictures the page shows itself (art/, beside it), as the page names them.
const artDir = path.join(pageDir, 'art');
const pageArt = fs.existsSync(artDir) ? fs.readdirSync(artDir).sort().map((n) => 'art/' + encodeURI(n)) : [];
const shell = ['./', 'manifest.webmanifest', 'pictures.js', ...icons.map((i) => 'icons/' + i)];
const address = (e) => encodeURI(e.file) + '?v=' + build;
const worker = fs.readFileSync(path.join(sourceDir, 'sw.js'), 'utf8')
  .replace('@BUILD@', build)
  .replace('/*@FIRST@*/[]', JSON.stringify([...shell, ...[...program, ...title].map(address)]))
  .replace('/*@LATE@*/[]', JSON.stringify([...rest.map(address), ...pageArt]));
fs.writeFileSync(path.join(pageDir, 'sw.js'), worker);

// The precompressed copies, beside each file; stale ones of a file that no longer compresses go.
function walk(dir) {
  return fs.readdirSync(dir, { withFileTypes: true }).flatMap((d) => {
    const p = path.join(dir, d.name);
    return d.isDirectory() ? walk(p) : [p];
  });
}
// The PNGs beside their WebP copies are sent only to a browser that cannot decode those.
const besideWebp = new Set([...webpOf.keys()].map((n) => path.join(pageDir, 'assets', n)));
let sent = 0, whole = 0;
for (const file of walk(pageDir)) {
  if (/\.(br|gz)$/.test(file) || file.includes(`${path.sep}screenshots${path.sep}`)) continue;
  const bytes = fs.readFileSync(file);
  if (besideWebp.has(file)) continue;
  whole += bytes.length;
  let smallest = bytes.length;
  if (compressed.has(path.extname(file))) {
    const br = zlib.brotliCompressSync(bytes, { params: {
      [zlib.constants.BROTLI_PARAM_QUALITY]: 11,
      [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length } });
    const gz = zlib.gzipSync(bytes, { level: 9 });
    fs.writeFileSync(file + '.br', br);
    fs.writeFileSync(file + '.gz', gz);
    smallest = Math.min(smallest, br.length);
  } else {
    fs.rmSync(file + '.br', { force: true });
    fs.rmSync(file + '.gz', { force: true });
  }
  sent += smallest;
}
console.log(`pack.js: build ${build}: ${whole} bytes, ${sent} sent with Brotli (the PNGs beside WebP copies left out)`);
