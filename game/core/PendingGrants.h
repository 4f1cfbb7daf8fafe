// What the game owes the player but has not yet put into G_CommonData: an advert reward whose popup
// is still open (it is granted when the player closes it). A save that may be the app's last (a
// pause, after which the system may kill the app, or the board going with its scene or the app)
// settles every such grant first, so the pass holds it; a settled grant is gone, so the popup's
// later close adds nothing.
//
// A plain G_SaveCtr::SaveAll writes the shared state as it stands and settles nothing.
#pragma once
#include <functional>
#include <map>

class PendingGrants final {
  public:
    using Grant = std::function<void()>;

    // Holds `grant` for `owner` until it is settled or dropped; a second one replaces the first.
    static void Hold(const void* owner, Grant grant);
    // Forgets the grant of `owner` (it has granted by itself, or owes nothing any more).
    static void Drop(const void* owner);
    // Runs every held grant once and forgets them.
    static void SettleAll();
    static bool Empty() { return Held().empty(); }

  private:
    static std::map<const void*, Grant>& Held();
};
