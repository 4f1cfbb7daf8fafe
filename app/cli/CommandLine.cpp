/*
 * Turns the argument list into an Options value or one error message, and builds the help text.
 * parse goes through the arguments once from left to right: it splits off an inline value, settles
 * the flags, fetches the value of the other options, then checks and stores it. Rules about
 * options that exclude each other wait until the whole list is read, so the order in which they
 * are typed does not matter. The first error ends the parse, and the options gathered up to then
 * should not be used.
 */
#include "app/cli/CommandLine.h"

#include "app/cli/InstallLayout.h"

#include <cstdlib>
#include <limits>

#include "engine/DecimalText.h"
#include "engine/EchoText.h"
#include "game/ads/AdSettings.h"

#ifndef POTION_DEFAULT_ASSETS_DIR
// Used when the build defines no folder of its own; being relative, it depends on the folder the
// game is started from.
#define POTION_DEFAULT_ASSETS_DIR "assets"
#endif

namespace {

// What --record and --replay cannot be combined with; empty when the combination is good.
std::string ReplayConflict(const Options& o) {
    // The checks run in order and the first conflict is the one reported. --record with --replay
    // has no line of its own: with --headless it stops here, and without it parse refuses --replay
    // as a headless option.
    if (!o.recordPath.empty() && o.headless)
        return "--record records a player's session: it works only in the window";
    if (o.noRecord && !o.recordPath.empty()) return "--record and --no-record cannot be combined";
    if (o.noRecord && o.headless) return "--no-record works only in the window, which records by default";
    // From here on a replay is asked for; without one, the one thing left to refuse is a stray
    // --max-frames.
    if (o.replayPath.empty()) return o.maxFramesGiven ? "--max-frames works only with --replay" : "";
    // Names the first option that would compete with the recording. The seed is tested through
    // seedGiven because it has a default, so its value cannot tell whether the player typed it.
    const char* taken = !o.scriptPath.empty()      ? "--script"
                        : o.monkeySeed.has_value() ? "--monkey"
                        : o.seedGiven              ? "--seed"
                        : o.frames.has_value()     ? "--frames"
                                                   : nullptr;
    if (taken)
        return std::string("--replay and ") + taken +
               " cannot be combined: the recording holds the input, seed and frames";
    // Asked for in headless runs alone. A --replay without --headless passes here and gets the
    // more useful message at the end of parse.
    if (o.headless && o.saveDir.empty())
        return "--replay needs --save-dir: the recorded saves are restored there, never over the game's own";
    return "";
}

}  // namespace

// The first source that answers wins. A POTION_ASSETS that is set but empty counts as unset, and
// its folder is not checked for existence here.
std::string CommandLine::defaultAssetsDir() {
    if (const char* env = std::getenv("POTION_ASSETS"); env && *env) return env;
    if (std::optional<std::string> installed = InstallLayout::installedAssetsDir()) return *installed;
    return POTION_DEFAULT_ASSETS_DIR;
}

// A repeated option overwrites the earlier one, so '--seed 3 --seed 7' leaves 7. --help does not
// stop the loop: a bad argument after it is still reported as an error.
CommandLine::Result CommandLine::parse(const std::vector<std::string>& args,
                                       const std::string& defaultAssets) {
    Result r;
    Options& o = r.options;
    o.assetsDir = defaultAssets;
    for (size_t i = 0; i < args.size(); ++i) {
        // A copy, because the name is cut at '=' below while args[i] stays whole for the
        // unknown-option message.
        std::string name = args[i];
        std::string value;
        bool inlineValue = false;
        if (name.rfind("--", 0) == 0) {
            // Splits at the first '=' and leaves later ones in the value: '--script=a=b' gives the
            // name --script and the value 'a=b'. Arguments that do not start with '--' are not
            // split.
            if (const size_t eq = name.find('='); eq != std::string::npos) {
                value = name.substr(eq + 1);
                name = name.substr(0, eq);
                inlineValue = true;
            }
        }
        // Flags are settled before the value handling below, which would otherwise swallow the
        // next argument. A new flag needs its name here and a branch below, or it would be taken
        // for --help.
        const bool flag = name == "--help" || name == "-h" || name == "--headless" ||
                          name == "--ad-offline" || name == "--full-redraw" || name == "--no-record";
        if (flag) {
            if (inlineValue) {
                r.error = name + " takes no value";
                return r;
            }
            if (name == "--headless")
                o.headless = true;
            else if (name == "--ad-offline")
                o.adOffline = true;
            else if (name == "--full-redraw")
                o.fullRedraw = true;
            else if (name == "--no-record")
                o.noRecord = true;
            else
                o.help = true;
            continue;
        }
        // This table decides which names get past the next check, and the chain further down
        // decides where their values go. A name added here without a branch there would land in
        // the last else and be stored as the advert test device.
        static const char* const kWithValue[] = {
            "--script",           "--seed",           "--save-dir",       "--frames",
            "--dump-state",       "--screenshot",     "--language",       "--assets",
            "--ad-watch-seconds", "--ad-load-ms",     "--ad-fail-loads",  "--ad-settings",
            "--ad-rewarded-unit", "--ad-banner-unit", "--ad-test-device", "--monkey",
            "--record",           "--replay",         "--renderer",       "--frame-times",
            "--max-frames"};
        bool known = false;
        for (const char* k : kWithValue) known = known || name == k;
        if (!known) {
            r.error = "unknown option '" + eng::EchoText(args[i]) + "'";
            return r;
        }
        // The next argument is taken as it stands, even if it starts with a dash; that is what
        // lets '--dump-state -' mean standard output. The extra ++i keeps the loop from reading
        // the value again as an option.
        if (!inlineValue) {
            if (i + 1 >= args.size()) {
                r.error = name + " needs a value";
                return r;
            }
            value = args[++i];
        }
        // Catches '--seed=' as well as an empty argument. Later code relies on this: an empty path
        // in Options means that the option was not given.
        if (value.empty()) {
            r.error = name + " needs a value";
            return r;
        }
        // A whole number from 0 to hi for this option, or the error that names it.
        const auto wholeNumber = [&](int64_t hi, int64_t& out) {
            if (eng::ParseWhole(value, 0, hi, out)) return true;
            r.error = name + " wants a whole number from 0 to " + std::to_string(hi) + ", not '" +
                      eng::EchoText(value) + "'";
            return false;
        };
        if (name == "--script") {
            o.scriptPath = value;
        } else if (name == "--seed") {
            int64_t v = 0;
            // The upper bound is 4294967295, so the cast below cannot lose bits; 4294967296 is
            // refused instead of wrapping to 0.
            if (!wholeNumber(std::numeric_limits<uint32_t>::max(), v)) return r;
            o.seed = static_cast<uint32_t>(v);
            // Lets RunDesktop tell a chosen seed from the default: without it the window seeds
            // from the clock.
            o.seedGiven = true;
        } else if (name == "--save-dir") {
            o.saveDir = value;
        } else if (name == "--frames") {
            int64_t v = 0;
            if (!wholeNumber(kMaxFrames, v)) return r;
            o.frames = v;
        } else if (name == "--max-frames") {
            // Parsed straight into the option, which is already 64 bits wide. The flag below
            // records that it was typed, since ReplayConflict refuses it without --replay.
            if (!wholeNumber(kMaxFrames, o.maxFrames)) return r;
            o.maxFramesGiven = true;
        } else if (name == "--dump-state") {
            o.dumpStatePath = value;
        } else if (name == "--screenshot") {
            o.screenshotPath = value;
        } else if (name == "--language") {
            o.languageGiven = true;
            if (value == "en") {
                o.language = Options::Language::English;
            } else if (value == "ko") {
                o.language = Options::Language::Korean;
            } else {
                r.error = "--language wants en or ko, not '" + eng::EchoText(value) + "'";
                return r;
            }
        } else if (name == "--assets") {
            o.assetsDir = value;
            // RunDesktop refuses a missing assets folder when this is set; a default folder does
            // not get that check there.
            o.assetsGiven = true;
        } else if (name == "--ad-watch-seconds") {
            int64_t v = 0;
            if (!wholeNumber(kMaxAdWatchSeconds, v)) return r;
            // At most 3600, so it fits an int; the recording header later turns it into
            // milliseconds, 3600000 at the limit.
            o.adWatchSeconds = static_cast<int>(v);
        } else if (name == "--monkey") {
            int64_t v = 0;
            if (!eng::ParseWhole(value, 0, std::numeric_limits<uint32_t>::max(), v)) {
                r.error = "--monkey wants a seed from 0 to 4294967295, not '" + eng::EchoText(value) + "'";
                return r;
            }
            // Being optional, the seed 0 still counts as given: the tests below ask whether there
            // is a value, not whether it is nonzero.
            o.monkeySeed = static_cast<uint32_t>(v);
        } else if (name == "--ad-load-ms") {
            if (!wholeNumber(kMaxAdLoadMs, o.adLoadMs)) return r;
        } else if (name == "--ad-fail-loads") {
            if (!wholeNumber(kMaxAdFailLoads, o.adFailLoads)) return r;
        } else if (name == "--ad-settings") {
            o.adSettingsPath = value;
        } else if (name == "--record") {
            o.recordPath = value;
        } else if (name == "--replay") {
            o.replayPath = value;
        } else if (name == "--renderer") {
            if (value == "auto") {
                o.renderer = Options::Renderer::Auto;
            } else if (value == "accelerated") {
                o.renderer = Options::Renderer::Accelerated;
            } else if (value == "software") {
                o.renderer = Options::Renderer::Software;
            } else {
                r.error =
                    "--renderer wants auto, accelerated or software, not '" + eng::EchoText(value) + "'";
                return r;
            }
        } else if (name == "--frame-times") {
            o.frameTimesPath = value;
        } else {
            // The three identifiers; checked here so a bad one never reaches a request or a log line.
            if (!AdSettings::ValidIdentifier(value)) {
                r.error = name + " wants 1 to " + std::to_string(AdSettings::kMaxIdLength) +
                          " letters, digits or . _ - : / ~ @, not '" + eng::EchoText(value) + "'";
                return r;
            }
            // Picks the field by name. Anything that is neither of the two units is taken for the
            // test device, which holds as long as each other name in kWithValue has its own branch
            // above.
            std::string& field = name == "--ad-rewarded-unit" ? o.adRewardedUnit
                                 : name == "--ad-banner-unit" ? o.adBannerUnit
                                                              : o.adTestDevice;
            field = value;
        }
    }
    // Checked after the loop, when both options are known whichever came first.
    if (o.monkeySeed && !o.scriptPath.empty()) {
        r.error = "--monkey and --script cannot be combined: the random player is the input";
        return r;
    }
    // Runs with --help too, so a contradictory line reports its conflict even when help was asked
    // for.
    if (const std::string e = ReplayConflict(o); !e.empty()) {
        r.error = e;
        return r;
    }
    // Skipped for --help, so '--help --frames 10' still passes. Without help, '--frames 10' alone
    // is refused here. --seed is missing from the list on purpose of use: the window accepts it as
    // well.
    if (!o.headless && !o.help) {
        // These steer a scripted run; the desktop build has a player instead. A recorded window
        // session may leave its state JSON too, to compare with the replay's.
        const char* headlessOnly = !o.scriptPath.empty()                              ? "--script"
                                   : o.frames.has_value()                             ? "--frames"
                                   : !o.dumpStatePath.empty() && o.recordPath.empty() ? "--dump-state"
                                   : o.monkeySeed.has_value()                         ? "--monkey"
                                   : !o.replayPath.empty()                            ? "--replay"
                                                                                      : nullptr;
        // Just the first offender is named; the others show up one by one as the player removes
        // them.
        if (headlessOnly) r.error = std::string(headlessOnly) + " works only with --headless";
    }
    return r;
}

// Works on the two names it is given and looks nothing up, so the caller must resolve the folders
// first. An empty name is replaced by a general description.
std::string CommandLine::usage(const std::string& windowSaves, const std::string& headlessSaves) {
    const std::string window = windowSaves.empty() ? "SaveData beside the binary" : windowSaves;
    const std::string headless = headlessSaves.empty() ? "./SaveData" : headlessSaves;
    // The numbers in this text are typed in, not taken from the constants or Options, so a changed
    // default or limit must be changed here too. The --max-frames default, for one, is 24 hours x
    // 3600 seconds x 60 frames = 5184000.
    return "usage: potion-shop [options]\n"
           "\n"
           "Without --headless the game opens in a window. Options:\n"
           "  --headless            run without a window: 1/60 s frames, scripted input\n"
           "  --script FILE         input script (one command a line; see README.md)\n"
           "  --seed N              seed of the shared random generator (default 1)\n"
           "  --save-dir DIR        save folder (default: the game's own; installed:\n"
           "                        $XDG_DATA_HOME/potion-shop/SaveData, else ~/.local/share/...;\n"
           "                        from a build tree: the window's beside the binary, --headless\n"
           "                        ./SaveData/ in the folder it is started from)\n"
           "  --frames N            stop after N frames (default 600 without a script)\n"
           "  --dump-state FILE     write the state JSON at the end ('-': standard output)\n"
           "  --screenshot FILE     write a PNG of the last frame\n"
           "  --language en|ko      language of the game's texts for this run (default: the\n"
           "                        settings' choice, else en)\n"
           "  --assets DIR          assets folder (default $POTION_ASSETS, else the installed game's,\n"
           "                        else the source tree's assets/)\n"
           "  --ad-watch-seconds N  countdown of the stand-in rewarded advert (default 5)\n"
           "  --ad-load-ms N        how long the stand-in takes to load an advert (default 1500)\n"
           "  --ad-offline          every stand-in advert load fails, banner too (no network)\n"
           "  --ad-fail-loads N     the first N rewarded-advert loads fail (default 0)\n"
           "  --ad-settings FILE    advert identifiers, 'key = value' lines: rewarded_unit,\n"
           "                        banner_unit, test_device\n"
           "  --ad-rewarded-unit ID, --ad-banner-unit ID, --ad-test-device ID\n"
           "                        one identifier, over the settings file's\n"
           "  --monkey SEED         a seeded random player instead of a script, checking the game's\n"
           "                        invariants as it plays (its length: --frames, default 600)\n"
           "  --record FILE         window: write the played session to FILE, to replay it (without\n"
           "                        it the window keeps its last 5 sessions, at most 20 MB, in\n"
           "                        SaveData.sessions/ beside the save folder)\n"
           "  --no-record           window: record no session\n"
           "  --replay FILE         headless: replay a recorded session (needs --save-dir, where its\n"
           "                        saves are restored; its seed, language and advert settings apply)\n"
           "  --max-frames N        --replay: refuse a recording of more than N frames (default\n"
           "                        5184000, 24 hours of play)\n"
           "  --renderer auto|accelerated|software\n"
           "                        the window's renderer: auto (default) takes SDL's accelerated\n"
           "                        one where the machine offers it, else software; a failing\n"
           "                        accelerated renderer falls back to software\n"
           "  --frame-times FILE    the window writes a line per presented frame: frame number and\n"
           "                        milliseconds from the start of its update to the present, and\n"
           "                        the pixels it drew\n"
           "  --full-redraw         the window draws every frame whole, not only what changed\n"
           "  --help                this text\n"
           "\n"
           "Saves without --save-dir: the window keeps them in\n"
           "  " +
           window +
           "\n"
           "and --headless in\n"
           "  " +
           headless +
           "\n"
           "with the settings beside them (SaveData.settings), the window's last sessions\n"
           "(SaveData.sessions/) and the recordings the window's settings save (SaveData.recordings/).\n"
           "\n"
           "Exit status: 0 success, 1 an output file could not be written, 2 a usage or script error,\n"
           "3 an invariant broke under --monkey.\n";
}
