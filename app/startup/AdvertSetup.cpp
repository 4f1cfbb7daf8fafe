#include "app/startup/AdvertSetup.h"

#include <filesystem>
#include <fstream>

#include "engine/AdService.h"
#include "engine/EchoText.h"
#include "game/ads/AdSettings.h"

namespace {

bool ReadSettingsFile(const std::string& path, std::string& text, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "cannot read advert settings '" + eng::EchoText(path) + "': not a file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    // One byte past the limit tells a file that is too big without reading all of it.
    text.resize(AdvertSetup::kMaxSettingsBytes + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer ends with both eof and fail set, which is the normal case.
    // Fail without eof is an error, and that includes a file that could not be opened.
    if (in.bad() || (!in && !in.eof())) {
        error = "cannot read advert settings '" + eng::EchoText(path) + "'";
        return false;
    }
    text.resize(static_cast<size_t>(in.gcount()));
    // Only a file past the limit can fill the extra byte, so a file of exactly the limit passes.
    if (text.size() > AdvertSetup::kMaxSettingsBytes) {
        error = "advert settings '" + eng::EchoText(path) + "' is larger than " +
                std::to_string(AdvertSetup::kMaxSettingsBytes) + " bytes";
        return false;
    }
    return true;
}

}  // namespace

bool AdvertSetup::ApplyIdentifiers(const Options& options, std::string& error) {
    AdSettings settings;
    if (!options.adSettingsPath.empty()) {
        std::string text;
        if (!ReadSettingsFile(options.adSettingsPath, text, error)) return false;
        std::string why;
        // Works on the local copy, so a bad file leaves the current settings untouched.
        if (!settings.ApplyText(text, why)) {
            error = "advert settings '" + eng::EchoText(options.adSettingsPath) + "' " + why;
            return false;
        }
    }
    // The command line checked these already.
    if (!options.adRewardedUnit.empty()) settings.strVideoID = options.adRewardedUnit;
    if (!options.adBannerUnit.empty()) settings.strBannerID = options.adBannerUnit;
    if (!options.adTestDevice.empty()) settings.strTestDeviceID = options.adTestDevice;
    AdSettings::SetCurrent(settings);
    return true;
}

void AdvertSetup::ApplyStandIn(const Options& options, eng::AdService& ads) {
    eng::AdService::Settings& stand = ads.settings();
    // Seconds become milliseconds here (5 gives 5000), while the load time already comes in
    // milliseconds.
    stand.watchTimeMs = options.adWatchSeconds * 1000.0;
    stand.loadTimeMs = static_cast<double>(options.adLoadMs);
    stand.fill = !options.adOffline;
    stand.failFirstLoads = options.adFailLoads;
}
