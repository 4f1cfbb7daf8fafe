// Resources by path. Sprites come from the manifest "sprites.txt" in the assets folder (one line per
// sprite: `path width height file`); a path with no line is "no sprite". Templates are builder
// functions registered by the game's scene code: the first load builds the template object once,
// outside any scene, and callers clone it with Object::instantiate.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Sprite.h"

namespace eng {

class Object;
class Platform;
class SkeletonData;

class Resources {
  public:
    using TemplateBuilder = std::function<void(Object& root)>;

    explicit Resources(Platform& platform);
    ~Resources();

    // Looked up without a copy of the path (heterogeneous lookup).
    const Sprite* sprite(std::string_view path);
    const std::vector<std::unique_ptr<Sprite>>& allSprites() const { return sprites_; }
    // Adds or replaces a sprite (tests and generated art); returns it.
    const Sprite* addSprite(const std::string& path, Vec2 nativeSize, const std::string& file = "");

    void registerTemplate(const std::string& path, TemplateBuilder builder);
    // The template object for `path`, built on first use; null when nothing is registered there.
    const Object* loadTemplate(const std::string& path);

    // Skeleton data by resource path ("<path>.json" in the assets folder); null when missing or bad.
    std::shared_ptr<const SkeletonData> skeletonData(const std::string& path);

    bool readAsset(const std::string& path, std::string& out) const;
    // Frees the templates and caches (the engine calls it before it goes).
    void clear();

  private:
    void loadManifest();
    Platform& platform_;
    bool manifestLoaded_ = false;
    std::map<std::string, Sprite*, std::less<>> byPath_;
    std::vector<std::unique_ptr<Sprite>> sprites_;
    std::map<std::string, TemplateBuilder> builders_;
    std::map<std::string, std::unique_ptr<Object>> templates_;
    std::map<std::string, std::shared_ptr<const SkeletonData>> skeletons_;
};

}  // namespace eng
