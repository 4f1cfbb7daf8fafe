// The shelf slot template "Pref/Potion_Obj", which the board copies 16 times at set-up:
//   Potion_Obj   InvenObjCtr, Image (touch area), BoxCollider2D, EventTrigger (press / release)
//     Potion     Image: the potion picture
//       Level    TextLabel + Outline: the level number, bottom right of the bottle
//       Coin     TextLabel + Outline: the gold coin label of a payout (hidden)
// The press and release entries call the InvenObjCtr of the object they are delivered to, so every
// copy talks to its own slot.
#pragma once

namespace eng {
class Resources;
}

void RegisterPotionObjTemplate(eng::Resources& resources);
