// The reward burst template "Pref/InputItemCtr": one object carrying the spawner Input_ItemCtr and
// nothing else (no image: the spawner waits for the images under it to be gone). It sits at its
// parent's origin at unit scale, so the burst's start point and the coin target are in the
// parent's space; attach it under an object at the world origin and they are world points.
// It draws in its parent's canvas.
#pragma once

namespace eng {
class Resources;
}

void RegisterInputItemCtrTemplate(eng::Resources& resources);
