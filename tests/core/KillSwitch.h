// The process of a file-system test double "killed" at its k-th call: that call and every later
// one count as made by a process that is gone.
#pragma once

class KillSwitch {
  public:
    // 0: never; k: the k-th call from now on is the first one that fails.
    void killAt(int k) {
        killAt_ = k;
        calls_ = 0;
        dead_ = false;
    }
    int calls() const { return calls_; }
    bool dead() const { return dead_; }

  protected:
    // Counts a call; false once the process is gone.
    bool alive() {
        ++calls_;
        if (killAt_ > 0 && calls_ >= killAt_) dead_ = true;
        return !dead_;
    }
    // The call being made is the one the process died in.
    bool dyingNow() const { return calls_ == killAt_; }

  private:
    int killAt_ = 0;
    int calls_ = 0;
    bool dead_ = false;
};
