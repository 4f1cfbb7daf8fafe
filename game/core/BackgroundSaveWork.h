// One worker thread for the slow tail of a save pass (flushing the previous pass to the disk before
// the one before it goes), so the game's frame does not wait for the disk. One job at a time: a new
// job, and every other save-store call, first waits for the running one, so the folders are never
// touched from two threads at once. The process waits for the last job at exit.
//
// Off by default: the app turns it on; tests that inject file-system faults keep every call on their
// own thread, in order.
#pragma once
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class BackgroundSaveWork {
  public:
    static BackgroundSaveWork& Instance();

    static void SetEnabled(bool enabled);
    static bool Enabled();

    // Runs `job` on the worker when enabled (after the running job ends), else at once.
    void Run(std::function<void()> job);
    // Returns once no job is running or queued.
    void Wait();

    BackgroundSaveWork(const BackgroundSaveWork&) = delete;
    BackgroundSaveWork& operator=(const BackgroundSaveWork&) = delete;

  private:
    BackgroundSaveWork() = default;
    void Loop();
    void Stop();  // at exit: the last job ends, the thread is joined

    std::mutex mutex_;
    std::condition_variable changed_;
    std::function<void()> job_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};
