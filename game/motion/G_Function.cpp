/*
 * Turns elapsed time into positions and scales, and formats times. Each tween overload returns the
 * end value once the time is up, and otherwise hands time and duration to Curve, which gets its
 * weight from Weight and blends start and end with it. The overloads differ in where the time
 * comes from: a caller's counter, or the wall clock through ElapsedSince. Beside the instance
 * pointer, created on first use, the class keeps no state, so tween calls don't affect one
 * another.
 */
#include "game/motion/G_Function.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Object.h"

G_Function* G_Function::me = nullptr;

G_Function* G_Function::Instance() {
    if (!me) me = new G_Function();
    return me;
}

// At u = 0.5 the weights are 0.5 linear, 0.125 cubic and about 0.707 sine. Only the linear case
// uses the uncapped u, so a direct caller passing u above 1 overshoots the end there. An unknown
// option leaves w untouched.
bool G_Function::Weight(float u, int nOption, float& w) {
    const float c = std::min(u, 1.0f);  // no lower bound: negative times extrapolate
    switch (nOption) {
        case 0:
            w = u;
            return true;
        case 1:
            w = c * c * c;
            return true;
        case 2:
            w = std::sin(c * 1.5707964f);
            return true;  // float sine of the float nearest pi/2
        default:
            return false;
    }
}

float G_Function::Curve(float t, float T, float fStart, float fEnd, int nOption) {
    float w = 0.0f;
    if (!Weight(t / T, nOption, w)) return 0.0f;
    return fStart + (fEnd - fStart) * w;
}

eng::Vec3 G_Function::Curve(float t, float T, eng::Vec3 vecStart, eng::Vec3 vecEnd, int nOption) {
    float w = 0.0f;
    // An unknown option gives the origin, so z loses vecStart.z too.
    if (!Weight(t / T, nOption, w)) return {0.0f, 0.0f, 0.0f};
    return {vecStart.x + (vecEnd.x - vecStart.x) * w, vecStart.y + (vecEnd.y - vecStart.y) * w, vecStart.z};
}

// The end test comes first: it overrides the curve anyway, and so a zero duration never divides.
eng::Vec3 G_Function::MoveObj(int64_t nTime, eng::Vec3 vecStart, eng::Vec3 vecEnd, int64_t nPlayTime,
                              int nOption) const {
    if (nTime >= nPlayTime) return vecEnd;
    return Curve(static_cast<float>(nTime), static_cast<float>(nPlayTime), vecStart, vecEnd, nOption);
}

float G_Function::ScaleObj(int64_t nTime, float fStart, float fEnd, int64_t nPlayTime, int nOption) const {
    if (nTime >= nPlayTime) return fEnd;
    return Curve(static_cast<float>(nTime), static_cast<float>(nPlayTime), fStart, fEnd, nOption);
}

double G_Function::ElapsedSince(eng::DateTime dt) {
    return eng::Engine::current().platform().wallClockNow().millisecondsSince(dt);
}

eng::Vec3 G_Function::MoveObj(eng::DateTime dt, eng::Vec3 vecStart, eng::Vec3 vecEnd, int64_t nPlayTime,
                              int nOption) const {
    const double elapsed = ElapsedSince(dt);  // measured once per call
    // A dt later than the clock gives a negative elapsed time, which goes on to Curve and is
    // extrapolated there.
    if (elapsed >= static_cast<double>(nPlayTime)) return vecEnd;
    return Curve(static_cast<float>(elapsed), static_cast<float>(nPlayTime), vecStart, vecEnd, nOption);
}

float G_Function::ScaleObj(eng::DateTime dt, float fStart, float fEnd, int64_t nPlayTime, int nOption) const {
    const double elapsed = ElapsedSince(dt);
    if (elapsed >= static_cast<double>(nPlayTime)) return fEnd;
    return Curve(static_cast<float>(elapsed), static_cast<float>(nPlayTime), fStart, fEnd, nOption);
}

bool G_Function::CheckTimeOver(eng::DateTime StartTime, int32_t nMilliSecond) const {
    return ElapsedSince(StartTime) >= static_cast<double>(nMilliSecond);
}

namespace {
std::string TwoDigits(int32_t n) {
    std::string s = std::to_string(n);
    if (n >= 0 && n < 10) s.insert(s.begin(), '0');
    return s;
}
}  // namespace

// With type 0, 3,725,000 ms splits into H 1, M 2 and S 5 and reads "1:02:05", or "1:02" without
// seconds; type 1 with seconds gives "1h02m05s".
std::string G_Function::GetTimeString(int32_t nMiliSec, int32_t nMarkType, bool _bSecView) const {
    struct Marks {
        const char* hour;
        const char* minute;
        const char* second;
    };
    static const Marks kMarks[] = {{":", ":", ""}, {"h", "m", "s"}, {"시간", "분", "초"}};
    if (nMarkType < 0 || nMarkType > 2) return "";
    const Marks& m = kMarks[nMarkType];
    // Truncating integer division throughout: parts of a second are dropped, never rounded.
    const int32_t H = nMiliSec / 3600000;
    const int32_t R = nMiliSec % 3600000;
    const int32_t M = R / 60000;
    const int32_t S = (R % 60000) / 1000;
    if (nMiliSec >= 3600000) {
        std::string s = std::to_string(H) + m.hour + TwoDigits(M);
        // Type 0 writes "H:MM" and "H:MM:SS"; the other types close the minutes with their unit.
        if (nMarkType == 0) {
            if (_bSecView) s += ":" + TwoDigits(S);
        } else {
            s += m.minute;
            if (_bSecView) s += TwoDigits(S) + m.second;
        }
        return s;
    }
    // Below an hour R equals nMiliSec, and _bSecView is not consulted: with type 0, 125,000 ms
    // gives "2:05" and 45,000 ms gives "45".
    if (R >= 60000) return std::to_string(M) + m.minute + TwoDigits(S) + m.second;
    return std::to_string(S) + m.second;
}

eng::Vec3 G_Function::GetMousePos() const {
    const eng::Engine& e = eng::Engine::current();
    const eng::Vec3 world = e.screenToWorld(e.pointerScreen());
    return {world.x, world.y, 0.0f};
}

void G_Function::Change_Pos(eng::Object* rs, eng::Vec3 vPos) const {
    if (!rs) return;
    rs->setWorldPosition(vPos);
    // The world move has to come first: the local x and y read back here already reflect it, and
    // only z is then replaced.
    const eng::Vec3 local = rs->localPosition();
    rs->setLocalPosition({local.x, local.y, vPos.z});
}
