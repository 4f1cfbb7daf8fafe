// The advert identifiers the drivers use: the rewarded-video unit, the banner unit and the test
// device that every request after the first registers. They come from outside (a settings file and
// the command line, applied by the app before the game scene is built); the defaults name the
// stand-in SDK's own units.
//
// An identifier is 1 to 128 characters of letters, digits and . _ - : / ~ @, the forms advert unit
// and device identifiers take, so a value never carries a space, a line break or a control byte
// into a request or a log line. The settings text is "key = value" lines; `#` starts a comment line.
#pragma once
#include <string>

class AdSettings {
  public:
    std::string strVideoID = "stand-in/rewarded-video";
    std::string strBannerID = "stand-in/banner";
    std::string strTestDeviceID = "stand-in-test-device";

    static constexpr const char* kKeyVideo = "rewarded_unit";
    static constexpr const char* kKeyBanner = "banner_unit";
    static constexpr const char* kKeyTestDevice = "test_device";
    static constexpr size_t kMaxIdLength = 128;

    // The settings the drivers read when they first run (the defaults until the app sets others).
    static const AdSettings& Current();
    static void SetCurrent(const AdSettings& settings);

    static bool ValidIdentifier(const std::string& id);
    // Sets one key; false with a message for an unknown key or a bad value (nothing changes then).
    bool Set(const std::string& key, const std::string& value, std::string& error);
    // Applies settings text; false with "line N: what is wrong" at the first bad line (the lines
    // before it are applied, the caller drops the whole value on failure).
    bool ApplyText(const std::string& text, std::string& error);
};
