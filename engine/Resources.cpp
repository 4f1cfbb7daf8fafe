/*
 * Serves sprites, templates and skeletons by path, filling its caches on demand. Sprites are owned
 * by a vector while a map points into it, so a sprite's address stays valid as long as this object
 * lives. Templates come from registered builders and skeletons from JSON, and both stay cached
 * until cleared.
 */
#include "engine/Resources.h"

#include <cstdio>
#include <sstream>

#include "engine/Object.h"
#include "engine/Platform.h"
#include "engine/SkeletonData.h"

namespace eng {

Resources::Resources(Platform& platform) : platform_(platform) {}
Resources::~Resources() = default;

// Sprites and builders stay, so a template can be built again later; pointers from loadTemplate()
// dangle after this.
void Resources::clear() {
    templates_.clear();
    skeletons_.clear();
}

void Resources::loadManifest() {
    // Set before anything is read: addSprite() below would otherwise call back into this method,
    // and a missing manifest would be sought on every lookup.
    manifestLoaded_ = true;
    std::string text;
    if (!platform_.readAsset("sprites.txt", text)) return;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream ls(line);
        std::string path, file;
        float w = 0, h = 0;
        if (!(ls >> path >> w >> h >> file)) continue;
        // The first line for a path wins; addSprite() would overwrite its size and file.
        if (byPath_.count(path)) continue;
        addSprite(path, {w, h}, file);
    }
}

const Sprite* Resources::sprite(std::string_view path) {
    if (!manifestLoaded_) loadManifest();
    auto it = byPath_.find(path);
    return it == byPath_.end() ? nullptr : it->second;
}

const Sprite* Resources::addSprite(const std::string& path, Vec2 nativeSize, const std::string& file) {
    if (!manifestLoaded_ && !path.empty()) loadManifest();
    auto it = byPath_.find(path);
    if (it != byPath_.end()) {
        // Changed in place, so pointers already handed out and the id remain good.
        it->second->nativeSize = nativeSize;
        if (!file.empty()) it->second->file = file;
        return it->second;
    }
    auto s = std::make_unique<Sprite>();
    s->path = path;
    s->file = file;
    s->nativeSize = nativeSize;
    // Nothing is ever removed from the vector, so the id is also the sprite's index there.
    s->id = static_cast<int>(sprites_.size());
    Sprite* raw = s.get();
    sprites_.push_back(std::move(s));
    byPath_[path] = raw;
    return raw;
}

void Resources::registerTemplate(const std::string& path, TemplateBuilder builder) {
    builders_[path] = std::move(builder);
    templates_.erase(path);
}

// The root is named after the last path segment: "ui/popup" gives "popup". Without a slash, npos +
// 1 wraps to 0 and the whole path is used.
const Object* Resources::loadTemplate(const std::string& path) {
    if (auto it = templates_.find(path); it != templates_.end()) return it->second.get();
    auto b = builders_.find(path);
    if (b == builders_.end()) return nullptr;
    // Built outside any scene: never active, never stepped, only copied.
    std::unique_ptr<Object> root(new Object(path.substr(path.find_last_of('/') + 1)));
    b->second(*root);
    const Object* raw = root.get();
    templates_[path] = std::move(root);
    return raw;
}

std::shared_ptr<const SkeletonData> Resources::skeletonData(const std::string& path) {
    if (auto it = skeletons_.find(path); it != skeletons_.end()) return it->second;
    std::string text;
    std::shared_ptr<const SkeletonData> data;
    if (platform_.readAsset(path + ".json", text)) {
        std::string error;
        data = SkeletonData::parse(text, &error);
        if (!data) std::fprintf(stderr, "%s.json: %s\n", path.c_str(), error.c_str());
    }
    // A null result is cached too, so a missing or bad file is read and reported once until
    // clear().
    skeletons_[path] = data;
    return data;
}

bool Resources::readAsset(const std::string& path, std::string& out) const {
    return platform_.readAsset(path, out);
}

}  // namespace eng
