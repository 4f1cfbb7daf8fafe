#include "game/core/BackgroundSaveWork.h"

#include <atomic>
#include <cstdlib>

#include "game/core/SaveFileSystem.h"

namespace {

std::atomic<bool> g_enabled{false};

}  // namespace

BackgroundSaveWork& BackgroundSaveWork::Instance() {
    // Never destroyed: a job may still run while statics go. The file system the jobs use is made
    // first, so the exit handler registered after it runs before it is destroyed.
    static BackgroundSaveWork* const work = [] {
        SaveFileSystem::Current();
        auto* w = new BackgroundSaveWork();
        std::atexit([] { Instance().Stop(); });
        return w;
    }();
    return *work;
}

void BackgroundSaveWork::SetEnabled(bool enabled) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    enabled = false;  // a browser build without threads: every job runs at once
#endif
    if (!enabled) Instance().Wait();
    g_enabled = enabled;
}

bool BackgroundSaveWork::Enabled() {
    return g_enabled;
}

void BackgroundSaveWork::Run(std::function<void()> job) {
    if (!g_enabled) {
        job();
        return;
    }
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !busy_; });
    if (stopping_) {  // exiting: nothing runs behind the process's back any more
        lock.unlock();
        job();
        return;
    }
    if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
    job_ = std::move(job);
    busy_ = true;
    changed_.notify_all();
}

void BackgroundSaveWork::Wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !busy_; });
}

void BackgroundSaveWork::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return busy_ || stopping_; });
        if (busy_) {
            std::function<void()> job = std::move(job_);
            lock.unlock();
            job();
            lock.lock();
            busy_ = false;
            changed_.notify_all();
        } else if (stopping_) {
            return;
        }
    }
}

void BackgroundSaveWork::Stop() {
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !busy_; });
        stopping_ = true;
        changed_.notify_all();
    }
    if (thread_.joinable()) thread_.join();
}
