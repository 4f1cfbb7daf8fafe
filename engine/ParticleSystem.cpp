#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"

namespace eng {

namespace {
// Seeds come from the engine, in its creation order, so each new engine repeats the first one.
uint32_t nextSeed() {
    return Engine::hasCurrent() ? Engine::current().nextParticleSeed() : 0x5eed0000u;
}
}  // namespace

ParticleSystem::ParticleSystem() : random_(nextSeed()) {
    particles_.reserve(static_cast<size_t>(burstCount_));
}

ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : ComponentOf<ParticleSystem>(other),
      sprite_(other.sprite_),
      burstCount_(other.burstCount_),
      speed_(other.speed_),
      duration_(other.duration_),
      size_(other.size_),
      color_(other.color_),
      playOnAwake_(other.playOnAwake_),
      random_(nextSeed()) {
    particles_.reserve(static_cast<size_t>(burstCount_));
}

void ParticleSystem::setBurst(int count, float speed, float duration) {
    burstCount_ = std::max(0, count);
    speed_ = speed;
    duration_ = duration;
    // Capacity for a whole burst up front: playing then never allocates.
    particles_.reserve(static_cast<size_t>(burstCount_));
}

void ParticleSystem::play() {
    ++playCount_;
    particles_.clear();
    for (int i = 0; i < burstCount_; ++i) {
        const float angle = random_.range(0.0f, 360.0f);
        // Speeds vary between half and full so the burst does not look like a ring.
        const float speed = speed_ * random_.range(0.5f, 1.0f);
        particles_.push_back({{0.0f, 0.0f}, rotate({speed, 0.0f}, angle), 0.0f});
    }
    playing_ = !particles_.empty();
}

void ParticleSystem::stop() {
    particles_.clear();
    playing_ = false;
}

void ParticleSystem::onEnable() {
    if (playOnAwake_) play();
}

void ParticleSystem::update() {
    if (!playing_) return;
    const float dt = Engine::current().time().deltaTime();
    for (Particle& p : particles_) {
        p.position.x += p.velocity.x * dt;
        p.position.y += p.velocity.y * dt;
        p.age += dt;
    }
    const float life = duration_;
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [life](const Particle& p) { return p.age >= life; }),
                     particles_.end());
    playing_ = !particles_.empty();
}

}  // namespace eng
