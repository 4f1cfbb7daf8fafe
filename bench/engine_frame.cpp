// One engine frame of a scene the size of the game's: 500 objects (images, labels, a few updating
// behaviours) and 16 trigger bodies moving through a few static colliders. Also counts heap
// allocations: a steady-state frame of the engine must make none.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Outline.h"
#include "engine/TextLabel.h"
#include "tests/engine/FakePlatform.h"

namespace {
size_t g_allocations = 0;
}

// The replacements pair malloc with free; GCC cannot see that through the operator names.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace eng;

// Moves its object on a circle: the trigger bodies sweep in and out of the static colliders.
class Orbit : public ComponentOf<Orbit> {
public:
    Orbit(Vec2 centre = {}, float radius = 0, float speed = 0, float phase = 0)
        : centre_(centre), radius_(radius), speed_(speed), angle_(phase) {}
    void update() override {
        angle_ += speed_ * Engine::current().time().deltaTime();
        gameObject().setLocalPosition({centre_.x + radius_ * std::cos(angle_), centre_.y + radius_ * std::sin(angle_), 0});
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
                panel->setLocalPosition({static_cast<float>((p % 8) * 120 - 420), static_cast<float>((p / 8) * 200 - 400), 0});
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
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    if (allocations != 0)
        state.SkipWithError(("steady-state frames allocated " + std::to_string(allocations) + " times").c_str());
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
