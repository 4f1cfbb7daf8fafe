/*
 * Starts and stops a clip through one kind of engine request; without a clip or a current engine,
 * none is sent.
 */
#include "engine/AudioSource.h"

#include "engine/Engine.h"

namespace eng {

void AudioSource::play() {
    ++playCount_;
    if (clip_.empty() || !Engine::hasCurrent()) return;
    Engine::current().playSound({clip_, volume_, loop_, false});
}

void AudioSource::stop() {
    if (clip_.empty() || !Engine::hasCurrent()) return;
    Engine::current().playSound({clip_, volume_, loop_, true});
}

}  // namespace eng
