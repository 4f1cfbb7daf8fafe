/*
 * Decides between SDL's accelerated and software renderers in two stages and words the reason. The
 * first stage looks at the requested choice and the device nodes; when that settles nothing, the
 * second judges the driver that was started by its name and GL string. Both are plain functions of
 * their arguments, so they touch neither SDL nor /dev.
 */
#include "platform/sdl/RendererPick.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace sdlbackend {

namespace {

// The casts matter because `tolower` is undefined for negative values, which a plain `char` may
// hold.
bool containsNoCase(std::string_view text, std::string_view word) {
    return std::search(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           }) != text.end();
}

}  // namespace

bool IsSoftwareGl(std::string_view glRenderer) {
    // Mesa names its CPU rasterisers so ("llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe",
    // "Software Rasterizer" for swrast).
    static constexpr std::array<std::string_view, 4> kSoftware = {"llvmpipe", "softpipe", "swrast",
                                                                  "software rasterizer"};
    return std::any_of(kSoftware.begin(), kSoftware.end(),
                       [&](std::string_view w) { return containsNoCase(glRenderer, w); });
}

bool IsGpuDeviceNode(std::string_view name) {
    static constexpr std::array<std::string_view, 8> kPrefixes = {
        "dri/card", "dri/renderD", "nvidia", "dxg", "mali", "kgsl", "galcore", "pvr"};
    // A prefix match: "dri/renderD128" passes by its first 11 characters, while a name shorter
    // than the prefix simply compares unequal.
    return std::any_of(kPrefixes.begin(), kPrefixes.end(),
                       [&](std::string_view p) { return name.substr(0, p.size()) == p; });
}

std::optional<RendererPick> PickBeforeStarting(RendererChoice choice, const DeviceNodes& nodes) {
    if (choice == RendererChoice::Software) return RendererPick{true, "software asked for"};
    // An unreadable /dev (no list) leaves the question open, whereas a list that is empty falls
    // through to software.
    if (choice == RendererChoice::Accelerated || !nodes) return std::nullopt;
    if (std::any_of(nodes->begin(), nodes->end(), [](const std::string& n) { return IsGpuDeviceNode(n); }))
        return std::nullopt;
    return RendererPick{true,
                        "no GPU device in /dev (no dri/card*, dri/renderD*, nvidia*, dxg): software, "
                        "OpenGL not started"};
}

RendererPick PickRenderer(RendererChoice choice, std::string_view driver, std::string_view glRenderer) {
    const std::string gl = glRenderer.empty() ? std::string() : " (" + std::string(glRenderer) + ")";
    if (choice == RendererChoice::Software) return {true, "software asked for"};
    // Tested before the accelerated choice, so even an explicit request falls back when no driver
    // started.
    if (driver.empty()) return {true, "no accelerated driver started: software fallback"};
    if (choice == RendererChoice::Accelerated) return {false, std::string(driver) + gl + " asked for"};
    // An empty GL string matches none of the names, so a driver that is not OpenGL counts as
    // accelerated.
    if (IsSoftwareGl(glRenderer))
        return {true, std::string(driver) + gl +
                          " is OpenGL on the CPU: SDL's software renderer draws with less work"};
    return {false, std::string(driver) + gl + " accelerated"};
}

}  // namespace sdlbackend
