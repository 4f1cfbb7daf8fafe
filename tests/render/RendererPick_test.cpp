// Which renderer the window keeps, from the command line's choice and what the accelerated driver
// turned out to be: a software OpenGL is not taken for a GPU by auto, but is kept when asked for;
// and, before any driver is started, auto on a machine without GPU device nodes goes to software.
#include "platform/sdl/RendererPick.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
        {RendererChoice::Auto, "opengl", "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)",
         false},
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
    EXPECT_NE(
        sdlbackend::PickRenderer(RendererChoice::Auto, "opengl", "llvmpipe (LLVM 15)").why.find("llvmpipe"),
        std::string::npos);
}

TEST(RendererPick, AutoStartsNoDriverOnAMachineWithoutGpuNodes) {
    // What /dev of a GPU-less VM holds (a framebuffer console, a camera, sound), and that with one
    // GPU node more.
    const std::vector<std::string> vm = {"console", "fb0",    "full",        "input",  "null", "ptmx",
                                         "pts",     "random", "shm",         "snd",    "tty0", "ttyS0",
                                         "urandom", "vda",    "vga_arbiter", "video0", "zero"};
    auto with = [&](const char* node) {
        std::vector<std::string> v = vm;
        v.emplace_back(node);
        return v;
    };
    struct Case {
        RendererChoice choice;
        sdlbackend::DeviceNodes nodes;
        bool decided;   // a pick without starting the driver
        bool software;  // (when decided)
    };
    const Case cases[] = {
        {RendererChoice::Auto, vm, true, true},
        {RendererChoice::Auto, std::vector<std::string>{}, true, true},
        {RendererChoice::Auto, with("dri"), true, true},  // an empty /dev/dri
        {RendererChoice::Auto, with("dri/by-path"), true, true},
        {RendererChoice::Auto, with("dri/card0"), false,
         false},  // also a VM's plain display (simpledrm): tried
        {RendererChoice::Auto, with("dri/renderD128"), false, false},
        {RendererChoice::Auto, with("nvidia0"), false, false},
        {RendererChoice::Auto, with("nvidiactl"), false, false},
        {RendererChoice::Auto, with("dxg"), false, false},  // WSL's GPU
        {RendererChoice::Auto, with("mali0"), false, false},
        {RendererChoice::Auto, with("kgsl-3d0"), false, false},
        {RendererChoice::Auto, with("galcore"), false, false},
        {RendererChoice::Auto, std::nullopt, false, false},  // /dev unreadable: cannot tell
        {RendererChoice::Accelerated, vm, false, false},     // asked for: started anyway
        {RendererChoice::Accelerated, std::nullopt, false, false},
        {RendererChoice::Software, with("dri/renderD128"), true, true},
        {RendererChoice::Software, std::nullopt, true, true},
    };
    for (const Case& c : cases) {
        const auto pick = sdlbackend::PickBeforeStarting(c.choice, c.nodes);
        const std::string last = c.nodes ? (c.nodes->empty() ? "(empty)" : c.nodes->back()) : "(unreadable)";
        ASSERT_EQ(pick.has_value(), c.decided) << static_cast<int>(c.choice) << " " << last;
        if (!pick) continue;
        EXPECT_EQ(pick->software, c.software) << static_cast<int>(c.choice) << " " << last;
        EXPECT_FALSE(pick->why.empty());
    }
    // The report says why auto did not try OpenGL.
    EXPECT_NE(sdlbackend::PickBeforeStarting(RendererChoice::Auto, vm)->why.find("no GPU device"),
              std::string::npos);
}

}  // namespace
