/*
 * Hands out the installed file system, borrowed and never deleted here, or one shared POSIX
 * instance.
 */
#include "game/core/SaveFileSystem.h"

#include "game/core/PosixFileSystem.h"

namespace {

SaveFileSystem* installed = nullptr;

}  // namespace

SaveFileSystem& SaveFileSystem::Current() {
    static PosixFileSystem posix;
    return installed ? *installed : posix;
}

void SaveFileSystem::Install(SaveFileSystem* fs) {
    installed = fs;
}
