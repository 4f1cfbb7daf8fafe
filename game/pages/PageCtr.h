// The page switcher behind the bottom menu: three menu buttons open and close the book, shop and
// advert pages, one at a time. The open page's button shows its "b" picture, the others their "a"
// picture. While a page is open the interface and quest canvases draw on "UI_Top" (above the
// page's own layer); the frame step moves them one frame after the menu changed the page.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/Canvas.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Image.h"
#include "engine/Object.h"

class PageCtr : public eng::ComponentOf<PageCtr> {
  public:
    static constexpr int kPageCount = 3;  // 0 book, 1 shop, 2 advert page

    std::array<eng::Ref<eng::Object>, kPageCount> goPage;
    std::array<eng::Ref<eng::Image>, kPageCount> ImgBTMenu;
    eng::Ref<eng::Canvas> cvs_UI;
    eng::Ref<eng::Canvas> cvs_Quest;
    int32_t nNowPage = -1;
    int32_t nBeforePage = -1;

    void awake() override;
    void update() override;

    // Opens page _nIndex, or closes it when it is the open one. Indices outside 0..2 are ignored.
    void OnClick_Page(int32_t _nIndex);
    // Closes every page and puts both canvases back on "UI" at once.
    void ClosePages();
    // Gives menu button _nIndex its open ("b") or closed ("a") picture.
    void ActiveMenuImg(int32_t _nIndex, bool _bActive);
    // The closed picture is set by ActiveMenuImg(i, false); this entry point is kept for callers
    // that name it and has nothing left to do.
    void UnActiveMenuImg(int32_t _nIndex);

    // "Images/menu/menu_" + name part + "b" (open) or "a" (closed).
    static std::string MenuSpritePath(int32_t _nIndex, bool _bActive);

    static constexpr const char* kLayerClosed = "UI";
    static constexpr const char* kLayerOpen = "UI_Top";

  private:
    void SetPageActive(int32_t _nIndex, bool _bActive);
    void SetCanvasLayer(const char* layer);
};
