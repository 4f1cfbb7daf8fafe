// potion-shop: parses the command line and hands over to the desktop or the headless backend.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/cli/CommandLine.h"
#include "app/cli/InstallLayout.h"
#include "app/desktop/DesktopMain.h"
#include "app/headless/HeadlessRunner.h"
#include "game/core/BackgroundSaveWork.h"
#include "game/scenes/GameScenes.h"

namespace {
constexpr const char* kWorkingSaves = "./SaveData, in the folder it is started from";
}

int main(int argc, char** argv) {
    try {
        const std::vector<std::string> args(argv + 1, argv + argc);
        CommandLine::Result cl = CommandLine::parse(args, CommandLine::defaultAssetsDir());
        if (!cl.ok()) {
            std::cerr << "potion-shop: " << cl.error << "\nTry 'potion-shop --help'.\n";
            return HeadlessRunner::kExitUsage;
        }
        if (cl.options.help) {
            std::cout << CommandLine::usage(InstallLayout::defaultSaveDir(true).value_or(kWorkingSaves),
                                            InstallLayout::defaultSaveDir(false).value_or(kWorkingSaves));
            return 0;
        }
        if (cl.options.saveDir.empty()) {
            if (std::optional<std::string> saves = InstallLayout::defaultSaveDir(!cl.options.headless)) {
                cl.options.saveDir = *saves;
                if (!cl.options.headless)
                    std::cerr << InstallLayout::leftBehindNotice("./SaveData", cl.options.saveDir);
            }
        }
        // A save pass's flush of the pass before it runs beside the game, not in its frame.
        BackgroundSaveWork::SetEnabled(true);
        if (!cl.options.headless) return RunDesktop(cl.options);
        HeadlessRunner runner(cl.options, RegisterGameScenes, std::cout, std::cerr);
        return runner.run();
    } catch (const std::exception& e) {
        // Nothing should get here; if something does, say what instead of aborting.
        std::cerr << "potion-shop: internal error: " << e.what() << '\n';
        return 1;
    }
}
