#include "game/presentation/Spring.h"

#include "engine/Object.h"
#include "game/motion/Action_ObjAppear.h"

Action_ObjAppear* Spring::IntoView(eng::Object* o) {
    if (!o) return nullptr;
    // One entrance at a time: a running one is cut short at its rest position first, so the new
    // one starts from the object's place rather than from mid-air.
    End(o);
    return o->addComponent<Action_ObjAppear>();
}

void Spring::End(eng::Object* o) {
    Action_ObjAppear* running = o ? o->getComponent<Action_ObjAppear>() : nullptr;
    if (!running) return;
    const eng::Vec3 rest = running->vStdPos;
    o->setLocalPosition({rest.x, rest.y, 0.0f});
    o->setLocalScale({1.0f, 1.0f, 1.0f});
    o->destroyComponent(running);
}
