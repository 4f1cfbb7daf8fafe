// The desktop backend's input and lifecycle mapping, on SDL's dummy video driver (no display):
// SDL events pushed into the queue come out as the engine's input events.
#include "platform/sdl/SdlPlatform.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/DrawList.h"

namespace {

using Type = eng::InputEvent::Type;

// Runs the real SdlPlatform on SDL's dummy video driver and checks what it reports back. Input
// tests push raw SDL events into SDL's global queue and read the engine events that pollEvents
// makes of them; other tests render a draw list and read back the PNG or the frame times file.
// SetUp builds a platform with fixed window size and drains its start-up events, so tests can
// check exact event counts. Tests that need another configuration reset platform_ first and build
// their own window.
class SdlPlatformTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Has to come before the platform is built, since SDL chooses its video driver when video
        // starts. The last argument overwrites a value already in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        dir_ = std::filesystem::temp_directory_path() / ("potion-sdl-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        sdlbackend::SdlPlatformConfig config;
        config.assetsDir = dir_.string();
        config.saveDir = (dir_ / "save").string();
        config.screenshotPath = (dir_ / "closing.png").string();
        config.fitDisplay = false;  // the dummy display is only 1024 × 768
        platform_ = std::make_unique<sdlbackend::SdlPlatform>(config);
        ASSERT_TRUE(platform_->ok()) << platform_->error();
        std::vector<eng::InputEvent> drain;
        platform_->pollEvents(drain);  // the window's own start-up events
    }
    void TearDown() override {
        // The platform goes before the folder that its save and screenshot paths point into. The
        // error_code form of remove_all below reports a failure without throwing.
        platform_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::vector<eng::InputEvent> poll() {
        std::vector<eng::InputEvent> out;
        platform_->pollEvents(out);
        return out;
    }
    // SDL_PushEvent copies the event into the queue, so a test may change its own event afterwards
    // and push it again.
    static void push(SDL_Event e) { SDL_PushEvent(&e); }
    // which tells a real mouse (0 here) from the one SDL makes up for touches, SDL_TOUCH_MOUSEID.
    static SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }
    std::filesystem::path dir_;
    std::unique_ptr<sdlbackend::SdlPlatform> platform_;
};

TEST_F(SdlPlatformTest, PortraitWindowAtTheDefaultSizeAndItsFolders) {
    // The configuration in SetUp names no size, so these are the defaults; with fitDisplay off
    // they are not reduced to the 768 rows of the dummy display.
    EXPECT_EQ(platform_->screenSize().x, 540.0f);
    EXPECT_EQ(platform_->screenSize().y, 1085.0f);
    EXPECT_EQ(platform_->persistentDataPath(), (dir_ / "save").string());
    std::ofstream(dir_ / "a.txt") << "hello";
    std::string text;
    EXPECT_TRUE(platform_->readAsset("a.txt", text));
    EXPECT_EQ(text, "hello");
    EXPECT_FALSE(platform_->readAsset("missing.txt", text));
    EXPECT_FALSE(platform_->readAsset("../a.txt", text));  // never outside the assets folder
}

TEST_F(SdlPlatformTest, ATooSmallDisplayGetsASmallerWindowOfTheSameShape) {
    platform_.reset();
    sdlbackend::SdlPlatformConfig config;
    config.assetsDir = dir_.string();
    sdlbackend::SdlPlatform fitted(config);
    ASSERT_TRUE(fitted.ok()) << fitted.error();
    const eng::Vec2 size = fitted.screenSize();
    EXPECT_LE(size.y, 768.0f);
    // At the full 768 rows the width would be about 382, since 768 × 540 / 1085 = 382.2. The
    // tolerance leaves room for rounding to whole pixels: one column changes the ratio by about
    // 0.0013.
    EXPECT_NEAR(size.x / size.y, 540.0f / 1085.0f, 0.005f);
}

TEST_F(SdlPlatformTest, NoDisplayIsAnErrorNotAnInvisibleWindow) {
    // SDL keeps the driver it chose for as long as video is running, so the fixture's platform has
    // to go before the variables change; otherwise the dummy driver could still serve the new
    // window.
    platform_.reset();
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    setenv("XDG_RUNTIME_DIR", dir_.string().c_str(), 1);  // no Wayland socket there either
    sdlbackend::SdlPlatformConfig config;
    config.assetsDir = dir_.string();
    sdlbackend::SdlPlatform none(config);
    EXPECT_FALSE(none.ok());
    EXPECT_FALSE(none.error().empty());
    setenv("SDL_VIDEODRIVER", "dummy", 1);
}

TEST_F(SdlPlatformTest, MouseIsThePointerAndTouchIsNotCountedTwice) {
    push(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200));
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 110;
    move.motion.y = 220;
    push(move);
    push(mouseButton(SDL_MOUSEBUTTONUP, 110, 220));
    // The mouse events SDL makes up from a touch are ignored: the finger events carry it.
    push(mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID));
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 7;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    push(finger);
    SDL_Event second = finger;
    second.tfinger.fingerId = 8;  // a second finger is not a second pointer
    push(second);
    // second was a copy, so this event still carries finger 7, the one that pressed; its release
    // is what ends the press.
    finger.type = SDL_FINGERUP;
    push(finger);
    const auto events = poll();
    // Seven events went in and five come out: the made-up mouse press and the second finger's
    // press are dropped.
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].type, Type::PointerDown);
    EXPECT_EQ(events[0].screen, (eng::Vec2{100, 200}));
    EXPECT_EQ(events[1].type, Type::PointerMove);
    EXPECT_EQ(events[1].screen, (eng::Vec2{110, 220}));
    EXPECT_EQ(events[2].type, Type::PointerUp);
    EXPECT_EQ(events[3].type, Type::PointerDown);
    // Finger positions are fractions of the window: 0.5 × 540 = 270 and 0.25 × 1085 = 271.25.
    EXPECT_EQ(events[3].screen, (eng::Vec2{270, 271.25f}));
    EXPECT_EQ(events[4].type, Type::PointerUp);
}

TEST_F(SdlPlatformTest, InputThatArrivesWhileTheLoopWaitsForTheFrameIsDeliveredInOrder) {
    platform_->beginFrame();  // the first frame does not wait
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 30;
    move.motion.y = 40;
    push(move);
    push(mouseButton(SDL_MOUSEBUTTONDOWN, 31, 41));
    push(mouseButton(SDL_MOUSEBUTTONUP, 32, 42));
    platform_->beginFrame();  // waits on the queue: the press ends the wait, the events are kept
    const auto events = poll();
    // Exactly three: the wait neither loses an event nor delivers one twice. Each event was pushed
    // with its own position, so the check on the press below would also show a mix-up.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, Type::PointerMove);
    EXPECT_EQ(events[1].type, Type::PointerDown);
    EXPECT_EQ(events[1].screen, (eng::Vec2{31, 41}));
    EXPECT_EQ(events[2].type, Type::PointerUp);
}

TEST_F(SdlPlatformTest, EscapeIsTheBackKeyOncePerPress) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    key.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    push(key);
    key.key.repeat = 1;  // held down: no more presses
    push(key);
    key.key.repeat = 0;
    key.key.keysym.sym = SDLK_a;
    key.key.keysym.scancode = SDL_SCANCODE_A;
    push(key);
    const auto events = poll();
    // Of three key presses only the first counts: the second is a repeat and the third is another
    // key.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, Type::BackKey);
}

TEST_F(SdlPlatformTest, MinimisingOrLosingFocusPausesOnceAndComingBackResumes) {
    push(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
    push(window(SDL_WINDOWEVENT_FOCUS_LOST));
    push(window(SDL_WINDOWEVENT_MINIMIZED));
    push(window(SDL_WINDOWEVENT_RESTORED));
    push(window(SDL_WINDOWEVENT_FOCUS_GAINED));
    push(window(SDL_WINDOWEVENT_FOCUS_GAINED));
    const auto events = poll();
    // Six events give four. Losing focus yields the release and the pause, minimising adds nothing
    // as the app is already paused, and the restore and the two focus gains together yield a
    // single resume.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].type, Type::PointerDown);
    EXPECT_EQ(events[1].type, Type::PointerUp);  // a press left hanging is released first
    EXPECT_EQ(events[2].type, Type::AppPause);
    EXPECT_TRUE(events[2].paused);
    EXPECT_EQ(events[3].type, Type::AppPause);
    EXPECT_FALSE(events[3].paused);
}

TEST_F(SdlPlatformTest, ClosingTheWindowQuitsAndWritesTheScreenshotOfTheLastFrame) {
    eng::DrawList list;
    list.clearColor = {0, 0, 1, 1};
    // The viewport is in fractions of the window: x from 0.25 × 540 = 135 to 405, over the full
    // height. Column 270 is therefore inside it and column 20 lies in the left bar.
    list.viewport = {0.25f, 0, 0.5f, 1};
    platform_->render(list);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    const auto events = poll();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, Type::Quit);
    // platform_ is still alive here, so the file has to be complete by the time pollEvents hands
    // out Quit, not only once the window is destroyed.
    SDL_Surface* png = IMG_Load((dir_ / "closing.png").string().c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(png);
    EXPECT_EQ(argb->w, 540);
    EXPECT_EQ(argb->h, 1085);
    const auto* px = static_cast<const Uint32*>(argb->pixels);
    // The mask drops alpha; in ARGB8888 the lowest byte is blue, so 0x0000FF is the clear colour.
    EXPECT_EQ(px[500 * argb->pitch / 4 + 270] & 0xFFFFFFu, 0x0000FFu);  // inside the viewport
    EXPECT_EQ(px[500 * argb->pitch / 4 + 20] & 0xFFFFFFu, 0x000000u);   // a bar
    SDL_FreeSurface(argb);
}

TEST_F(SdlPlatformTest, WallClockIsLocalTimeAndTheClockAdvances) {
    const eng::DateTime before = platform_->wallClockNow();
    const eng::FrameTiming a = platform_->beginFrame();
    const eng::FrameTiming b = platform_->beginFrame();  // paced to 60 frames a second
    EXPECT_GT(b.realtimeSinceStartup, a.realtimeSinceStartup);
    // A frame at 60 a second lasts about 16.7 ms; 2 ms of slack is allowed, so the delta must be
    // at least about 14.7 ms.
    EXPECT_GE(b.unscaledDelta, 1.0f / 60.0f - 0.002f);
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // std::tm counts years from 1900 and months from 0, hence the additions.
    const eng::DateTime now = eng::DateTime::fromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                                       local.tm_hour, local.tm_min, local.tm_sec, 0);
    // The two seconds cover the two frames run in between and the part of a second that std::time
    // cuts off.
    EXPECT_NEAR(before.millisecondsSince(now), 0.0, 2000.0);
}

TEST_F(SdlPlatformTest, TheSoftwareFallbackStartsWhenTheAcceleratedDriverCannot) {
    // The dummy video driver offers no GL context: every accelerated driver fails to start. Auto
    // tries one where /dev shows a GPU node and goes to software without trying where none does.
    struct Case {
        sdlbackend::RendererChoice choice;
        std::vector<std::string> devices;
        // Whether an accelerated driver is expected to be started, and so to fail. The second case
        // has no GPU node but is still tried, because Accelerated was asked for.
        bool tried;
    };
    const Case cases[] = {
        {sdlbackend::RendererChoice::Auto, {"null", "dri/card0", "dri/renderD128"}, true},
        {sdlbackend::RendererChoice::Accelerated, {"null"}, true},
        {sdlbackend::RendererChoice::Auto, {"null", "tty0"}, false},
    };
    for (const Case& c : cases) {
        platform_.reset();
        sdlbackend::SdlPlatformConfig config;
        config.assetsDir = dir_.string();
        config.fitDisplay = false;
        config.renderer = c.choice;
        // Stands in for the machine's own /dev, so the result does not depend on the hardware the
        // test runs on.
        config.deviceNodes = [&] { return sdlbackend::DeviceNodes(c.devices); };
        sdlbackend::SdlPlatform window(config);
        ASSERT_TRUE(window.ok()) << window.error();
        EXPECT_EQ(window.rendererName(), "software");
        EXPECT_FALSE(window.accelerated());
        EXPECT_EQ(window.fellBack(), c.tried) << window.rendererWhy();
        // Holds in both directions: the reason mentions the missing GPU device exactly when no
        // driver was tried, so a failed start must give another reason.
        EXPECT_EQ(window.rendererWhy().find("no GPU device") != std::string::npos, !c.tried)
            << window.rendererWhy();
        eng::DrawList list;
        list.clearColor = {0, 1, 0, 1};
        window.render(list);  // it draws
        const std::string shot = (dir_ / "fallback.png").string();
        ASSERT_TRUE(window.writeScreenshot(shot, nullptr));
        SDL_Surface* png = IMG_Load(shot.c_str());
        ASSERT_NE(png, nullptr);
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(png);
        // Row 100, column 270. The clear colour has to reach the pixels, which shows that the
        // fallback renderer really draws.
        EXPECT_EQ(static_cast<const Uint32*>(argb->pixels)[100 * argb->pitch / 4 + 270] & 0xFFFFFFu,
                  0x00FF00u);
        SDL_FreeSurface(argb);
    }
    platform_.reset();
    sdlbackend::SdlPlatformConfig config;
    config.assetsDir = dir_.string();
    config.fitDisplay = false;
    config.renderer = sdlbackend::RendererChoice::Software;
    sdlbackend::SdlPlatform software(config);
    ASSERT_TRUE(software.ok());
    EXPECT_EQ(software.rendererName(), "software");
    EXPECT_FALSE(software.fellBack());  // asked for, not a fallback
}

TEST_F(SdlPlatformTest, FrameTimesGetOneLinePerPresentedFrame) {
    platform_.reset();
    sdlbackend::SdlPlatformConfig config;
    config.assetsDir = dir_.string();
    config.fitDisplay = false;
    config.frameTimesPath = (dir_ / "frames.txt").string();
    {
        // The inner scope destroys the window before the file is read, so its lines need not have
        // reached the disk any earlier.
        sdlbackend::SdlPlatform window(config);
        ASSERT_TRUE(window.ok()) << window.error();
        eng::DrawList list;
        for (int i = 0; i < 3; ++i) {
            // Red goes 0, 0.25, 0.5, so no list equals the one before it and each of the three
            // frames is presented.
            list.clearColor.r = 0.25f * static_cast<float>(i);  // a new screen each time
            window.beginFrame();
            window.render(list);
        }
        // Nothing changed: nothing drawn, nothing presented.
        window.beginFrame();
        window.render(list);
    }
    std::ifstream in(dir_ / "frames.txt");
    long long frame = 0, pixels = 0;
    double ms = -1;
    int lines = 0;
    // Reading stops at the end of the file or at the first line that is not three numbers; a
    // malformed line would therefore show up as a wrong count below.
    while (in >> frame >> ms >> pixels) {
        ++lines;
        // Frames are numbered from 1 without gaps, which is why the running line count can be
        // compared directly.
        EXPECT_EQ(frame, lines);
        EXPECT_GE(ms, 0.0);
        EXPECT_LT(ms, 1000.0);
        // A new clear colour changes the whole window, so each line reports all 540 × 1085 =
        // 585900 pixels.
        EXPECT_EQ(pixels, 540 * 1085);
    }
    // Four frames were run, but the last repeated the third one's list and leaves no line.
    EXPECT_EQ(lines, 3);
    // A file that cannot be written is an error at start, not frames lost in silence.
    config.frameTimesPath = (dir_ / "no-such-folder" / "frames.txt").string();
    sdlbackend::SdlPlatform broken(config);
    EXPECT_FALSE(broken.ok());
    EXPECT_NE(broken.error().find("frame times"), std::string::npos);
}

}  // namespace
