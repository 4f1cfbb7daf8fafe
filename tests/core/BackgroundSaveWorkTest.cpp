// The save store's worker: jobs run one at a time in order, off the caller's thread when enabled,
// and Wait returns only when the last one has ended.
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/BackgroundSaveWork.h"

namespace {

TEST(BackgroundSaveWork, DisabledRunsTheJobAtOnce) {
    BackgroundSaveWork::SetEnabled(false);
    std::thread::id ranOn;
    BackgroundSaveWork::Instance().Run([&] { ranOn = std::this_thread::get_id(); });
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(BackgroundSaveWork, EnabledJobsRunInOrderOnTheWorkerAndWaitSeesThemDone) {
    BackgroundSaveWork::SetEnabled(true);
    BackgroundSaveWork& work = BackgroundSaveWork::Instance();
    std::vector<int> order;  // touched only by jobs, which never overlap
    std::atomic<int> running{0}, overlaps{0};
    std::thread::id ranOn;
    for (int i = 0; i < 5; ++i) {
        work.Run([&, i] {
            if (running.fetch_add(1) != 0) overlaps.fetch_add(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            order.push_back(i);
            ranOn = std::this_thread::get_id();
            running.fetch_sub(1);
        });
    }
    work.Wait();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(overlaps.load(), 0);
    EXPECT_NE(ranOn, std::this_thread::get_id());
    BackgroundSaveWork::SetEnabled(false);
}

}  // namespace
