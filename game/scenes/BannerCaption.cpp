/*
 * Sets the banner text on every enable: Korean for KOREAN, English for any other language.
 */
#include "game/scenes/BannerCaption.h"

#include "engine/Engine.h"
#include "game/core/G_CommonData.h"

void BannerCaption::onEnable() {
    const bool korean = G_CommonData::Instance()->eLanguage == G_Defines::LANGUAGE::KOREAN;
    eng::Engine::current().ads().settings().bannerText = korean ? kKorean : kEnglish;
}
