// The page's picture decoder, a Web Worker: the browser's own decoder turns a picture's bytes
// into pixels here, off the page's thread, while the player is on the menus. A message
// { name, bytes, type } is answered with { name, width, height, pixels } (BGRA, the order the
// game's textures keep, rows packed), or { name, error } when the picture cannot be decoded.
// { alpha: true } marks a picture with alpha, whose answer, when it is 256 pixels or more each
// way, also has `tiles`: which of its squares of 64 pixels, row by row, are wholly clear (0),
// wholly solid (1) or mixed (2), so that the game need not scan its pixels on the page's thread.
// The pixels are exactly the file's: no alpha is multiplied in and no colour profile converted
// from.
'use strict';
const side = 64;
function tileKinds(pixels, width, height) {
  const columns = Math.ceil(width / side), rows = Math.ceil(height / side);
  const kinds = new Uint8Array(columns * rows);
  for (let row = 0; row < rows; row++) {
    for (let column = 0; column < columns; column++) {
      let any = false, all = true;
      for (let y = row * side; y < Math.min(height, (row + 1) * side) && (all || !any); y++) {
        const line = y * width * 4;
        for (let x = column * side; x < Math.min(width, (column + 1) * side); x++) {
          const alpha = pixels[line + x * 4 + 3];
          any = any || alpha !== 0;
          all = all && alpha === 255;
        }
      }
      kinds[row * columns + column] = !any ? 0 : all ? 1 : 2;
    }
  }
  return kinds;
}

// An opaque picture through a 2D canvas, whose pixels are exact when every alpha is 255.
function opaquePixels(bitmap) {
  const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
  const context = canvas.getContext('2d', { willReadFrequently: true });
  context.drawImage(bitmap, 0, 0);
  return context.getImageData(0, 0, bitmap.width, bitmap.height).data;
}

// A picture with alpha through a WebGL texture: a 2D canvas keeps its pixels with the alpha
// multiplied in, which loses the colour of translucent ones; a texture takes them as they are.
let gl = null;
function alphaPixels(bitmap) {
  if (!gl) gl = new OffscreenCanvas(1, 1).getContext('webgl', { premultipliedAlpha: false });
  if (!gl) throw new Error('no WebGL in the worker');
  const texture = gl.createTexture();
  const frame = gl.createFramebuffer();
  try {
    gl.bindTexture(gl.TEXTURE_2D, texture);
    gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
    gl.pixelStorei(gl.UNPACK_COLORSPACE_CONVERSION_WEBGL, gl.NONE);
    gl.pixelStorei(gl.UNPACK_FLIP_Y_WEBGL, false);
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, bitmap);
    gl.bindFramebuffer(gl.FRAMEBUFFER, frame);
    gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, texture, 0);
    if (gl.checkFramebufferStatus(gl.FRAMEBUFFER) !== gl.FRAMEBUFFER_COMPLETE)
      throw new Error('the picture cannot be read back');
    const pixels = new Uint8ClampedArray(bitmap.width * bitmap.height * 4);
    gl.readPixels(0, 0, bitmap.width, bitmap.height, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
    if (gl.getError() !== gl.NO_ERROR) throw new Error('the picture cannot be read back');
    return pixels;
  } finally {
    gl.bindFramebuffer(gl.FRAMEBUFFER, null);
    gl.deleteFramebuffer(frame);
    gl.deleteTexture(texture);
  }
}

self.onmessage = async (event) => {
  const { name, bytes, type, alpha } = event.data;
  try {
    const bitmap = await createImageBitmap(new Blob([bytes], { type }),
      { premultiplyAlpha: 'none', colorSpaceConversion: 'none' });
    const { width, height } = bitmap;
    let pixels;
    try {
      pixels = alpha ? alphaPixels(bitmap) : opaquePixels(bitmap);
    } finally {
      bitmap.close();
    }
    for (let i = 0; i < pixels.length; i += 4) {
      const red = pixels[i];
      pixels[i] = pixels[i + 2];
      pixels[i + 2] = red;
    }
    const tiles = alpha && width >= 4 * side && height >= 4 * side ? tileKinds(pixels, width, height).buffer : null;
    self.postMessage({ name, width, height, alpha: Boolean(alpha), pixels: pixels.buffer, tiles },
      tiles ? [pixels.buffer, tiles] : [pixels.buffer]);
  } catch (error) {
    self.postMessage({ name, error: String((error && error.message) || error) });
  }
};
