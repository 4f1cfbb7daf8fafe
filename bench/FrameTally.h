// Frames and heap allocations of a benchmark run, split into all frames and steady-state frames
// (those in which nothing started or ended that may allocate), and their report as counters.
// Header-only: every bench/*.cpp is a program of its own.
#pragma once
#include <cstddef>
#include <cstdint>

#include <benchmark/benchmark.h>

class FrameTally {
  public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    void add(std::size_t allocations, bool steady) {
        allocations_ += allocations;
        ++frames_;
        if (steady) {
            steadyAllocations_ += allocations;
            ++steadyFrames_;
        }
    }
    std::size_t steadyAllocations() const { return steadyAllocations_; }
    int64_t frames() const { return frames_; }

    void report(benchmark::State& state) const {
        if (frames_ == 0) return;
        state.counters["sim_x_realtime"] =
            benchmark::Counter(static_cast<double>(frames_) * kFrameSeconds, benchmark::Counter::kIsRate);
        state.counters["us_per_frame"] = benchmark::Counter(
            static_cast<double>(frames_) * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        state.counters["allocs_per_frame"] = static_cast<double>(allocations_) / static_cast<double>(frames_);
        state.counters["allocs_per_steady_frame"] =
            steadyFrames_ > 0 ? static_cast<double>(steadyAllocations_) / static_cast<double>(steadyFrames_)
                              : 0.0;
        state.counters["steady_frames"] = static_cast<double>(steadyFrames_);
    }

  private:
    std::size_t allocations_ = 0, steadyAllocations_ = 0;
    int64_t frames_ = 0, steadyFrames_ = 0;
};
