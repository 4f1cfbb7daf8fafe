/*
 * Checks the start of the game: the loader reads the save, sets the language to English, and only
 * then activates the game's root. The scene holds the loader and an inactive root with a probe,
 * whose awake copies the shared state at the moment of activation. A wrong order therefore shows
 * up as wrong recorded values.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "game/core/Loading.h"
#include "tests/core/SaveTestSupport.h"
#include "tests/core/TestPlatform.h"

namespace {

// Records what the shared state looked like when the game's root was set up.
class SetUpProbe : public eng::ComponentOf<SetUpProbe> {
  public:
    void awake() override {
        awoken = true;
        coins = G_CommonData::Instance()->nCoin;
        language = G_CommonData::Instance()->eLanguage;
    }
    bool awoken = false;
    int64_t coins = 0;
    G_Defines::LANGUAGE language = G_Defines::LANGUAGE::KOREAN;
};

class StartUp : public FreshSaveFolder {
  protected:
    void BuildFirstScene() {
        engine.registerScene(0, [this](eng::Engine&) {
            loader = eng::Object::create("Loading")->addComponent<Loading>();
            eng::Object* root = eng::Object::create("GameRoot");
            // Switched off before the probe is added, so that awake waits for the loader;
            // otherwise it would record the state from before the load.
            root->setActive(false);
            probe = root->addComponent<SetUpProbe>();
            loader->goRoot = root;
        });
        engine.loadScene(0);
    }
    TestPlatform platform;
    eng::Engine engine{platform};
    Loading* loader = nullptr;
    SetUpProbe* probe = nullptr;
};

TEST_F(StartUp, LoadsThenWakesTheRootInEnglish) {
    // Differs from the first-start 2000, so a restored value cannot be mistaken for a default.
    G_CommonData::Instance()->nCoin = 4321;
    ASSERT_TRUE(G_SaveCtr::Instance()->SaveAll());
    Restart();
    BuildFirstScene();
    EXPECT_TRUE(G_SaveCtr::Instance()->bLoad);
    ASSERT_TRUE(probe->awoken);
    EXPECT_EQ(probe->coins, 4321);  // the saved state was in place before the root's set-up
    EXPECT_EQ(probe->language, G_Defines::LANGUAGE::ENGLISH);
    EXPECT_TRUE(engine.findObject("GameRoot")->activeInHierarchy());
    EXPECT_FALSE(loader->enabled());
}

TEST_F(StartUp, AFailedLoadStillStartsTheGame) {
    BuildFirstScene();
    EXPECT_FALSE(G_SaveCtr::Instance()->bLoad);
    ASSERT_TRUE(probe->awoken);
    // Nothing was saved, so the first-start coins remain.
    EXPECT_EQ(probe->coins, 2000);
    EXPECT_EQ(G_CommonData::Instance()->eLanguage, G_Defines::LANGUAGE::ENGLISH);
    EXPECT_FALSE(loader->enabled());
}

}  // namespace
