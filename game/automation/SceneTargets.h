// The scene's automation hooks for the headless runner: the named targets a script can tap
// ("@brew", "@slot3", ...) and the state dump's "slots" and "message" sections. It sits last under
// the game root, so its set-up runs after the board has built its slots. The names of parts that do
// not exist yet stay unregistered, so a script naming them fails with the line.
#pragma once
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"

class Potion_Merge;
class Popup_Msg;

class SceneTargets : public eng::ComponentOf<SceneTargets> {
  public:
    eng::Ref<Potion_Merge> scBoard;
    eng::Ref<Popup_Msg> scMsgPopup;
    eng::Ref<eng::Object> goBrew;
    eng::Ref<eng::Object> goBin;
    eng::Ref<eng::Object> goCustomer;
    std::array<eng::Ref<eng::Object>, 3> goMenu;  // book, shop, advert page
    eng::Ref<eng::Object> goReturn;

    void awake() override;
    void onDestroy() override;
    bool wantsUpdate() const override { return false; }

    // The state dump's sections, as JSON text.
    static std::string SlotsJson(const Potion_Merge* board);
    static std::string MessageJson(const Popup_Msg* popup);

    static constexpr const char* kMenuTargets[3] = {"menu_book", "menu_shop", "menu_ad"};
};
