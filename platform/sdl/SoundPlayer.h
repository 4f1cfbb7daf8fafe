// Sound through SDL2_mixer (loaded when the player is made: see MixerLibrary). A clip is a resource path
// under "Sound/" (the ".wav" is added); its chunk is loaded once and kept. Without an audio device (or with
// SDL_AUDIODRIVER=dummy on a machine with none) the player stays silent and every request is ignored: the
// game goes on.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Platform.h"

struct Mix_Chunk;

namespace sdlbackend {

class MixerLibrary;

class SoundPlayer {
  public:
    using AssetReader = std::function<bool(const std::string& path, std::string& out)>;
    explicit SoundPlayer(AssetReader reader);
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    bool available() const { return open_; }
    // True when the request took effect: a clip started, or a stop request found it playing.
    bool play(const eng::SoundRequest& request);
    // The asset file a clip is read from: "Sound/<clip>.wav" ("Sound/" is not doubled).
    static std::string clipFile(const std::string& clip);

  private:
    Mix_Chunk* chunk(const std::string& clip);
    AssetReader reader_;
    const MixerLibrary* mix_ = nullptr;
    bool open_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;  // null: missing or unreadable, not retried
    std::vector<std::string> channelClip_;      // what each mixer channel last started
};

}  // namespace sdlbackend
