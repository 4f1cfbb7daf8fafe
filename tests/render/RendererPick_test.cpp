// Which renderer the window keeps, from the command line's choice and what the accelerated driver
// turned out to be: a software OpenGL is not taken for a GPU by auto, but is kept when asked for.
#include "platform/sdl/RendererPick.h"

#include <gtest/gtest.h>

namespace {

using sdlbackend::RendererChoice;

TEST(RendererPick, AutoTakesTheDriverOnlyWhenItIsNotOpenGlOnTheCpu) {
    struct Case {
        RendererChoice choice;
        const char* driver;
        const char* gl;
        bool software;
    };
    const Case cases[] = {
        {RendererChoice::Auto, "opengl", "llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {RendererChoice::Auto, "opengles2", "llvmpipe (LLVM 15.0.6, 128 bits)", true},
        {RendererChoice::Auto, "opengl", "softpipe", true},
        {RendererChoice::Auto, "opengl", "Software Rasterizer", true},
        {RendererChoice::Auto, "opengl", "Mesa X11 swrast", true},
        {RendererChoice::Auto, "opengl", "NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {RendererChoice::Auto, "opengl", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {RendererChoice::Auto, "opengl", "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
        {RendererChoice::Auto, "metal", "", false},  // not OpenGL: no string to read, a real driver
        {RendererChoice::Auto, "", "", true},        // none started: the fallback
        {RendererChoice::Accelerated, "opengl", "llvmpipe (LLVM 15.0.6, 256 bits)", false},
        {RendererChoice::Accelerated, "", "", true},
        {RendererChoice::Software, "", "", true},
    };
    for (const Case& c : cases) {
        const auto pick = sdlbackend::PickRenderer(c.choice, c.driver, c.gl);
        EXPECT_EQ(pick.software, c.software) << static_cast<int>(c.choice) << " " << c.driver << " " << c.gl;
        EXPECT_FALSE(pick.why.empty());
    }
    // The reason names what was found.
    EXPECT_NE(sdlbackend::PickRenderer(RendererChoice::Auto, "opengl", "llvmpipe (LLVM 15)").why.find("llvmpipe"),
              std::string::npos);
}

}  // namespace
