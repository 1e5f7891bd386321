// JavaScript the web program links: pulls in the runtime helpers a self-built SDL2's audio needs (emcc drops
// them otherwise, and sound fails with "autoResumeAudioContext is not defined").
mergeInto(LibraryManager.library, {
  trenchline_sdl_audio_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  trenchline_sdl_audio_helpers: function () {},
});
