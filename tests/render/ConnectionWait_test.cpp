// The window's wait for its frame on an X11 display: asleep on the display connection, it ends at
// once when the window system sends the window something, and that input is the frame's. Runs on
// an Xvfb of its own (skipped where Xvfb or Xlib is not there).
#include <gtest/gtest.h>

#ifdef POTION_X11_WAIT
#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/sdl/ConnectionWait.h"
#include "platform/sdl/SdlPlatform.h"

// On a real display SDL opens D-Bus, whose library keeps a buffer to the end (as the window
// checks under the sanitizers note too); that one is not this program's leak.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace {

using Clock = std::chrono::steady_clock;

class ConnectionWaitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (access("/usr/bin/Xvfb", X_OK) != 0) GTEST_SKIP() << "no Xvfb";
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        xvfb_ = fork();
        ASSERT_GE(xvfb_, 0);
        if (xvfb_ == 0) {
            const std::string fd = std::to_string(fds[1]);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 2);
            execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x800x24",
                  "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        ASSERT_FALSE(number.empty()) << "Xvfb did not start";
        display_ = ":" + number;
        setenv("DISPLAY", display_.c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
    }
    void TearDown() override {
        if (xvfb_ > 0) {
            kill(xvfb_, SIGTERM);
            waitpid(xvfb_, nullptr, 0);
        }
        unsetenv("DISPLAY");
    }
    // A left press at (x, y) in the game's window, sent over a connection of its own.
    void press(int x, int y) const {
        Display* other = XOpenDisplay(display_.c_str());
        ASSERT_NE(other, nullptr);
        Window root = DefaultRootWindow(other), parent = 0, *children = nullptr;
        unsigned int count = 0;
        XQueryTree(other, root, &root, &parent, &children, &count);
        for (unsigned int i = 0; i < count; ++i) {
            XWindowAttributes a{};
            if (!XGetWindowAttributes(other, children[i], &a) || a.map_state != IsViewable) continue;
            XEvent e{};
            e.xbutton.type = ButtonPress;
            e.xbutton.window = children[i];
            e.xbutton.root = root;
            e.xbutton.x = x;
            e.xbutton.y = y;
            e.xbutton.button = Button1;
            e.xbutton.same_screen = True;
            XSendEvent(other, children[i], True, ButtonPressMask, &e);
        }
        if (children) XFree(children);
        XCloseDisplay(other);
    }
    std::string display_;
    pid_t xvfb_ = -1;
};

TEST_F(ConnectionWaitTest, APressEndsTheWaitForASlowFrameAtOnceAndIsThatFramesInput) {
    sdlbackend::SdlPlatformConfig config;
    config.width = 120;
    config.height = 240;
    config.fitDisplay = false;
    sdlbackend::SdlPlatform platform(config);
    ASSERT_TRUE(platform.ok()) << platform.error();
    platform.setTargetFrameRate(1);  // a frame due a second after the last
    platform.beginFrame();
    std::vector<eng::InputEvent> events;
    // The window's start-up (mapping, exposure) comes in over the first frames.
    for (int i = 0; i < 20; ++i) {
        SDL_Delay(10);
        platform.pollEvents(events);
    }
    platform.beginFrame();  // a frame without input waits its whole second
    events.clear();
    platform.pollEvents(events);
    EXPECT_TRUE(events.empty());

    std::thread presser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        press(30, 40);
    });
    const auto start = Clock::now();
    platform.beginFrame();
    const auto waited = Clock::now() - start;
    presser.join();
    events.clear();
    platform.pollEvents(events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, eng::InputEvent::Type::PointerDown);
    // Woken by the press, not by the frame coming due a second later.
    EXPECT_LT(waited, std::chrono::milliseconds(900));
}

TEST_F(ConnectionWaitTest, WithNothingComingTheWaitEndsOnItsTimeout) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("wait", 0, 0, 100, 100, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_Event e;
    for (int i = 0; i < 20; ++i) {
        SDL_Delay(5);
        while (SDL_PollEvent(&e)) {
        }
    }
    sdlbackend::ConnectionWait wait(window);
    EXPECT_TRUE(wait.available());
    EXPECT_FALSE(wait.wait(30));
    SDL_DestroyWindow(window);
    SDL_Quit();
}

}  // namespace
#endif
