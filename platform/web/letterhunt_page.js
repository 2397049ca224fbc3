// What the game calls on its page (linked with --js-library): the host commands, the end of the
// game, the fetching of a late asset and the pixels and tiles of the pictures it decoded go to
// hooks the page defines. SDL's audio needs two helpers of Emscripten's own library (resuming the audio
// context on the first tap or key, calling back into the game), which are linked only when
// something names them: these do.
mergeInto(LibraryManager.library, {
  letterhunt_page_host__deps: ['$autoResumeAudioContext', '$dynCall'],
  letterhunt_page_host: function (text) {
    if (typeof window.letterhuntHost === 'function') window.letterhuntHost(UTF8ToString(text));
  },
  letterhunt_page_ended: function () {
    if (typeof window.letterhuntEnded === 'function') window.letterhuntEnded();
  },
  // An asset the game asks for before the page has fetched it: the page's loader fetches it
  // there and then into the game's files (Module.letterhuntFetchNow); 1 when it is in place.
  letterhunt_page_fetch_now: function (name) {
    if (typeof Module.letterhuntFetchNow !== 'function') return 0;
    return Module.letterhuntFetchNow(UTF8ToString(name)) ? 1 : 0;
  },
  // The first `count` bytes of an asset the page put in the game's files, copied to `out` in one
  // call, where the game's own read of a file makes half a dozen, each looking up its path: how
  // many were copied, or -1 when the page has no such file, which the game then reads itself.
  // Each file's node is looked up once: the page writes a file in place once and never removes
  // it, and a path's lookup costs a frame's share on a phone when a level adds its sprites.
  letterhunt_page_read_prefix__deps: ['$FS'],
  letterhunt_page_read_prefix: function (name, out, count) {
    try {
      const nodes = Module.letterhuntFileNodes || (Module.letterhuntFileNodes = new Map());
      const place = '/assets/' + UTF8ToString(name);
      let node = nodes.get(place);
      if (!node) {
        node = FS.lookupPath(place).node;
        nodes.set(place, node);
      }
      if (!FS.isFile(node.mode) || !node.contents || typeof node.contents.subarray !== 'function') return -1;
      const n = Math.min(node.usedBytes, count);
      HEAPU8.set(node.contents.subarray(0, n), out);
      return n;
    } catch (error) {
      return -1;
    }
  },
  // Uploads the pixels of a picture the page decoded itself (Module.letterhuntPixels) into the
  // texture bound now, straight from the page's copy: 1 for an opaque one, 2 for one with alpha,
  // 0 when the page has no such picture at that size.
  letterhunt_page_upload__deps: ['$GL'],
  letterhunt_page_upload: function (name, width, height) {
    if (typeof Module.letterhuntPixels !== 'function') return 0;
    const picture = Module.letterhuntPixels(UTF8ToString(name));
    if (!picture || picture.width !== width || picture.height !== height) return 0;
    // BGRA bytes, as the renderer's textures of this format take them.
    GLctx.texSubImage2D(GLctx.TEXTURE_2D, 0, 0, 0, width, height, GLctx.RGBA, GLctx.UNSIGNED_BYTE,
      new Uint8Array(picture.pixels));
    return picture.alpha ? 2 : 1;
  },
  // The page's map of the tiles of a picture with alpha it decoded (one byte a tile: 0 clear,
  // 1 solid, 2 mixed), copied to `kinds`: 1 when it has one of `count` tiles, else 0.
  letterhunt_page_tiles: function (name, kinds, count) {
    if (typeof Module.letterhuntPixels !== 'function') return 0;
    const picture = Module.letterhuntPixels(UTF8ToString(name));
    if (!picture || !picture.tiles || picture.tiles.byteLength !== count) return 0;
    HEAPU8.set(new Uint8Array(picture.tiles), kinds);
    return 1;
  },
});
