// A sound source: a clip (resource path under "Sound/"), volume, loop. play() asks the backend to
// play it (unless the engine's sound is off); the request is counted either way, so tests see what
// the game asked for.
#pragma once
#include <string>

#include "engine/Component.h"

namespace eng {

class AudioSource : public ComponentOf<AudioSource> {
  public:
    const std::string& clip() const { return clip_; }
    void setClip(std::string c) { clip_ = std::move(c); }
    float volume() const { return volume_; }
    void setVolume(float v) { volume_ = v; }
    bool loop() const { return loop_; }
    void setLoop(bool l) { loop_ = l; }
    void play();
    void stop();
    int playCount() const { return playCount_; }
    bool wantsUpdate() const override { return false; }

  private:
    std::string clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    int playCount_ = 0;
};

}  // namespace eng
