// An object springing into view (Action_ObjAppear) from its place, and a running spring cut short
// at its rest. The extras that spring things on the game's moments share these two, so one
// entrance at a time runs on an object and each starts from the object's place, not from mid-air.
#pragma once

namespace eng {
class Object;
}  // namespace eng
class Action_ObjAppear;

struct Spring {
    // Springs the object into view now, from its place; again from the start if it is springing.
    static Action_ObjAppear* IntoView(eng::Object* o);
    // Cuts a running spring short: the object stands at its place, at full size.
    static void End(eng::Object* o);
};
