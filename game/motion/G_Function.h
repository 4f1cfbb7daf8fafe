// The tween and time service. The tweens are pure: the caller owns a millisecond counter (advanced
// by G_CommonData.nElipsedTime each frame) and passes it in; once the counter reaches the duration
// the result is exactly the end value. Arithmetic is single precision throughout, so curves round
// the same way on every platform.
//   nOption 0 linear, 1 cubic ease-in, 2 sine ease-out; any other value gives 0 until the end.
#pragma once
#include <cstdint>
#include <string>

#include "engine/DateTime.h"
#include "engine/Math.h"

namespace eng {
class Object;
}

class G_Function {
  public:
    static G_Function* Instance();

    G_Function(const G_Function&) = delete;
    G_Function& operator=(const G_Function&) = delete;

    // Elapsed forms: nTime ms of nPlayTime ms have passed. z is not interpolated: it stays at
    // vecStart.z until the end value.
    eng::Vec3 MoveObj(int64_t nTime, eng::Vec3 vecStart, eng::Vec3 vecEnd, int64_t nPlayTime,
                      int nOption) const;
    float ScaleObj(int64_t nTime, float fStart, float fEnd, int64_t nPlayTime, int nOption) const;

    // Date-time forms: the elapsed time is the local wall clock now minus dt.
    eng::Vec3 MoveObj(eng::DateTime dt, eng::Vec3 vecStart, eng::Vec3 vecEnd, int64_t nPlayTime,
                      int nOption) const;
    float ScaleObj(eng::DateTime dt, float fStart, float fEnd, int64_t nPlayTime, int nOption) const;

    // "H:MM:SS", "M:SS", "S" and the like; nMarkType 0 colons, 1 h/m/s, 2 Korean units, else "".
    std::string GetTimeString(int32_t nMiliSec, int32_t nMarkType, bool _bSecView) const;

    // The pointer's world position through the main camera, z = 0.
    eng::Vec3 GetMousePos() const;

    // World x, y from vPos; vPos.z becomes the local depth.
    void Change_Pos(eng::Object* rs, eng::Vec3 vPos) const;

    // True when at least nMilliSecond ms of wall-clock time have passed since StartTime.
    bool CheckTimeOver(eng::DateTime StartTime, int32_t nMilliSecond) const;

    // The curve weight of nOption at u = t / T (single precision); false for an unknown option.
    static bool Weight(float u, int nOption, float& w);

  private:
    G_Function() = default;
    static G_Function* me;
    static double ElapsedSince(eng::DateTime dt);
    static eng::Vec3 Curve(float t, float T, eng::Vec3 vecStart, eng::Vec3 vecEnd, int nOption);
    static float Curve(float t, float T, float fStart, float fEnd, int nOption);
};
