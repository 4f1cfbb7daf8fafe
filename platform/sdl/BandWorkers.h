// A few threads kept for the life of the renderer that share out the bands of a frame.
//
// run() hands band numbers 0 … bands−1 to the calling thread and the workers until all are done;
// it returns when every band has been drawn. Nothing is allocated per run: the job is a plain
// function pointer and its context, and the threads wait on one condition variable between
// frames.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace sdlbackend {

class BandWorkers {
  public:
    using Job = void (*)(void* context, int band, int worker);

    // `threads` in all, the caller's included (at least one).
    explicit BandWorkers(int threads);
    ~BandWorkers();
    BandWorkers(const BandWorkers&) = delete;
    BandWorkers& operator=(const BandWorkers&) = delete;

    int threads() const { return static_cast<int>(workers_.size()) + 1; }

    // Runs job(context, band, worker) for every band; `worker` (0 … threads()−1) says which
    // thread runs it, so each may use scratch memory of its own.
    void run(int bands, Job job, void* context);

    // What the machine can run at once, within the bounds a frame's bands are worth.
    static int defaultThreads();

  private:
    void loop(int worker);
    void drain(int worker);

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    uint64_t generation_ = 0;
    bool stopping_ = false;
    int busy_ = 0;  // workers still inside the current run
    Job job_ = nullptr;
    void* context_ = nullptr;
    int bands_ = 0;
    std::atomic<int> next_{0};
};

}  // namespace sdlbackend
