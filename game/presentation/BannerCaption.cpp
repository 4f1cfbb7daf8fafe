/*
 * Hands the advert service its texts in the current language on every enable.
 */
#include "game/presentation/BannerCaption.h"

#include "engine/Engine.h"
#include "game/core/G_CommonData.h"
#include "game/settings/SettingsText.h"

void BannerCaption::onEnable() {
    SettingsText::ApplyAdvertTexts(G_CommonData::Instance()->eLanguage, eng::Engine::current().ads().texts());
}
