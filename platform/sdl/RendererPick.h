// Which SDL renderer the window keeps: given the choice on the command line and what SDL's
// accelerated driver turned out to be (its name and, for an OpenGL driver, the GL renderer string),
// whether to draw with it or with SDL's software renderer, and why. A software OpenGL (Mesa's
// llvmpipe, softpipe or swrast, which SDL counts as accelerated) only adds a copy through GL to
// what SDL's own software renderer does, so auto does not take it. Finding that out means starting
// OpenGL (tens of milliseconds), so auto first looks for a GPU's device nodes and, on a machine
// with none, takes software without starting it.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sdlbackend {

enum class RendererChoice { Auto, Accelerated, Software };

struct RendererPick {
    bool software = false;  // draw with SDL's software renderer instead of the driver
    std::string why;        // one line for the first-frame report
};

// Names of the entries under /dev, relative to it ("null", "nvidia0", "dri/renderD128"); nullopt
// when /dev could not be read.
using DeviceNodes = std::optional<std::vector<std::string>>;

// True for a device node that a GPU driver makes: DRM's dri/card* and dri/renderD*, NVIDIA's
// nvidia*, WSL's dxg, and the vendor nodes of ARM boards (mali*, kgsl*, galcore, pvr*).
bool IsGpuDeviceNode(std::string_view name);

// The pick made before any accelerated driver is started, or nullopt when it takes starting one
// (then PickRenderer decides). Software asked for is software; auto on a machine whose /dev shows
// no GPU node is software too (its OpenGL could only be Mesa's CPU rasteriser); with a GPU node,
// an unreadable /dev, or accelerated asked for, the driver is started.
std::optional<RendererPick> PickBeforeStarting(RendererChoice choice, const DeviceNodes& nodes);

// True for an OpenGL renderer string of a rasteriser that runs on the CPU.
bool IsSoftwareGl(std::string_view glRenderer);

// `driver` is SDL's name of the accelerated renderer that started ("" when none did); `glRenderer`
// is its GL_RENDERER string ("" when it is not OpenGL or unknown).
RendererPick PickRenderer(RendererChoice choice, std::string_view driver, std::string_view glRenderer);

}  // namespace sdlbackend
