// Puts the advert options into effect before the game scene is built: the stand-in service's load
// time, countdown and failures, and the identifiers the drivers read (the settings file first, then
// the identifiers given one by one on the command line).
#pragma once
#include <string>

#include "app/startup/Options.h"

namespace eng {
class AdService;
}  // namespace eng

class AdvertSetup {
  public:
    // Largest settings file read; identifier lines are short, so anything bigger is not one.
    static constexpr size_t kMaxSettingsBytes = 64 * 1024;

    // Installs the identifiers. False with a message naming the file (and its line) when the
    // settings file cannot be read or has a bad line; nothing is installed then.
    static bool ApplyIdentifiers(const Options& options, std::string& error);
    // The stand-in service's load time, countdown and failures.
    static void ApplyStandIn(const Options& options, eng::AdService& ads);
};
