/*
 * Runs the character screen: the worn equipment, the melee skin, the combat score, the DNA button
 * and a backpack grid with tabs and sort orders. OnInit binds the widgets, OnRegistEvent ties the
 * screen to bag and equipment events, and OnOpen fills it from the game's systems. Grid refreshes
 * go through SelectBackPackType, which sorts the tab's items into `backPackItemList` and has
 * InitBackPackItme write them into cells that are reused from then on. `befoScore` and `endScore`
 * hold the score before and after a change, so the equip handlers set the old one before
 * CalculatePlayerCombatScore shows the gain.
 */
#include "ui/character/player_panel.h"

#include <algorithm>

#include "engine/animation/tween_animation.h"
#include "engine/animation/tweens.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/scroll_bar.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_rect.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "engine/render/camera.h"
#include "framework/core/events/event_center.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/tasks/coroutine_mgr.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/number_ex.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/time_task.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "framework/ui/pictures/render_texture_mgr.h"
#include "framework/ui/red_dot/red_dot_tree.h"
#include "game/data/config/skin_data.h"
#include "game/data/enums/screen_names.h"
#include "game/data/event_id.h"
#include "game/data/player/player_data.h"
#include "game/items/consumables_info.h"
#include "game/items/equipment/equipment_info.h"
#include "game/items/item_show.h"
#include "game/items/item_system.h"
#include "game/progression/player_system.h"
#include "game/progression/role/role_system.h"
#include "game/progression/role/skin.h"
#include "game/role/weapons/weapon_system.h"
#include "game/services/net_system.h"
#include "game/startup/audio_system.h"
#include "game/startup/setting_system.h"
#include "ui/character/backpack_cells.h"
#include "ui/character/entry_washing.h"
#include "ui/character/player_slect_item.h"
#include "ui/character/ui_cache.h"
#include "ui/character/wz_message.h"
#include "ui/lobby/num_change.h"
#include "ui/lobby/top_menu_panel.h"
#include "ui/popups/pop_un_lock.h"
#include "ui/showcase/preview_download.h"
#include "ui/showcase/stage_picture.h"
#include "ui/showcase/ui3d_show_system.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

// OnOpen allocates the stage picture under this name and OnSetChanged passes the same one, so the
// two must go on sharing it.
constexpr char kRenderTexture[] = "PlayerPanelView";
/// Where the wallet of the top bar stands, in the screen's local units.
constexpr Vector3 kWallet(911, 473, 0);

// Anything that is not equipment, null included, scores 0, so OnBestEquipBtn can compare items
// without checking their class first.
float ScoreOf(const Ptr<IItemInfo>& item) {
    const auto equipment = item.As<IEquipmentInfo>();
    return equipment ? equipment->combatScore : 0.f;
}

// Null means that nothing of this sub type is worn, which OnBestEquipBtn takes as room for any
// candidate.
Ptr<IItemInfo> EquippedIn(const std::string& subTypeString) {
    for (const Ptr<IItemInfo>& item : RoleSystem::Instance().equippedItems) {
        if (item->subTypeString() == subTypeString) return item;
    }
    return nullptr;
}

/// The role's DNA units in the bag, one element a unit. A pet's DNA is used on the pet, not here.
BackPackSystem::Items RoleDna() {
    BackPackSystem::Items units =
        BackPackSystem::Instance().GetItemsByType(ItemType::Consumables, ConsumablesType::PropertyDNA);
    std::erase_if(units, [](const Ptr<IItemInfo>& item) {
        const auto dna = item.As<ConsumablesInfo_PropertyDNA>();
        // The cast is tested first because `user` exists only on DNA items; an entry of another
        // class is dropped as well.
        return !dna || dna->user != PropertyDNAUser::Player;
    });
    return units;
}

void SetInteractable(const Ref<Button>& button, bool interactable) {
    if (button) button->interactable = interactable;
}

}  // namespace

TORVEX_SCREEN(Player, playerEquipList, effectList, meleeWeaponBox, meleeBtn, meleeCloseBtn, meleeNameText, describeText,
              scoreText, scoreChange, showChangeText, scoreObj, bestEquipBtn, oneClickEffect, oneClickEffect2, dnaBtn,
              dnaIcon, dnaIcon2, playerRawImage, tween, ui3DDownLoad, downBtn, popCloseBtn, flyMoneyIcon, moneyAnim,
              flayTime, loadWeaponSound, allBtn, weaponBtn, armorcoreBtn, otherBtn, material, imageShow, dropDownBtn,
              closeDropBtn, defaultBtn, qualityBtn, valueBtn, scoreBtn, imageList, trans, itemTrans, vecScor,
              backItemPrefab, defaultCount, againInitCount, speed, itemSpeed, alpha, itemMove, slectItem, unlockBtn,
              unlockInfoText);

// Runs before the first opening: it drops what an earlier screen left in the lists, then binds the
// buttons and the listeners for settings and network, and last creates the download helper that
// OnOpen needs.
void PlayerPanelView::OnInit(const PanelInfo& info) {
    PanelView::OnInit(info);
    playerData = PlayerSystem::Instance().playerData();
    // A screen made anew owns none of the cells and boxes of one before it, which went with its object.
    list.clear();
    backItems.clear();
    backPackItemList.clear();
    staticView = this;
    meleeWeapon = Widgets().meleeWeaponBox;
    BindButtons();
    SettingSystem::Instance().onSetChanged.Add(Bind(this, &PlayerPanelView::OnSetChanged));
    NetSystem::Instance().AddOnNetChangedListener(Bind(this, &PlayerPanelView::OnNetChanged));
    lookDownload_ = New<PreviewDownload>(
        Widgets().ui3DDownLoad, &StagePicture::WornLookKeys,
        Bind(this, [] { UI3DShowSystem::Instance().OnPlayerPanelOpen(); }),
        std::vector<std::string>{"UI--->>>角色界面下载--->>>单个下载：玩家台子模型 key={0},result={1},长度={2}",
                                 "UI--->>>角色界面下载--->>>单个下载：玩家皮肤 key={0},result{1},长度={2}",
                                 "UI--->>>角色界面下载--->>>单个下载：近战皮肤 key={0},result{1},长度={2}"});
}

void PlayerPanelView::BindButtons() {
    const PlayerPanelViewComponent& view = Widgets();
    view.meleeBtn->onClick.Add(Bind(this, &PlayerPanelView::OnMeleeBtn));
    view.meleeCloseBtn->onClick.Add(Bind(this, &PlayerPanelView::OnMeleeCloseBtn));
    view.bestEquipBtn->onClick.Add(Bind(this, &PlayerPanelView::OnBestEquipBtn));
    view.dnaBtn->onClick.Add(Bind(this, &PlayerPanelView::OnDnaBtn));
    view.popCloseBtn->onClick.Add(Bind(this, &PlayerPanelView::OnPopCloseBtn));
    // `lookDownload_` does not exist yet when this is bound, since OnInit creates it after
    // BindButtons. The handler reads the member at the click, so the order does no harm.
    view.downBtn->onClick.Add(Bind(this, [this] { lookDownload_->OnDownBtn(); }));

    // A tab click passes false for `isDataChange`, so a click on the current tab leaves the grid
    // alone, except on All, which is refilled each time. It passes true for `isClosePop`, so open
    // pop-ups are told to close either way.
    const auto tab = [this](PlayerBackPackType type) {
        return Bind(this, [this, type] { SelectBackPackType(type, false, true); });
    };
    view.allBtn->onClick.Add(tab(PlayerBackPackType::All));
    view.weaponBtn->onClick.Add(tab(PlayerBackPackType::Weapon));
    view.armorcoreBtn->onClick.Add(tab(PlayerBackPackType::ArmorCore));
    view.otherBtn->onClick.Add(tab(PlayerBackPackType::Other));
    view.material->onClick.Add(tab(PlayerBackPackType::Material));
    // With false for `isDataChange`, choosing the sort order already in use only closes the
    // drop-down and does not sort again.
    const auto sort = [this](BackPackSortType type) { return Bind(this, [this, type] { OnRankBtn(type, false); }); };
    view.defaultBtn->onClick.Add(sort(BackPackSortType::Default));
    view.qualityBtn->onClick.Add(sort(BackPackSortType::Quality));
    view.valueBtn->onClick.Add(sort(BackPackSortType::Price));
    view.scoreBtn->onClick.Add(sort(BackPackSortType::Score));
    view.dropDownBtn->onClick.Add(Bind(this, &PlayerPanelView::OnDropDownBtn));
    view.closeDropBtn->onClick.Add(Bind(this, &PlayerPanelView::OnCloseDropBtn));
    view.unlockBtn->onClick.Add(Bind(this, &PlayerPanelView::OnUnlockBtn));
    view.vecScor->onValueChanged.Add(Bind(this, &PlayerPanelView::OnViellChange));
}

void PlayerPanelView::OnRegistEvent() {
    PanelView::OnRegistEvent();
    EventCenter::AddListener(EventType::UI, EventID::BackPackDataChanged, Bind(this, &PlayerPanelView::OnRefreashUI));
    EventCenter::AddListener(EventType::UI, EventID::OnEquipBtn, Bind(this, &PlayerPanelView::OnEquipBtn));
    EventCenter::AddListener(EventType::UI, EventID::OnEnhance,
                             Bind(this, &PlayerPanelView::CalculatePlayerCombatScore));
    EventCenter::AddListener(EventType::UI, EventID::OnUseDNA,
                             Bind(this, &PlayerPanelView::CalculatePlayerCombatScore));
    EventCenter::AddListener(EventType::UI, EventID::OnEnhanceOpen, Bind(this, &PlayerPanelView::OnEnhanceOpen));
}

// Mirrors OnRegistEvent pair by pair and leaves the base class for last. A listener added there
// needs its removal here, with the same event and the same method.
void PlayerPanelView::OnUnRegistEvent() {
    EventCenter::RemoveListener(EventType::UI, EventID::BackPackDataChanged,
                                Bind(this, &PlayerPanelView::OnRefreashUI));
    EventCenter::RemoveListener(EventType::UI, EventID::OnEquipBtn, Bind(this, &PlayerPanelView::OnEquipBtn));
    EventCenter::RemoveListener(EventType::UI, EventID::OnEnhance,
                                Bind(this, &PlayerPanelView::CalculatePlayerCombatScore));
    EventCenter::RemoveListener(EventType::UI, EventID::OnUseDNA,
                                Bind(this, &PlayerPanelView::CalculatePlayerCombatScore));
    EventCenter::RemoveListener(EventType::UI, EventID::OnEnhanceOpen, Bind(this, &PlayerPanelView::OnEnhanceOpen));
    PanelView::OnUnRegistEvent();
}

// The order matters in places: tab and sort are reset before the grid is filled, `isFirst` is set
// before the score is calculated, and `befoScore` is taken only after that.
void PlayerPanelView::OnOpen(const Args& args) {
    PanelView::OnOpen(args);
    const PlayerPanelViewComponent& view = Widgets();
    UIMgr::OpenUI(UIName::TopMenu, true);
    isOpen = true;
    list = view.playerEquipList;
    curType = PlayerBackPackType::All;
    curSortType = BackPackSortType::Default;
    equipList = RoleSystem::Instance().equippedItems;
    if (view.tween) view.tween->Restart();
    // The tab and sort order were set just above, so without true for `isDataChange` the sort step
    // would see no change and leave the grid unfilled.
    SelectBackPackType(PlayerBackPackType::All, true, true);
    ShowEquip();
    ShowBoxCount();
    ShowBestEquipButton();
    SetMeleeItem();
    // Makes the next calculation write the plain score and stop there. Without it, reopening the
    // screen would show a gain measured against the score of the last visit.
    isFirst = true;
    CalculatePlayerCombatScore();
    selectIteminfos.clear();
    view.slectItem->Init(this);
    UI3DShowSystem& stage = UI3DShowSystem::Instance();
    // Without a stage camera there is nothing to draw into the texture, so none is allocated and
    // the rest of the screen opens as usual.
    if (stage.otherCamera) {
        RenderTextureMgr::AllocateRenderTexture(kRenderTexture, stage.otherCamera, StagePicture::kWidth,
                                                StagePicture::kHeight, 0, {view.playerRawImage});
    }
    Show(stage.otherPain);
    // The baseline for the first change made on the open screen; the calculation above returned
    // early and left `befoScore` alone.
    befoScore = RoleSystem::Instance().GetRoleCombatScore();
    ShowDnaMarks();
    CheckLoadMode();
    SetOneClickEffects();
    isOpenEnhance = false;
}

// Leaves the screen ready for another opening. The cells in `backItems` stay, so the next opening
// refills them instead of making new ones.
void PlayerPanelView::OnHideComplete(UICloseMode mode) {
    PanelView::OnHideComplete(mode);
    isOpen = false;
    OnPopCloseBtn();
    list.clear();
    Hide(Widgets().meleeCloseBtn);
    // Cells get `isSelect` passed to their Init, so a flag left on would carry the selection mode
    // into the next opening.
    if (isSelect) {
        isSelect = false;
        Widgets().slectItem->ResetTrans();
    }
}

void PlayerPanelView::CloseUI() {
    Back(UICloseMode::Hide);
}

// Call this before FlyMoneyIcon, whose flight starts from wherever the icon stands at that moment.
void PlayerPanelView::SetFlyIconBrganTrans(Vector2 start) {
    if (const Ref<SceneObject> icon = Widgets().flyMoneyIcon) icon->SetLocalPosition(Vector3(start.x, start.y, 0));
}

void PlayerPanelView::FlyMoneyIcon() {
    const PlayerPanelViewComponent& view = Widgets();
    const Ref<SceneObject> icon = view.flyMoneyIcon;
    if (!icon) return;
    Show(icon);
    // An earlier flight may still be running. Left alive, it would pull the same icon along and
    // hide it on its own completion, in the middle of the new flight.
    Tweens::Kill(flight_);
    flight_ = Tweens::LocalMove(icon, kWallet, view.flayTime);
    flight_->SetEase(view.moneyAnim).OnComplete(Bind(this, [icon] { Hide(icon); }));
}

// Only sends the event: the screen holds no list of open pop-ups, and closing is up to the
// listeners.
void PlayerPanelView::OnPopCloseBtn() {
    EventCenter::SendEvent(EventType::UI, EventID::OnClosePopBtn);
}

// The equipment

void PlayerPanelView::ShowEquip() {
    // Walks the worn items rather than the boxes and pairs them by sub type. An item without a box
    // on this screen is skipped, and a box without a worn item is not touched.
    equipList = RoleSystem::Instance().equippedItems;
    for (const Ptr<IItemInfo>& item : equipList) {
        const auto& boxes = Widgets().playerEquipList;
        const auto found = std::ranges::find_if(
            boxes, [&item](const Ref<PlayerEquipBox>& box) { return box->subTypeString == item->subTypeString(); });
        if (found == boxes.end()) continue;
        PlayerEquipBox& box = **found;
        Show(&box.Owner());
        box.SetPlayerView(this);
        Show(box.item->itemQualityImage);
        box.item->ChangerImage(item->quality());
        box.item->ShowEquip(item);
        box.SetCombatScore(item);
        box.item->itemIcon->sprite = UICache::GetSprite(item->icon());
        if (box.isShow) Hide(box.curImage);
        Hide(box.bgIcon);
    }
}

// The melee weapon is a skin and not one of the equipped items, so it is found by comparing the
// worn skin's ID with the skins of that type. Without a match `skin` stays null and the box keeps
// its look; OnMeleeBtn then answers with a message.
void PlayerPanelView::SetMeleeItem() {
    skin = nullptr;
    const int worn = PlayerSystem::Instance().curMeleeWeaponSkin();
    for (const Ptr<Skin>& candidate : Skin::GetSkins(SkinType::MeleeWeapon)) {
        if (candidate->skinData->ID == worn) {
            skin = candidate;
            break;
        }
    }
    if (!skin) return;
    const PlayerPanelViewComponent& view = Widgets();
    PlayerEquipBox& box = *view.meleeWeaponBox;
    box.SetPlayerView(this);
    box.item->itemIcon->sprite = UICache::GetSprite(skin->skinData->icon);
    Show(&box.item->Owner());
    view.meleeNameText->SetText(ToLocalizationText(skin->skinData->name));
    view.describeText->SetText(ToLocalizationText(skin->skinData->describe));
    box.item->ChangerImage(skin->skinData->quality);
}

void PlayerPanelView::OnMeleeBtn() {
    const PlayerPanelViewComponent& view = Widgets();
    if (!skin) {
        WzMessage::ShowMsgById("extips43", 0.5f, NotifyType::Top, NotifySubType::Red);
        return;
    }
    Show(view.meleeCloseBtn);
    AudioSystem::PlayAudio("us_tanwu");
    PlayerEquipBox& box = *view.meleeWeaponBox;
    Show(box.curImage);
    box.selectId = -1;
    // Enlarged by a tenth to mark the box as picked; OnMeleeCloseBtn sets the scale back to 1 and
    // hides the frame.
    box.Owner().SetLocalScale(Vector3(1.1f));
    OnPopCloseBtn();
}

void PlayerPanelView::OnMeleeCloseBtn() {
    const PlayerPanelViewComponent& view = Widgets();
    Hide(view.meleeCloseBtn);
    Hide(view.meleeWeaponBox->curImage);
    view.meleeWeaponBox->Owner().SetLocalScale(Vector3(1));
}

// Shows the step from `befoScore` to the role's present score, so it must run after the change
// itself. With 100 before and 150 now, the counter gets 100, 150 and a difference of 50, and the
// gain appears. A loss or an equal score still goes to the counter, but does not bring the gain
// up.
void PlayerPanelView::CalculatePlayerCombatScore() {
    const PlayerPanelViewComponent& view = Widgets();
    endScore = RoleSystem::Instance().GetRoleCombatScore();
    if (isFirst) {
        view.scoreText->SetText(std::to_string(TypeCastEx::ToIntUp(endScore)));
        isFirst = false;
        return;
    }
    const float change = endScore - befoScore;
    view.showChangeText->SetText(Format("+{0}", FloatEx::ToFastString(change, 1)));
    const int from = TypeCastEx::ToIntUp(befoScore);
    const int to = TypeCastEx::ToIntUp(endScore);
    view.scoreChange->Init(from, to, to - from);
    if (change > 0) {
        Show(view.scoreObj);
        // Each gain has a second of its own, and the first to end hides the gain, even one shown since.
        TimeTask::Allocate(1, 1)->AddEndListener(Bind(this, [this] { Hide(Widgets().scoreObj); })).Start();
    }
}

// Flashes the box of the item's sub type for a second and then recalculates the score, which
// happens even when no box matches. Boxes and effects are paired by index, so the two widget lists
// must keep the same order.
void PlayerPanelView::ShowEffect(const Ptr<IItemInfo>& item) {
    const PlayerPanelViewComponent& view = Widgets();
    int last = -1;
    for (int i = 0; i < static_cast<int>(view.playerEquipList.size()); ++i) {
        if (view.playerEquipList[i]->subTypeString != item->subTypeString()) continue;
        // The effect list may be shorter than the box list; a box beyond its end goes without an
        // effect.
        if (i < static_cast<int>(view.effectList.size())) Show(view.effectList[i]);
        last = i;
    }
    if (last >= 0) {
        // Tasks are kept by box index, so effects on different boxes end independently. The
        // callback reads the effect list again and repeats the bounds check, as it runs a second
        // later.
        effectTasks_[last].Start(1, Bind(this, [this, last] {
                                     const auto& effects = Widgets().effectList;
                                     if (last < static_cast<int>(effects.size())) Hide(effects[last]);
                                 }));
    }
    CalculatePlayerCombatScore();
}

void PlayerPanelView::RefreshWeaponMode() {
    // Nothing to follow while the stage holds no weapon.
    const Ref<UI3DWeapon> shown = UI3DShowSystem::Instance().cur3DWeapon;
    if (!shown) return;
    const Ptr<WeaponData> shownData = WeaponSystem::Instance().GetWeaponBasicData(shown->id);
    if (!shownData) return;
    // Looks for the worn weapon of the same type as the one on the stage. The ids cannot be
    // compared for this, because after a swap the new weapon has another id than the one still
    // shown.
    for (const Ptr<IItemInfo>& item : RoleSystem::Instance().equippedItems) {
        const auto weapon = item.As<WeaponInfo>();
        if (!weapon || weapon->basicData->weaponType != shownData->weaponType) continue;
        AudioSystem::PlayAudio(Widgets().loadWeaponSound);
        UI3DShowSystem::Instance().LoadWeapon(weapon->id);
    }
}

/// Only the DNA that the button would use, so that the marks never promise what the button does not do.
bool PlayerPanelView::IsHaveDna() const {
    return !RoleDna().empty();
}

void PlayerPanelView::ShowDnaMarks() {
    const bool hasDna = IsHaveDna();
    ShowIfOrHide(Widgets().dnaIcon, hasDna);
    ShowIfOrHide(Widgets().dnaIcon2, hasDna);
}

void PlayerPanelView::CheckLoadMode() {
    lookDownload_->CheckNeedDownLoad();
}

// Passes `isOpen` along so that the helper can tell whether the player is looking at the screen
// when the connection changes.
void PlayerPanelView::OnNetChanged(bool connected) {
    lookDownload_->OnNetChanged(connected, isOpen);
}

void PlayerPanelView::OnSetChanged(SettingItem item) {
    StagePicture::OnSetChanged(kRenderTexture, item);
}

void PlayerPanelView::ShowBestEquipButton() {
    ShowIfOrHide(Widgets().bestEquipBtn, !BackPackSystem::Instance().IsBestEquiped());
}

// The two conditions are exact opposites, so one of the effects shows at a time: 2 red pieces give
// the first, 3 give the second.
void PlayerPanelView::SetOneClickEffects() {
    const size_t count = BackPackSystem::Instance().GetWeaponsAndArmorBuyQuailty(Quality::Red).size();
    ShowIfOrHide(Widgets().oneClickEffect, count < 3);
    ShowIfOrHide(Widgets().oneClickEffect2, count > 2);
}

void PlayerPanelView::OnEquipBtn(const Ptr<IItemInfo>& item) {
    // `endScore` is still the result of the last calculation, from before this item. It has to be
    // saved here because ShowEffect calculates anew and overwrites it.
    befoScore = endScore;
    ShowEffect(item);
    ShowEquip();
    endScore = RoleSystem::Instance().GetRoleCombatScore();
    // The tab has not changed, only its content, so the refill is forced with true for
    // `isDataChange`.
    SelectBackPackType(curType, true, true);
    ShowBestEquipButton();
}

// Puts on each weapon and armor core that beats the piece worn in its slot. `befoScore` is taken
// once, before the loop, so the gain shown at the end is the total of all swaps and not that of
// the last one.
void PlayerPanelView::OnBestEquipBtn() {
    RoleSystem& role = RoleSystem::Instance();
    befoScore = role.GetRoleCombatScore();
    const BackPackSystem& bag = BackPackSystem::Instance();
    // The braced list holds copies of both item lists, so the loop keeps its footing even if
    // LoadItem alters the bag.
    for (const BackPackSystem::Items& candidates : {bag.weaponInfoList(), bag.armorCoreInfoList()}) {
        for (const Ptr<IItemInfo>& candidate : candidates) {
            // Looked up afresh for each candidate, so that one put on earlier in the loop is what
            // the next must beat. With 60 worn and candidates of 50, 80 and 70, only the 80 is put
            // on. An equal score keeps the worn piece.
            const Ptr<IItemInfo> worn = EquippedIn(candidate->subTypeString());
            if (worn && ScoreOf(worn) >= ScoreOf(candidate)) continue;
            role.LoadItem(candidate);
            ShowEffect(candidate);
        }
    }
    ShowEquip();
    RefreshWeaponMode();
    CalculatePlayerCombatScore();
    SelectBackPackType(curType, true, true);
    Hide(Widgets().bestEquipBtn);
    SetOneClickEffects();
}

// Gathers the DNA units by id so that the pop-up shows one row with a count for each kind: units
// with ids 7, 9, 7 become a group of two and a group of one. A group is created with its first
// unit, so front() always has something to return.
void PlayerPanelView::OnDnaBtn() {
    std::vector<std::vector<Ptr<IItemInfo>>> groups;
    for (const Ptr<IItemInfo>& item : RoleDna()) {
        const auto group = std::ranges::find_if(
            groups, [&item](const std::vector<Ptr<IItemInfo>>& members) { return members.front()->id == item->id; });
        if (group == groups.end()) {
            groups.push_back({item});
        } else {
            group->push_back(item);
        }
    }
    if (groups.empty()) return;
    ItemShows rows;
    for (const auto& group : groups)
        rows.push_back(ItemShow::CreateItemShowByItem(group.front(), group.size()));
    AudioSystem::PlayAudio("us_anjian2");
    // The listener keeps its own copy of the groups, so confirming uses the same units that the
    // pop-up listed, whatever the bag holds by then.
    UIMgr::Pop(PopPanel::Create(PopName::PopUseItem, {rows, ToLocalizationText("dna01"), ToLocalizationText("dna02")})
                   .AddListener(Bind(this, [this, groups] { OnUseAllDna(groups); }))
                   .SetBlur(true),
               PopType::Now);
}

void PlayerPanelView::OnUseAllDna(const std::vector<std::vector<Ptr<IItemInfo>>>& groups) {
    // Using takes the units from the bag by itself, so nothing more is removed here.
    bool used = false;
    for (const auto& group : groups) {
        // The first unit stands for its whole group, with the group's size as the amount. One
        // success among the groups is enough for the message, which appears once.
        if (group.front()->Use(static_cast<int>(group.size()))) used = true;
    }
    CalculatePlayerCombatScore();
    if (used) WzMessage::ShowMsgById("dna03", 1, NotifyType::Top, NotifySubType::Blue);
}

// Runs on each change of the bag. `playerData` is fetched first because the grid and the box count
// read the unlocked boxes from it.
void PlayerPanelView::OnRefreashUI() {
    playerData = PlayerSystem::Instance().playerData();
    SelectBackPackType(curType, true, true);
    ShowBoxCount();
    ShowBestEquipButton();
    ShowDnaMarks();
    SetOneClickEffects();
    // While the enhance window is open these two red dots are left alone; OnEnhanceOpen updates
    // them once it closes.
    if (!isOpenEnhance) {
        RedDotTree::UpdateRedDot("RedDotPlayer1");
        RedDotTree::UpdateRedDot("RedDotPlayer8");
    }
}

void PlayerPanelView::OnEnhanceOpen(bool open) {
    isOpenEnhance = open;
    if (open) return;
    RedDotTree::UpdateRedDot("RedDotPlayer1");
    RedDotTree::UpdateRedDot("RedDotPlayer8");
}

// The backpack

void PlayerPanelView::SelectBackPackType(PlayerBackPackType itemType, bool isDataChange, bool isClosePop) {
    if (isClosePop && !EntryWashing::isOpen) OnPopCloseBtn();
    if (!isDataChange && itemType != PlayerBackPackType::All && itemType == curType) return;
    curType = itemType;
    ChoiceButtonState();
    // Loads the tab's items as a starting point; the sort step below replaces them with the sorted
    // list once it finds the mark of the sort order.
    SetItemList(curType);
    OnRankBtn(curSortType, true);
    Widgets().trans->SetAnchoredPosition(Vector2(0, 0));
    switch (curType) {
        case PlayerBackPackType::All:
            RedDotTree::UpdateRedDot("RedDotPlayer1");
            RedDotTree::UpdateRedDot("RedDotPlayer6");
            if (const Ref<TopMenuPanelView> top = TopMenuPanelView::topMenuPanelView) top->RefreshRedDot();
            // Returns here because this tab has already updated the shared dot `RedDotPlayer6`;
            // the other tabs break and update it after the switch.
            return;
        case PlayerBackPackType::Weapon:
            RedDotTree::UpdateRedDot("RedDotPlayer2");
            break;
        case PlayerBackPackType::ArmorCore:
            RedDotTree::UpdateRedDot("RedDotPlayer3");
            break;
        case PlayerBackPackType::Other:
            RedDotTree::UpdateRedDot("RedDotPlayer4");
            break;
        case PlayerBackPackType::Material:
            RedDotTree::UpdateRedDot("RedDotPlayer5");
            break;
    }
    RedDotTree::UpdateRedDot("RedDotPlayer6");
}

void PlayerPanelView::OnRankBtn(BackPackSortType type, bool isDataChange) {
    SetRankList(type, isDataChange);
    // Stored only after SetRankList, which compares the new order with the old one. Set earlier,
    // each click would look like a repeat and sort nothing.
    curSortType = type;
    Widgets().trans->SetAnchoredPosition(Vector2(0, 0));
}

void PlayerPanelView::SetRankList(BackPackSortType type, bool isDataChange) {
    if (!isDataChange && type == curSortType) {
        OnCloseDropBtn();
        return;
    }
    backPackItemList.clear();
    for (const Ref<SceneObject>& mark : Widgets().imageList) {
        // Marks are matched by object name, so each must be named exactly like its
        // BackPackSortType value. The sorting hangs on that match too: for an order without a
        // mark, `itemList` stays as it was.
        const bool matches = mark->Name() == EnumName(type);
        ShowIfOrHide(mark, matches);
        if (matches) itemList = BackPackSystem::Instance().GetSortedShowList(curType, type);
    }
    backPackItemList.insert(backPackItemList.end(), itemList.begin(), itemList.end());
    InitBackPackItme();
}

// Here too the object names decide: a mark shows only if it is named like the PlayerBackPackType
// value of the current tab.
void PlayerPanelView::ChoiceButtonState() {
    for (const Ref<SceneObject>& mark : Widgets().imageShow)
        ShowIfOrHide(mark, mark->Name() == EnumName(curType));
}

void PlayerPanelView::SetItemList(PlayerBackPackType itemType) {
    itemList = BackPackSystem::Instance().GetTabItems(itemType);
}

void PlayerPanelView::OnDropDownBtn() {
    OnPopCloseBtn();
    Show(Widgets().closeDropBtn);
}

void PlayerPanelView::OnCloseDropBtn() {
    Hide(Widgets().closeDropBtn);
    ChoiceButtonState();
}

// Glides the bar from where it stands now to `value`. The earlier glide is stopped first, or both
// would write to the bar; a null `ease` leaves the tween's own easing.
void PlayerPanelView::ScrollTo(float value, float duration, const Curve* ease) {
    const Ref<ScrollBar> bar = Widgets().vecScor;
    Tweens::Kill(scroll_);
    scroll_ = Tweens::Float(bar->GetValue(), value, duration, Bind(this, [bar](float v) { bar->SetValue(v); }));
    if (ease) scroll_->SetEase(*ease);
}

// Creates the first `defaultCount` cells on the first call and from then on only rewrites the
// existing ones. A new cell gets an item, stays free or is locked: with 40 cells, 30 unlocked
// boxes and 12 items, cells 0 to 11 hold items, 12 to 29 are free and 30 to 39 are locked.
void PlayerPanelView::InitBackPackItme() {
    const PlayerPanelViewComponent& view = Widgets();
    ScrollTo(1, view.speed, nullptr);
    const int unlocked = playerData->backpackUnlock;
    const int shown = static_cast<int>(backPackItemList.size());
    if (static_cast<int>(backItems.size()) < view.defaultCount) {
        for (int i = 0; i < view.defaultCount; ++i) {
            const Ref<BackItemPrefab> cell = BackItemPrefab::Allocate(view.backItemPrefab);
            cell->Owner().SetName(std::to_string(i));
            // Kept hidden until it is filled and locked or unlocked, so that a half-prepared cell
            // is not shown.
            Hide(&cell->Owner());
            cell->SetTrans(&view.itemTrans->Owner());
            cell->SetView(this);
            if (i < unlocked) {
                if (i < shown) {
                    cell->Init(backPackItemList[i], i, i, isSelect);
                } else {
                    cell->HideItem();
                    cell->SetLock(false);
                }
            } else {
                cell->HideItem();
                cell->SetLock(true);
            }
            Show(&cell->Owner());
            cell->Owner().SetLocalScale(Vector3(1));
            backItems.push_back(cell);
        }
        return;
    }
    for (int i = 0; i < static_cast<int>(backItems.size()); ++i) {
        BackItemPrefab& cell = *backItems[i];
        // The cell may still hold an item of the previous tab or sort order, so it is emptied
        // before the new content goes in.
        cell.SetNullItem();
        if (i < shown) {
            cell.Init(backPackItemList[i], i, i, isSelect);
            cell.SetLock(false);
        } else {
            // Undoes the dimming that SettingColor may have left on the cell when it still held an
            // item.
            cell.SetGroup(1);
            cell.HideItem();
            cell.SetLock(i >= unlocked);
        }
        cell.SetView(this);
        cell.Owner().SetLocalScale(Vector3(1));
    }
}

// Adds cells while the player scrolls, so that the whole backpack need not be built on opening.
// Once there are `backpackMax` cells nothing more is created.
void PlayerPanelView::OnViellChange(float value) {
    if (static_cast<int>(backItems.size()) >= playerData->backpackMax) return;
    if (batches.IsDue(value)) CoroutineMgr::CreatCoroutine(InitBackPackAgain(), CoroutinePriority::Queue);
}

Routine PlayerPanelView::InitBackPackAgain() {
    const PlayerPanelViewComponent& view = Widgets();
    for (int i = 0; i < view.againInitCount; ++i) {
        const Ref<BackItemPrefab> cell = BackItemPrefab::Allocate(view.backItemPrefab);
        Hide(&cell->Owner());
        cell->SetTrans(&view.itemTrans->Owner());
        cell->SetView(this);
        backItems.push_back(cell);
        cell->Owner().SetName(std::to_string(i));
        // Counts the new cell as well, so its own index is n - 1: after 40 cells the next one has
        // n = 41 and takes item 40. It is free rather than locked once `backpackUnlock` reaches n.
        const int n = static_cast<int>(backItems.size());
        if (static_cast<int>(backPackItemList.size()) < n) {
            cell->HideItem();
            cell->SetLock(playerData->backpackUnlock < n);
        } else {
            cell->Init(backPackItemList[n - 1], n - 1, i, isSelect);
            cell->SetLock(false);
        }
        // A batch is always made in full, so its last cells can pass `backpackMax`; those stay
        // hidden.
        ShowIfOrHide(&cell->Owner(), n <= playerData->backpackMax);
        cell->Owner().SetLocalScale(Vector3(1));
    }
    // The batch is already complete here; the loop above never pauses, so its cells all appear in
    // one go.
    co_await NextFrame();
}

// Scrolls to the row of the first item of this sub type. The bar runs from 1 at the top downwards:
// with, say, 5 cells a row, a row height of 100 and a grid height of 1000, index 12 lies in row 2
// and gives 1 - 0.1 * 2 = 0.8.
void PlayerPanelView::SelectItem(const std::string& subTypeString) {
    const auto found = std::ranges::find_if(backPackItemList, [&subTypeString](const Ptr<WzBackPackItem>& entry) {
        return entry->item->subTypeString() == subTypeString;
    });
    const int index = found == backPackItemList.end() ? -1 : static_cast<int>(found - backPackItemList.begin());
    gridHeight = Widgets().itemTrans->Height();
    const int row = index / count;
    // A grid that has no height yet would mean a division by zero, so the bar goes to the top
    // instead.
    const float target = gridHeight > 0 ? 1 - kRowHeight / gridHeight * static_cast<float>(row) : 1;
    ScrollTo(target, 0.5f, &Widgets().itemMove);
}

// Dims the cells whose item is of another sub type, so that the matching ones stand out;
// CloseMaskIcon takes the dimming back. Cells with `isSelect` set keep their look in both.
void PlayerPanelView::SettingColor(const std::string& subTypeString) {
    // There can be fewer cells than items, as cells are added while scrolling, and fewer items
    // than cells; the smaller number keeps both indexes valid.
    const int limit = std::min(static_cast<int>(itemList.size()), static_cast<int>(backItems.size()));
    for (int i = 0; i < limit; ++i) {
        BackItemPrefab& cell = *backItems[i];
        if (cell.isSelect) continue;
        const bool same = cell.backPackItem && cell.backPackItem->item->subTypeString() == subTypeString;
        cell.SetGroup(same ? 1 : Widgets().alpha);
    }
}

void PlayerPanelView::CloseMaskIcon() {
    const int limit = std::min(static_cast<int>(itemList.size()), static_cast<int>(backItems.size()));
    for (int i = 0; i < limit; ++i) {
        if (backItems[i]->isSelect) continue;
        backItems[i]->SetGroup(1);
        backItems[i]->CloseSelect();
    }
}

// Switches the grid into or out of the selection mode. Picks are cleared in both directions, and
// with `mode` false both branches make the cell clickable and fully visible again.
void PlayerPanelView::SetItemSelect(bool mode) {
    const PlayerPanelViewComponent& view = Widgets();
    SetInteractable(view.bestEquipBtn, !mode);
    isSelect = mode;
    for (const Ref<BackItemPrefab>& cell : backItems) {
        cell->isSelect = mode;
        const Ptr<WzBackPackItem>& entry = cell->backPackItem;
        if (entry) entry->isSelect = false;
        const Ptr<IItemInfo> item = entry ? entry->item : nullptr;
        // Empty cells, items that do not stack and litter stay open to the mode; other stacking
        // items are dimmed and cannot be clicked while it lasts.
        const bool selectable = !item || item->stackMax() < 2 || cell->IsLitter(item);
        if (selectable) {
            cell->SetClickable(true);
            cell->SetGroup(1);
            ShowIfOrHide(cell->rightIcon, mode);
        } else {
            cell->SetClickable(!mode);
            cell->SetGroup(mode ? view.alpha : 1);
        }
        // Must come after the test above, because it overrules it: DNA and deal chests are blocked
        // during the mode even if they passed as selectable.
        if (item && (BackItemPrefab::IsDNA(item) || BackItemPrefab::IsDealChest(item))) {
            cell->SetClickable(!mode);
            cell->SetGroup(mode ? view.alpha : 1);
        }
    }
}

void PlayerPanelView::HideSelectIcon() {
    const int level = playerData->curLevel;
    for (const Ref<BackItemPrefab>& cell : backItems) {
        cell->isSelectItem = false;
        Hide(cell->selectIcon);
        Hide(cell->selectIcon2);
        cell->box->Owner().SetLocalScale(Vector3(1));
        cell->itemPrefab->Owner().SetLocalScale(Vector3(1));
        // The looks above are reset on empty cells too; what follows needs an item.
        if (!cell->backPackItem) continue;
        cell->backPackItem->isSelect = false;
        if (const auto weapon = cell->backPackItem->item.As<WeaponInfo>()) {
            // Puts the mark back on weapons the player cannot use yet: one with `equipLevel` 30
            // shows it at level 28 and loses it from level 30 on.
            ShowIfOrHide(cell->cantUseIcon, weapon->basicData->equipLevel > level);
        }
    }
}

// Adds or removes one picked item and returns the screen's own list by reference, so the caller
// sees later changes as well. Removing an item that is not in the list changes nothing.
const std::vector<Ptr<IItemInfo>>& PlayerPanelView::SetSelectList(bool selected, const Ptr<IItemInfo>& itemInfo) {
    if (selected) {
        selectIteminfos.push_back(itemInfo);
    } else if (const auto found = std::ranges::find(selectIteminfos, itemInfo); found != selectIteminfos.end()) {
        selectIteminfos.erase(found);
    }
    PlayerSlectItem& bar = *Widgets().slectItem;
    // The one-click sale is offered only while nothing is picked by hand; its caption changes
    // color along with it.
    SetInteractable(bar.oneclicksalebtn, selectIteminfos.empty());
    bar.selectAllText->color = selectIteminfos.empty() ? bar.OneClickColor() : bar.closeColor;
    return selectIteminfos;
}

void PlayerPanelView::ShowBoxCount() {
    Widgets().unlockInfoText->SetText(
        Format("{0}/{1}", BackPackSystem::Instance().GetUsedBoxCount(), playerData->backpackUnlock));
}

void PlayerPanelView::OnUnlockBtn() {
    OnPopCloseBtn();
    UIMgr::Pop(PopPanel::Create(PopName::PopUnLock)
                   .AddListener(Bind(this,
                                     [this] {
                                         // Fetched again before the refill, because the grid and
                                         // the box count read the number of unlocked boxes from
                                         // this member.
                                         playerData = PlayerSystem::Instance().playerData();
                                         Unlock(PopUnLock::boxCount);
                                         SelectBackPackType(curType, true, true);
                                     }))
                   .SetBlur(true),
               PopType::Now);
}

// Expects `backpackUnlock` to include the new boxes already and counts back from its end: with 35
// unlocked and 5 of them new, cells 34 down to 30 get OnUnlock.
void PlayerPanelView::Unlock(int boxes) {
    const int unlocked = PlayerSystem::Instance().playerData()->backpackUnlock;
    for (int i = 0; i < boxes; ++i) {
        const int index = unlocked - 1 - i;
        // The new boxes may lie beyond the cells created so far; they are then skipped here and
        // get their state when scrolling creates them. The index check covers a `boxes` larger
        // than the unlocked count.
        if (static_cast<int>(backItems.size()) >= unlocked && index >= 0) backItems[index]->box->OnUnlock();
    }
    ShowBoxCount();
}

}  // namespace Game::UI
