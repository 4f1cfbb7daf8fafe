// The automation's drag, as a script's `drag A B` plays it and the tests and the state fuzzer play
// it too: the pointer goes down at A, one frame; six frames moving in a straight line to B; two
// frames at B; the pointer goes up at B, one frame (ten frames in all).
#pragma once
#include "engine/Platform.h"

class DragGesture {
  public:
    static constexpr int kMoveFrames = 6;
    static constexpr int kHoldFrames = 2;

    // `send(type, point)` hands over a pointer event at a point (in whatever space `from` and `to`
    // are given); `frame()` runs one frame and says whether the run goes on: the gesture stops
    // where it does not.
    template <class Send, class Frame>
    static void Play(eng::Vec2 from, eng::Vec2 to, Send&& send, Frame&& frame) {
        using T = eng::InputEvent::Type;
        send(T::PointerDown, from);
        if (!frame()) return;
        for (int i = 1; i <= kMoveFrames; ++i) {
            const float t = static_cast<float>(i) / kMoveFrames;
            send(T::PointerMove, eng::Vec2{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            if (!frame()) return;
        }
        for (int i = 0; i < kHoldFrames; ++i)
            if (!frame()) return;
        send(T::PointerUp, to);
        frame();
    }
};
