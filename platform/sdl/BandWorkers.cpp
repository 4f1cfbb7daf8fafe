/*
 * run() publishes the job under the mutex and bumps generation_, which releases every worker's
 * loop(); caller and workers then draw bands from one atomic counter. Each worker reports through
 * busy_, even if it got no band, so the job fields change only once all have left drain(). Calls
 * to run() must not overlap.
 */
#include "platform/sdl/BandWorkers.h"

#include <algorithm>

namespace sdlbackend {

BandWorkers::BandWorkers(int threads) {
    // The caller is worker 0: threads = 4 starts workers 1 to 3, while 1 or less starts none.
    const int extra = std::max(1, threads) - 1;
    workers_.reserve(static_cast<size_t>(extra));
    for (int w = 1; w <= extra; ++w) workers_.emplace_back([this, w] { loop(w); });
}

BandWorkers::~BandWorkers() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
}

int BandWorkers::defaultThreads() {
    // Past about eight bands a frame the threads wait on memory more than they draw.
    const unsigned n = std::thread::hardware_concurrency();
    // hardware_concurrency() may return 0 when the count is unknown; the clamp makes that 1.
    return std::clamp(static_cast<int>(n), 1, 8);
}

void BandWorkers::drain(int worker) {
    for (int band = next_++; band < bands_; band = next_++) job_(context_, band, worker);
}

void BandWorkers::run(int bands, Job job, void* context) {
    if (bands <= 0) return;
    if (workers_.empty() || bands == 1) {
        for (int b = 0; b < bands; ++b) job(context, b, 0);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        job_ = job;
        context_ = context;
        bands_ = bands;
        next_ = 0;
        busy_ = static_cast<int>(workers_.size());
        ++generation_;
    }
    wake_.notify_all();
    drain(0);
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return busy_ == 0; });
}

void BandWorkers::loop(int worker) {
    uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // Comparing generations ignores spurious wakeups and still catches a run announced
            // before this thread began waiting.
            wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
            if (stopping_) return;
            seen = generation_;
        }
        drain(worker);
        bool last = false;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            last = --busy_ == 0;
        }
        if (last) done_.notify_one();
    }
}

}  // namespace sdlbackend
