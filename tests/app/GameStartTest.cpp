// The runner with the game's own start-up pieces: the game clock gives 16 ms frames on the headless
// clock, --language survives start-up's English, and the binary's placeholder scenes run.
#include <gmock/gmock.h>

#include "RunnerScene.h"
#include "game/core/Loading.h"
#include "game/core/TimeCtr.h"
#include "game/scenes/GameScenes.h"

namespace runner_test {
namespace {

class ElapsedProbe : public eng::ComponentOf<ElapsedProbe> {
  public:
    explicit ElapsedProbe(std::shared_ptr<std::vector<int64_t>> out) : seen(std::move(out)) {}
    std::shared_ptr<std::vector<int64_t>> seen;
    void update() override { seen->push_back(G_CommonData::Instance()->nElipsedTime); }
};

TEST_F(RunnerFixture, GameClockGives16MillisecondsEveryFrame) {
    auto seen = std::make_shared<std::vector<int64_t>>();
    auto scenes = [seen](eng::Engine& engine) {
        engine.registerScene(0, [seen](eng::Engine&) {
            eng::Object* o = eng::Object::create("Clock");
            o->addComponent<TimeCtr>();
            o->addComponent<ElapsedProbe>(seen);  // created after the clock: sees this frame's value
        });
    };
    // Ten minutes of play: the clock must not drift as the seconds grow.
    ASSERT_EQ(Run("frames 36000\n", scenes), 0) << err.str();
    ASSERT_EQ(seen->size(), 36000u);
    for (size_t i = 0; i < seen->size(); ++i) ASSERT_EQ((*seen)[i], 16) << "frame " << i + 1;
    EXPECT_EQ(runner->platform()->targetFrameRate(), 60);
    EXPECT_EQ(runner->state()["nElipsedTime"], 16);
}

// Records the language the game root's behaviours see when they wake.
class LanguageProbe : public eng::ComponentOf<LanguageProbe> {
  public:
    explicit LanguageProbe(std::shared_ptr<int> out) : seen(std::move(out)) {}
    std::shared_ptr<int> seen;
    void awake() override { *seen = static_cast<int>(G_CommonData::Instance()->eLanguage); }
    bool wantsUpdate() const override { return false; }
};

HeadlessRunner::SceneSetup StartUpScene(std::shared_ptr<int> seen) {
    return [seen](eng::Engine& engine) {
        engine.registerScene(0, [seen](eng::Engine&) {
            eng::Object* loading = eng::Object::create("Loading");
            eng::Object* root = eng::Object::create("Root");
            root->setActive(false);
            root->addComponent<LanguageProbe>(seen);
            loading->addComponent<Loading>()->goRoot = root;
        });
    };
}

TEST_F(RunnerFixture, LanguageOptionIsInPlaceWhenTheGameRootWakes) {
    const struct {
        Options::Language option;
        int expected;
    } cases[] = {{Options::Language::Korean, 0}, {Options::Language::English, 1}};
    for (const auto& c : cases) {
        G_CommonData::ResetInstanceForTests();
        G_SaveCtr::ResetInstanceForTests();
        auto seen = std::make_shared<int>(-1);
        options.language = c.option;
        ASSERT_EQ(Run("frames 1\n", StartUpScene(seen)), 0) << err.str();
        EXPECT_EQ(*seen, c.expected);
        EXPECT_EQ(runner->state()["eLanguage"], c.expected);
    }
}

TEST_F(RunnerFixture, GameScenesRunAndDump) {
    options.dumpStatePath = "-";
    ASSERT_EQ(Run("frames 10\n", RegisterGameScenes), 0) << err.str();
    const auto state = nlohmann::json::parse(out.str());
    EXPECT_EQ(state["frame"], 10);
    EXPECT_EQ(state["scene"], 0);
}

}  // namespace
}  // namespace runner_test
