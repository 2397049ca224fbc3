// What the game calls on its page (linked with --js-library): the host commands and the end of
// the game go to hooks the page defines. SDL's audio needs two helpers of Emscripten's own
// library (resuming the audio context on the first tap or key, calling back into the game),
// which are linked only when something names them: these functions do.
mergeInto(LibraryManager.library, {
  letterhunt_page_host__deps: ['$autoResumeAudioContext', '$dynCall'],
  letterhunt_page_host: function (text) {
    if (typeof window.letterhuntHost === 'function') window.letterhuntHost(UTF8ToString(text));
  },
  letterhunt_page_ended: function () {
    if (typeof window.letterhuntEnded === 'function') window.letterhuntEnded();
  },
});
