/*
 * Shows one owned item in a window that slides in, and puts the screen around it back in order on
 * closing. OnOpen stores the arguments, ShowBody fills the body for the item's kind, and
 * PlaceBodies then slides in the player side or the summary side. Meanwhile some panes of the
 * weapon and armour core bodies hang on anchors of that layout; rightEntry, rightDetail and
 * leftEntry record these loans. An opening can follow another without a close in between, so it
 * takes lent panes back before it reads the new item.
 */
#include "ui/character/pop_item_info.h"

#include "engine/animation/tweens.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/core/reflection.h"
#include "framework/core/events/event_center.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/ui/widgets/m_scroll_view.h"
#include "game/data/event_id.h"
#include "game/items/item_info.h"
#include "game/startup/audio_system.h"
#include "ui/character/armor_core_show.h"
#include "ui/character/backpack_cells.h"
#include "ui/character/entry_washing.h"
#include "ui/character/item_info_shows.h"
#include "ui/character/player_panel.h"
#include "ui/character/weapon_show.h"
#include "ui/popups/pop_player_info.h"
#include "ui/summary/player_summary.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;

constexpr char kOpenSound[] = "us_tanchuang";
constexpr float kSummaryShift = -300;
constexpr float kCellSeconds = 0.05f;
const Vector3 kFlatScale(1, 1, 0);

template <class T>
T At(const std::vector<T>& list, size_t index) {
    return index < list.size() ? list[index] : T();
}

/// Every row of the backpack list, the one filled or scrolled last, back to its normal colour.
void UnmaskBackpackRows() {
    for (const Ref<IScrollViewItem>& entry : MScrollViewComponent::list()) {
        if (const Ref<BackItem> row = entry.As<BackItem>()) row->Unmask();
    }
}

}  // namespace

TORVEX_TYPE(PopItemInfo, PopPanel, weaponShow, armorCoreShow, materialShow, dealChestShow, petShow, otherShow,
            entryWashing, closeBtn, alloyObj, infoQualityBg, qualityColor, show, showColor, nomroColor,
            cantSelectBtnColor, qualityList, typeLIst, beginTrans1, beginTrans2, player, summ, playerMask,
            playerBefoTrans, playerMoveTrans, summBefoTrans, summMoveTrans, moveSpeed, rightTrans, rightTrans2,
            rightDetailTrans, leftTrans);

void PopItemInfo::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    closeBtn->onClick.Add(Bind(this, &PopItemInfo::OnCloseBtn));
    // Compares owner objects, so that out of the six bodies each one gets the other five.
    const auto othersOf = [this](const Component& body) {
        std::vector<Ref<SceneObject>> others = Bodies();
        std::erase(others, Ref<SceneObject>(&body.Owner()));
        return others;
    };
    // The bodies have two base classes, hence two loops with the same wiring. A new body belongs
    // in one of them and in Bodies().
    for (const Ref<EquipmentShow>& body : std::vector<Ref<EquipmentShow>>{weaponShow, armorCoreShow}) {
        body->pop = this;
        body->otherItemInfo = othersOf(*body);
    }
    for (const Ref<ItemInfoBody>& body :
         std::vector<Ref<ItemInfoBody>>{materialShow, dealChestShow, petShow, otherShow}) {
        body->pop = this;
        body->otherItemInfo = othersOf(*body);
    }
    detailList = {weaponShow->leftAttribute, weaponShow->rightAttribute, weaponShow->leftEntry,
                  weaponShow->rightEntry,    armorCoreShow->leftEntry,   armorCoreShow->rightEntry};
    // Kept entries change the figures and the score of the piece shown.
    entryWashing->onKept = Bind(this, [this] {
        // A body that ShowBody left hidden was not given the current item, so it must not refresh.
        if (weaponShow->Owner().IsActive()) weaponShow->OnShow();
        if (armorCoreShow->Owner().IsActive()) armorCoreShow->OnShow();
    });
}

// Arguments go by position, and the count is tested before each optional one is read. A missing
// backpack flag becomes false, while a missing cell, screen or select flag leaves its field as it
// was.
void PopItemInfo::OnOpen(const Args& args) {
    // Behind the profile of another player this would show a stale piece with live buttons.
    if (PopPlayerInfo::isPopOpen || args.empty()) return Close();
    // Has to come before PlaceBodies, which overwrites the loan fields: a pane still lent for the
    // previous item would then stay on its anchor with nothing left to return it.
    if (placedOnPlayer_ || rightEntry || leftEntry || rightDetail) ReturnPanes();
    const Ref<BackPackItemPrefab> previousCell = itemPrefab;
    itemInfo = args[0].As<Ptr<IItemInfo>>();
    if (!itemInfo) return Close();
    fromBackpack = args.size() > 1 && args[1].As<bool>();
    if (args.size() > 2) itemPrefab = args[2].As<Ref<BackPackItemPrefab>>();
    if (args.size() > 3) uiName = ToEnum<UIName>(args[3]);
    if (args.size() > 4) isSelect = args[4].As<bool>();
    // A tap on another cell while this is open moves the selection there.
    if (previousCell != itemPrefab) ResetCell(previousCell);

    ShowBody();
    // The cast turns a negative quality into a huge index, so one size test covers both ends.
    // Outside the list the previous colour stays.
    const auto quality = static_cast<size_t>(itemInfo->quality());
    if (quality < qualityColor.size()) infoQualityBg->color = qualityColor[quality];
    if (fromBackpack) {
        UnmaskBackpackRows();
    } else {
        // The cell may be one kept from an earlier opening; it must not look selected when the
        // item came from elsewhere.
        ResetCell(itemPrefab);
    }
    PlaceBodies();
    AudioSystem::PlayAudio(kOpenSound);
    // A repeated opening would otherwise add the listener twice, while the closing removes it
    // once.
    if (!isListening_) {
        EventCenter::AddListener(EventType::UI, EventID::OnClosePopBtn, Bind(this, &PopItemInfo::OnCloseBtn));
        isListening_ = true;
    }
    if (quality < showColor.size()) show->color = showColor[quality];
}

std::vector<Ref<SceneObject>> PopItemInfo::Bodies() const {
    return {&weaponShow->Owner(),    &armorCoreShow->Owner(), &materialShow->Owner(),
            &dealChestShow->Owner(), &petShow->Owner(),       &otherShow->Owner()};
}

void PopItemInfo::ShowBody() {
    // Hiding all of them first keeps a repeated opening from showing two kinds at once.
    for (const Ref<SceneObject>& body : Bodies()) {
        Hide(body);
    }
    switch (itemInfo->type()) {
        case ItemType::Material:
            materialShow->OnInit(itemInfo, isSelect);
            break;
        case ItemType::ArmorCore:
            armorCoreShow->OnInit(itemInfo, fromBackpack, isSelect);
            break;
        case ItemType::Weapon:
            weaponShow->OnInit(itemInfo, fromBackpack, isSelect);
            break;
        case ItemType::DealChest:
            dealChestShow->OnInit(itemInfo, isSelect);
            break;
        case ItemType::PetEgg:
            petShow->OnInit(itemInfo, isSelect);
            break;
        case ItemType::WeaponAcc:
        case ItemType::GoldPackage:
        case ItemType::Consumables:
            otherShow->OnInit(itemInfo, fromBackpack, isSelect);
            break;
        default:
            // An experience package has no body: only the frame and its colours show.
            break;
    }
}

// Puts the chosen side at its starting place and starts one slide from there. Slides left from the
// last closing are killed first, since they would pull the same objects back.
void PopItemInfo::PlaceBodies() {
    placedOnPlayer_ = uiName == UIName::Player;
    StopSlides();
    const ItemType type = itemInfo->type();
    if (placedOnPlayer_) {
        Show(player);
        Hide(summ);
        player->SetParent(playerMask, Keep::Local);
        player->SetLocalPosition(Vector3(0));
        // A weapon lends two panes here, an armour core one, other kinds none. ReturnPanes goes by
        // the fields, so each loan has to be noted in one.
        if (type == ItemType::Weapon) {
            Lend(weaponShow->rightEntry, rightTrans2);
            rightEntry = weaponShow->rightEntry;
            Lend(weaponShow->rightAttribute, rightDetailTrans);
            rightDetail = weaponShow->rightAttribute;
        } else if (type == ItemType::ArmorCore) {
            Lend(armorCoreShow->rightEntry, rightTrans);
            rightEntry = armorCoreShow->rightEntry;
        }
        player->SetLocalPosition(playerBefoTrans->LocalPosition());
        slides_.push_back(Tweens::LocalMove(player, playerMoveTrans->LocalPosition(), moveSpeed));
        return;
    }
    Show(summ);
    player->SetParent(summ, Keep::Local);
    if (type == ItemType::Weapon) {
        Lend(weaponShow->leftEntry, leftTrans);
        leftEntry = weaponShow->leftEntry;
    }
    // The slide changes x alone: from a start of (0, 20, 0) it ends at (-300, 20, 0).
    summ->SetLocalPosition(summBefoTrans->LocalPosition());
    Vector3 to = summ->LocalPosition();
    to.x = kSummaryShift;
    slides_.push_back(Tweens::LocalMove(summ, to, moveSpeed));
}

// The pane keeps its local position, so it has the same offset under the anchor as under its body.
// If either object is missing, nothing moves.
void PopItemInfo::Lend(const Ref<SceneObject>& pane, const Ref<SceneObject>& anchor) {
    if (pane && anchor) pane->SetParent(anchor, Keep::Local);
}

// Takes each field by reference in order to empty it, so that a second call finds nothing to do.
void PopItemInfo::ReturnPanes() {
    const auto giveBack = [](Ref<SceneObject>& pane, const Ref<SceneObject>& body) {
        if (!pane) return;
        pane->SetParent(body, Keep::Local);
        Hide(pane);
        pane = nullptr;
    };
    // Weapon and armour core both lend through rightEntry, so the owner is found by comparing
    // panes. PlaceBodies fills the other two fields from the weapon body.
    giveBack(rightEntry, rightEntry == armorCoreShow->rightEntry ? &armorCoreShow->Owner() : &weaponShow->Owner());
    giveBack(rightDetail, &weaponShow->Owner());
    giveBack(leftEntry, &weaponShow->Owner());
}

void PopItemInfo::StopSlides() {
    for (Ptr<ValueTween<Vector3>>& slide : slides_) {
        if (slide) slide->Kill();
    }
    slides_.clear();
}

// Serves the button and the OnClosePopBtn event alike; on a window that is not open it does
// nothing.
void PopItemInfo::OnCloseBtn() {
    if (isOpen()) Close();
}

void PopItemInfo::OnClose() {
    Hide(alloyObj);
    // The bodies outlast the closing, so a flag left set would carry over to the next item.
    weaponShow->isAlloyShow = false;
    armorCoreShow->isAlloyShow = false;
    // Recasting lives inside this window: its locks and any result not kept go with it.
    if (EntryWashing::isOpen) entryWashing->OnClose();

    // The opening slide may still be running and would compete with the way back for the same
    // object. The new slide is kept in slides_ so that a quick reopening can kill it in turn.
    StopSlides();
    if (placedOnPlayer_) {
        slides_.push_back(Tweens::LocalMove(player, playerBefoTrans->LocalPosition(), moveSpeed));
    } else {
        slides_.push_back(Tweens::LocalMove(summ, summBefoTrans->LocalPosition(), moveSpeed));
    }
    ReturnPanes();
    for (const Ref<SceneObject>& detail : detailList) {
        Hide(detail);
    }
    if (fromBackpack) ResetCell(itemPrefab);
    TidyEquipmentSlots();
    UnmaskBackpackRows();
    if (placedOnPlayer_) {
        if (const Ref<PlayerPanelView> panel = PlayerPanelView::staticView) panel->CloseMaskIcon();
    }
    if (isListening_) {
        EventCenter::RemoveListener(EventType::UI, EventID::OnClosePopBtn, Bind(this, &PopItemInfo::OnCloseBtn));
        isListening_ = false;
    }
}

// A missing cell is accepted, and one without a box still gets its own scale and frame reset.
void PopItemInfo::ResetCell(const Ref<BackPackItemPrefab>& cell) {
    if (!cell) return;
    cell->isSelect = false;
    cell->isSelected = false;
    if (const Ref<BackPackBoxPrefab> box = cell->backPackBoxPrefab) {
        Tweens::Scale(&box->Owner(), kFlatScale, kCellSeconds);
        box->BackPackBoxFrameState(false);
    }
    Tweens::Scale(&cell->Owner(), 1, kCellSeconds);
    Hide(cell->itemFrame);
}

void PopItemInfo::TidyEquipmentSlots() {
    // Works on a copy, so that adding further slots leaves the panel's own list as it is.
    std::vector<Ref<PlayerEquipBox>> slots = PlayerPanelView::list;
    if (const Ref<PlayerEquipBox> melee = PlayerPanelView::meleeWeapon) slots.push_back(melee);
    // The tint multiplies, so that a slot keeps the colour of the quality of what is worn.
    for (const Ref<PlayerEquipBox>& slot : slots) {
        if (slot) slot->Tint(nomroColor);
    }
    // Joined after the tinting, so the summary's slots keep their colour and take part in the
    // deselection below.
    slots.insert(slots.end(), PlayerSummary::list.begin(), PlayerSummary::list.end());
    for (const Ref<PlayerEquipBox>& slot : slots) {
        if (!slot || !slot->isShow) continue;
        slot->isShow = false;
        Hide(slot->curImage);
        slot->Owner().SetLocalScale(kFlatScale);
    }
}

}  // namespace Game::UI
