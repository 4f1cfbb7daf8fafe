// Every screen the game shows, read from its draw list in both languages and at the phone's two
// sizes: each text lies inside the picture it belongs to, no two texts overlap, nothing the player
// can press lies under the advert banner's band, and no control is covered by a picture drawn
// above it or by one that would take its presses. Texts are measured with the renderer's own fonts
// at the size the screen rasterises them, so a text that fits at one size and not at the other is
// caught. A fault names the screen, the language, the size and the two objects.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/EventTrigger.h"
#include "engine/Image.h"
#include "engine/SessionSaveHook.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "game/core/Loading.h"
#include "game/scenes/ScreenLayout.h"
#include "game/scenes/TitleScene.h"
#include "platform/sdl/FontCatalog.h"
#include "platform/sdl/TextRasterizer.h"
#include "tests/scenes/SceneFixture.h"

namespace {

struct Box {
    float x0, y0, x1, y1;
    bool contains(const Box& b, float slack) const {
        return b.x0 >= x0 - slack && b.x1 <= x1 + slack && b.y0 >= y0 - slack && b.y1 <= y1 + slack;
    }
    bool overlaps(const Box& b, float slack) const {
        return std::min(x1, b.x1) - std::max(x0, b.x0) > slack &&
               std::min(y1, b.y1) - std::max(y0, b.y0) > slack;
    }
    bool containsPoint(float x, float y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

// A command's rectangle in world units (rotation left out: no laid-out screen turns a panel).
Box RectOf(const eng::DrawCommand& c) {
    const float w = c.size.x * std::fabs(c.scale.x), h = c.size.y * std::fabs(c.scale.y);
    const float x0 = c.position.x - c.pivot.x * w, y0 = c.position.y - c.pivot.y * h;
    return {x0, y0, x0 + w, y0 + h};
}

std::string PathOf(const eng::Object* o) {
    std::string path;
    for (; o; o = o->parent()) path = o->name() + (path.empty() ? "" : "/" + path);
    return path;
}

bool IsAncestor(const eng::Object* a, const eng::Object* of) {
    for (const eng::Object* o = of ? of->parent() : nullptr; o; o = o->parent())
        if (o == a) return true;
    return false;
}

bool Related(const eng::Object* a, const eng::Object* b) {
    return a == b || IsAncestor(a, b) || IsAncestor(b, a);
}

// Something the player presses: a button or a tap target, live.
bool IsControl(const eng::Object* o) {
    if (!o || !o->activeInHierarchy()) return false;
    const auto* b = o->getComponent<eng::Button>();
    const auto* t = o->getComponent<eng::EventTrigger>();
    return (b && b->isActiveAndEnabled()) || (t && t->isActiveAndEnabled());
}

// The game's own font map: texts are measured with the fonts the renderer draws them in.
std::string GameFonts() {
    std::ifstream in(std::string(POTION_SOURCE_DIR) + "/assets/fonts.txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class LayoutCheck {
  public:
    // Pixels per world unit of the screen checked (0.5 for 540 × 1085, 1 for 1080 × 2170).
    LayoutCheck(eng::Engine& engine, float ppu) : engine_(engine), ppu_(ppu) {}

    std::vector<std::string> Faults() {
        Collect();
        std::vector<std::string> out;
        for (const std::string& t : unmeasured_) out.push_back("no font measures " + t);
        CheckTexts(out);
        CheckControls(out);
        return out;
    }

  private:
    struct Drawn {
        const eng::Object* object;
        Box box;
        size_t index;  // painter's order
        bool text;
        bool hidden = false;
    };

    // The text's ink as the renderer lays it out at this screen's size, back in world units.
    Box InkOf(const eng::DrawCommand& c) {
        const float sx = std::fabs(c.scale.x), sy = std::fabs(c.scale.y);
        const Box box = RectOf(c);
        sdlbackend::TextRasterizer::Request r;
        r.text = *c.text;
        r.font = *c.font;
        r.pixelSize = static_cast<int>(std::lround(c.fontSize * ppu_ * sy));
        r.wrapWidth = c.wrap ? static_cast<int>(c.size.x * sy * ppu_) : 0;
        r.align = c.hAlign;
        const auto lay = text_.layout(r);
        // A text measured without its font would fit anywhere: that is a fault of its own.
        if (lay.width <= 0 || lay.height <= 0) unmeasured_.push_back(*c.text + " (" + *c.font + ")");
        const float w = static_cast<float>(lay.width) / ppu_ * (sx / sy);
        const float h = static_cast<float>(lay.height) / ppu_;
        float x0 = box.x0, y1 = box.y1;
        if (c.hAlign == eng::HAlign::Center) x0 += (box.x1 - box.x0 - w) * 0.5f;
        if (c.hAlign == eng::HAlign::Right) x0 = box.x1 - w;
        if (c.vAlign == eng::VAlign::Middle) y1 -= (box.y1 - box.y0 - h) * 0.5f;
        if (c.vAlign == eng::VAlign::Bottom) y1 = box.y0 + h;
        return {x0, y1 - h, x0 + w, y1};
    }

    void Collect() {
        const auto& cmds = engine_.drawList().commands;
        for (size_t i = 0; i < cmds.size(); ++i) {
            const eng::DrawCommand& c = cmds[i];
            if (!c.object || c.color.a < 0.05f) continue;
            if (c.kind == eng::DrawCommand::Kind::Text) {
                if (!c.text || c.text->empty()) continue;
                drawn_.push_back({c.object, InkOf(c), i, true, false});
            } else {
                drawn_.push_back({c.object, RectOf(c), i, false, false});
                // A potion wears its level beside it: its picture is not a panel to fit in.
                if (!(c.sprite && c.sprite->path.rfind("Images/potion/", 0) == 0))
                    pictures_.emplace(c.object, RectOf(c));
            }
        }
        // What lies wholly under an unrelated picture drawn later (a page, a popup) is not seen.
        for (Drawn& d : drawn_)
            for (const Drawn& p : drawn_)
                if (!p.text && p.index > d.index && !Related(p.object, d.object) &&
                    p.box.contains(d.box, 0.0f) && cmds[p.index].color.a >= 0.5f) {
                    d.hidden = true;
                    break;
                }
    }

    // The picture a text belongs to: its nearest ancestor that draws one.
    const eng::Object* OwnerOf(const eng::Object* o) const {
        for (const eng::Object* p = o->parent(); p; p = p->parent())
            if (pictures_.count(p)) return p;
        return nullptr;
    }

    // The later text's own card, drawn between the two, hides where they meet (a notice over a page).
    bool Masked(const Drawn& under, const Drawn& over) const {
        const eng::Object* card = OwnerOf(over.object);
        if (!card) return false;
        for (const Drawn& p : drawn_)
            if (p.object == card && !p.text && p.index > under.index) {
                const Box meet{std::max(under.box.x0, over.box.x0), std::max(under.box.y0, over.box.y0),
                               std::min(under.box.x1, over.box.x1), std::min(under.box.y1, over.box.y1)};
                return p.box.contains(meet, 0.0f);
            }
        return false;
    }
    // The cancel popup's price group and its second message are laid over the blanks its message
    // leaves for them.
    static bool Designed(const eng::Object* a, const eng::Object* b) {
        auto named = [](const eng::Object* o, const char* n) { return o && o->name() == n; };
        if (!named(a, "Msg") || !a->parent() || !named(a->parent(), "Panel")) return false;
        for (const eng::Object* o = b; o; o = o->parent())
            if (named(o, "PriceGroup") || named(o, "Msg2")) return true;
        return false;
    }
    // A slot's earned coins rise above its potion as they show.
    static bool Rises(const eng::Object* text) {
        return text->name() == "Coin" && text->parent() && text->parent()->name() == "Potion";
    }

    // The tutorial's pointers lie on what they point at.
    static bool PointsAt(const eng::Object* picture, const Box& control) {
        for (const eng::Object* o = picture; o; o = o->parent())
            if (o->name() == "Arrow" && o->parent() && o->parent()->name() == "Help") {
                const eng::Vec3 at = o->worldPosition();
                return control.containsPoint(at.x, at.y);
            }
        return false;
    }

    // ...and on the captions of what they point at.
    bool PointsAtOwnerOf(const eng::Object* picture, const eng::Object* text) const {
        for (const eng::Object* o = text->parent(); o; o = o->parent())
            if (IsControl(o) && pictures_.count(o)) return PointsAt(picture, pictures_.at(o));
        return false;
    }
    // The shop's equipped mark is laid over the equip button while the cauldron shown is in use.
    static bool LaidOver(const eng::Object* picture, const eng::Object* control) {
        return control->name() == "BT_Equip" && picture->parent() &&
               picture->parent()->name() == "EnableMark";
    }
    // The message popup's notice lies over the shelf for a moment and takes no presses.
    static bool Notice(const eng::Object* picture) { return picture->name() == "Popup_Msg"; }

    void CheckTexts(std::vector<std::string>& out) const {
        for (const Drawn& t : drawn_) {
            if (!t.text || t.hidden) continue;
            if (const eng::Object* owner = OwnerOf(t.object))
                if (!pictures_.at(owner).contains(t.box, 2.0f) && !Rises(t.object))
                    out.push_back(PathOf(t.object) + " spills out of " + PathOf(owner));
            for (const Drawn& u : drawn_)
                if (u.text && !u.hidden && u.index > t.index && !Related(t.object, u.object) &&
                    t.box.overlaps(u.box, 2.0f) && !Masked(t, u) && !Designed(t.object, u.object))
                    out.push_back(PathOf(t.object) + " overlaps " + PathOf(u.object));
            // A picture drawn over part of a text (a page over the whole of it hides it instead).
            for (const Drawn& p : drawn_)
                if (!p.text && p.index > t.index && !Related(p.object, t.object) &&
                    p.box.overlaps(t.box, 2.0f) && !p.box.contains(t.box, 2.0f) &&
                    !PointsAtOwnerOf(p.object, t.object) && !Designed(t.object, p.object) &&
                    !Notice(p.object))
                    out.push_back(PathOf(p.object) + " covers " + PathOf(t.object));
        }
    }

    void CheckControls(std::vector<std::string>& out) {
        const float bandTop =
            engine_.ads().bannerBandSize().y > 0.0f
                ? engine_.ads().bannerBandCenter().y + engine_.ads().bannerBandSize().y * 0.5f
                : -ScreenLayout::kTop;
        for (const Drawn& c : drawn_) {
            if (c.text || c.hidden || !IsControl(c.object)) continue;
            if (c.box.y0 < bandTop - 1.0f && c.box.y1 > -ScreenLayout::kTop)
                out.push_back(PathOf(c.object) + " lies under the banner band");
            // A text that crosses a control's edge reads as spilling off it.
            for (const Drawn& t : drawn_)
                if (t.text && !t.hidden && !Related(t.object, c.object) && t.box.overlaps(c.box, 2.0f) &&
                    !c.box.contains(t.box, 2.0f) && !t.box.contains(c.box, 2.0f))
                    out.push_back(PathOf(t.object) + " crosses the edge of " + PathOf(c.object));
            // A picture drawn over part of it hides what the player would press.
            for (const Drawn& p : drawn_)
                if (!p.text && p.index > c.index && !Related(p.object, c.object) &&
                    p.box.overlaps(c.box, 2.0f) && !p.box.contains(c.box, 2.0f) &&
                    !c.box.contains(p.box, 2.0f) && !PointsAt(p.object, c.box) &&
                    !LaidOver(p.object, c.object))
                    out.push_back(PathOf(p.object) + " covers " + PathOf(c.object));
            // What a press at its centre reaches.
            const float cx = (c.box.x0 + c.box.x1) * 0.5f, cy = (c.box.y0 + c.box.y1) * 0.5f;
            const eng::Object* hit = engine_.raycast(engine_.worldToScreen({cx, cy, 0.0f}));
            if (hit && !Related(hit, c.object)) {
                auto it = pictures_.find(hit);
                if (it == pictures_.end() || !it->second.contains(c.box, 2.0f))
                    out.push_back(PathOf(hit) + " takes the presses of " + PathOf(c.object));
            }
        }
    }

    eng::Engine& engine_;
    float ppu_;
    sdlbackend::FontCatalog fonts_{GameFonts()};
    sdlbackend::TextRasterizer text_{fonts_};
    std::vector<Drawn> drawn_;
    std::vector<std::string> unmeasured_;
    std::map<const eng::Object*, Box> pictures_;
};

class LayoutTest : public SceneFixture {
  protected:
    ~LayoutTest() override {
        Loading::onSavesLoaded = nullptr;
        eng::SessionSaveHook::set(nullptr);
    }

    // A first start in `language`; `saved` changes the loaded state before the game wakes.
    void InLanguage(G_Defines::LANGUAGE language, const std::function<void(G_CommonData&)>& saved) {
        Loading::onSavesLoaded = [language, saved] {
            G_CommonData::Instance()->eLanguage = language;
            if (saved) saved(*G_CommonData::Instance());
        };
        Stop();
        // Each screen starts from a first start: nothing of the screen before carries over.
        std::filesystem::remove_all(saveDir_);
        std::filesystem::create_directories(saveDir_);
        Start();
        platform_->setKeepLastFrame(true);  // the draw list is what is checked
        WaitMs(1600);                       // the banner has loaded
    }
    void Brews(int n) {
        Data()->nCoin = 100000000;
        for (int i = 0; i < n; ++i) Tap("brew");
        WaitMs(600);
    }
    // Customer 0's story letter, open, its first line typed out.
    void OpenLetter() {
        Data()->nLastPotionLevel[2] = 2;
        WaitMs(2500);
        Tap("letter");
        WaitMs(1500);
        Tap("letter_text");
    }
    // The restored letter opens again and types its line out.
    void ReadLetter() {
        WaitMs(1500);
        Tap("letter_text");
    }
    void ToRequest() {
        OpenLetter();
        for (int i = 0; i < 12 && Find("GameRoot/Quest/RequestPotion") &&
                        !Find("GameRoot/Quest/RequestPotion")->activeInHierarchy();
             ++i) {
            Tap("letter_text");
            Tap("letter_text");
        }
        WaitMs(400);
    }
    void EarnAdvert(const char* offer) {
        Tap("menu_ad");
        Tap(offer);
        WaitMs(5100);
        Tap("ad_close");
        WaitMs(700);
    }
    void Shop(int rights, int upgrades, bool buy) {
        Data()->nCoin = 100000000;
        Tap("menu_shop");
        for (int i = 0; i < rights; ++i) Tap("shop_right");
        WaitMs(400);
        if (buy) {
            Tap("shop_buy");
            WaitMs(400);
        }
        for (int i = 0; i < upgrades; ++i) {
            Tap("shop_upgrade");
            WaitMs(400);
        }
        WaitMs(900);
    }
};

struct ScreenCase {
    const char* name;
    std::function<void()> show;
    const char* shows;  // an object that must be on screen then
    std::function<void(G_CommonData&)> saved = nullptr;
};

// A normal quest's letter of customer k, open as a restart finds it.
std::function<void(G_CommonData&)> LetterOf(int k) {
    return [k](G_CommonData& cd) {
        cd.nQuestProgress[0] = 2;
        cd.nSaveData_QuestState = 2;  // the letter is open
        cd.nSaveData_EnableQuest = k;
        cd.nSaveData_NormalQuest = k;
    };
}

TEST_F(LayoutTest, EveryScreenInBothLanguagesAndBothSizes) {
    const std::vector<ScreenCase> screens = {
        {"workshop, empty", [] {}, "GameRoot/Workshop"},
        {"workshop, full", [this] { Brews(16); }, "GameRoot/Workshop/Inven/Potion_Obj15/Potion"},
        {"workshop, a potion carried",
         [this] {
             Brews(3);
             const eng::Vec2 a = ScreenOf("slot0"), b = ScreenOf("slot5");
             platform_->pointerDown(a);
             Frames(1);
             platform_->pointerMove({(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f});
             Frames(3);
         },
         "GameRoot/Workshop/SelectObj"},
        {"letter, customer 0", [this] { OpenLetter(); }, "GameRoot/Quest/LetterBackdrop"},
        {"letter, customer 1", [this] { ReadLetter(); }, "GameRoot/Quest/LetterBackdrop", LetterOf(1)},
        {"letter, customer 2", [this] { ReadLetter(); }, "GameRoot/Quest/LetterBackdrop", LetterOf(2)},
        {"letter, customer 3", [this] { ReadLetter(); }, "GameRoot/Quest/LetterBackdrop", LetterOf(3)},
        {"letter, customer 4", [this] { ReadLetter(); }, "GameRoot/Quest/LetterBackdrop", LetterOf(4)},
        {"letter, customer 5", [this] { ReadLetter(); }, "GameRoot/Quest/LetterBackdrop", LetterOf(5)},
        {"request", [this] { ToRequest(); }, "GameRoot/Quest/RequestPotion"},
        {"cancel popup",
         [this] {
             ToRequest();
             Tap("quest_cancel");
             WaitMs(300);
         },
         "GameRoot/Quest/QuestCancelPopup"},
        {"announcement",
         [this] {
             Data()->nLastPotionLevel[0] = 1;
             Brews(0);
             for (int i = 0; i < 4; ++i) Put(i, 0, 2);
             Drag("slot0", "slot1");
             WaitMs(1200);
         },
         "GameRoot/Announce/GetItem"},
        {"book",
         [this] {
             Tap("menu_book");
             WaitMs(300);
         },
         "GameRoot/Pages/Page_Book"},
        {"book, hearts full and below zero",
         [this] {
             Tap("menu_book");
             WaitMs(300);
         },
         "GameRoot/Pages/Page_Book/Customer0/Hearts",
         [](G_CommonData& cd) { cd.nHartPoint = {100, -15, 0, 99, -100, 45}; }},
        {"shop, basic cauldron", [this] { Shop(0, 0, false); }, "GameRoot/Pages/Page_Shop"},
        {"shop, a price out of reach",
         [this] {
             Shop(1, 0, false);
             Data()->nCoin = 10;
             WaitMs(100);
         },
         "GameRoot/Pages/Page_Shop/BT_Buy"},
        {"workshop, the brew price out of reach",
         [this] {
             Data()->nCoin = 10;
             WaitMs(100);
         },
         "GameRoot/Workshop/BrewButton"},
        {"cancel popup, the fee shaking",
         [this] {
             ToRequest();
             Data()->nCoin = 10;
             Tap("quest_cancel");
             WaitMs(300);
             Tap("cancel_ok");
             Frames(4);
         },
         "GameRoot/Quest/QuestCancelPopup"},
        {"a cancel, the hearts lost and the counter counting down",
         [this] {
             ToRequest();
             Data()->nCoin = 123456;
             Tap("quest_cancel");
             WaitMs(300);
             Tap("cancel_ok");
             WaitMs(200);
         },
         "GameRoot/Quest/HeartLoss/Loss"},
        {"the gold reward counting up, its coins flying",
         [this] {
             EarnAdvert("ad_gold");
             Tap("reward_close");
             WaitMs(250);
         },
         "GameRoot/UI/CoinFlight"},
        {"one press of the back key",
         [this] {
             platform_->backKey();
             Frames(20);
         },
         "GameRoot/UI/BackNotice/Card"},
        {"shop, unowned cauldron", [this] { Shop(1, 0, false); }, "GameRoot/Pages/Page_Shop/BT_Buy"},
        {"shop, the arrow pointing at buy",
         [this] {
             Shop(1, 0, false);
             Tap("shop_equip");
             WaitMs(300);
         },
         "GameRoot/Help/Arrow"},
        {"shop, bought at level 1", [this] { Shop(1, 0, true); }, "GameRoot/Pages/Page_Shop/BT_Upgrade"},
        {"shop, bought at level 9", [this] { Shop(2, 8, true); }, "GameRoot/Pages/Page_Shop/BT_Upgrade"},
        {"shop, bought at level 10", [this] { Shop(3, 9, true); }, "GameRoot/Pages/Page_Shop"},
        {"advert page",
         [this] {
             Tap("menu_ad");
             WaitMs(300);
         },
         "GameRoot/Pages/Page_AD"},
        {"reward popup, gold", [this] { EarnAdvert("ad_gold"); }, "GameRoot/Popup_AD_Reward"},
        {"reward popup, magic", [this] { EarnAdvert("ad_magic"); }, "GameRoot/Popup_AD_Reward"},
        {"message, Full Inven",
         [this] {
             Brews(16);
             Tap("brew");
             WaitMs(700);
         },
         "GameRoot/Popup_Msg/Text"},
        {"message, Lack of coins",
         [this] {
             Data()->nCoin = 0;
             Tap("brew");
             WaitMs(700);
         },
         "GameRoot/Popup_Msg/Text"},
        {"message, No playable ADs",
         [this] {
             engine_->ads().settings().fill = false;
             WaitMs(1600);
             Tap("menu_ad");
             Tap("ad_gold");
             WaitMs(700);
         },
         "GameRoot/Popup_Msg/Text"},
        {"title",
         [this] {
             engine_->loadScene(TitleScene::kBuildIndex);
             WaitMs(1000);
         },
         "Title/OpenShop"},
        {"settings popup",
         [this] {
             Tap("settings");
             WaitMs(400);
         },
         "GameRoot/Settings/Popup_Settings"},
        {"settings, a new game asked",
         [this] {
             Tap("settings");
             WaitMs(400);
             Tap("settings_new_game");
             WaitMs(400);
         },
         "GameRoot/Settings/Popup_Settings"},
        {"settings, the second confirmation",
         [this] {
             Tap("settings");
             WaitMs(400);
             Tap("settings_new_game");
             WaitMs(400);
             Tap("settings_confirm");
             WaitMs(400);
         },
         "GameRoot/Settings/Popup_Settings"},
        {"settings, a recording saved to a long path",
         [this] {
             // As long a place as a build tree deep in a home folder gives.
             eng::SessionSaveHook::set([] {
                 return eng::SessionSaveResult{
                     eng::SessionSaveResult::Outcome::Written,
                     "/home/a-player/src/potion-shop/build/release/app/SaveData.recordings/"
                     "potion-shop-2026-12-24-191317-2.rec"};
             });
             Tap("settings");
             WaitMs(400);
             Tap("settings_recording");
             WaitMs(300);
         },
         "GameRoot/Settings/Popup_Settings/Panel/Choices/RecordingNotice"},
    };
    for (const ScreenCase& screen : screens) {
        for (auto language : {G_Defines::LANGUAGE::ENGLISH, G_Defines::LANGUAGE::KOREAN}) {
            InLanguage(language, screen.saved);
            screen.show();
            const eng::Object* shown = Find(screen.shows);
            ASSERT_TRUE(shown && shown->activeInHierarchy())
                << screen.name << ": " << screen.shows << " is not shown";
            for (float ppu : {0.5f, 1.0f}) {
                LayoutCheck check(*engine_, ppu);
                std::ostringstream where;
                where << screen.name << ", "
                      << (language == G_Defines::LANGUAGE::KOREAN ? "Korean" : "English") << ", "
                      << 1080 * ppu << " x " << 2170 * ppu << ": ";
                for (const std::string& fault : check.Faults()) ADD_FAILURE() << where.str() << fault;
            }
            platform_->pointerUp({0.0f, 0.0f});
            Frames(1);
        }
    }
}

// The settings gear and the two red crosses (the exit and the quest's cancel) are small controls
// of the top of the screen: a finger meant for one must not land on another. On a 390 CSS px wide
// phone (1080 world units across), a fingertip's 48 px is 133 world units; the gap between the
// gear's edge and each cross's is at least that, with both crosses showing.
TEST_F(LayoutTest, TheGearStandsAFingerApartFromBothRedCrosses) {
    InLanguage(G_Defines::LANGUAGE::ENGLISH, nullptr);
    ToRequest();
    const auto rect = [this](const char* name) {
        const eng::Object* o = targets_.find(name);
        EXPECT_TRUE(o && o->activeInHierarchy()) << name << " shows";
        if (!o) return Box{0, 0, 0, 0};
        const eng::Vec3 c = eng::TargetRegistry::centreOf(*o);
        const eng::Vec2 half{o->size().x * o->worldScale().x * 0.5f, o->size().y * o->worldScale().y * 0.5f};
        return Box{c.x - half.x, c.y - half.y, c.x + half.x, c.y + half.y};
    };
    constexpr float kCssPxPerUnit = 390.0f / 1080.0f;
    constexpr float kFingertipCssPx = 48.0f;
    const Box gear = rect("settings");
    for (const char* cross : {"return", "quest_cancel"}) {
        const Box x = rect(cross);
        const float dx = std::max({0.0f, x.x0 - gear.x1, gear.x0 - x.x1});
        const float dy = std::max({0.0f, x.y0 - gear.y1, gear.y0 - x.y1});
        const float gapCssPx = std::hypot(dx, dy) * kCssPxPerUnit;
        EXPECT_GE(gapCssPx, kFingertipCssPx) << "the gear and " << cross << " on a 390 px wide phone";
    }
}

}  // namespace
