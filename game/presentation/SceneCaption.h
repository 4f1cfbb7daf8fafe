// A caption of the scene's own (button and page titles) in both languages: each time its object
// wakes, and when the player switches the language, it writes the text of the current language into
// every text label of its object and below it (a shadow label and its face alike). Under the game
// root it wakes after start-up has chosen the language.
#pragma once
#include <array>
#include <string>

#include "engine/Component.h"
#include "game/core/G_Defines.h"
#include "game/core/LanguageFollower.h"

class SceneCaption : public eng::ComponentOf<SceneCaption>, public LanguageFollower {
  public:
    // By language value: KOREAN 0, ENGLISH 1.
    std::array<std::string, static_cast<size_t>(G_Defines::LANGUAGE::MAX)> strText;

    void onEnable() override { Write(); }
    void OnLanguageChanged() override { Write(); }
    bool wantsUpdate() const override { return false; }

  private:
    void Write();
};
