// Fuzz target for the skeleton data reader: any bytes must parse to data or fail with a message,
// never crash, hang or leak. When a file parses, every cross-reference it holds must be in range,
// since the runtime indexes bones and slots by them without further checks.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/SkeletonData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto parsed = eng::SkeletonData::parse(text, &error);
    if (!parsed) return 0;
    const auto& bones = parsed->bones();
    const auto& slots = parsed->slots();
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].parent >= static_cast<int>(i)) std::abort();  // parents come first
    for (const auto& s : slots)
        if (s.bone < 0 || s.bone >= static_cast<int>(bones.size())) std::abort();
    for (const auto& [name, anim] : parsed->animations()) {
        for (const auto& t : anim.bones)
            if (t.bone < 0 || t.bone >= static_cast<int>(bones.size())) std::abort();
        for (const auto& t : anim.slots)
            if (t.slot < 0 || t.slot >= static_cast<int>(slots.size())) std::abort();
    }
    return 0;
}
