// Reads the game's asset files from a folder on disk. Paths are relative to the folder; a path
// that climbs out of it ("..") is refused, since sprite and sound paths come from data files.
#pragma once
#include <string>

namespace sdlbackend {

class AssetFolder {
  public:
    explicit AssetFolder(std::string dir) : dir_(std::move(dir)) {}
    const std::string& dir() const { return dir_; }
    bool read(const std::string& path, std::string& out) const;

  private:
    std::string dir_;
};

}  // namespace sdlbackend
