// The SDL2_mixer functions the desktop's sound and the sound check call, through a table: where
// the library is opened on first use (cmake/late_library.cmake), the program loads the mixer,
// and the decoders and sound servers behind it (fluidsynth with glib, PulseAudio, JACK, the
// codecs), only when it opens the audio device, after its first frame is shown.
#pragma once

#include "engine/shared_library.h"
#include <SDL_mixer.h>
#include <string>

#define LETTERHUNT_MIXER_CALLS(X)                                                                            \
    X(Mix_AllocateChannels)                                                                                  \
    X(Mix_CloseAudio)                                                                                        \
    X(Mix_FreeChunk)                                                                                         \
    X(Mix_FreeMusic)                                                                                         \
    X(Mix_HaltChannel)                                                                                       \
    X(Mix_HaltMusic)                                                                                         \
    X(Mix_Init)                                                                                              \
    X(Mix_LoadMUS_RW)                                                                                        \
    X(Mix_LoadWAV_RW)                                                                                        \
    X(Mix_OpenAudio)                                                                                         \
    X(Mix_PauseMusic)                                                                                        \
    X(Mix_PlayChannel)                                                                                       \
    X(Mix_PlayMusic)                                                                                         \
    X(Mix_PlayingMusic)                                                                                      \
    X(Mix_Quit)                                                                                              \
    X(Mix_Resume)                                                                                            \
    X(Mix_ResumeMusic)

namespace desktop {

struct MixerCalls {
    LETTERHUNT_MIXER_CALLS(LETTERHUNT_CALL_SLOT)
};

// The table, filled on the first call: get() is null when SDL2_mixer cannot be had, and the
// problem says so ("SDL2_mixer cannot be loaded: " and the loader's reason).
[[nodiscard]] const engine::LoadedCalls<MixerCalls>& mixerLibrary();

}
