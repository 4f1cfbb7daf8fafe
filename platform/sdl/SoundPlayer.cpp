/*
 * Turns sound requests into mixer channel calls. The constructor gets the mixer library, SDL's
 * audio subsystem and the device in that order, and sets open_ only once all three are there;
 * play() and the destructor return at once without it. play() takes its chunks from the cache in
 * chunk() and notes which clip it started on which channel, so that a later stop request can find
 * the clip by name.
 */
#include "platform/sdl/SoundPlayer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/sdl/MixerLibrary.h"

namespace sdlbackend {

namespace {

// Also the length of channelClip_, so a channel number below this is a valid index there.
constexpr int kChannels = 16;

// The error_code overload makes a failed lookup count as "not there" instead of throwing.
bool exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

// Whether any sound output could be there: a sound server's socket, a sound card, or a driver the
// user chose. Without one, probing the drivers only fills the terminal with their complaints.
bool audioPlausible() {
    if (std::getenv("SDL_AUDIODRIVER") || std::getenv("PULSE_SERVER")) return true;
    if (exists("/dev/snd")) return true;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR"))
        return exists(std::string(run) + "/pulse/native") || exists(std::string(run) + "/pipewire-0");
    return false;
}

}  // namespace

SoundPlayer::SoundPlayer(AssetReader reader) : reader_(std::move(reader)) {
    if (!audioPlausible()) {
        std::fprintf(stderr, "no audio device found: the game runs silent\n");
        return;
    }
    std::string missing;
    mix_ = MixerLibrary::Get(missing);
    if (!mix_) {
        std::fprintf(stderr, "no SDL2_mixer (%s): the game runs silent\n", missing.c_str());
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "no audio (%s): the game runs silent\n", SDL_GetError());
        return;
    }
    if (mix_->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::fprintf(stderr, "no audio device (%s): the game runs silent\n", Mix_GetError());
        // Undone here because the destructor does nothing while open_ is false.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    mix_->AllocateChannels(kChannels);
    channelClip_.assign(kChannels, {});
}

SoundPlayer::~SoundPlayer() {
    if (!open_) return;
    // Silences all channels first, so none still plays from a chunk freed below.
    mix_->HaltChannel(-1);
    for (auto& [clip, c] : chunks_)
        if (c) mix_->FreeChunk(c);
    mix_->CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SoundPlayer::clipFile(const std::string& clip) {
    std::string path = clip.rfind("Sound/", 0) == 0 ? clip : "Sound/" + clip;
    if (path.size() < 4 || path.compare(path.size() - 4, 4, ".wav") != 0) path += ".wav";
    return path;
}

Mix_Chunk* SoundPlayer::chunk(const std::string& clip) {
    auto it = chunks_.find(clip);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    std::string bytes;
    const std::string file = clipFile(clip);
    if (reader_ && reader_(file, bytes)) {
        // The stream is closed here: SDL_mixer leaves it open when it cannot read the file.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        // The chunk holds its own converted samples, so `bytes` may go away when this returns; the
        // 0 leaves closing the stream to the next line.
        c = mix_->LoadWAV_RW(rw, 0);
        SDL_RWclose(rw);
        if (!c) std::fprintf(stderr, "cannot read sound %s: %s\n", file.c_str(), Mix_GetError());
    } else {
        std::fprintf(stderr, "sound missing: %s\n", file.c_str());
    }
    // Keyed by the name as requested, so "a" and "Sound/a" are two entries for one file.
    chunks_[clip] = c;
    return c;
}

bool SoundPlayer::play(const eng::SoundRequest& request) {
    if (!open_ || request.clip.empty()) return false;
    if (request.stop) {
        bool stopped = false;
        for (int ch = 0; ch < kChannels; ++ch) {
            // A channel keeps its clip's name after the sound ends, hence the Playing() test. The
            // loop goes on after a match because one clip may sound on several channels.
            if (channelClip_[static_cast<size_t>(ch)] == request.clip && mix_->Playing(ch)) {
                mix_->HaltChannel(ch);
                stopped = true;
            }
        }
        return stopped;
    }
    Mix_Chunk* c = chunk(request.clip);
    if (!c) return false;
    // The first -1 takes any free channel, the loop count -1 repeats endlessly, and the last -1
    // sets no time limit.
    const int ch = mix_->PlayChannelTimed(-1, c, request.loop ? -1 : 0, -1);
    if (ch < 0 || ch >= kChannels) return false;  // all channels busy: this one is dropped
    channelClip_[static_cast<size_t>(ch)] = request.clip;
    const float v = std::clamp(request.volume, 0.0f, 1.0f);
    // Set for every start, since a channel keeps the volume of its previous clip. A volume of 0.3
    // gives 38 of 128.
    mix_->Volume(ch, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
    return true;
}

}  // namespace sdlbackend
