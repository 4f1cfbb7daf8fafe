// The advert page and the reward popup built by hand, as the scene builds them: the page switcher
// with its three pages (the advert page is page 2), their menu buttons and the interface canvas,
// the popup outside the pages, and the rewarded advert driver over the engine's stand-in SDK
// (100 ms loads, 1 s countdowns, so tests stay short).
#pragma once
#include "engine/Canvas.h"
#include "engine/Object.h"
#include "engine/Outline.h"
#include "game/ads/AdSettings.h"
#include "game/ads/AdmobVideoScript.h"
#include "game/pages/PageCtr.h"
#include "game/pages/Page_Ad.h"
#include "game/pages/Popup_AD_Reward.h"
#include "game/pages/Popup_Msg.h"
#include "tests/pages/PagesFixture.h"

struct AdPagesFixture : PagesFixture {
    AdPagesFixture() {
        AdSettings::SetCurrent(AdSettings{});
        for (const char* path : {"Images/ad/ad_0001", "Images/ad/ad_0002"})
            engine.resources().addSprite(path, {440.0f, 360.0f});
        engine.resources().addSprite("Images/coin/coin", {90.0f, 90.0f});
        engine.resources().addSprite("Images/buff/buff", {96.0f, 96.0f});
        engine.ads().settings().loadTimeMs = 100.0;
        engine.ads().settings().watchTimeMs = 1000.0;
        G_CommonData::Instance()->eLanguage = G_Defines::LANGUAGE::ENGLISH;

        eng::Object* msg = eng::Object::create("Popup_Msg");
        msg->addComponent<eng::Image>();
        eng::Object::create("Text", msg)->addComponent<eng::TextLabel>();
        popupMsg = msg->addComponent<Popup_Msg>();
        video = eng::Object::create("Admob")->addComponent<AdmobVideoScript>();
        video->scPopupMsg = popupMsg;

        eng::Object* menu = eng::Object::create("Menu");
        menu->setActive(false);
        pages = menu->addComponent<PageCtr>();
        for (int i = 0; i < PageCtr::kPageCount; ++i) {
            eng::Object* frame = eng::Object::create("Page" + std::to_string(i));
            frame->setActive(false);
            pages->goPage[static_cast<size_t>(i)] = frame;
            pages->ImgBTMenu[static_cast<size_t>(i)] =
                eng::Object::create("BT_Menu" + std::to_string(i), menu)->addComponent<eng::Image>();
        }
        pages->cvs_UI = eng::Object::create("UI")->addComponent<eng::Canvas>();
        eng::Object* adPage = pages->goPage[2].get();
        page = adPage->addComponent<Page_Ad>();
        eng::Object* offers = eng::Object::create("Offers", adPage);
        page->txCoinMsg = Label(offers, "txCoinMsg", {-320.0f, -110.0f});
        page->txBufMsg = Label(offers, "txBufMsg", {0.0f, 0.0f});
        page->txWarringMsg = Label(offers, "txWarringMsg", {0.0f, 0.0f});
        page->scPageCtr = pages;
        page->AdVideo = video;

        eng::Object* popupObj = eng::Object::create("Popup_AD_Reward");
        popupObj->setActive(false);
        reward = popupObj->addComponent<Popup_AD_Reward>();
        reward->ImgReward = eng::Object::create("ImgReward", popupObj)->addComponent<eng::Image>();
        reward->ImgRewardIcon = eng::Object::create("ImgRewardIcon", popupObj)->addComponent<eng::Image>();
        reward->txRewardValue = Label(popupObj, "txRewardValue", {0.0f, 0.0f});
        reward->txRewardValue->gameObject().addComponent<eng::Outline>();
        reward->txTitle = Label(popupObj, "txTitle", {0.0f, 0.0f});
        page->goReward = popupObj;

        menu->setActive(true);
        run(1, 16);
    }
    ~AdPagesFixture() override { AdSettings::SetCurrent(AdSettings{}); }

    static eng::TextLabel* Label(eng::Object* parent, const std::string& name, eng::Vec2 at) {
        eng::Object* o = eng::Object::create(name, parent);
        o->setLocalPosition({at.x, at.y, 0.0f});
        return o->addComponent<eng::TextLabel>();
    }
    // Frames of 16 ms of game time (the SDK counts 1/60 s each).
    void Frames(int n) { run(n, 16); }
    // Waits for the advert, taps the gold (0) or magic (1) offer and watches to the end or not.
    void Watch(int type, bool toTheEnd) {
        Frames(7);  // the advert has loaded (100 ms)
        if (type == 0)
            page->OnClick_AD_Gold();
        else
            page->OnClick_AD_Buf();
        ASSERT_TRUE(engine.ads().showing());
        if (toTheEnd) Frames(61);
        engine.ads().closeShowing();
    }
    void OpenAdPage() {
        if (pages->nNowPage != 2) pages->OnClick_Page(2);
    }
    bool PopupOpen() const { return reward->gameObject().activeInHierarchy(); }

    Popup_Msg* popupMsg = nullptr;
    AdmobVideoScript* video = nullptr;
    PageCtr* pages = nullptr;
    Page_Ad* page = nullptr;
    Popup_AD_Reward* reward = nullptr;
};
