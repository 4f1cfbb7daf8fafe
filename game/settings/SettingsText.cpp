/*
 * Fills the text tables once, in the constructor that the first Instance call runs, and then hands
 * them out read-only. Lookups go through Pick, which also guards the index. ApplyAdvertTexts
 * copies the advert's texts out of the tables, so those copies stay in the old language until it
 * is called again.
 */
#include "game/settings/SettingsText.h"

namespace {
// Taken from the enum, so each text lands in the slot Pick reads, whatever the enum's order.
constexpr size_t kKorean = static_cast<size_t>(G_Defines::LANGUAGE::KOREAN);
constexpr size_t kEnglish = static_cast<size_t>(G_Defines::LANGUAGE::ENGLISH);
}  // namespace

const SettingsText* SettingsText::Instance() {
    static const SettingsText me;
    return &me;
}

SettingsText::SettingsText() {
    // Korean comes first, then English; both are plain strings, so a swapped pair would compile
    // unnoticed.
    auto fill = [](ByLanguage& table, const char* korean, const char* english) {
        table[kKorean] = korean;
        table[kEnglish] = english;
    };
    fill(strTitle, "설정", "SETTINGS");
    fill(strSound, "소리", "Sound");
    fill(strSoundOn, "켜짐", "ON");
    fill(strSoundOff, "꺼짐", "OFF");
    fill(strLanguage, "언어", "Language");
    fill(strLanguageName, "한국어", "English");
    fill(strNewGame, "새 게임", "NEW GAME");
    fill(strAskFirst, "처음부터 다시 할까요?\r\n모든 진행이 사라집니다.",
         "Start over?\r\nAll progress is lost.");
    fill(strAskSecond, "정말 지울까요?\r\n되돌릴 수 없습니다.", "Are you sure?\r\nThis cannot be undone.");
    fill(strConfirmFirst, "다시 시작", "START OVER");
    fill(strConfirmSecond, "네, 지우기", "YES, ERASE");
    fill(strOpen, "설정", "SETTINGS");
    fill(strRecording, "플레이 기록 저장", "SAVE A RECORDING");
    fill(strRecordingWritten, "기록을 저장했습니다:", "Recording saved to");
    fill(strRecordingDownloaded, "기록을 내려받았습니다:", "Recording downloaded as");
    fill(strRecordingFailed, "기록을 저장하지 못했습니다", "The recording could not be saved");
    fill(strRecordingUnavailable, "이 실행에는 저장할 기록이 없습니다", "This run keeps no recording");
    fill(strRecordingContents, "기록에는 진행 상황과 입력만 담깁니다",
         "A recording holds your progress and your input, nothing else");
    // The number goes between the two parts, and the spaces belong to the texts: 5 reads "Reward
    // in 5 s" or "보상까지 5초".
    fill(strAdCountdownBefore, "보상까지 ", "Reward in ");
    fill(strAdCountdownAfter, "초", " s");
    fill(strAdEarly, "지금 닫으면 보상이 없습니다", "Closing now gives no reward");
    fill(strAdEarned, "보상 획득", "Reward earned");
    fill(strAdClose, "닫기", "Close");
    fill(strAdBanner, "광고", "Advertisement");
}

const std::string& SettingsText::Pick(const ByLanguage& table, G_Defines::LANGUAGE _eLanguage) {
    // A negative value turns into a very large size_t, so the one comparison below catches both
    // ends. The returned reference points into the table and lives as long as it does.
    const auto i = static_cast<size_t>(_eLanguage);
    return table[i < table.size() ? i : kEnglish];
}

void SettingsText::ApplyAdvertTexts(G_Defines::LANGUAGE _eLanguage, eng::AdService::Texts& texts) {
    const SettingsText* t = Instance();
    texts.countdownBefore = Pick(t->strAdCountdownBefore, _eLanguage);
    texts.countdownAfter = Pick(t->strAdCountdownAfter, _eLanguage);
    texts.early = Pick(t->strAdEarly, _eLanguage);
    texts.earned = Pick(t->strAdEarned, _eLanguage);
    texts.close = Pick(t->strAdClose, _eLanguage);
    texts.banner = Pick(t->strAdBanner, _eLanguage);
}
