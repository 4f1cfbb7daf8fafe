// A particle burst effect. play() starts it: `burstCount` sprites of `sprite` fly out from the
// object's position with random directions over `duration` seconds while fading; the engine draws them.
// Directions come from the system's own generator, so effects never shift the game's random draws.
// With play-on-awake set, each activation of the object starts a burst (off unless asked for).
#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Random.h"

namespace eng {

class ParticleSystem : public ComponentOf<ParticleSystem> {
  public:
    ParticleSystem();
    ParticleSystem(const ParticleSystem& other);
    // Restarts the burst: the particles in flight are replaced by a new burst.
    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool play) { playOnAwake_ = play; }
    int playCount() const { return playCount_; }
    void setSprite(std::string path) { sprite_ = std::move(path); }
    const std::string& spritePath() const { return sprite_; }
    void setBurst(int count, float speed, float duration);
    int burstCount() const { return burstCount_; }
    float speed() const { return speed_; }
    void setStartColor(Color c) { color_ = c; }
    void setStartSize(float s) { size_ = s; }

    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0.0f;
    };
    const std::vector<Particle>& particles() const { return particles_; }
    float duration() const { return duration_; }
    float startSize() const { return size_; }
    Color startColor() const { return color_; }
    void onEnable() override;
    void update() override;

  private:
    std::string sprite_;
    int burstCount_ = 12;
    float speed_ = 300.0f;
    float duration_ = 0.6f;
    float size_ = 40.0f;
    Color color_{};
    bool playing_ = false;
    bool playOnAwake_ = false;
    int playCount_ = 0;
    std::vector<Particle> particles_;
    Random random_;
};

}  // namespace eng
