#include "game/presentation/SceneCaption.h"

#include <vector>

#include "engine/Object.h"
#include "engine/TextLabel.h"
#include "game/core/G_CommonData.h"

void SceneCaption::Write() {
    const auto language = static_cast<size_t>(G_CommonData::Instance()->eLanguage);
    // A language outside the table (never set by the game) falls back to English.
    const std::string& text = strText[language < strText.size() ? language : 1];
    std::vector<eng::TextLabel*> labels;
    gameObject().getComponentsInChildren(labels, true);
    for (eng::TextLabel* label : labels) label->setText(text);
}
