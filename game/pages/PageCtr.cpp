/*
 * Turns menu clicks into page and button changes at once, and leaves the canvas layer to update(),
 * which acts when nNowPage and nBeforePage differ. The value -1 stands for no open page in both.
 * ClosePages() is the exception: it sets the layer itself.
 */
#include "game/pages/PageCtr.h"

#include "engine/Engine.h"
#include "engine/Wiring.h"

namespace {
constexpr const char* kNameParts[PageCtr::kPageCount] = {"book_", "shop_", "ad_"};

bool ValidPage(int32_t i) {
    return i >= 0 && i < PageCtr::kPageCount;
}
}  // namespace

std::string PageCtr::MenuSpritePath(int32_t _nIndex, bool _bActive) {
    if (!ValidPage(_nIndex)) return {};
    // For example, index 1 gives "Images/menu/menu_shop_b" when open and "Images/menu/menu_shop_a"
    // when closed.
    return std::string("Images/menu/menu_") + kNameParts[_nIndex] + (_bActive ? "b" : "a");
}

void PageCtr::awake() {
    // The quest canvas belongs to the quests: without them only the interface changes layer.
    eng::Wiring::check(*this, "PageCtr",
                       {ENG_WIRE(goPage[0]), ENG_WIRE(goPage[1]), ENG_WIRE(goPage[2]), ENG_WIRE(ImgBTMenu[0]),
                        ENG_WIRE(ImgBTMenu[1]), ENG_WIRE(ImgBTMenu[2]), ENG_WIRE(cvs_UI)});
    nNowPage = -1;
    nBeforePage = -1;
    SetCanvasLayer(kLayerClosed);
}

void PageCtr::update() {
    if (nNowPage == nBeforePage) return;
    // Going straight from page 0 to page 2 also lands here and writes the open layer again; only
    // opening from -1 or closing to -1 changes it.
    SetCanvasLayer(nNowPage == -1 ? kLayerClosed : kLayerOpen);
    nBeforePage = nNowPage;
}

void PageCtr::OnClick_Page(int32_t _nIndex) {
    if (!ValidPage(_nIndex)) return;
    if (_nIndex != nNowPage) {
        // The old page and its button are switched off while nNowPage still names them, so two
        // pages are not left open together.
        if (nNowPage != -1) {
            SetPageActive(nNowPage, false);
            ActiveMenuImg(nNowPage, false);
        }
        nNowPage = _nIndex;
        SetPageActive(_nIndex, true);
        ActiveMenuImg(_nIndex, true);
    } else {
        SetPageActive(_nIndex, false);
        ActiveMenuImg(_nIndex, false);
        nNowPage = -1;
    }
}

void PageCtr::ClosePages() {
    // Goes through all the pages rather than just nNowPage, so a page activated by other means is
    // closed too.
    for (int32_t i = 0; i < kPageCount; ++i) {
        SetPageActive(i, false);
        ActiveMenuImg(i, false);
    }
    nNowPage = -1;
    // At once, not on the next frame; nBeforePage keeps its value, so a page that was open makes
    // the next frame step write "UI" again, which changes nothing.
    SetCanvasLayer(kLayerClosed);
}

void PageCtr::ActiveMenuImg(int32_t _nIndex, bool _bActive) {
    if (!ValidPage(_nIndex)) return;
    eng::Image* img = ImgBTMenu[static_cast<size_t>(_nIndex)].get();
    if (!img) return;
    img->setSprite(eng::Engine::current().resources().sprite(MenuSpritePath(_nIndex, _bActive)));
}

void PageCtr::UnActiveMenuImg(int32_t /*_nIndex*/) {}

void PageCtr::SetPageActive(int32_t _nIndex, bool _bActive) {
    // The index is not checked here: OnClick_Page() validates it first, and ClosePages() stays
    // within the array bounds.
    if (eng::Object* page = goPage[static_cast<size_t>(_nIndex)].get()) page->setActive(_bActive);
}

void PageCtr::SetCanvasLayer(const char* layer) {
    if (eng::Canvas* c = cvs_UI.get()) c->setSortingLayerName(layer);
    if (eng::Canvas* c = cvs_Quest.get()) c->setSortingLayerName(layer);
}
