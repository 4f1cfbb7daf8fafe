// A few threads of their own that rasterise pictures between frames, while the window goes on
// drawing: the art of the pages and popups that have not shown yet, and after a resize each
// picture at its new size while the old raster is drawn scaled. A job is a function returning a
// new surface; its result is collected by the thread that draws, at the start of a frame. The
// threads run at a lower priority than the rest of the process, so a frame's own drawing goes first.
#pragma once
#include <SDL2/SDL.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace sdlbackend {

class PictureWorkers {
  public:
    using Job = std::function<SDL_Surface*()>;
    struct Done {
        uint64_t tag = 0;
        SDL_Surface* surface = nullptr;  // the caller's from now on (null: it could not be made)
    };

    // 0 threads: what the machine can spare beside the frame's own (half its cores, at most four).
    explicit PictureWorkers(int threads = 0);
    // Jobs not started are dropped; running ones are waited for and their surfaces freed.
    ~PictureWorkers();
    PictureWorkers(const PictureWorkers&) = delete;
    PictureWorkers& operator=(const PictureWorkers&) = delete;

    void add(uint64_t tag, Job job);
    // The jobs finished since the last call, in the order they finished.
    void collect(std::vector<Done>& out);
    // Drops the jobs not started yet, their tags into `out`.
    void dropQueued(std::vector<uint64_t>& out);
    // Jobs queued or running.
    bool busy() const;
    // Until every job added so far has finished (they are then collected as usual).
    void waitAll();

  private:
    void loop();

    std::vector<std::thread> threads_;
    int wanted_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::pair<uint64_t, Job>> queue_;
    std::vector<Done> done_;
    int running_ = 0;
    bool stopping_ = false;
};

}  // namespace sdlbackend
