#include "game/motion/CameraResolution.h"

#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "tests/core/TestPlatform.h"

namespace {

TEST(CameraResolution, FitKeepsTheTargetRatioWithEqualBars) {
    struct Row {
        const char* what;
        float w, h;
        eng::Rect want;
    };
    const eng::Rect full{0.0f, 0.0f, 1.0f, 1.0f};
    // Expected values computed the way the rule does, in float.
    const float wide = (1080.0f / 1920.0f) / CameraResolution::kTargetRatio;
    const float tall = (1080.0f / 2400.0f) / CameraResolution::kTargetRatio;
    const Row rows[] = {
        {"exactly the target: no bars", 497694.0f, 1000000.0f, {0.0f, 0.0f, 1.0f, 1.0f}},
        {"wider: bars left and right",
         1080.0f,
         1920.0f,
         {(1.0f - 1.0f / wide) * 0.5f, 0.0f, 1.0f / wide, 1.0f}},
        {"taller: bars above and below", 1080.0f, 2400.0f, {0.0f, (1.0f - tall) * 0.5f, 1.0f, tall}},
    };
    for (const Row& r : rows) {
        const eng::Rect got = CameraResolution::Fit(full, full, r.w, r.h);
        EXPECT_EQ(got, r.want) << r.what;
        // Equal bars: the rectangle is centred on the narrowed axis.
        EXPECT_FLOAT_EQ(got.x + got.w * 0.5f, 0.5f) << r.what;
        EXPECT_FLOAT_EQ(got.y + got.h * 0.5f, 0.5f) << r.what;
    }
    EXPECT_NEAR(wide, 1.1302f, 1e-4f);
    EXPECT_NEAR(tall, 0.9042f, 1e-4f);
    // The reference canvas itself (1080 × 2170) is a hair wider than the target: bars of a few
    // thousandths on each side.
    const eng::Rect canvas = CameraResolution::Fit(full, full, 1080.0f, 2170.0f);
    EXPECT_NEAR(canvas.w, 0.99999f, 1e-4f);
    EXPECT_EQ(canvas.h, 1.0f);
}

TEST(CameraResolution, TheOtherAxisKeepsTheScenesValues) {
    const eng::Rect scene{0.1f, 0.2f, 0.8f, 0.6f};
    const eng::Rect tall = CameraResolution::Fit(scene, scene, 1080.0f, 2400.0f);
    EXPECT_EQ(tall.x, 0.1f);
    EXPECT_EQ(tall.w, 0.8f);
    const eng::Rect wide = CameraResolution::Fit(scene, scene, 1080.0f, 1920.0f);
    EXPECT_EQ(wide.y, 0.2f);
    EXPECT_EQ(wide.h, 0.6f);
}

TEST(CameraResolution, FollowsTheScreenEveryFrameWithoutLeftoverBars) {
    TestPlatform platform;
    eng::Engine engine(platform);
    CameraResolution* fit = nullptr;
    eng::Camera* camera = nullptr;
    engine.registerScene(0, [&](eng::Engine&) {
        eng::Object* o = eng::Object::create("Main Camera");
        camera = o->addComponent<eng::Camera>();
        fit = o->addComponent<CameraResolution>();
    });
    engine.loadScene(0);
    ASSERT_NE(fit, nullptr);
    platform.screen = {1080.0f, 2400.0f};
    engine.runFrame();
    EXPECT_LT(camera->viewport().h, 1.0f);
    EXPECT_EQ(camera->viewport().w, 1.0f);
    // Resized to a wide window: bars left and right only, the earlier top and bottom ones gone.
    platform.screen = {1200.0f, 1000.0f};
    engine.runFrame();
    EXPECT_LT(camera->viewport().w, 0.5f);
    EXPECT_EQ(camera->viewport().h, 1.0f);
    EXPECT_EQ(camera->viewport().y, 0.0f);
    // A minimised window (no pixels) leaves the viewport as it was.
    const eng::Rect before = camera->viewport();
    platform.screen = {0.0f, 0.0f};
    engine.runFrame();
    EXPECT_EQ(camera->viewport(), before);
}

}  // namespace
