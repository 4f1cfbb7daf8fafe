/*
 * Walks the scene's object trees depth first, gathers the awoken components that follow the
 * language, and calls them once the walk is over.
 */
#include "game/core/LanguageFollower.h"

#include <vector>

#include "engine/Engine.h"

namespace {
void Collect(eng::Object& o, std::vector<LanguageFollower*>& out) {
    if (o.isDestroyed()) return;
    for (size_t i = 0; i < o.componentCount(); ++i) {
        eng::Component* c = o.componentAt(i);
        if (!c->awoken() || c->isDestroyed()) continue;
        if (auto* f = dynamic_cast<LanguageFollower*>(c)) out.push_back(f);
    }
    // Children come after their parent's own components, and inactive ones are not filtered out,
    // so hidden labels change too.
    for (size_t i = 0; i < o.childCount(); ++i) Collect(*o.child(i), out);
}
}  // namespace

void LanguageFollower::TellAll(eng::Engine& engine) {
    // Collected first: a follower may change the scene's objects as it relabels.
    std::vector<LanguageFollower*> followers;
    for (size_t i = 0; i < engine.rootCount(); ++i)
        if (eng::Object* root = engine.root(i)) Collect(*root, followers);
    for (LanguageFollower* f : followers) f->OnLanguageChanged();
}
