// SDL2_mixer, opened when the first sound starts instead of linked: the library and what it brings
// in (FluidSynth, JACK, PulseAudio, GLib, the codecs: some twenty libraries) would otherwise be
// loaded before main, adding milliseconds to every start-up, while sound only starts after the
// first frame. The functions the sound player uses, under their SDL_mixer names without "Mix_".
#pragma once
#include <SDL2/SDL_mixer.h>

#include <string>

namespace sdlbackend {

class MixerLibrary {
  public:
    // The process's one, opened on the first call and kept to the end; null when the library or
    // one of its functions is missing (`error` then says which).
    static const MixerLibrary* Get(std::string& error);

    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;

  private:
    MixerLibrary() = default;
    bool open(std::string& error);
};

}  // namespace sdlbackend
