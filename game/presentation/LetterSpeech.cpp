/*
 * Opens the speech bubble on the frame the letter appears and closes it by its own clock or when
 * the letter goes.
 */
#include "game/presentation/LetterSpeech.h"

#include "engine/Wiring.h"
#include "game/core/G_CommonData.h"

void LetterSpeech::awake() {
    eng::Wiring::check(*this, "LetterSpeech", {ENG_WIRE(scBubble), ENG_WIRE(goLetter)});
}

void LetterSpeech::update() {
    SpeakBubbleMgr* bubble = scBubble.get();
    if (!bubble) return;
    const G_CommonData* cd = G_CommonData::Instance();
    const eng::Object* letter = goLetter.get();
    const bool shown = letter && letter->activeInHierarchy();
    // Only the change from hidden to shown speaks, so a letter left lying does not reopen the
    // bubble.
    if (shown && !bLetterShown) {
        const size_t lang = static_cast<size_t>(cd->eLanguage);
        bubble->SetView(vPos, lang < strLine.size() ? strLine[lang] : strLine.back(), 1, fScale, nFontSize,
                        true);
        bSpeaking = true;
        nTimeCtr = 0;
    } else if (bSpeaking) {
        nTimeCtr += cd->nElipsedTime;
        // Reached only while bSpeaking, so a bubble this component did not open is not closed
        // here.
        if (!shown || nTimeCtr >= kSpeakMs) {
            bubble->SetClose();
            bSpeaking = false;
        }
    }
    bLetterShown = shown;
}
