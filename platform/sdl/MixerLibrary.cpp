/*
 * Loads SDL2_mixer at run time and fills a table of function pointers that stand in for linked
 * symbols. The table is built on the first call, and its outcome is kept: a failed load is not
 * tried again, and later callers get null with the same message.
 */
#include "platform/sdl/MixerLibrary.h"

#include <dlfcn.h>

#include <type_traits>

namespace sdlbackend {

namespace {

// SDL2_mixer's run-time name for every 2.x release.
constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

}  // namespace

const MixerLibrary* MixerLibrary::Get(std::string& error) {
    static MixerLibrary library;
    static std::string failure;
    // A static initialiser runs once even when several threads arrive together; `failure` is
    // declared first because `open` writes into it.
    static const bool opened = library.open(failure);
    error = failure;
    return opened ? &library : nullptr;
}

bool MixerLibrary::open(std::string& error) {
    void* lib = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        const char* why = dlerror();
        error = std::string("cannot load ") + kLibrary + (why ? std::string(": ") + why : std::string());
        return false;
    }
    bool ok = true;
    auto find = [&](auto& fn, const char* name) {
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
        // `ok` makes the message name the first missing function, though the remaining lookups
        // still run.
        if (!fn && ok) {
            ok = false;
            error = std::string(kLibrary) + " lacks " + name;
        }
    };
    find(OpenAudio, "Mix_OpenAudio");
    find(CloseAudio, "Mix_CloseAudio");
    find(AllocateChannels, "Mix_AllocateChannels");
    find(LoadWAV_RW, "Mix_LoadWAV_RW");
    find(FreeChunk, "Mix_FreeChunk");
    find(PlayChannelTimed, "Mix_PlayChannelTimed");
    find(HaltChannel, "Mix_HaltChannel");
    find(Playing, "Mix_Playing");
    find(Volume, "Mix_Volume");
    // Kept open either way: a library is not unloaded under code that may still run from it.
    return ok;
}

}  // namespace sdlbackend
