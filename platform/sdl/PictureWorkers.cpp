/*
 * Runs picture jobs on background threads and holds their surfaces until the drawing thread
 * collects them. One mutex guards the queue, the finished list, the running count and the stop
 * flag, while the jobs themselves run unlocked. `wake_` tells workers of new jobs or the stop;
 * `idle_` tells waiters that nothing is queued or running.
 */
#include "platform/sdl/PictureWorkers.h"

#include <algorithm>

#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace sdlbackend {

namespace {
constexpr int kMaxThreads = 4;
// How much nicer than the rest of the process the threads are.
constexpr int kNicer = 10;
}  // namespace

// Eight cores give 4 threads and six give 3; an unknown count, reported as 0, gives 1.
PictureWorkers::PictureWorkers(int threads)
    : wanted_(threads > 0
                  ? threads
                  : std::clamp(static_cast<int>(std::thread::hardware_concurrency()) / 2, 1, kMaxThreads)) {}

PictureWorkers::~PictureWorkers() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    // Joined before the surfaces are freed, since a job still running adds its result to `done_`.
    for (std::thread& t : threads_) t.join();
    for (Done& d : done_)
        if (d.surface) SDL_FreeSurface(d.surface);
}

void PictureWorkers::add(uint64_t tag, Job job) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.emplace_back(tag, std::move(job));
        // Started with the first job: a renderer that never makes a picture ahead has no threads.
        if (threads_.empty())
            for (int i = 0; i < wanted_; ++i) threads_.emplace_back([this] { loop(); });
    }
    wake_.notify_one();
}

void PictureWorkers::collect(std::vector<Done>& out) {
    std::lock_guard<std::mutex> lock(mutex_);
    out.insert(out.end(), done_.begin(), done_.end());
    // The surfaces now belong to the caller; clearing keeps the destructor from freeing them too.
    done_.clear();
}

void PictureWorkers::dropQueued(std::vector<uint64_t>& out) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const auto& job : queue_) out.push_back(job.first);
        queue_.clear();
        // The last running worker will find the queue empty and wake the waiters itself.
        if (running_ > 0) return;
    }
    idle_.notify_all();
}

bool PictureWorkers::busy() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return !queue_.empty() || running_ > 0;
}

void PictureWorkers::waitAll() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && running_ == 0; });
}

void PictureWorkers::loop() {
#ifdef __linux__
    // On Linux a thread has a niceness of its own.
    const int self = static_cast<int>(syscall(SYS_gettid));
    setpriority(PRIO_PROCESS, static_cast<id_t>(self),
                getpriority(PRIO_PROCESS, static_cast<id_t>(self)) + kNicer);
#endif
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        std::pair<uint64_t, Job> job = std::move(queue_.front());
        queue_.pop_front();
        // Counted before unlocking, so `waitAll` cannot see the job as neither queued nor running.
        ++running_;
        lock.unlock();
        SDL_Surface* surface = job.second();
        lock.lock();
        --running_;
        done_.push_back({job.first, surface});
        if (queue_.empty() && running_ == 0) idle_.notify_all();
    }
}

}  // namespace sdlbackend
