// Named float and colour properties read by the renderer (the outline properties of images).
// Images share a material object; setting a property changes it for every image that uses it.
#pragma once
#include <map>
#include <string>

#include "engine/Math.h"

namespace eng {

class Material {
  public:
    void setFloat(const std::string& name, float value) { floats_[name] = value; }
    void setColor(const std::string& name, Color value) { colors_[name] = value; }
    float getFloat(const std::string& name, float fallback = 0.0f) const {
        auto it = floats_.find(name);
        return it == floats_.end() ? fallback : it->second;
    }
    Color getColor(const std::string& name, Color fallback = {}) const {
        auto it = colors_.find(name);
        return it == colors_.end() ? fallback : it->second;
    }
    bool hasFloat(const std::string& name) const { return floats_.count(name) != 0; }

  private:
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
};

}  // namespace eng
