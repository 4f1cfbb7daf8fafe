#include "game/workshop/Potion_Merge.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "engine/Assert.h"
#include "engine/Canvas.h"
#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Outline.h"
#include "engine/Wiring.h"
#include "game/core/G_CommonData.h"
#include "game/core/G_SaveCtr.h"
#include "game/core/PendingGrants.h"
#include "game/core/PotValues.h"
#include "game/core/Saturating.h"
#include "game/motion/G_Function.h"
#include "game/pages/Popup_Msg.h"
#include "game/quests/GetItemMgr.h"
#include "game/quests/QuestMgr.h"
#include "game/workshop/HelpMgr.h"
#include "game/workshop/InvenObjCtr.h"
#include "game/workshop/InvenSelectObjCtr.h"

namespace {

constexpr int32_t kMsgFullInven = 0;
constexpr int32_t kMsgLackOfCoins = 1;

// 2^(level - 1) truncated to an integer, for the waste bin. Out-of-range levels (damaged saves)
// saturate instead of overflowing.
int64_t BinWeight(int32_t level) {
    // Level 1 weighs 1, level 4 weighs 8 and level 9 weighs 256. Level 0 gives 0.5, which
    // truncates to 0, and lower levels only come closer to 0, so no lower limit is needed.
    const double w = std::pow(2.0, static_cast<double>(level) - 1.0);
    if (w >= 2147483647.0) return INT32_MAX;
    return static_cast<int64_t>(w);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Set-up and lifecycle

void Potion_Merge::awake() {
    eng::Engine& engine = eng::Engine::current();
    G_CommonData* cd = G_CommonData::Instance();
    // The board's own objects. The message popup, the quest manager, the announcement and the
    // tutorial are parts of their own: the board calls them when the scene has them.
    eng::Wiring::check(*this, "Potion_Merge",
                       {ENG_WIRE(goInven), ENG_WIRE(skaWitch), ENG_WIRE(skaPot), ENG_WIRE(skaBin),
                        ENG_WIRE(txCoin), ENG_WIRE(txMakePrice), ENG_WIRE(txBufTime), ENG_WIRE(Audio_Pot),
                        ENG_WIRE(Audio_Bin), ENG_WIRE(Audio_Bin_Reset)});

    engine.platform().setNeverSleep(true);
    cd->scHelpMgr = scHelpMgr;
    listMerge.reserve(kSlotCount);  // at most one merge per pair of slots: no growth while playing

    BuildShelf();

    for (int32_t c = 0; c < kColourCount; ++c)
        nLastLevel[c] = static_cast<size_t>(c) < cd->nLastPotionLevel.size() ? cd->nLastPotionLevel[c] : -1;

    BuildSelectObj();

    if (eng::TextLabel* coin = txCoin.get()) coin->setText(std::to_string(cd->nCoin));
    nBeforeCoin = cd->nCoin;

    txMakePriceSub = nullptr;
    if (eng::TextLabel* price = txMakePrice.get()) {
        std::vector<eng::TextLabel*> labels;
        price->gameObject().getComponentsInChildren(labels, true);
        if (labels.size() >= 2) txMakePriceSub = labels[1];
    }
    ShowMakePrice();

    // Automatic-play state, all idle.
    nAPMergeCtrTime = 0;
    nAPMakeCtrTime = 0;
    bBin = true;
    cAutoMergeObj.nSelIdx = -1;
    nAutoQuestObj = -1;
    nAutoQuestCtrTime = 0;
    nAutoDeleteObj = -1;
    nAutoDeleteCtrTime = 0;
    nLastMakeIdx = 0;
    nAutoSendMailTime = 0;
    txBufTimeRealValue = nullptr;
    if (eng::TextLabel* buf = txBufTime.get()) {
        std::vector<eng::TextLabel*> labels;
        buf->gameObject().getComponentsInChildren(labels, true);
        if (labels.size() >= 2) txBufTimeRealValue = labels[1];
    }
}

void Potion_Merge::BuildShelf() {
    eng::Engine& engine = eng::Engine::current();
    G_CommonData* cd = G_CommonData::Instance();
    const eng::Object* slotTemplate = engine.resources().loadTemplate(kSlotTemplate);
    if (!slotTemplate) {
        eng::Wiring::report(*this, std::string("Potion_Merge: no slot template at \"") + kSlotTemplate +
                                       "\"; the shelf stays empty");
        return;
    }
    // Without goInven (reported as the board woke) the slots are placed under the board.
    eng::Object* shelf = goInven ? goInven.get() : &gameObject();
    for (int32_t i = 0; i < kSlotCount; ++i) {
        eng::Object* o = eng::Object::instantiate(*slotTemplate, shelf);
        InvenObjCtr* slot = o->getComponent<InvenObjCtr>();
        if (!slot) {
            eng::Wiring::report(
                *this, std::string("Potion_Merge: \"") + kSlotTemplate + "\" has no InvenObjCtr on its root");
            eng::Object::destroy(o);
            return;
        }
        o->setName(o->name() + std::to_string(i));
        cInven[i] = slot;
        slot->Init(i, this);
        o->setTag(InvenSelectObjCtr::kTagSlot);
        if (static_cast<size_t>(i) < cd->cPotionData.size()) {
            const G_CommonData::SavePotionData& saved = cd->cPotionData[i];
            if (saved.bEnable) slot->SetItem_Info(saved.nType, saved.nLevel);
        }
    }
}

// Builds the one object that stands for the carried potion: an image with a level number, plus a
// trigger circle and a body so that it reports contacts while it is moved over slots, bin and
// customer.
void Potion_Merge::BuildSelectObj() {
    eng::Object* select = eng::Object::create("SelectObj", &gameObject());
    auto* image = select->addComponent<eng::Image>();
    image->setRaycastTarget(false);  // presses go to the slots below, never to the carried potion
    auto* canvas = select->addComponent<eng::Canvas>();
    // Gives the proxy a sorting layer and order of its own, so where it is drawn does not depend
    // on its place among the board's children.
    canvas->setOverrideSorting(true);
    canvas->setSortingLayerName(kSelectLayer);
    canvas->setSortingOrder(kSelectOrder);
    select->addComponent<InvenSelectObjCtr>();
    auto* contact = select->addComponent<eng::CircleCollider2D>();
    contact->setTrigger(true);
    contact->setRadius(kSelectRadius);
    // Kinematic: the proxy is placed by position, from the pointer or an automatic move, and is
    // not to be moved by forces.
    select->addComponent<eng::Rigidbody2D>()->setKinematic(true);

    eng::Object* text = eng::Object::create("Text", select);
    auto* label = text->addComponent<eng::TextLabel>();
    label->setRaycastTarget(false);
    text->addComponent<eng::Outline>()->setEffectDistance(kSelectTextOutline);
    text->setLocalPosition(kSelectTextPos);
    label->setAlignment(eng::HAlign::Center, eng::VAlign::Middle);
    label->setFont(kFont);
    label->setFontSize(kSelectTextSize);
    label->setOverflow(true, true);

    goSelect = select;
    txSelectLevel = label;
    // Hidden with nSelectIdx at -1 means that nothing is carried; DoSelectItem requires both
    // before it accepts a pick-up.
    select->setActive(false);
    nSelectIdx = -1;
}

void Potion_Merge::onEnable() {
    // The arrow comes back each time the board is enabled until the first successful brew sets
    // this flag.
    if (G_CommonData::Instance()->bMakeGuideEnd) return;
    if (HelpMgr* help = Help()) help->OnArrow(HelpMgr::ARROW_POS::MAKE_POTION);
}

// Either may be the app's last save (the system may kill a paused app): what the game still owes
// the player (an advert reward whose popup is open) goes into the pass.
void Potion_Merge::onDestroy() {
    PendingGrants::SettleAll();
    G_SaveCtr::Instance()->SaveAll();
}

void Potion_Merge::onAppPause(bool /*paused*/) {
    PendingGrants::SettleAll();
    G_SaveCtr::Instance()->SaveAll();
}

// ---------------------------------------------------------------------------------------------
// Frame loop

void Potion_Merge::update() {
    Process_Change_Pot();
    // During an automatic move PlaceAutoProxy sets the position; following the pointer as well
    // would pull the proxy off its path.
    if (SelectActive() && !AutoMoveRunning())
        goSelect->setWorldPosition(G_Function::Instance()->GetMousePos());
    // Runs before the coin check and the merges, so coins spent by an automatic brew show in the
    // same frame and a merge started by an automatic move gets its first time step at once.
    Process_AutoPlay();
    Process_CoinCheck();
    Process_Merge();
    Process_QuestGuide();
    Process_Garbage();
    Process_Guide();
}

void Potion_Merge::Process_Change_Pot() {
    // A saved type or level outside its table is used clamped, as the shop shows it.
    const G_CommonData* cd = G_CommonData::Instance();
    const int32_t type = PotValues::NowType(*cd);
    const int32_t sharedLevel = PotValues::Level(*cd, type);
    if (nPotType == type && nPotLevel == sharedLevel) return;
    // The type and level are remembered only after the skin could be set. While the skeleton is
    // missing or not valid, the method returns here and tries again next frame, and the brewing
    // weights are not recomputed either.
    if (!Set_PotSprite()) return;
    Check_PotionRate();
    nPotType = type;
    nPotLevel = sharedLevel;
}

bool Potion_Merge::Set_PotSprite() {
    eng::SkeletonAnimation* pot = skaPot.get();
    if (!pot || !pot->valid()) return false;
    ApplySkin(pot, PotValues::SkinName(PotValues::NowType(*G_CommonData::Instance())));
    return true;
}

// Puts the named skin into a fresh combined skin and applies that. An unknown name still applies
// the empty combined skin and returns false, so the result tells whether the name was found, not
// whether the skeleton was changed.
bool Potion_Merge::ApplySkin(eng::SkeletonAnimation* _ska, const char* _skinName) {
    if (!_ska || !_ska->valid()) return false;
    eng::Skeleton& skeleton = _ska->skeleton();
    eng::Skin combined("pot");
    const eng::Skin* named = _skinName ? skeleton.data().findSkin(_skinName) : nullptr;
    if (named) combined.addSkin(*named);
    skeleton.setSkin(&combined);
    // Resets the slots so that their attachments come from the new skin; otherwise those of the
    // previous skin could stay visible.
    skeleton.setSlotsToSetupPose();
    return named != nullptr;
}

void Potion_Merge::Check_PotionRate() {
    const G_CommonData* cd = G_CommonData::Instance();
    // Starts from the base weights each time, so bonuses from earlier cauldrons do not add up.
    nPotionRate.fill(kBaseRate);
    nTotalRate = kBaseTotalRate;
    const int32_t type = PotValues::NowType(*cd);
    if (type == 0) return;  // the basic cauldron: every colour alike
    const int32_t level = PotValues::Level(*cd, type);
    // Cauldron types from 1 upwards each favour one colour: type 1 favours colour 0, type 3 colour
    // 2.
    const int32_t colour = type - 1;
    const double bonusExact = static_cast<double>(PotValues::Rate(*cd, level)) / 100.0 * nPotionRate[colour];
    // The bonus is a percentage of the colour's base weight, cut to a whole number: a rate of 25
    // on a weight of 50 gives 12.5, so 12. The same whole number goes into the weight and the
    // total, which keeps the draw's range in step with the weights.
    const int32_t bonus = static_cast<int32_t>(bonusExact);
    nPotionRate[colour] += bonus;
    nTotalRate = kBaseTotalRate + bonus;
}

void Potion_Merge::Process_CoinCheck() {
    const int64_t coin = G_CommonData::Instance()->nCoin;
    // nBeforeCoin is the amount on display, so the text is rebuilt only when the coins differ from
    // it, whoever changed them.
    if (nBeforeCoin == coin) return;
    if (eng::TextLabel* label = txCoin.get()) label->setText(std::to_string(coin));
    nBeforeCoin = coin;
}

// ---------------------------------------------------------------------------------------------
// Brewing

void Potion_Merge::BT_MakePotion() {
    // Also holds for automatic play, which calls this method too: no potion is brewed while the
    // proxy is in use, so the shelf does not change under a move.
    if (SelectActive()) return;  // a potion is being carried
    G_CommonData* cd = G_CommonData::Instance();
    Popup_Msg* popup = scMsgPopup.get();
    if (cd->nCoin < cd->nMakePrice) {
        if (popup) popup->SetMessage(kMsgLackOfCoins);
        return;
    }
    PlaySound(Audio_Pot);

    InvenObjCtr* target = nullptr;
    int32_t targetIdx = -1;
    // Takes the lowest empty slot. Held slots are not empty, so a carried potion keeps its place.
    for (int32_t i = 0; i < kSlotCount && !target; ++i) {
        InvenObjCtr* slot = cInven[i].get();
        if (slot && slot->nState == InvenObjCtr::STATE_EMPTY) {
            target = slot;
            targetIdx = i;
        }
    }
    // Nothing has been charged yet, so a full shelf costs no coins. The bin hint starts here until
    // it has been shown once.
    if (!target) {
        if (popup) popup->SetMessage(kMsgFullInven);
        if (!cd->bBinGuideEnd) StartBinGuide();
        return;
    }

    const int32_t draw = eng::Engine::current().random().range(0, nTotalRate);
    int32_t colour = 0;  // when the weights were never computed
    int32_t sum = 0;
    for (int32_t c = 0; c < kColourCount; ++c) {
        sum += nPotionRate[c];
        // Picks the first colour whose running sum exceeds the draw. With weights 100, 150, 100
        // and 100, a draw of 120 passes colour 0 (sum 100) and stops at colour 1 (sum 250).
        if (sum > draw) {
            colour = c;
            break;
        }
    }

    target->SetItem_Info(colour, 1);
    // Remembered for StartBinGuide, whose hand starts from this slot.
    nLastMakeIdx = targetIdx;
    // A saved price may be anything (a negative one pays the player): both stop at the limits.
    cd->nCoin = Saturating::Sub(cd->nCoin, cd->nMakePrice);
    // The price rises only after the coins were taken, so the player pays the amount that was on
    // display.
    cd->nMakePrice = Saturating::Add(cd->nMakePrice, kPriceStep);
    if (cd->nMakePrice > kPriceMax) cd->nMakePrice = kPriceMax;
    ShowMakePrice();

    // The witch plays her brewing animation twice and then idles, the pot once. The first call
    // replaces what is playing, the others line up behind it.
    PlayAnimation(skaWitch, "make", false);
    QueueAnimation(skaWitch, "make", false, 0.0f);
    QueueAnimation(skaWitch, "idle", true, kWitchIdleDelay);
    PlayAnimation(skaPot, "make", false);
    QueueAnimation(skaPot, "idle", true, 0.0f);

    // Any successful brew ends the first hint, an automatic one included.
    cd->bMakeGuideEnd = true;
    if (HelpMgr* help = Help()) help->OffArrow();
}

void Potion_Merge::ShowMakePrice() {
    const std::string text = std::to_string(G_CommonData::Instance()->nMakePrice);
    if (eng::TextLabel* price = txMakePrice.get()) price->setText(text);
    if (eng::TextLabel* sub = txMakePriceSub.get()) sub->setText(text);
}

// ---------------------------------------------------------------------------------------------
// Drag, drop, merge and discard

bool Potion_Merge::DoSelectItem(int32_t _nIndex) {
    // Returns false without changing anything when the pick-up is refused. Callers depend on this:
    // the slot notes the press, and automatic play starts its move, only on true.
    InvenObjCtr* slot = Slot(_nIndex);
    eng::Object* select = goSelect.get();
    if (!slot || !select) return false;
    // Empty and held slots cannot be picked up, which also keeps both slots of a running merge out
    // of reach.
    if (slot->nState != InvenObjCtr::STATE_FILLED || SelectActive() || nSelectIdx != -1) return false;

    nSelectIdx = _nIndex;
    select->setActive(true);
    // The frame loop keeps the proxy under the pointer; doing it now as well means the physics,
    // which runs right after the input in this frame, already sees it where the potion was picked
    // up, not where the previous carry ended (a quick tap would otherwise drop it there).
    if (!AutoMoveRunning()) select->setWorldPosition(G_Function::Instance()->GetMousePos());
    // A release in this same frame comes before the physics has looked at the proxy: the contact
    // starts as the picked slot (what the physics reports there anyway), so a quick tap puts the
    // potion back instead of dropping it where the previous carry ended.
    if (InvenSelectObjCtr* contact = SelectCtr()) contact->nTrigger = _nIndex;
    if (auto* image = select->getComponent<eng::Image>()) {
        image->setSprite(slot->GetSprite());
        image->setNativeSize();
    }
    if (eng::TextLabel* level = txSelectLevel.get()) level->setText(std::to_string(slot->nLevel));
    // The potion stays in the slot's fields and saved record while only the proxy is visible, so
    // putting it back takes no more than a change of state.
    slot->SetState(InvenObjCtr::STATE_HELD);
    return true;
}

// Ends a carry according to the last contact. The slot to treat is nSelectIdx, the one picked up,
// so the argument is not needed. Each contact leaves the held slot filled, empty or in a merge,
// and the proxy free for the next pick-up.
void Potion_Merge::DoDropItem(int32_t /*_nIndex*/) {
    if (!SelectActive() || nSelectIdx == -1) return;
    const int32_t h = nSelectIdx;
    InvenObjCtr* held = Slot(h);
    const InvenSelectObjCtr* contact = SelectCtr();
    const int32_t k = contact ? contact->nTrigger : InvenSelectObjCtr::TRIGGER_NONE;

    if (k == InvenSelectObjCtr::TRIGGER_BIN) {
        // DoDeleteObj empties the slot, hides the proxy and frees nSelectIdx itself, so the shared
        // ending below is skipped.
        DoDeleteObj(h);
        return;
    }
    if (held) {
        if (k == InvenSelectObjCtr::TRIGGER_QUEST) {
            // The customer takes the potion only when it is the one asked for; any other goes back.
            QuestMgr* quest = scQuestMgr.get();
            const bool taken = quest && quest->OnTriggerPotion(held->nType, held->nLevel);
            held->SetState(taken ? InvenObjCtr::STATE_EMPTY : InvenObjCtr::STATE_FILLED);
        } else if (k == InvenSelectObjCtr::TRIGGER_NONE || k == h) {
            held->SetState(InvenObjCtr::STATE_FILLED);
        } else if (InvenObjCtr* target = Slot(k)) {
            // Tested before type and level, because a merging slot keeps its old ones and could
            // match. A potion put there would be lost when the merge finishes and writes its
            // result.
            if (InMerge(k)) {
                held->SetState(InvenObjCtr::STATE_FILLED);
            } else if (target->nState == InvenObjCtr::STATE_EMPTY) {
                DoMoveItem(h, k);
            } else if (target->nType == held->nType && target->nLevel == held->nLevel) {
                // Two equal potions at the highest level also come here; DoMergeItem refuses them
                // and the held one goes back to its slot.
                DoMergeItem(h, k);
            } else {
                // Copied first, because filling the held slot overwrites its own values before the
                // target can take them. Both slots end filled and both records are rewritten.
                const int32_t type = held->nType;
                const int32_t level = held->nLevel;
                held->SetItem_Info(target->nType, target->nLevel);
                target->SetItem_Info(type, level);
            }
        } else {
            held->SetState(InvenObjCtr::STATE_FILLED);  // a code that names no slot
        }
    }
    HideSelect();
    nSelectIdx = -1;
}

void Potion_Merge::DoMoveItem(int32_t _nNow, int32_t _nTarget) {
    InvenObjCtr* now = Slot(_nNow);
    InvenObjCtr* target = Slot(_nTarget);
    if (!now || !target) return;
    // The target is filled before the source is emptied, so the potion is present in at least one
    // record throughout.
    target->SetItem_Info(now->nType, now->nLevel);
    now->SetState(InvenObjCtr::STATE_EMPTY);
}

// Starts a merge of a held source with a filled target; the caller puts the proxy away. No level
// changes here: both slots become held and their records stay enabled, so a save during the
// animation still has the two unmerged potions. Process_Merge produces the result.
void Potion_Merge::DoMergeItem(int32_t _nNow, int32_t _nTarget) {
    InvenObjCtr* now = Slot(_nNow);
    InvenObjCtr* target = Slot(_nTarget);
    if (!now || !target) return;
    if (!now->GetMergeEnable(target)) {
        eng::Engine::current().log("Merge Error" + std::to_string(_nNow) + " " + std::to_string(_nTarget));
        // Two potions that cannot merge are not an end for the held one: it returns to its slot
        // unchanged.
        now->SetState(InvenObjCtr::STATE_FILLED);
        return;
    }

    MergeAction_Info info;
    info.nSelIdx = _nNow;
    info.nTargetIdx = _nTarget;
    info.nTimeCtr = 0;
    info.nStep = 0;
    // Two copies of the target's look as shown now (picture and level number), pure visuals.
    if (const eng::Image* picture = target->ImgPotion.get()) {
        for (eng::Ref<eng::Object>* copy : {&info.go01, &info.go02}) {
            // The copies hang under the slot, not under its picture, so they stay visible when the
            // picture is hidden by the held state below.
            eng::Object* o = eng::Object::instantiate(picture->gameObject(), &target->gameObject());
            o->setLocalPosition({0.0f, 0.0f, 0.0f});
            o->setActive(true);  // shown even when the target's own picture is hidden already
            std::vector<eng::TextLabel*> labels;
            o->getComponentsInChildren(labels, true);
            if (labels.size() >= 2) labels[1]->gameObject().setActive(false);  // no coin label
            std::vector<eng::Graphic*> graphics;
            o->getComponentsInChildren(graphics, true);
            // Presses must pass through the copies to whatever lies beneath them.
            for (eng::Graphic* g : graphics) g->setRaycastTarget(false);
            *copy = o;
        }
    }
    listMerge.push_back(info);
    now->SetState(InvenObjCtr::STATE_HELD);
    target->SetState(InvenObjCtr::STATE_HELD);
}

// Advances the running merges independently: the copies move apart, pause and come back, then the
// result is written. A record changes step at most once per frame and drops the time left over, so
// a long frame cannot skip a step, and the result appears at least one frame after the copies have
// met.
void Potion_Merge::Process_Merge() {
    const int64_t elapsed = G_CommonData::Instance()->nElipsedTime;
    const G_Function* fn = G_Function::Instance();
    // Mirrors the two copies around the slot's centre: an offset of 30 puts one at 30 and the
    // other at -30.
    auto place = [](MergeAction_Info& m, float x) {
        if (eng::Object* a = m.go01.get()) a->setLocalPosition({x, 0.0f, 0.0f});
        if (eng::Object* b = m.go02.get()) b->setLocalPosition({-x, 0.0f, 0.0f});
    };
    for (size_t i = 0; i < listMerge.size();) {
        MergeAction_Info& m = listMerge[i];
        m.nTimeCtr += elapsed;
        if (m.nStep == 0) {
            place(m, fn->ScaleObj(m.nTimeCtr, 0.0f, kMergeSpread, kMergeApartMs, 2));
            if (m.nTimeCtr >= kMergeApartMs) {
                m.nTimeCtr = 0;
                m.nStep = 1;
            }
        } else if (m.nStep == 1) {
            if (m.nTimeCtr >= kMergePauseMs) {
                m.nTimeCtr = 0;
                m.nStep = 2;
            }
        } else if (m.nStep == 2) {
            place(m, fn->ScaleObj(m.nTimeCtr, kMergeSpread, 0.0f, kMergeBackMs, 1));
            if (m.nTimeCtr >= kMergeBackMs) {
                m.nTimeCtr = 0;
                m.nStep = 3;
            }
        } else {
            InvenObjCtr* target = Slot(m.nTargetIdx);
            InvenObjCtr* source = Slot(m.nSelIdx);
            if (target) {
                const int32_t colour = target->nType;
                // Two level-3 potions leave one of level 4 in the target slot. Filling it also
                // ends its held state and saves the new level.
                const int32_t level = target->nLevel + 1;
                target->SetItem_Info(colour, level);
                // Colours outside 0..3 (a damaged save) have no highest level to record.
                if (colour >= 0 && colour < kColourCount && level > nLastLevel[colour]) {
                    // Reached only when the colour's highest level is beaten, so the same level is
                    // not announced again later. Levels below kAnnounceFromLevel raise the mark
                    // without opening the panel.
                    if (level >= kAnnounceFromLevel) ShowNewPotion(colour, level);
                    nLastLevel[colour] = level;
                    // Kept in the shared data as well, because awake reads the marks from there.
                    G_CommonData* cd = G_CommonData::Instance();
                    if (static_cast<size_t>(colour) < cd->nLastPotionLevel.size())
                        cd->nLastPotionLevel[colour] = level;
                }
            }
            // Emptying the source disables its record and makes the slot available for brewing
            // again.
            if (source) source->SetState(InvenObjCtr::STATE_EMPTY);
            eng::Object::destroy(m.go01.get());
            eng::Object::destroy(m.go02.get());
            listMerge.erase(listMerge.begin() + static_cast<std::ptrdiff_t>(i));
            continue;  // the next record moved into place i
        }
        ++i;
    }
}

// Throws the slot's potion away and fills the bin by its weight. It also ends the carry, so both a
// drop by the player and an automatic move can finish with it.
void Potion_Merge::DoDeleteObj(int32_t _nIdx) {
    G_CommonData* cd = G_CommonData::Instance();
    PlayAnimation(skaBin, "use", false);
    QueueAnimation(skaBin, "idle", true, 0.0f);
    PlaySound(Audio_Bin);

    InvenObjCtr* slot = Slot(_nIdx);
    const int32_t level = slot ? slot->nLevel : 0;
    cd->nGarbageCount = Saturating::Add(cd->nGarbageCount, static_cast<int32_t>(BinWeight(level)));
    // The bin's level follows from the count by whole-number division. Two level-4 potions add 8
    // each, as much as one of level 5.
    cd->nGarbageLevel = cd->nGarbageCount / kBinCountPerLevel;
    // The highest level itself still stands; only going past it resets the price and empties the
    // bin, and the surplus count is dropped.
    if (cd->nGarbageLevel > kBinMaxLevel) {
        cd->nMakePrice = kPriceReset;
        ShowMakePrice();
        cd->nGarbageLevel = 0;
        cd->nGarbageCount = 0;
        PlaySound(Audio_Bin_Reset);
    }
    if (slot) slot->SetState(InvenObjCtr::STATE_EMPTY);
    HideSelect();
    // Requests a new skin; Process_Garbage applies it when the bin is idle again.
    bBin = true;
    nSelectIdx = -1;
}

void Potion_Merge::Process_Garbage() {
    if (!bBin) return;
    eng::SkeletonAnimation* bin = skaBin.get();
    if (!bin || !bin->valid()) return;
    // Waits for the queued idle animation, so the bin does not change its look in the middle of
    // the discard animation.
    if (bin->state().currentName(0) != "idle") return;
    // Level 3 asks for the skin named 0003.
    ApplySkin(bin, ("000" + std::to_string(G_CommonData::Instance()->nGarbageLevel)).c_str());
    // Cleared only after the skin was applied, so a bin that is not ready yet is asked again next
    // frame.
    bBin = false;
}

// ---------------------------------------------------------------------------------------------
// Automatic play

void Potion_Merge::Process_AutoPlay() {
    G_CommonData* cd = G_CommonData::Instance();
    const int64_t elapsed = cd->nElipsedTime;

    if (cd->nAutoPlayTime <= 0) {
        HideBufTime();
        if (nAutoQuestObj != -1) Process_AutoPlay_Quest();  // a delivery under way still arrives
    } else {
        nAPMakeCtrTime += elapsed;
        if (nAPMakeCtrTime >= kAutoMakeMs) {
            if (cd->nCoin >= kAutoMakeMinCoin) BT_MakePotion();
            nAPMakeCtrTime = 0;
        }

        Process_AutoPlay_Quest();

        nAPMergeCtrTime += elapsed;
        if (nAPMergeCtrTime >= kAutoMergeCheckMs) {
            Check_AutoPlay_MergeEnable();
            if (cAutoMergeObj.nSelIdx == -1 && nAutoQuestObj == -1) Check_AutoPlay_FullInven();
            nAPMergeCtrTime = 0;
        }

        QuestMgr* quest = scQuestMgr.get();
        if (quest && quest->GetState() == QuestMgr::SEND_MAIL) {
            nAutoSendMailTime += elapsed;
            if (nAutoSendMailTime >= kAutoSendMailMs) quest->OnClick_Event();
        } else {
            nAutoSendMailTime = 0;
        }

        // Stops at 0: a long frame (the first after the app comes back) must not leave a debt that
        // eats the next reward.
        cd->nAutoPlayTime = std::max<int64_t>(0, Saturating::Sub(cd->nAutoPlayTime, elapsed));
        ShowBufTime();
    }

    Process_AutoMergeMove();
    Process_AutoDeleteMove();
    // A move starts with the same pick-up as the player's (the note above the class).
    ENG_ASSERT((cAutoMergeObj.nSelIdx != -1) + (nAutoDeleteObj != -1) + (nAutoQuestObj != -1) <= 1,
               "at most one automatic move runs at a time");
    ENG_ASSERT(!AutoMoveRunning() || AutoMoveSlot() == nSelectIdx,
               "an automatic move carries its slot on the drag proxy");
}

void Potion_Merge::Process_AutoPlay_Quest() {
    QuestMgr* quest = scQuestMgr.get();
    // With no delivery under way, looks for the requested potion and picks it up; otherwise moves
    // the one already carried.
    if (nAutoQuestObj == -1) {
        int32_t type = 0, level = 0;
        if (!quest || !quest->GetNowQuestPotion(type, level)) return;
        const int32_t i = FindFilledSlot(type, level);
        if (i == -1) return;
        if (!DoSelectItem(i)) return;  // a potion is carried already: no delivery starts
        // From here on AutoMoveRunning() is true and the frame loop stops placing the proxy at the
        // pointer.
        nAutoQuestObj = i;
        nAutoQuestCtrTime = 0;
        // DoSelectItem has just put the proxy under the pointer; placing it at time 0 moves it to
        // the potion's slot before it starts travelling.
        PlaceAutoProxy(i, kCustomerPos, 0);
        return;
    }

    nAutoQuestCtrTime += G_CommonData::Instance()->nElipsedTime;
    PlaceAutoProxy(nAutoQuestObj, kCustomerPos, nAutoQuestCtrTime);
    if (nAutoQuestCtrTime < kAutoMoveMs) return;
    // The request may have changed on the way: a refused potion goes back to its slot.
    if (InvenObjCtr* slot = Slot(nAutoQuestObj)) {
        // The slot still holds type and level during the move, so the answer is asked for the
        // potion itself. Without a quest manager the potion counts as refused.
        const bool taken = quest && quest->OnTriggerPotion(slot->nType, slot->nLevel);
        slot->SetState(taken ? InvenObjCtr::STATE_EMPTY : InvenObjCtr::STATE_FILLED);
    }
    HideSelect();
    nSelectIdx = -1;
    nAutoQuestCtrTime = 0;
    nAutoQuestObj = -1;
}

void Potion_Merge::Check_AutoPlay_MergeEnable() {
    int32_t i = -1, j = -1;
    if (!FindMergePair(i, j)) return;
    // Only the source is lifted; the partner stays filled in its slot. While the proxy is active
    // neither a pick-up nor a brew is possible, so the pair stays as found until the move arrives.
    if (!DoSelectItem(i)) return;  // a potion is carried already: no merge starts
    cAutoMergeObj.nSelIdx = i;
    cAutoMergeObj.nTargetIdx = j;
    cAutoMergeObj.nTimeCtr = 0;
    PlaceAutoProxy(i, SlotLocal(j), 0);
}

void Potion_Merge::Check_AutoPlay_FullInven() {
    if (nAutoDeleteObj != -1) return;
    // A merge under way (automatic play's move, or any merge animation, the player's included) holds
    // two slots and is about to free one: the shelf is not full in the sense that nothing can merge.
    if (cAutoMergeObj.nSelIdx != -1 || !listMerge.empty()) return;
    for (int32_t i = 0; i < kSlotCount; ++i) {
        const InvenObjCtr* slot = Slot(i);
        if (!slot || slot->nState == InvenObjCtr::STATE_EMPTY) return;  // held slots count as full
    }

    int32_t wanted = -1;  // the colour a waiting customer asks for is kept; left -1 when none waits
    int32_t wantedLevel = 0;
    if (const QuestMgr* quest = scQuestMgr.get()) quest->GetNowQuestPotion(wanted, wantedLevel);

    std::array<int32_t, kColourCount> highest{};
    std::array<bool, kColourCount> present{};
    for (int32_t i = 0; i < kSlotCount; ++i) {
        const InvenObjCtr* slot = Slot(i);
        if (slot->nState != InvenObjCtr::STATE_FILLED || slot->nType < 0 || slot->nType >= kColourCount)
            continue;
        present[slot->nType] = true;
        highest[slot->nType] = std::max(highest[slot->nType], slot->nLevel);
    }
    // The least developed colour other than the wanted one; colour 0 when none qualifies.
    int32_t colour = -1;
    for (int32_t c = 0; c < kColourCount; ++c) {
        if (c == wanted || !present[c]) continue;
        if (colour == -1 || highest[c] < highest[colour]) colour = c;
    }
    if (colour == -1) colour = 0;
    // Its weakest potion, the lower slot on equal levels; slot 0 when the colour has none.
    int32_t chosen = -1;
    for (int32_t i = 0; i < kSlotCount; ++i) {
        const InvenObjCtr* slot = Slot(i);
        if (slot->nState != InvenObjCtr::STATE_FILLED || slot->nType != colour) continue;
        if (chosen == -1 || slot->nLevel < Slot(chosen)->nLevel) chosen = i;
    }
    if (chosen == -1) chosen = 0;

    if (!DoSelectItem(chosen)) return;
    nAutoDeleteCtrTime = 0;
    nAutoDeleteObj = chosen;
    PlaceAutoProxy(chosen, kAutoBinPos, 0);
}

void Potion_Merge::Process_AutoMergeMove() {
    if (cAutoMergeObj.nSelIdx == -1) return;
    cAutoMergeObj.nTimeCtr += G_CommonData::Instance()->nElipsedTime;
    PlaceAutoProxy(cAutoMergeObj.nSelIdx, SlotLocal(cAutoMergeObj.nTargetIdx), cAutoMergeObj.nTimeCtr);
    if (cAutoMergeObj.nTimeCtr < kAutoMoveMs) return;
    // The source is still held here. It either enters the merge animation or returns to its slot,
    // and in both cases the proxy can be released right after.
    DoMergeItem(cAutoMergeObj.nSelIdx, cAutoMergeObj.nTargetIdx);
    HideSelect();
    nSelectIdx = -1;
    cAutoMergeObj.nSelIdx = -1;
}

void Potion_Merge::Process_AutoDeleteMove() {
    if (nAutoDeleteObj == -1) return;
    nAutoDeleteCtrTime += G_CommonData::Instance()->nElipsedTime;
    PlaceAutoProxy(nAutoDeleteObj, kAutoBinPos, nAutoDeleteCtrTime);
    if (nAutoDeleteCtrTime < kAutoMoveMs) return;
    DoDeleteObj(nAutoDeleteObj);  // hides the proxy and frees nSelectIdx
    nAutoDeleteObj = -1;
    nAutoDeleteCtrTime = 0;
}

void Potion_Merge::PlaceAutoProxy(int32_t _nFrom, eng::Vec3 _vEnd, int64_t _nTime) {
    eng::Object* select = goSelect.get();
    if (!select) return;
    eng::Vec3 at = G_Function::Instance()->MoveObj(_nTime, SlotLocal(_nFrom), _vEnd, kAutoMoveMs, 0);
    // Slot positions are relative to the shelf, but the proxy is a child of the board; this adds
    // the height between the two. The end position must therefore be given in shelf coordinates as
    // well.
    at.y += kShelfAboveBoard;
    select->setLocalPosition(at);
}

eng::Vec3 Potion_Merge::SlotLocal(int32_t _nIndex) const {
    const InvenObjCtr* slot = Slot(_nIndex);
    // An index without a slot gives the shelf's origin, so a move or hint still has a valid point.
    return slot ? slot->gameObject().localPosition() : eng::Vec3{0.0f, 0.0f, 0.0f};
}

void Potion_Merge::ShowBufTime() {
    eng::TextLabel* label = txBufTime.get();
    if (!label) return;
    if (!label->gameObject().activeSelf()) label->gameObject().setActive(true);
    // Shown as a 32-bit count, as the time text takes it; a larger value (a damaged save) shows
    // the largest instead of wrapping to a negative text.
    const int32_t ms =
        static_cast<int32_t>(std::min<int64_t>(G_CommonData::Instance()->nAutoPlayTime, INT32_MAX));
    const int64_t seconds = ms / 1000;
    if (seconds == nBufTimeShownSec) return;
    nBufTimeShownSec = seconds;
    std::string text = G_Function::Instance()->GetTimeString(ms, 0, false);
    if (eng::TextLabel* mirror = txBufTimeRealValue.get()) mirror->setText(text);
    label->setText(std::move(text));
}

void Potion_Merge::HideBufTime() {
    eng::TextLabel* label = txBufTime.get();
    if (label && label->gameObject().activeSelf()) label->gameObject().setActive(false);
}

// Derived from the three slot indices, so there is no separate mode to keep in step. Each move
// starts with a successful DoSelectItem, which admits one carry at a time, so normally just one
// index is set.
Potion_Merge::AutoMove Potion_Merge::AutoMoveKind() const {
    if (cAutoMergeObj.nSelIdx != -1) return AutoMove::Merge;
    if (nAutoDeleteObj != -1) return AutoMove::Discard;
    if (nAutoQuestObj != -1) return AutoMove::Deliver;
    return AutoMove::None;
}

int32_t Potion_Merge::AutoMoveSlot() const {
    switch (AutoMoveKind()) {
        case AutoMove::Merge:
            return cAutoMergeObj.nSelIdx;
        case AutoMove::Discard:
            return nAutoDeleteObj;
        case AutoMove::Deliver:
            return nAutoQuestObj;
        case AutoMove::None:
            break;
    }
    return -1;
}

int32_t Potion_Merge::AutoMoveTarget() const {
    // The stored target is not cleared when a move ends, so it counts only while a merge move is
    // running.
    return AutoMoveKind() == AutoMove::Merge ? cAutoMergeObj.nTargetIdx : -1;
}

int64_t Potion_Merge::AutoMoveTime() const {
    switch (AutoMoveKind()) {
        case AutoMove::Merge:
            return cAutoMergeObj.nTimeCtr;
        case AutoMove::Discard:
            return nAutoDeleteCtrTime;
        case AutoMove::Deliver:
            return nAutoQuestCtrTime;
        case AutoMove::None:
            break;
    }
    return 0;
}

bool Potion_Merge::BufTimeShown() const {
    const eng::TextLabel* label = txBufTime.get();
    return label && label->gameObject().activeInHierarchy();
}

// ---------------------------------------------------------------------------------------------
// Tutorial hints: the hand from the requested potion to the customer, from a mergeable pair's first
// potion to its partner, and from the last brewed slot to the waste bin. Each is shown once; the
// merge and bin hints are used up even when another hand is still moving and theirs cannot start.

HelpMgr* Potion_Merge::Help() {
    return G_CommonData::Instance()->scHelpMgr.get();
}

void Potion_Merge::Process_QuestGuide() {
    G_CommonData* cd = G_CommonData::Instance();
    if (cd->bQuestGuideEnd) return;
    HelpMgr* help = Help();
    // This hint waits its turn: while another hand is moving or the item panel is open, it returns
    // with the flag unset and asks again next frame.
    if (!help || help->GetGuildeActive()) return;
    if (const GetItemMgr* panel = scGetItem.get(); panel && panel->gameObject().activeInHierarchy()) return;
    const QuestMgr* quest = scQuestMgr.get();
    int32_t type = -1;
    int32_t level = -1;
    if (!quest || !quest->GetNowQuestPotion(type, level)) return;
    const int32_t i = FindFilledSlot(type, level);
    if (i == -1) return;  // asked again next frame
    help->InitGuide(SlotLocal(i), kCustomerPos, kHandGuideMs);
    cd->bQuestGuideEnd = true;
}

void Potion_Merge::Process_Guide() {
    G_CommonData* cd = G_CommonData::Instance();
    if (cd->bMergeGuideEnd) return;
    HelpMgr* help = Help();
    if (!help) return;  // no hint can be shown: the flag keeps saying so
    int32_t i = -1, j = -1;
    // Considers filled slots only, so a potion being carried or merged is not pointed at.
    if (!FindMergePair(i, j)) return;
    help->InitGuide(SlotLocal(i), SlotLocal(j), kHandGuideMs);
    cd->bMergeGuideEnd = true;
}

void Potion_Merge::StartBinGuide() {
    HelpMgr* help = Help();
    if (!help) return;  // no hint can be shown: the flag keeps saying so
    const InvenObjCtr* last = Slot(nLastMakeIdx);
    // Leaves the flag unset, so the next brew on a full shelf tries again.
    if (!last) return;
    help->InitGuide(last->gameObject().localPosition(), kBinGuideEnd, kBinGuideMs);
    G_CommonData::Instance()->bBinGuideEnd = true;
}

// ---------------------------------------------------------------------------------------------
// Helpers

int32_t Potion_Merge::FindFilledSlot(int32_t _nType, int32_t _nLevel) const {
    for (int32_t i = 0; i < kSlotCount; ++i) {
        const InvenObjCtr* slot = cInven[i].get();
        if (slot && slot->nState == InvenObjCtr::STATE_FILLED && slot->nType == _nType &&
            slot->nLevel == _nLevel)
            return i;
    }
    return -1;
}

bool Potion_Merge::FindMergePair(int32_t& _rtSource, int32_t& _rtTarget) const {
    // The filled slots in slot order, looked up once with their colour and level at hand: the merge
    // hint asks every frame until it shows, mostly of shelves without a pair.
    std::array<int32_t, kSlotCount> index{};
    std::array<const InvenObjCtr*, kSlotCount> filled{};
    std::array<int32_t, kSlotCount> type{};
    std::array<int32_t, kSlotCount> level{};
    size_t count = 0;
    for (int32_t k = 0; k < kSlotCount; ++k) {
        const InvenObjCtr* slot = cInven[k].get();
        if (!slot || slot->nState != InvenObjCtr::STATE_FILLED) continue;
        index[count] = k;
        filled[count] = slot;
        type[count] = slot->nType;
        level[count] = slot->nLevel;
        ++count;
    }
    // Finds the lowest source with its lowest partner. If slots 2 and 7 hold the same potion and
    // slot 5 another, the result is source 2 and target 7. Without a pair the outputs are left
    // untouched.
    for (size_t i = 0; i < count; ++i) {
        for (size_t j = i + 1; j < count; ++j) {
            // The cheap comparisons come first; GetMergeEnable then adds the level limit, so two
            // potions of the highest level are not a pair.
            if (type[j] != type[i] || level[j] != level[i] || !filled[i]->GetMergeEnable(filled[j])) continue;
            _rtSource = index[i];
            _rtTarget = index[j];
            return true;
        }
    }
    return false;
}

InvenObjCtr* Potion_Merge::Slot(int32_t _nIndex) const {
    // Turns any number outside the shelf into null, so callers can pass -1 or an unexpected
    // contact code and need only test the result.
    if (_nIndex < 0 || _nIndex >= kSlotCount) return nullptr;
    return cInven[_nIndex].get();
}

InvenSelectObjCtr* Potion_Merge::SelectCtr() const {
    const eng::Object* select = goSelect.get();
    return select ? select->getComponent<InvenSelectObjCtr>() : nullptr;
}

bool Potion_Merge::SelectActive() const {
    const eng::Object* select = goSelect.get();
    // Goes by the whole hierarchy, so a hidden board counts as carrying nothing even if the proxy
    // itself is switched on.
    return select && select->activeInHierarchy();
}

bool Potion_Merge::AutoMoveRunning() const {
    return AutoMoveKind() != AutoMove::None;
}

// Covers both ends of a merge: the source, which will be emptied, and the target, which will
// receive the result.
bool Potion_Merge::InMerge(int32_t _nIndex) const {
    for (const MergeAction_Info& m : listMerge)
        if (m.nSelIdx == _nIndex || m.nTargetIdx == _nIndex) return true;
    return false;
}

void Potion_Merge::HideSelect() {
    // Only hides the proxy. The caller must also set nSelectIdx to -1, or DoSelectItem refuses
    // further pick-ups.
    if (eng::Object* select = goSelect.get()) select->setActive(false);
}

void Potion_Merge::ShowNewPotion(int32_t _nType, int32_t _nLevel) {
    GetItemMgr* panel = scGetItem.get();
    if (!panel) return;
    // While the panel is open, Process_QuestGuide holds back its hint.
    panel->gameObject().setActive(true);
    panel->SetItem(_nType, _nLevel, 1, 1.0f);
}

void Potion_Merge::PlaySound(const eng::Ref<eng::AudioSource>& _src) const {
    if (eng::AudioSource* source = _src.get()) source->play();
}

void Potion_Merge::PlayAnimation(const eng::Ref<eng::SkeletonAnimation>& _ska, const char* _name,
                                 bool _loop) const {
    if (eng::SkeletonAnimation* ska = _ska.get(); ska && ska->valid())
        ska->state().setAnimation(0, _name, _loop);
}

// Appends to the same track 0 that PlayAnimation uses, so queued animations follow in the order of
// the calls. A skeleton that is missing or not valid is skipped, as in PlayAnimation.
void Potion_Merge::QueueAnimation(const eng::Ref<eng::SkeletonAnimation>& _ska, const char* _name, bool _loop,
                                  float _delay) const {
    if (eng::SkeletonAnimation* ska = _ska.get(); ska && ska->valid())
        ska->state().addAnimation(0, _name, _loop, _delay);
}
