#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/AnimationState.h"
#include "engine/Json.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Skeleton.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SkeletonData.h"
#include "tests/engine/FakePlatform.h"

namespace eng {
namespace {

// A witch: root, body (rotated and scaled below the root), arm below the body; a hat slot whose
// attachments differ by skin; animations of different lengths for the queue tests.
const char* kWitch = R"({
  "bones": [
    {"name": "root"},
    {"name": "body", "parent": "root", "x": 10, "y": 0, "rotation": 90, "scaleX": 2, "scaleY": 2},
    {"name": "arm", "parent": "body", "x": 5, "y": 0, "rotation": 10, "scaleX": 0.5}
  ],
  "slots": [
    {"name": "body", "bone": "body", "attachment": "body"},
    {"name": "hat", "bone": "body", "attachment": "hat", "color": [1, 0, 0, 0.5]},
    {"name": "wand", "bone": "arm"}
  ],
  "skins": {
    "default": {"body": {"body": {"sprite": "Images/witch/body", "width": 100, "height": 200}},
                "hat": {"hat": {"sprite": "Images/witch/hat_plain"}}},
    "hat_star": {"hat": {"hat": {"sprite": "Images/witch/hat_star"}}},
    "wand_gold": {"wand": {"wand": {"sprite": "Images/witch/wand_gold"}}}
  },
  "animations": {
    "idle": {"duration": 1.0, "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 20}]}}},
    "wave": {"duration": 0.5,
             "bones": {"arm": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.5, "x": 4, "y": -2}],
                               "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.5, "x": 3, "y": 1}]}},
             "slots": {"wand": {"attachment": [{"time": 0, "name": "wand"}, {"time": 0.25, "name": null}]}}},
    "stir": {"bones": {"body": {"rotate": [{"time": 0, "angle": 0}, {"time": 2, "angle": 40}]}}}
  }
})";

std::shared_ptr<SkeletonData> witch() {
    std::string error;
    auto data = SkeletonData::parse(kWitch, &error);
    EXPECT_TRUE(data) << error;
    return data;
}

TEST(Json, ParsesNestedValuesAndEscapes) {
    Json doc;
    std::string error;
    ASSERT_TRUE(Json::parse(R"( {"a": [1, -2.5e1, true, null], "s": "x\"\u00e9\ud83d\ude00", "o": {}} )", doc,
                            &error))
        << error;
    EXPECT_EQ(doc["a"].size(), 4u);
    EXPECT_DOUBLE_EQ(doc["a"][1].asNumber(), -25.0);
    EXPECT_TRUE(doc["a"][2].asBool());
    EXPECT_TRUE(doc["a"][3].isNull());
    EXPECT_EQ(doc["s"].asString(), "x\"\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_TRUE(doc["o"].isObject());
    EXPECT_TRUE(doc["missing"]["deeper"][3].isNull());  // chained lookups of absent parts are safe
}

TEST(Json, RejectsMalformedText) {
    const char* bad[] = {"",    "{",     "[1,]",        "{\"a\" 1}",  "01",           "1.", "\"unterminated",
                         "tru", "[1] x", "\"\\ud800\"", "{\"a\":1,}", "\"tab\there\""};
    for (const char* text : bad) {
        Json doc;
        std::string error;
        EXPECT_FALSE(Json::parse(text, doc, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    // Deep nesting is an error, not a stack overflow.
    Json doc;
    EXPECT_FALSE(Json::parse(std::string(100000, '['), doc));
}

TEST(SkeletonData, RejectsBrokenReferences) {
    const char* bad[] = {
        R"({"bones": []})",
        R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})",
        R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "nope"}]})",
        R"({"bones": [{"name": "a"}], "skins": {"default": {"nope": {}}}})",
        R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"nope": {}}}}})",
        R"([1, 2])",
    };
    for (const char* text : bad) {
        std::string error;
        EXPECT_EQ(SkeletonData::parse(text, &error), nullptr) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(SkeletonData, DamagedFilesNeverCrash) {
    // Byte flips, cuts and duplications of a good file: each parses cleanly or fails with a
    // message, and whatever parses can be posed and animated.
    Random random(2024);
    const std::string good = kWitch;
    const char alphabet[] = "{}[]:,\"0123456789.-eE nulltruefalse";
    int parsed = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string text = good;
        const int edits = random.range(1, 4);
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const size_t at = static_cast<size_t>(random.range(0, static_cast<int>(text.size())));
            switch (random.range(0, 3)) {
                case 0:
                    text[at] = alphabet[random.range(0, static_cast<int>(sizeof alphabet) - 1)];
                    break;
                case 1:
                    text.erase(at, static_cast<size_t>(random.range(1, 40)));
                    break;
                default:
                    text.insert(at, text.substr(at, static_cast<size_t>(random.range(1, 40))));
                    break;
            }
        }
        std::string error;
        auto data = SkeletonData::parse(text, &error);
        if (!data) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        ++parsed;
        Skeleton sk(data);
        AnimationState state(data.get());
        for (const auto& [name, anim] : data->animations()) {
            state.setAnimation(0, name, true);
            state.addAnimation(0, name, false, -1.0f);
            state.update(0.37f);
            state.apply(sk);
        }
        sk.updateWorldTransform();
        for (size_t slot = 0; slot < sk.slots().size(); ++slot)
            (void)sk.visibleAttachment(static_cast<int>(slot));
    }
    EXPECT_GT(parsed, 0);
}

TEST(Skeleton, WorldTransformComposesParentToChild) {
    Skeleton sk(witch());
    const auto& b = sk.bones();
    // body: parent root at origin; arm: 5 along body's x, scaled by 2 and rotated by 90 -> (10, 10).
    EXPECT_NEAR(b[1].worldPosition.x, 10.0f, 1e-4f);
    EXPECT_NEAR(b[2].worldPosition.x, 10.0f, 1e-4f);
    EXPECT_NEAR(b[2].worldPosition.y, 10.0f, 1e-4f);
    EXPECT_NEAR(b[2].worldRotation, 100.0f, 1e-4f);
    EXPECT_NEAR(b[2].worldScale.x, 1.0f, 1e-6f);
    EXPECT_NEAR(b[2].worldScale.y, 2.0f, 1e-6f);
    EXPECT_EQ(sk.slots()[1].color.a, 0.5f);
}

TEST(Skeleton, CombinedSkinsFallBackToDefault) {
    auto data = witch();
    Skeleton sk(data);
    EXPECT_EQ(sk.visibleAttachment(1)->sprite, "Images/witch/hat_plain");
    EXPECT_EQ(sk.visibleAttachment(2), nullptr);  // no set-up attachment on the wand slot

    Skin combined("mix");
    combined.addSkin(*data->findSkin("hat_star"));
    combined.addSkin(*data->findSkin("wand_gold"));
    sk.setSkin(&combined);
    sk.slots()[2].attachment = "wand";
    EXPECT_EQ(sk.visibleAttachment(1)->sprite, "Images/witch/hat_star");
    EXPECT_EQ(sk.visibleAttachment(2)->sprite, "Images/witch/wand_gold");
    EXPECT_EQ(sk.visibleAttachment(0)->sprite, "Images/witch/body");  // only in the default skin
    EXPECT_EQ(sk.visibleAttachment(7), nullptr);

    sk.setSlotsToSetupPose();
    EXPECT_EQ(sk.visibleAttachment(2), nullptr);
    sk.setSkin(nullptr);
    EXPECT_EQ(sk.visibleAttachment(1)->sprite, "Images/witch/hat_plain");
}

// A slot's sprite is found by name once and kept: every change of what the slot shows (its
// attachment's name, the skin, a sprite that only came later) must still show.
TEST(Skeleton, VisibleSpriteFollowsEveryChangeOfWhatASlotShows) {
    auto data = witch();
    test::FakePlatform platform;
    Resources resources(platform);
    Skeleton sk(data);
    Skin star = *data->findSkin("hat_star");
    Skin gold = *data->findSkin("wand_gold");
    auto path = [&](int slot) -> std::string {
        const Sprite* s = sk.visibleSprite(slot, resources);
        return s ? s->path : "";
    };
    EXPECT_EQ(path(1), "");  // no such sprite yet
    resources.addSprite("Images/witch/hat_plain", {10, 10}, "");
    resources.addSprite("Images/witch/hat_star", {10, 10}, "");
    resources.addSprite("Images/witch/wand_gold", {10, 10}, "");
    const struct {
        const char* step;
        std::function<void()> change;
        std::string hat, wand;
    } steps[] = {
        {"the sprite came", [] {}, "Images/witch/hat_plain", ""},
        {"a skin", [&] { sk.setSkin(&star); }, "Images/witch/hat_star", ""},
        {"another skin", [&] { sk.setSkin(&gold); }, "Images/witch/hat_plain", ""},
        {"an attachment named", [&] { sk.slots()[2].attachment = "wand"; }, "Images/witch/hat_plain",
         "Images/witch/wand_gold"},
        {"the name changed in place", [&] { sk.slots()[2].attachment[0] = 'b'; }, "Images/witch/hat_plain",
         ""},
        {"and back", [&] { sk.slots()[2].attachment[0] = 'w'; }, "Images/witch/hat_plain",
         "Images/witch/wand_gold"},
        {"the first skin again", [&] { sk.setSkin(&star); }, "Images/witch/hat_star", ""},
        {"no skin", [&] { sk.setSkin(nullptr); }, "Images/witch/hat_plain", ""},
        {"hidden", [&] { sk.slots()[1].attachment.clear(); }, "", ""},
        {"set-up pose", [&] { sk.setSlotsToSetupPose(); }, "Images/witch/hat_plain", ""},
    };
    for (const auto& s : steps) {
        s.change();
        EXPECT_EQ(path(1), s.hat) << s.step;
        EXPECT_EQ(path(2), s.wand) << s.step;
        EXPECT_EQ(sk.visibleAttachment(1) ? sk.visibleAttachment(1)->sprite : "", s.hat) << s.step;
    }
    // A copy shows what the original shows, and changes on its own.
    Skeleton copy(sk);
    EXPECT_EQ(copy.visibleSprite(1, resources)->path, "Images/witch/hat_plain");
    copy.setSkin(&star);
    EXPECT_EQ(copy.visibleSprite(1, resources)->path, "Images/witch/hat_star");
    EXPECT_EQ(path(1), "Images/witch/hat_plain");
}

TEST(AnimationState, QueueWithDelayPromotesAndCarriesTime) {
    auto data = witch();
    AnimationState state(data.get());
    EXPECT_EQ(state.currentName(0), "");
    EXPECT_EQ(state.setAnimation(0, "missing", true), nullptr);
    EXPECT_EQ(state.currentName(0), "");

    ASSERT_NE(state.setAnimation(0, "idle", true), nullptr);  // 1 s, looping
    state.addAnimation(0, "wave", false, 0.0f);               // when idle's first pass ends
    state.addAnimation(0, "stir", true, 0.3f);                // 0.3 s after wave starts
    state.update(0.9f);
    EXPECT_EQ(state.currentName(0), "idle");
    state.update(0.2f);  // 1.1 s: wave started 0.1 s ago
    EXPECT_EQ(state.currentName(0), "wave");
    EXPECT_NEAR(state.getCurrent(0)->trackTime, 0.1f, 1e-5f);
    state.update(0.25f);  // wave at 0.35 > 0.3: stir, 0.05 s in
    EXPECT_EQ(state.currentName(0), "stir");
    EXPECT_NEAR(state.getCurrent(0)->trackTime, 0.05f, 1e-5f);

    // One long step passes through several entries at once.
    state.setAnimation(0, "wave", false);
    state.addAnimation(0, "idle", false, 0.0f);
    state.addAnimation(0, "stir", false, 0.0f);
    state.update(1.6f);
    EXPECT_EQ(state.currentName(0), "stir");
    EXPECT_NEAR(state.getCurrent(0)->trackTime, 0.1f, 1e-5f);

    // A non-looping entry without a successor holds and stays current.
    state.update(10.0f);
    EXPECT_EQ(state.currentName(0), "stir");
    // setAnimation replaces the queue.
    state.addAnimation(0, "idle", true, 0.0f);
    state.setAnimation(0, "wave", false);
    state.update(5.0f);
    EXPECT_EQ(state.currentName(0), "wave");

    state.clearTrack(0);
    EXPECT_EQ(state.currentName(0), "");
    // Adding to an empty track starts at once, whatever the delay.
    state.addAnimation(0, "idle", true, 2.0f);
    EXPECT_EQ(state.currentName(0), "idle");
    state.clearTracks();
    EXPECT_EQ(state.currentName(0), "");
    EXPECT_EQ(state.currentName(3), "");
}

TEST(AnimationState, NegativeDelayStartsBeforeTheEnd) {
    auto data = witch();
    AnimationState state(data.get());
    state.setAnimation(0, "idle", false);
    state.addAnimation(0, "wave", false, -0.25f);  // at 0.75 s
    state.update(0.7f);
    EXPECT_EQ(state.currentName(0), "idle");
    state.update(0.1f);
    EXPECT_EQ(state.currentName(0), "wave");
}

TEST(AnimationState, ApplyOffsetsSetupPoseAndSwitchesAttachments) {
    auto data = witch();
    Skeleton sk(data);
    AnimationState state(data.get());
    state.setAnimation(0, "wave", false);
    state.update(0.125f);  // halfway to the first attachment change, a quarter of the keys
    state.apply(sk);
    EXPECT_NEAR(sk.bones()[2].position.x, 5.0f + 1.0f, 1e-5f);  // set-up x 5 + offset 1
    EXPECT_NEAR(sk.bones()[2].position.y, -0.5f, 1e-5f);
    EXPECT_NEAR(sk.bones()[2].scale.x, 0.5f * 1.5f, 1e-5f);  // set-up 0.5 times keyed 1.5
    EXPECT_EQ(sk.slots()[2].attachment, "wand");
    state.update(0.2f);
    state.apply(sk);
    EXPECT_EQ(sk.slots()[2].attachment, "");  // a null key hides the slot
    state.update(5.0f);                       // past the end: holds the last key
    state.apply(sk);
    EXPECT_NEAR(sk.bones()[2].position.x, 9.0f, 1e-5f);

    // The next animation does not key the wand: it returns to its set-up attachment (none here, so
    // give it one to see the reset).
    sk.slots()[2].attachment = "wand";
    // Looping wraps: idle at 1.25 s looks like 0.25 s.
    state.setAnimation(0, "idle", true);
    state.update(1.25f);
    state.apply(sk);
    EXPECT_NEAR(sk.bones()[2].rotation, 10.0f + 5.0f, 1e-4f);
    EXPECT_EQ(sk.slots()[2].attachment, "");  // wave keyed the wand, idle does not: set-up again
    sk.slots()[2].attachment = "wand";        // set by hand later: kept
    state.update(0.1f);
    state.apply(sk);
    EXPECT_EQ(sk.slots()[2].attachment, "wand");
}

TEST(SkeletonAnimation, PlaysByFrameDeltaAndClonesIndependently) {
    test::EngineFixture f;
    f.platform.assets["Spine/witch.json"] = kWitch;
    Object* o = Object::create("Witch");
    auto* ska = o->addComponent<SkeletonAnimation>();
    EXPECT_FALSE(ska->setSkeletonDataPath("Spine/none"));
    EXPECT_FALSE(ska->valid());
    ASSERT_TRUE(ska->setSkeletonDataPath("Spine/witch"));
    ska->setInitial("idle", true, "hat_star");
    EXPECT_EQ(ska->skeleton().visibleAttachment(1)->sprite, "Images/witch/hat_star");
    f.frames(30);  // half a second of 1/60 s frames
    EXPECT_NEAR(ska->state().getCurrent(0)->trackTime, 0.5f, 1e-4f);
    EXPECT_NEAR(ska->skeleton().bones()[2].rotation, 20.0f, 1e-3f);
    EXPECT_NEAR(ska->skeleton().bones()[2].worldRotation, 110.0f, 1e-3f);

    Object* copy = Object::instantiate(*o);
    auto* cska = copy->getComponent<SkeletonAnimation>();
    ASSERT_NE(cska, ska);
    ASSERT_TRUE(cska->valid());
    EXPECT_EQ(cska->state().currentName(0), "idle");
    cska->state().setAnimation(0, "wave", false);
    cska->setTimeScale(2.0f);
    f.frames(6);
    EXPECT_EQ(ska->state().currentName(0), "idle");
    EXPECT_NEAR(cska->state().getCurrent(0)->trackTime, 0.2f, 1e-4f);
    EXPECT_NE(&cska->skeleton(), &ska->skeleton());
}

}  // namespace
}  // namespace eng
