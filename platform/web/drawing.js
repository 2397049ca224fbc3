// The game's drawing context, made by the page before its first paint (pack.js writes this file
// into index.html, ahead of the page's own script): window.letterhuntDrawing(canvas) gives the
// WebGL context the game then takes instead of making a second one, or null when the browser
// cannot draw. Made as the game starts, it would be one call that cannot be split, holding up
// the start (and the loading bar).
'use strict';
window.letterhuntDrawing = function (canvas) {
  // The attributes are those SDL's renderer asks for: an opaque picture with a depth buffer, no
  // stencil, no multisampling. The canvas starts as SDL's window set-up first sizes it, one
  // pixel square, so that its drawing buffer is made again once only, at the window's size.
  canvas.width = 1;
  canvas.height = 1;
  const attributes = { alpha: false, depth: true, stencil: false, antialias: false };
  const drawing = canvas.getContext('webgl', attributes) || canvas.getContext('experimental-webgl', attributes);
  if (!drawing) return null;
  // SDL's renderer compiles its shaders as it starts and asks after each whether it compiled,
  // and each question waits for the browser to compile it there and then: most of the game's
  // start. The answer is taken to be yes, and the compiling goes on beside the page; a shader
  // that did not compile makes its program fail to link when first drawn with, and then the
  // page says which shader and why, once.
  const compileStatus = drawing.getShaderParameter.bind(drawing);
  const linkStatus = drawing.getProgramParameter.bind(drawing);
  const compiled = new Set();
  drawing.getShaderParameter = (shader, name) => {
    if (name !== drawing.COMPILE_STATUS) return compileStatus(shader, name);
    compiled.add(shader);
    return true;
  };
  drawing.getProgramParameter = (program, name) => {
    const value = linkStatus(program, name);
    if (name !== drawing.LINK_STATUS || value) return value;
    for (const shader of drawing.getAttachedShaders(program) || []) {
      if (!compiled.delete(shader) || compileStatus(shader, drawing.COMPILE_STATUS)) continue;
      console.log('page: a shader of the game did not compile (' + (drawing.getShaderInfoLog(shader) || '').trim() + ')');
    }
    return value;
  };
  return drawing;
};
