// Frame time as the game sees it. Values come from the platform clock once per frame: the headless
// backend gives exactly 1/60 s per frame, so runs repeat.
#pragma once

namespace eng {

class Time {
  public:
    float deltaTime() const { return deltaTime_; }              // scaled by timeScale
    float smoothDeltaTime() const { return smoothDeltaTime_; }  // scaled, smoothed over frames
    float unscaledDeltaTime() const { return unscaledDelta_; }
    float realtimeSinceStartup() const { return static_cast<float>(realtime_); }
    double realtimeSinceStartupAsDouble() const { return realtime_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s < 0.0f ? 0.0f : s; }
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    long long frameCount() const { return frameCount_; }

    // Engine side: advance to a new frame.
    void advance(double realtime, float unscaledDelta);

  private:
    double realtime_ = 0.0;
    float unscaledDelta_ = 0.0f;
    float deltaTime_ = 0.0f;
    float smoothDeltaTime_ = 0.0f;
    float rawSmooth_ = 0.0f;
    float timeScale_ = 1.0f;
    int targetFrameRate_ = -1;
    long long frameCount_ = 0;
    bool first_ = true;
};

}  // namespace eng
