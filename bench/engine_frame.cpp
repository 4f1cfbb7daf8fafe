// One engine frame of a scene the size of the game's: 500 objects (images, labels, a few updating
// behaviours, two skeletal characters, a particle burst, an animator) and 16 trigger bodies moving
// through a few static colliders. Also counts heap
// allocations: a steady-state frame of the engine must make none.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Outline.h"
#include "engine/ParticleSystem.h"
#include "engine/SkeletonAnimation.h"
#include "engine/TextLabel.h"
#include "tests/engine/FakePlatform.h"

#include "bench/AllocationCounter.h"

namespace {

using namespace eng;

// Moves its object on a circle: the trigger bodies sweep in and out of the static colliders.
class Orbit : public ComponentOf<Orbit> {
  public:
    Orbit(Vec2 centre = {}, float radius = 0, float speed = 0, float phase = 0)
        : centre_(centre), radius_(radius), speed_(speed), angle_(phase) {}
    void update() override {
        angle_ += speed_ * Engine::current().time().deltaTime();
        gameObject().setLocalPosition(
            {centre_.x + radius_ * std::cos(angle_), centre_.y + radius_ * std::sin(angle_), 0});
    }

  private:
    Vec2 centre_;
    float radius_, speed_, angle_;
};

// Counts trigger contacts, like the game's delivery and bin areas.
class ContactCounter : public ComponentOf<ContactCounter> {
  public:
    void onTriggerBegin(Collider2D&) override { ++begins; }
    void onTriggerStay(Collider2D&) override { ++stays; }
    void onTriggerEnd(Collider2D&) override { ++ends; }
    bool wantsUpdate() const override { return false; }
    long begins = 0, stays = 0, ends = 0;
};

// Pulses its image's fill and colour each frame (a coin label or progress bar).
class Pulse : public ComponentOf<Pulse> {
  public:
    void update() override {
        t_ += Engine::current().time().deltaTime();
        if (Image* img = getComponent<Image>()) img->setFillAmount(0.5f + 0.5f * std::sin(t_));
    }

  private:
    float t_ = 0;
};

// Replays its particle burst every half second (merge sparkles).
class Sparkle : public ComponentOf<Sparkle> {
  public:
    void update() override {
        if (++frames_ % 30 == 1)
            if (auto* ps = getComponent<ParticleSystem>()) ps->play();
    }

  private:
    int frames_ = 0;
};

// A character: a few bones, long attachment names, an idle loop that swaps an attachment.
const char* kCharacter = R"({
  "bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": 40},
            {"name": "arm_left", "parent": "body", "x": -30}, {"name": "arm_right", "parent": "body", "x": 30},
            {"name": "head", "parent": "body", "y": 60}],
  "slots": [{"name": "body", "bone": "body", "attachment": "character_body_default"},
            {"name": "arm_left", "bone": "arm_left", "attachment": "character_arm_left_default"},
            {"name": "arm_right", "bone": "arm_right", "attachment": "character_arm_right_default"},
            {"name": "head", "bone": "head", "attachment": "character_head_eyes_open"}],
  "skins": {"default": {
      "body": {"character_body_default": {"sprite": "Images/bench/0"}},
      "arm_left": {"character_arm_left_default": {"sprite": "Images/bench/1"}},
      "arm_right": {"character_arm_right_default": {"sprite": "Images/bench/2"}},
      "head": {"character_head_eyes_open": {"sprite": "Images/bench/3"},
               "character_head_eyes_closed": {"sprite": "Images/bench/4"}}}},
  "animations": {"idle": {"duration": 2,
      "bones": {"body": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 0, "y": 6}, {"time": 2, "x": 0, "y": 0}]},
                "arm_left": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 15}, {"time": 2, "angle": 0}]},
                "head": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 1, "x": 1.05, "y": 0.95}, {"time": 2, "x": 1, "y": 1}]}},
      "slots": {"head": {"attachment": [{"time": 0, "name": "character_head_eyes_open"},
                                        {"time": 1.8, "name": "character_head_eyes_closed"}]}}}}
})";

struct Scene {
    eng::test::FakePlatform platform;
    Engine engine{platform};
    long contacts = 0;

    // Returns the number of objects built.
    int build() {
        int objects = 0;
        std::vector<const Sprite*> sprites;
        for (int i = 0; i < 16; ++i)
            sprites.push_back(engine.resources().addSprite("Images/bench/" + std::to_string(i), {100, 100}));
        platform.assets["Spine/character.json"] = kCharacter;
        engine.registerScene(0, [&](Engine&) {
            Object* cam = Object::create("Main Camera");
            cam->addComponent<Camera>();
            Object* canvas = Object::create("Canvas");
            canvas->addComponent<Canvas>();
            objects += 2;
            // 40 panels of 10 objects: a background image, six potion images, two labels (one
            // outlined), and one pulsing bar.
            for (int p = 0; p < 40; ++p) {
                Object* panel = Object::create("Panel" + std::to_string(p), canvas);
                panel->setLocalPosition(
                    {static_cast<float>((p % 8) * 120 - 420), static_cast<float>((p / 8) * 200 - 400), 0});
                panel->addComponent<Image>()->setSprite(sprites[static_cast<size_t>(p % 16)]);
                for (int k = 0; k < 6; ++k) {
                    Object* img = Object::create("Item", panel);
                    img->setLocalPosition({static_cast<float>(k * 10 - 25), 0, 0});
                    img->setSize({40, 40});
                    img->addComponent<Image>()->setSprite(sprites[static_cast<size_t>((p + k) % 16)]);
                }
                for (int k = 0; k < 2; ++k) {
                    Object* label = Object::create("Label", panel);
                    auto* t = label->addComponent<TextLabel>();
                    t->setText("Level " + std::to_string(p));
                    if (k == 1) label->addComponent<Outline>();
                }
                Object* bar = Object::create("Bar", panel);
                bar->addComponent<Image>()->setFillMethod(Image::FillMethod::Horizontal);
                bar->addComponent<Pulse>();
                objects += 10;
            }
            // 4 static trigger boxes and 16 moving bodies.
            for (int s = 0; s < 4; ++s) {
                Object* area = Object::create("Area", canvas);
                area->setLocalPosition({static_cast<float>(s * 250 - 375), 0, 0});
                auto* box = area->addComponent<BoxCollider2D>();
                box->setSize({120, 120});
                box->setTrigger(true);
                area->addComponent<ContactCounter>();
                ++objects;
            }
            for (int m = 0; m < 16; ++m) {
                Object* mover = Object::create("Mover", canvas);
                mover->addComponent<Image>()->setSprite(sprites[static_cast<size_t>(m)]);
                mover->addComponent<Rigidbody2D>();
                mover->addComponent<CircleCollider2D>()->setRadius(30);
                // Each orbit passes through its area's centre and swings 200 units clear of it.
                mover->addComponent<Orbit>(Vec2{static_cast<float>((m % 4) * 250 - 375 + 100), 0}, 100.0f,
                                           2.0f + 0.1f * static_cast<float>(m), static_cast<float>(m));
                mover->addComponent<ContactCounter>();
                ++objects;
            }
            // Two skeletal characters, a sparkle that replays, a pulsing animator.
            for (int k = 0; k < 2; ++k) {
                Object* ch = Object::create("Character", canvas);
                auto* ska = ch->addComponent<SkeletonAnimation>();
                ska->setSkeletonDataPath("Spine/character");
                ska->setInitial("idle", true);
                ++objects;
            }
            Object* sparkle = Object::create("Sparkle", canvas);
            sparkle->addComponent<ParticleSystem>()->setBurst(12, 300.0f, 0.6f);
            sparkle->addComponent<Sparkle>();
            Object* arrow = Object::create("Arrow", canvas);
            arrow->addComponent<Image>()->setSprite(sprites[5]);
            auto* anim = arrow->addComponent<Animator>();
            anim->addState("pulse", {{0.0f, 1.0f, 1.0f}, {0.5f, 1.2f, 0.6f}, {1.0f, 1.0f, 1.0f}}, true);
            anim->play("pulse");
            objects += 2;
            // Fill up to 500 with plain labels (static texts of the pages).
            while (objects < 500) {
                Object* label = Object::create("Text", canvas);
                label->addComponent<TextLabel>()->setText("Static text");
                ++objects;
            }
        });
        engine.loadScene(0);
        return objects;
    }
};

void runFrames(benchmark::State& state, Scene& scene, int objects) {
    for (int i = 0; i < 600; ++i) scene.engine.runFrame();  // warm up: ten seconds of play
    size_t allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        const size_t before = g_allocations;
        scene.engine.runFrame();
        allocations += g_allocations - before;
        ++frames;
    }
    state.counters["objects"] = objects;
    state.counters["commands"] = static_cast<double>(scene.engine.drawList().commands.size());
    state.counters["contacts"] = static_cast<double>(scene.engine.physics().contactCount());
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    if (allocations != 0)
        state.SkipWithError(
            ("steady-state frames allocated " + std::to_string(allocations) + " times").c_str());
}

void BM_EngineFrame500(benchmark::State& state) {
    Scene scene;
    const int objects = scene.build();
    runFrames(state, scene, objects);
}
BENCHMARK(BM_EngineFrame500)->Unit(benchmark::kMicrosecond);

// Baseline of the same run: a frame of an empty scene (the fixed cost of a frame).
void BM_EngineFrameEmpty(benchmark::State& state) {
    Scene scene;
    scene.engine.registerScene(0, [](Engine&) { Object::create("Main Camera")->addComponent<Camera>(); });
    scene.engine.loadScene(0);
    runFrames(state, scene, 1);
}
BENCHMARK(BM_EngineFrameEmpty)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
