/*
 * Keeps one process-wide saver in a function-local static, created on first use, and runs it
 * directly on the caller's thread.
 */
#include "engine/SessionSaveHook.h"

namespace eng {

SessionSaveHook::Saver& SessionSaveHook::saver() {
    static Saver current;
    return current;
}

void SessionSaveHook::set(Saver s) {
    saver() = std::move(s);
}

bool SessionSaveHook::available() {
    return static_cast<bool>(saver());
}

SessionSaveResult SessionSaveHook::save() {
    if (!saver()) return {};
    return saver()();
}

}  // namespace eng
