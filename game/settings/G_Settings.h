// The player's settings: sound on or off and the language of every text. They are the player's, not
// the game's progress: kept apart from the 19 save files (the app keeps them in a small file beside
// the save folder, the browser under its own key) and read before the game starts.
//
// The model only: what it holds, and applying it to the running game. The popup (Popup_Settings)
// changes it; the app loads it at start and keeps it whenever onChanged tells it to.
#pragma once
#include <functional>

#include "game/core/G_Defines.h"

class G_Settings final {
  public:
    static G_Settings* Instance();
    // Test support only: the next Instance() starts from the defaults again.
    static void ResetInstanceForTests();

    G_Settings(const G_Settings&) = delete;
    G_Settings& operator=(const G_Settings&) = delete;

    bool bSound = true;
    G_Defines::LANGUAGE eLanguage = G_Defines::LANGUAGE::ENGLISH;

    // Set by the app: keeps the settings (writes the file, stores the browser's key). Called after
    // every change the player makes.
    std::function<void()> onChanged;

    // Puts the settings into the running game: the language into G_CommonData and the stand-in
    // advert's card and banner, the sound into the engine. Labels already filled keep their texts
    // (at start-up, before the game root wakes, none are).
    void Apply() const;

    // The player's changes: applied at once and kept. A new language also reaches every label on
    // screen or hidden (LanguageFollower), and nothing else of the game changes.
    void SetSound(bool _bOn);
    void SetLanguage(G_Defines::LANGUAGE _eLanguage);

    // A new game, asked for and confirmed: the next build of the game scene starts over.
    void AskNewGame() { bNewGamePending = true; }
    bool NewGamePending() const { return bNewGamePending; }
    // Called where the game scene is built, after the scene before it (and its save) is gone: when a
    // new game is pending, every saved value goes back to its first-start value, saved as the only
    // pass (the old ones and their fallback generation go). True when it started over.
    bool StartOverIfAsked();

  private:
    G_Settings() = default;
    void Changed() const;

    bool bNewGamePending = false;
    static G_Settings* me;
};
