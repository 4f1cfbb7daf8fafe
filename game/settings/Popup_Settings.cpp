/*
 * Runs the settings popup from two pieces of state, whether goPopup is active and nConfirmStep.
 * The click handlers change that state, a setting or the recording result, and all but the final
 * confirmation then call Refresh, which derives every text, the sound picture and the visible half
 * of the panel from what is current. The settings live in G_Settings; a confirmed new game is only
 * marked there, and the game scene's build acts on it.
 */
#include "game/settings/Popup_Settings.h"

#include <vector>

#include "engine/Engine.h"
#include "engine/Wiring.h"
#include "game/core/G_CommonData.h"
#include "game/settings/G_Settings.h"
#include "game/settings/SettingsText.h"

namespace {
// Every label of the object and below it: a caption and its face show the same text.
void SetAll(eng::TextLabel* label, const std::string& text) {
    std::vector<eng::TextLabel*> labels;
    label->gameObject().getComponentsInChildren(labels, true);
    for (eng::TextLabel* l : labels) l->setText(text);
}
}  // namespace

void Popup_Settings::awake() {
    eng::Wiring::check(*this, "Popup_Settings",
                       {ENG_WIRE(goPopup), ENG_WIRE(goChoices), ENG_WIRE(goAsk), ENG_WIRE(txTitle),
                        ENG_WIRE(txSoundName), ENG_WIRE(txSound), ENG_WIRE(txLanguageName),
                        ENG_WIRE(txLanguage), ENG_WIRE(txNewGame), ENG_WIRE(txAsk), ENG_WIRE(txConfirm),
                        ENG_WIRE(txRecording), ENG_WIRE(txRecordingNotice), ENG_WIRE(ImgSound)});
    nConfirmStep = 0;
    bRecordingSaved = false;
    if (eng::Object* popup = goPopup.get()) popup->setActive(false);
    Refresh();
}

// Looks at the whole hierarchy, so a hidden parent also counts as closed and the guarded handlers
// then do nothing.
bool Popup_Settings::IsOpen() const {
    const eng::Object* popup = goPopup.get();
    return popup && popup->activeInHierarchy();
}

void Popup_Settings::OnClick_Open() {
    nConfirmStep = 0;
    bRecordingSaved = false;
    // Refreshed before it is shown, so the popup appears with the present settings and the rows,
    // not with a question or notice left from last time.
    Refresh();
    if (eng::Object* popup = goPopup.get()) popup->setActive(true);
}

void Popup_Settings::OnClick_Close() {
    nConfirmStep = 0;
    bRecordingSaved = false;
    if (eng::Object* popup = goPopup.get()) popup->setActive(false);
    Refresh();
}

void Popup_Settings::OnClick_Sound() {
    // The rows are hidden while a question is asked, but the handler can still be called: this
    // keeps a setting from changing under an open question.
    if (!IsOpen() || nConfirmStep != 0) return;
    G_Settings* settings = G_Settings::Instance();
    settings->SetSound(!settings->bSound);
    Refresh();
}

void Popup_Settings::OnClick_Language() {
    if (!IsOpen() || nConfirmStep != 0) return;
    G_Settings* settings = G_Settings::Instance();
    const bool english = settings->eLanguage == G_Defines::LANGUAGE::ENGLISH;
    // A two-way switch: English goes to Korean, and whatever is not English goes to English.
    settings->SetLanguage(english ? G_Defines::LANGUAGE::KOREAN : G_Defines::LANGUAGE::ENGLISH);
    Refresh();  // without a running engine no follower is told
}

void Popup_Settings::OnClick_NewGame() {
    if (!IsOpen() || nConfirmStep != 0) return;
    nConfirmStep = 1;
    Refresh();
}

// The step runs 0, 1, 2 and back to 0: OnClick_NewGame sets 1, the first confirmation sets 2 and
// changes only the question, the second marks the new game and loads the scene. A call at step 0
// is ignored, so nothing is erased without a question.
void Popup_Settings::OnClick_Confirm() {
    if (!IsOpen() || nConfirmStep == 0) return;
    if (nConfirmStep == 1) {
        nConfirmStep = 2;
        Refresh();
        return;
    }
    nConfirmStep = 0;
    // Marked before the load, because the game scene reads the mark while it is built.
    G_Settings::Instance()->AskNewGame();
    if (eng::Engine::hasCurrent()) eng::Engine::current().loadScene(nGameScene);
}

void Popup_Settings::OnClick_Recording() {
    if (!IsOpen() || nConfirmStep != 0) return;
    // The result is kept, not its text, so a language switch can word the notice again. The flag
    // tells a real result from the default one.
    cRecordingSave = eng::SessionSaveHook::save();
    bRecordingSaved = true;
    Refresh();
}

// Empty until a save was tried. Written and downloaded results put the place on a second line; a
// failed one does so only when there is a place to name. Unavailable leaves the switch and shares
// the last return with any value outside the enum.
std::string Popup_Settings::RecordingNotice(G_Defines::LANGUAGE _eLanguage) const {
    if (!bRecordingSaved) return "";
    const SettingsText* t = SettingsText::Instance();
    using Outcome = eng::SessionSaveResult::Outcome;
    const std::string& where = cRecordingSave.where;
    switch (cRecordingSave.outcome) {
        case Outcome::Written:
            return SettingsText::Pick(t->strRecordingWritten, _eLanguage) + "\r\n" + where;
        case Outcome::Downloaded:
            return SettingsText::Pick(t->strRecordingDownloaded, _eLanguage) + "\r\n" + where;
        case Outcome::Failed:
            return SettingsText::Pick(t->strRecordingFailed, _eLanguage) +
                   (where.empty() ? "" : "\r\n" + where);
        case Outcome::Unavailable:
            break;
    }
    return SettingsText::Pick(t->strRecordingUnavailable, _eLanguage);
}

void Popup_Settings::SetText(const eng::Ref<eng::TextLabel>& label, const std::string& text) {
    if (eng::TextLabel* l = label.get()) SetAll(l, text);
}

void Popup_Settings::Refresh() {
    const SettingsText* t = SettingsText::Instance();
    const G_Settings* settings = G_Settings::Instance();
    // The language is read from G_CommonData, where G_Settings::Apply has copied it before the
    // followers are told.
    const G_Defines::LANGUAGE lang = G_CommonData::Instance()->eLanguage;
    SetText(txTitle, SettingsText::Pick(t->strTitle, lang));
    SetText(txSoundName, SettingsText::Pick(t->strSound, lang));
    SetText(txSound, SettingsText::Pick(settings->bSound ? t->strSoundOn : t->strSoundOff, lang));
    SetText(txLanguageName, SettingsText::Pick(t->strLanguage, lang));
    SetText(txLanguage, SettingsText::Pick(t->strLanguageName, lang));
    SetText(txNewGame, SettingsText::Pick(t->strNewGame, lang));
    SetText(txAsk, SettingsText::Pick(nConfirmStep == 2 ? t->strAskSecond : t->strAskFirst, lang));
    SetText(txConfirm,
            SettingsText::Pick(nConfirmStep == 2 ? t->strConfirmSecond : t->strConfirmFirst, lang));
    SetText(txRecording, SettingsText::Pick(t->strRecording, lang));
    SetText(txRecordingNotice, RecordingNotice(lang));
    SetText(txRecordHolds, SettingsText::Pick(t->strRecordingContents, lang));
    if (eng::Image* img = ImgSound.get(); img && eng::Engine::hasCurrent())
        img->setSprite(
            eng::Engine::current().resources().sprite(settings->bSound ? kSoundOnSprite : kSoundOffSprite));
    // The two halves take opposite conditions on one value, so the rows and the question are not
    // switched on together.
    if (eng::Object* choices = goChoices.get()) choices->setActive(nConfirmStep == 0);
    if (eng::Object* ask = goAsk.get()) ask->setActive(nConfirmStep != 0);
}

// Gives for example {"open":true,"sound":false,"language":"ko","confirm":0}. The values are
// booleans, a number and two fixed codes, so no escaping is needed.
std::string Popup_Settings::StateJson() const {
    const G_Settings* settings = G_Settings::Instance();
    const bool english = settings->eLanguage == G_Defines::LANGUAGE::ENGLISH;
    return std::string("{\"open\":") + (IsOpen() ? "true" : "false") +
           ",\"sound\":" + (settings->bSound ? "true" : "false") + ",\"language\":\"" +
           (english ? "en" : "ko") + "\",\"confirm\":" + std::to_string(nConfirmStep) + "}";
}
