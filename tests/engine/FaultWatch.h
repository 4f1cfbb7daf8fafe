// Faults (engine/Assert.h) during a test. While a FaultWatch lives, each fault reported fails the
// running test with where and what it was: a broken invariant, or a reference the scene left
// unset. A test that means to cause faults calls Expect() first and reads them from faults().
#pragma once
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/Assert.h"

class FaultWatch {
  public:
    FaultWatch() {
        previous_ = eng::Faults::setHook([this](const eng::Fault& f) { Heard(f); });
    }
    ~FaultWatch() { eng::Faults::setHook(std::move(previous_)); }
    FaultWatch(const FaultWatch&) = delete;
    FaultWatch& operator=(const FaultWatch&) = delete;

    // From here on faults are kept for the test instead of failing it.
    void Expect() { expecting_ = true; }
    const std::vector<eng::Fault>& faults() const { return faults_; }

  private:
    void Heard(const eng::Fault& f) {
        faults_.push_back(f);
        if (!expecting_) ADD_FAILURE() << f.where << ": " << f.what;
    }

    eng::Faults::Hook previous_;
    bool expecting_ = false;
    std::vector<eng::Fault> faults_;
};
