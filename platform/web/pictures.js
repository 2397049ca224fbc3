// The page's picture decoder, a Web Worker: the browser's own decoder turns a picture's bytes
// into pixels here, off the page's thread, while the player is on the menus. A message
// { name, bytes, type } is answered with { name, width, height, pixels } (BGRA, the order the
// game's textures keep, rows packed), or { name, error } when the picture cannot be decoded.
// Only opaque pictures come here: their pixels are exactly the file's, with no alpha to be
// multiplied in and no colour profile to convert from.
'use strict';
self.onmessage = async (event) => {
  const { name, bytes, type } = event.data;
  try {
    const bitmap = await createImageBitmap(new Blob([bytes], { type }),
      { premultiplyAlpha: 'none', colorSpaceConversion: 'none' });
    const { width, height } = bitmap;
    const canvas = new OffscreenCanvas(width, height);
    const context = canvas.getContext('2d', { willReadFrequently: true });
    context.drawImage(bitmap, 0, 0);
    bitmap.close();
    const pixels = context.getImageData(0, 0, width, height).data;
    for (let i = 0; i < pixels.length; i += 4) {
      const red = pixels[i];
      pixels[i] = pixels[i + 2];
      pixels[i + 2] = red;
    }
    self.postMessage({ name, width, height, pixels: pixels.buffer }, [pixels.buffer]);
  } catch (error) {
    self.postMessage({ name, error: String((error && error.message) || error) });
  }
};
