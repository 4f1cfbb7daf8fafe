// Which SDL renderer the window keeps: given the choice on the command line and what SDL's
// accelerated driver turned out to be (its name and, for an OpenGL driver, the GL renderer string),
// whether to draw with it or with SDL's software renderer, and why. A software OpenGL (Mesa's
// llvmpipe, softpipe or swrast, which SDL counts as accelerated) only adds a copy through GL to
// what SDL's own software renderer does, so auto does not take it.
#pragma once
#include <string>
#include <string_view>

namespace sdlbackend {

enum class RendererChoice { Auto, Accelerated, Software };

struct RendererPick {
    bool software = false;  // draw with SDL's software renderer instead of the driver
    std::string why;        // one line for the first-frame report
};

// True for an OpenGL renderer string of a rasteriser that runs on the CPU.
bool IsSoftwareGl(std::string_view glRenderer);

// `driver` is SDL's name of the accelerated renderer that started ("" when none did); `glRenderer`
// is its GL_RENDERER string ("" when it is not OpenGL or unknown).
RendererPick PickRenderer(RendererChoice choice, std::string_view driver, std::string_view glRenderer);

}  // namespace sdlbackend
