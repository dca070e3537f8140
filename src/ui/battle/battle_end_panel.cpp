/*
 * Shows the result of a battle: it lays out rewards, drops, kills and star goals as pages, plays
 * the experience gained by the role and then the pet, and last offers exit, restart or an advert
 * bonus. OnOpen may play an advert first; Open then builds the screen once per opening from the
 * data of BattleValueCtrl. Control passes on by callbacks: the first arrival at the last page
 * starts ShowRoleExperience, which leads through ShowPetExperience to BtnOpen. Duels skip the
 * pages and hand over to a view of their own. OnHideComplete stops timers and tweens and gives
 * back pooled icons, so the panel can open again.
 */
#include "ui/battle/battle_end_panel.h"

#include <algorithm>

#include "engine/animation/tween_animation.h"
#include "engine/animation/tweens.h"
#include "engine/animation/widget_tweens.h"
#include "engine/base/text.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/text.h"
#include "engine/core/reflection.h"
#include "framework/core/events/event_center.h"
#include "framework/core/log/game_log.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/resources/audio/audio.h"
#include "framework/ui/guide/guide_mgr.h"
#include "framework/ui/overlays/ui_loading.h"
#include "framework/ui/panels/ui_mgr.h"
#include "framework/ui/pictures/render_texture_mgr.h"
#include "game/battle/battle_flow.h"
#include "game/battle/battle_mediation.h"
#include "game/battle/battle_value_data.h"
#include "game/battle/controllers/battle_value_ctrl.h"
#include "game/battle/level/level_info.h"
#include "game/data/config/level_data.h"
#include "game/data/config/pet_data.h"
#include "game/data/config/role_data.h"
#include "game/data/config/skin_data.h"
#include "game/data/data_system.h"
#include "game/data/enums/hint.h"
#include "game/data/enums/screen_names.h"
#include "game/data/event_id.h"
#include "game/data/player/player_data.h"
#include "game/data/player/player_pet_data.h"
#include "game/items/backpack/backpack_system.h"
#include "game/items/item_info.h"
#include "game/items/item_show.h"
#include "game/items/item_system.h"
#include "game/items/rewards/reward.h"
#include "game/modes/battle_mode_system.h"
#include "game/pets/pet_system.h"
#include "game/progression/handbook_system.h"
#include "game/progression/level_system.h"
#include "game/progression/levels/level_info_in_battle.h"
#include "game/progression/levels/star_task.h"
#include "game/progression/player_system.h"
#include "game/progression/unlock_function_system.h"
#include "game/progression/vigor_system.h"
#include "game/services/analytics.h"
#include "game/shop/ad_system.h"
#include "game/shop/saving_pot_system.h"
#include "game/startup/audio_system.h"
#include "game/startup/game_entry.h"
#include "ui/battle/end/battle_end_pvp.h"
#include "ui/character/item_prefab.h"
#include "ui/character/ui_cache.h"
#include "ui/character/wz_message.h"
#include "ui/shop/advert_offer.h"
#include "ui/showcase/ui3d_show_system.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

// Levels of the first chapter that the result treats apart.
constexpr int kTutorialLevel = 110100;
constexpr int kSecondLevel = 110101;
constexpr int kThirdLevel = 110102;
// The kill list stays hidden until this level has been passed, whichever level was just fought.
constexpr int kKillListLevel = 110104;
// The one level of the first chapter whose result can offer the again button; see isPaseLevel_.
constexpr int kRestartableTutorialLevel = 110107;
constexpr int kFirstChapter = 1;

// Items that the first levels always list, until their guides are done.
constexpr int kTutorialDrops[] = {31001201, 31101201};
constexpr int kSecondLevelDrop = 31201201;
constexpr int kThirdLevelDrop = 31301201;
constexpr int kSecondLevelGuide = 102;
constexpr int kThirdLevelGuide = 402;

// Used twice: for the wait before the down button first appears, and for the wait before the left
// button appears on the last page.
constexpr float kNextPageDelay = 1.5f;
constexpr float kJingleDelay = 0.5f;
constexpr float kButtonsDelay = 0.9f;
// Used just when the pet has caught up with the role's level; the other bars take their duration
// from the tranSpeed widget field.
constexpr float kPetBarSeconds = 1;
// Top padding that makes room for the kill list in the layout group; without the list the padding
// is 0.
constexpr float kKillListOffset = 48;
constexpr int kRenderWidth = 2400;
constexpr int kRenderHeight = 1080;

constexpr std::string_view kAdPosition = "explore_ad";

std::string LevelText(int level) {
    return ToLocalizationTextFormat("giftpack18", level);
}

std::string Fraction(int current, int needed) {
    return Format("{0}/{1}", current, needed);
}

/// A bar of a level that needs nothing more is full.
float Share(int current, int needed) {
    // The cast keeps the division from truncating: 30 of 120 gives 0.25, where integers would give
    // 0. The result isn't clamped, so a current value above the need gives more than 1.
    return needed > 0 ? static_cast<float>(current) / static_cast<float>(needed) : 1.0f;
}

// Searches by the level field rather than by index, so the table needs neither an order nor a row
// for each level. Returns null when no row matches.
template <class Row>
Ptr<Row> RowOfLevel(const std::vector<Ptr<Row>>& rows, int level) {
    const auto row = std::ranges::find_if(rows, [level](const Ptr<Row>& each) { return each->level == level; });
    return row == rows.end() ? nullptr : *row;
}

// A level without a row counts as needing 0, which Share then turns into a full bar and Fraction
// into a text ending in "/0".
template <class Row>
int NeedExp(const std::vector<Ptr<Row>>& rows, int level) {
    const Ptr<Row> row = RowOfLevel(rows, level);
    return row ? row->needExp : 0;
}

bool IsWin(const BattleValueData& data) {
    return data.battleResult == BattleResult::Win;
}

void PopNow(PopName name, Args args, const Action& onClose = nullptr) {
    PopPanelInfo info = PopPanel::Create(name, std::move(args));
    // The listener has to be attached before Pop, because info is moved away there.
    if (onClose) info.AddListener(onClose);
    UIMgr::Pop(std::move(info), PopType::Now);
}

/// Red first and Gray last; weapons, then armour cores, then the rest within each; Pink is not listed.
std::vector<Ptr<IItemInfo>> OrderDrops(const std::vector<Ptr<IItemInfo>>& items) {
    // A quality missing from this list drops the item from the result altogether, so a new Quality
    // value must be added here to be shown at all.
    static constexpr Quality kOrder[] = {Quality::Red,   Quality::Orange, Quality::Purple, Quality::Blue,
                                         Quality::Green, Quality::White,  Quality::Gray};
    const auto kindRank = [](const IItemInfo& item) {
        if (item.type() == ItemType::Weapon) return 0;
        return item.type() == ItemType::ArmorCore ? 1 : 2;
    };
    std::vector<Ptr<IItemInfo>> ordered;
    // One pass over the items for each pair of quality and kind, which keeps the input order among
    // equals. A blue weapon, a red armour core and a red weapon come out as red weapon, red armour
    // core, blue weapon.
    for (const Quality quality : kOrder) {
        for (int rank = 0; rank < 3; ++rank) {
            for (const Ptr<IItemInfo>& item : items) {
                if (item->quality() == quality && kindRank(*item) == rank) ordered.push_back(item);
            }
        }
    }
    return ordered;
}

std::string TutorialGuideId() {
    // Later tests overwrite earlier ones, so their order is the priority. With guide 201 done and
    // 401 not, the result is "tutorial_step_3_4g" even if 102 is still open. The last two tests
    // can't both hold, since they need opposite states of guide 401.
    std::string guideId = GuideMgr::IsGuideDone(102) ? "" : "tutorial_step_2_12a";
    if (!GuideMgr::IsGuideDone(401) && GuideMgr::IsGuideDone(201)) guideId = "tutorial_step_3_4g";
    if (GuideMgr::IsGuideDone(401) && !GuideMgr::IsGuideDone(402)) guideId = "tutorial_step_4_5c";
    return guideId;
}

}  // namespace

TORVEX_TYPE(BattleEndDevilItem, Component, headIcon, curText, levelText, levelImage);
TORVEX_SCREEN(BattleEnd, battleResultText, battleResultImage, battleUnResultImage, winList, loseList, nowLevelText,
              expText, expImage, expLock, effectExp, playerICon, playerFramIcon, petObj, petICon, petLevelText,
              petExpText, petExpImage, petLock, effectPet, itemPrefab, starTrans, savingPotImage, addCount,
              killMonsterObj, battleEndDevilItem, battleEndDevilTrans, layoutGroup, unFinishStarList, finishStarList,
              finishStarList2, starDesList, finishColor, unFinishColor, showObj1, showObj2, showObj3, leftBtn, rightBtn,
              downBtn, textTween, doneBtn, againBtn, againText, fractureObj, fractureText, adBtn, downObj, normalObj,
              battleEnd_PvP, rawImage, tranSpeed);

// The kill row

Ref<BattleEndDevilItem> BattleEndDevilItem::Allocate(std::string_view name) {
    // Rows come from a prefab pool, so one may carry the texts and fill of an earlier use; Init
    // overwrites them. RecycleShown gives the rows back.
    return PoolableUtil::AllocatePrefab<BattleEndDevilItem>(name);
}

void BattleEndDevilItem::Init(const Handbook& handbook, int curCount) {
    headIcon->sprite = UICache::GetSprite(handbook.data->icon2);
    // The args text holds up to three kill thresholds joined by underscores. Thresholds that are
    // missing stay 0, and any beyond the third are ignored.
    int stage[3] = {};
    const std::vector<std::string> parts = Split(handbook.data->args, '_');
    const std::vector<int> counts = TypeCastEx::ToIntArray(parts);
    for (size_t i = 0; i < std::min<size_t>(counts.size(), 3); ++i)
        stage[i] = counts[i];

    // The count of this battle alone; the fraction and the bar below use the handbook's killCount
    // instead.
    curText->SetText(Format("+{0}", curCount));
    const int k = handbook.killCount;
    // Picks the first threshold not yet exceeded. With "10_50_100" and 30 kills the target is 50,
    // so the text reads 30/50 and the bar stands at 0.6. Exactly 50 kills still belong to the
    // second stage, and 51 move on to 100. Past the last threshold the target stays 0, which draws
    // the bar full.
    int target = 0;
    if (k >= 1 && k <= stage[0]) {
        target = stage[0];
    } else if (k > stage[0] && k <= stage[1]) {
        target = stage[1];
    } else if (k > stage[1] && k <= stage[2]) {
        target = stage[2];
    }
    levelText->SetText(Fraction(k, target));
    levelImage->fillAmount = target > 0 ? Share(k, target) : 1.0f;
}

bool BattleEndDevilItem::DoRecycle() {
    return PrefabPoolable::DoRecycle();
}

// Opening

void BattleEndPanelView::OnInit(const PanelInfo& info) {
    PanelViewOf::OnInit(info);
    // Both upgrade tables are kept for the panel's life, as NeedExp searches them each time a bar
    // or a fraction is set.
    roleUpgradDataTable_ = DataSystem::GetConfigTable<RoleUpgradData>()->All();
    petUpgradDataTable_ = DataSystem::GetConfigTable<PetUpgradData>()->All();
    auto& view = Widgets();
    if (const Ptr<BattleValueData> data = BattleValueCtrl::Instance().data) {
        view.nowLevelText->SetText(LevelText(data->beforBattleLevel));
    }
    view.doneBtn->onClick.Add(Bind(this, &BattleEndPanelView::OnDoneCLoseBtn));
    view.againBtn->onClick.Add(Bind(this, &BattleEndPanelView::OnRestartBtn));
    // Down and right do the same thing, a step forward. They differ in when OnBtn and ShowPage let
    // them be seen: the right button has to wait until the last page has been reached once.
    view.downBtn->onClick.Add(Bind(this, [this] { OnBtn(1); }));
    view.rightBtn->onClick.Add(Bind(this, [this] { OnBtn(1); }));
    view.leftBtn->onClick.Add(Bind(this, [this] { OnBtn(-1); }));
    view.adBtn->onClick.Add(Bind(this, &BattleEndPanelView::OnAdBtn));
}

void BattleEndPanelView::OnRegistEvent() {
    PanelViewOf::OnRegistEvent();
    EventCenter::AddListener(EventType::Battle, EventID::RoleLevelChanged,
                             Bind(this, &BattleEndPanelView::OnLevelChange));
}

void BattleEndPanelView::OnUnRegistEvent() {
    EventCenter::RemoveListener(EventType::Battle, EventID::RoleLevelChanged,
                                Bind(this, &BattleEndPanelView::OnLevelChange));
    PanelViewOf::OnUnRegistEvent();
}

void BattleEndPanelView::OnOpen(const Args&) {
    // Cleared on each opening, before any advert starts, so that the first call of Open builds the
    // screen and later calls return at once.
    isBuilt_ = false;
    // The advert system is asked only after isInitOtherSystem3 is set; until then, or when the
    // advert can't play, the screen is built straight away.
    const Ptr<ADItem> interstitial =
        GameEntry::isInitOtherSystem3 ? ADSystem::Instance().GetItemBuyType(ADType::AD_BattleEndInter) : nullptr;
    if (!interstitial || !interstitial->IsCanPlay()) {
        Open();
        return;
    }
    // The advert may report several states; the screen is built at the first.
    ADSystem::Instance().PlayInterstitialAd(ADType::AD_BattleEndInter, interstitial->adData->adPoint,
                                            Bind(this, [this](SDK::E_AdCallBackState) { Open(); }));
}

// Builds the whole screen for one opening. The order matters: the battle data comes first because
// everything below reads it, old icons go before new ones are added, and the down button's timer
// starts before the pages are chosen, because ChooseSequence may cancel it.
void BattleEndPanelView::Open() {
    if (std::exchange(isBuilt_, true)) return;
    auto& view = Widgets();
    const BattleValueCtrl& values = BattleValueCtrl::Instance();
    battleValueData_ = values.data;
    killMonsterDic_ = values.killMonsterDic;
    battleMode_ = battleValueData_->levelData->mode;
    // A battle left without this screen's exit never hid it.
    RecycleShown();

    // The buttons stay hidden until BtnOpen, after the experience has played. Done and again are
    // also made unresponsive here, and BtnOpen enables them a little after they appear.
    for (const Ref<Button>& button : {view.againBtn, view.doneBtn, view.adBtn})
        Hide(button);
    Hide(view.downObj);
    view.doneBtn->interactable = false;
    view.againBtn->interactable = false;
    Hide(view.petLock);

    const LevelData& level = *battleValueData_->levelData;
    // Decides whether BtnOpen shows the again button. Chapters after the first allow it, and in
    // the first chapter just level 110107 does: 110101 gives false, 110107 gives true. The daily
    // boss never allows it, and OnRestartBtn refuses that mode as well.
    isPaseLevel_ = (level.chapter != kFirstChapter || level.ID == kRestartableTutorialLevel) &&
                   battleMode_ != BattleMode::BattleMode_DailyBoss;
    downTask_.Start(kNextPageDelay, Bind(this, [this] { Show(Widgets().downBtn); }));

    const bool isWin = IsWin(*battleValueData_);
    // A duel has its own view, which receives this panel. It gets the headline but no pages, so
    // none of the page, experience or jingle steps below start from here.
    if (BattleModeSystem::Instance().Mode(battleMode_).IsDuel()) {
        if (const Ref<BattleEnd_PvP> pvp = view.battleEnd_PvP->GetComponent<BattleEnd_PvP>()) pvp->Init(*this);
        Hide(view.normalObj);
        ShowHeadline();
    } else {
        Hide(view.battleEnd_PvP);
        Show(view.normalObj);
        UI3DShowSystem& stage = UI3DShowSystem::Instance();
        // The 3D stage may have no camera. The raw image is then hidden, since nothing would be
        // rendered into it.
        if (stage.batttleNormalCamera) {
            RenderTextureMgr::AllocateRenderTexture("BattleEnd", stage.batttleNormalCamera, kRenderWidth, kRenderHeight,
                                                    0, {view.rawImage});
        }
        ShowIfOrHide(view.rawImage, static_cast<bool>(stage.batttleNormalCamera));
        stage.OnBattleEnd();
        // Must come before ChooseSequence, which picks the pages by the rewards and drops
        // collected here.
        BuildNormalPages();
        ChooseSequence();
        // isWin is captured by value, so the delayed sound doesn't depend on the battle data. Only
        // the first sound is kept in audio_, so that is the one a restart cuts off.
        soundTask_.Start(kJingleDelay, Bind(this, [this, isWin] {
                             audio_ = AudioSystem::PlayAudio("us_teshu");
                             AudioSystem::PlayAudio(isWin ? "us_shengli" : "us_shibai");
                         }));
        Analytics::Report("guide", {{"guide_id", TutorialGuideId()}});
    }

    const Ptr<Iap_SavingPot> pot = SavingPotSystem::Instance().curSavingPot;
    view.addCount->SetText(pot && isWin ? std::to_string(pot->addSoul) : "");

    // An endless mode has no defeat to show: its win widgets appear whatever the result, and its
    // lose widgets stay hidden. In other modes the result picks one of the two sets. The lists may
    // differ in length, hence the second bound check.
    for (size_t i = 0; i < view.winList.size(); ++i) {
        const bool showsWin = BattleModeSystem::Instance().Mode(battleMode_).IsEndless() || isWin;
        ShowIfOrHide(view.winList[i], showsWin);
        if (i < view.loseList.size())
            ShowIfOrHide(view.loseList[i], !BattleModeSystem::Instance().Mode(battleMode_).IsEndless() && !isWin);
    }

    // A level that costs tickets shows the price, such as "-2", in place of the plain again text;
    // exactly one of the two is visible.
    const int tickets = BattleModeSystem::Instance().curBattleMode->levelData->challengeTicketCount;
    ShowIfOrHide(view.fractureObj, tickets >= 1);
    ShowIfOrHide(view.againText, tickets < 1);
    if (tickets >= 1) view.fractureText->SetText(Format("-{0}", tickets));

    ShowIfOrHide(view.savingPotImage,
                 UnlockFunctionSystem::Instance().IsUnlockFunction(FunctionName::SavingPot) && isWin);
    // Fetched now for the advert button that BtnOpen may show later; OnAdBtn passes it on when
    // pressed. It is null as long as the other systems aren't initialised.
    adItem_ = GameEntry::isInitOtherSystem3 ? ADSystem::Instance().GetItemBuyType(ADType::AD_BattleEndReward) : nullptr;
}

// The pages

void BattleEndPanelView::BuildNormalPages() {
    // The fields are set and the two collections emptied before the Show calls, which rely on
    // them: ShowDrops reads levelData_ and counts upwards in dropItemsDic_, so old counts would be
    // added to the new ones. ShowRewards fills itemShows_ on a win alone, so an earlier win's
    // rewards would otherwise survive into a defeat.
    playerData_ = PlayerSystem::Instance().playerData();
    levelData_ = battleValueData_->levelData;
    itemShows_.clear();
    dropItemsDic_.clear();

    ShowHeadline();
    ShowKills();
    ShowRewards();
    ShowDrops();

    const Ptr<Pet> pet = PetSystem::Instance().curBattlePet;
    ShowIfOrHide(Widgets().petLevelText, pet != nullptr);
    if (pet) Widgets().petLevelText->SetText(LevelText(pet->petInfo->playerPetData->level));
}

void BattleEndPanelView::ShowHeadline() {
    auto& view = Widgets();
    // Endless modes take the win picture and a title of their own, and return before the battle
    // result is looked at.
    if (BattleModeSystem::Instance().Mode(battleMode_).IsEndless()) {
        Show(view.battleResultImage);
        Hide(view.battleUnResultImage);
        view.battleResultText->SetText(ToLocalizationText("tower101"));
        return;
    }
    const bool isWin = IsWin(*battleValueData_);
    view.battleResultText->SetText(ToLocalizationText("uips11"));
    ShowIfOrHide(view.battleUnResultImage, !isWin);
    ShowIfOrHide(view.battleResultImage, isWin);
}

void BattleEndPanelView::ShowKills() {
    auto& view = Widgets();
    const bool isShown = !killMonsterDic_.empty() && LevelSystem::Instance().IsPassLevel(kKillListLevel);
    ShowIfOrHide(view.killMonsterObj, isShown);
    // Padding is set as a whole, so the current values are read, the top alone is changed, and all
    // are written back. The 0 matters too: it removes the room made for a list at an earlier
    // opening.
    Insets padding = view.layoutGroup->Padding();
    padding.top = isShown ? kKillListOffset : 0;
    view.layoutGroup->SetPadding(padding);
    if (!isShown) return;

    for (const auto& [monsterId, kills] : killMonsterDic_) {
        const Ptr<Handbook> handbook = HandbookSystem::Instance().GetHandbookById(monsterId);
        // Monsters without a handbook entry get no row, so the list can be shorter than
        // killMonsterDic_.
        if (!handbook) continue;
        const Ref<BattleEndDevilItem> row = BattleEndDevilItem::Allocate(view.battleEndDevilItem);
        row->Init(*handbook, kills);
        row->Owner().SetParent(view.battleEndDevilTrans, Keep::Local);
        row->Owner().SetLocalPosition(Vector3(0));
        // Kept so that RecycleShown can return the row to its pool.
        devilItems_.push_back(row);
    }
}

// Adds one pooled icon to the common row. The count text is passed apart from the ItemShow because
// it can differ from show->count, as it does for drops that don't stack. Each icon is remembered
// in itemPrefabs_, both for RecycleShown and for GrantAdReward, which later finds icons by type to
// rewrite their counts.
void BattleEndPanelView::AddIcon(const Ptr<ItemShow>& show, const std::string& countText) {
    const Ref<ItemPrefab> icon = ItemPrefab::Allocate(Widgets().itemPrefab);
    icon->InitItemShow(show, Hint::PopNone);
    icon->ShowItems(Widgets().starTrans);
    icon->SetItemCountText(countText);
    icon->ShowEndEffect();
    itemPrefabs_.push_back(icon);
}

void BattleEndPanelView::ShowRewards() {
    const BattleValueData& data = *battleValueData_;
    goodItemshows_.clear();
    // Experience and gold get an icon only above zero, while the medal icon is added even for a
    // count of 0.
    if (data.expFinally() > 0) goodItemshows_.push_back(ItemShow::CreateItemShowByExp(data.expFinally()));
    if (const int gold = data.demonGoldFinallyCount(); gold > 0) {
        goodItemshows_.push_back(ItemShow::CreateItemShowByGold(gold));
    }
    goodItemshows_.push_back(ItemShow::CreateItemShowByMedal(data.medalAll()));
    for (const Ptr<ItemShow>& show : goodItemshows_) {
        AddIcon(show, std::to_string(show->count));
    }

    // The level's own reward belongs to a win. After a defeat itemShows_ stays empty and just the
    // icons above are shown.
    if (!IsWin(data) || !data.levelReward) return;
    itemShows_ = data.levelReward->GetAllItemShow();
    GameLog::LogFormat("UI--->>>结算--->>>关卡奖励物品奖励id{0}，reward：{1}", data.levelReward->rewardId,
                       itemShows_.size());
    // In the tower the first skin found is taken out of the list; any further skins stay in it.
    if (battleMode_ == BattleMode::BattleMode_Tower) {
        const auto skin = std::ranges::find_if(
            itemShows_, [](const Ptr<ItemShow>& show) { return show->itemShowType == ItemShowType::Skin; });
        if (skin != itemShows_.end()) itemShows_.erase(skin);
    }
    for (const Ptr<ItemShow>& show : itemShows_) {
        // Only items and souls get an icon. The other kinds still remain in itemShows_, so they
        // count when ChooseSequence asks whether there was a reward.
        if (show.Is<ItemShow_Item>() || show->itemShowType == ItemShowType::Soul) {
            AddIcon(show, std::to_string(show->count));
        }
    }
}

void BattleEndPanelView::ShowDrops() {
    const BattleValueData& data = *battleValueData_;
    // Holds the picked-up items alone. The drops that ShowDrops adds below, such as those of the
    // first levels, don't influence the choice of pages after a defeat.
    dropItems_ = data.pickUpItems;

    std::vector<Ptr<IItemInfo>> listed;
    const ItemSystem& items = ItemSystem::Instance();
    const int levelId = levelData_->ID;
    // For this level both drops are added on every visit. The two levels below add theirs just
    // while the matching guide is still open.
    if (levelId == kTutorialLevel) {
        for (const int id : kTutorialDrops)
            listed.push_back(items.CreateItemInfo(id));
    }
    if (levelId == kSecondLevel && !GuideMgr::IsGuideDone(kSecondLevelGuide)) {
        listed.push_back(items.CreateItemInfo(kSecondLevelDrop));
    }
    if (levelId == kThirdLevel && !GuideMgr::IsGuideDone(kThirdLevelGuide)) {
        listed.push_back(items.CreateItemInfo(kThirdLevelDrop));
    }
    for (const auto* list : {&data.pickUpItems, &data.pickUpEggsItems, &data.battleGuideRewardItems}) {
        listed.insert(listed.end(), list->begin(), list->end());
    }
    // Has to happen before the sorting and counting, which dereference each entry.
    std::erase(listed, nullptr);
    listed = OrderDrops(listed);

    for (const Ptr<IItemInfo>& item : listed)
        ++dropItemsDic_[item->id];
    // Equal ids share one icon. Three copies of an item that stacks show "3"; for an item with a
    // stack limit of 1 the text is "1", though the ItemShow still carries the full count. The
    // search can't fail, because each id in the dictionary was counted from this same list.
    for (const auto& [id, count] : dropItemsDic_) {
        const auto first = std::ranges::find_if(listed, [id](const Ptr<IItemInfo>& item) { return item->id == id; });
        const std::string countText = (*first)->stackMax() > 1 ? std::to_string(count) : "1";
        AddIcon(ItemShow::CreateItemShowByItem(*first, count), countText);
    }
    GameLog::LogFormat("UI--->>>结算--->>>关卡掉落物品数量：{0},转字典后数量{1}", listed.size(), dropItemsDic_.size());
}

// Points showObjs_ at one of three page lists held by the widgets. A main level that was won takes
// showObj1, or showObj2 if it is the tutorial level or gave no reward. All other results take
// showObj2 if something was picked up and showObj3 if not.
void BattleEndPanelView::ChooseSequence() {
    auto& view = Widgets();
    const bool isMain = battleMode_ == BattleMode::BattleMode_Main;
    if (!IsWin(*battleValueData_) || !isMain) {
        showObjs_ = dropItems_.empty() ? &view.showObj3 : &view.showObj2;
    } else {
        showObjs_ = levelData_->ID == kTutorialLevel || itemShows_.empty() ? &view.showObj2 : &view.showObj1;
    }
    if (isMain && levelData_->ID != kTutorialLevel) ShowStarGoals();

    // The pages of all three lists are hidden, not just those of the chosen one, so none is left
    // visible from another sequence. ShowPage then shows the first.
    for (const auto* pages : {&view.showObj1, &view.showObj2, &view.showObj3}) {
        for (const Ref<SceneObject>& page : *pages)
            Hide(page);
    }
    index_ = 0;
    // Stopping the timer is as necessary as hiding the button: Open has already started it, and it
    // would bring the button back after the delay.
    if (showObjs_ == &view.showObj3) {
        Hide(view.downBtn);
        downTask_.Stop();
    }
    ShowPage();
}

// Fills the star goals in two passes. The first sets each slot to unfinished and takes its text
// from the chapter's level list; the second applies the actual state from the level's battle
// record. Without such a record the first pass stands, so all goals read as unfinished.
void BattleEndPanelView::ShowStarGoals() {
    auto& view = Widgets();
    LevelSystem& levels = LevelSystem::Instance();
    chapter_ = DataSystem::GetConfigTable<ChapterData>()->Where(
        [this](const ChapterData& row) { return row.ID == levelData_->chapter; });
    if (!chapter_) return;
    levelList_ = levels.GetLevelInfoByChapter(BattleMode::BattleMode_Main, chapter_);
    const auto entry = std::ranges::find_if(
        levelList_, [this](const Ptr<LevelInfoInBattle>& info) { return info->levelData->ID == levelData_->ID; });
    levelInfo_ = entry == levelList_.end() ? nullptr : *entry;

    const size_t slots = view.starDesList.size();
    // The number of description texts sets the number of slots. The star lists may be shorter, so
    // each is checked before use, and a slot without a task gets a blank text.
    for (size_t i = 0; i < slots; ++i) {
        if (i < view.finishStarList.size()) Hide(view.finishStarList[i]);
        if (i < view.finishStarList2.size()) Hide(view.finishStarList2[i]);
        if (i < view.unFinishStarList.size()) Show(view.unFinishStarList[i]);
        view.starDesList[i]->color = view.unFinishColor;
        const bool hasTask = levelInfo_ && i < levelInfo_->starTask.size() && levelInfo_->starTask[i];
        view.starDesList[i]->SetText(hasTask ? ToLocalizationText(levelInfo_->starTask[i]->data->describe) : "");
    }

    const Ptr<LevelInfoInBattle> inBattle =
        levels.GetLevelInfoInBattle(BattleMode::BattleMode_Main, levelData_->chapter, levelData_->ID);
    if (!inBattle) return;
    for (size_t i = 0; i < std::min(slots, inBattle->starTask.size()); ++i) {
        const Ptr<StarTask>& task = inBattle->starTask[i];
        // A missing task leaves the slot as the first pass set it.
        if (!task) continue;
        const bool done = task->isDone();
        if (i < view.unFinishStarList.size()) ShowIfOrHide(view.unFinishStarList[i], !done);
        if (i < view.finishStarList.size()) ShowIfOrHide(view.finishStarList[i], done);
        if (i < view.finishStarList2.size()) ShowIfOrHide(view.finishStarList2[i], done);
        view.starDesList[i]->color = done ? view.finishColor : view.unFinishColor;
        view.starDesList[i]->SetText(ToLocalizationText(task->data->describe));
    }
}

// Moves by v pages, where 1 is forward and -1 is back. With three pages, steps forward go 0, 1, 2;
// at 2 the right and down buttons disappear. Going back shows them again, and the left button
// disappears at 0. The arrows are touched only once isLast_ is set, so on the first run through
// the pages the down button is the way forward.
void BattleEndPanelView::OnBtn(int v) {
    auto& view = Widgets();
    // The player has already moved, and a pending timer could otherwise show the down button on
    // the last page, where it has just been hidden.
    downTask_.Stop();
    index_ += v;
    const int count = static_cast<int>(showObjs_->size());
    if (v < 1) {
        Show(view.downBtn);
        if (view.textTween) view.textTween->Restart();
        if (isLast_) Show(view.rightBtn);
        if (index_ < 1) {
            Hide(view.leftBtn);
            index_ = 0;
        }
    } else {
        if (isLast_) Show(view.leftBtn);
        if (index_ < count - 1) {
            if (isLast_) Show(view.rightBtn);
            Show(view.downBtn);
            if (view.textTween) view.textTween->Restart();
        } else {
            // Clamps a step past the end; the max keeps the index at 0 for an empty list.
            index_ = std::max(count - 1, 0);
            Hide(view.rightBtn);
            Hide(view.downBtn);
        }
    }
    ShowPage();
}

void BattleEndPanelView::ShowPage() {
    auto& view = Widgets();
    const int count = static_cast<int>(showObjs_->size());
    for (int i = 0; i < count; ++i)
        ShowIfOrHide((*showObjs_)[i], i == index_);
    // Away from the last page the level effects are hidden, since they aren't part of the pages
    // that the loop above switches.
    if (index_ != count - 1) {
        Hide(view.effectExp);
        Hide(view.effectPet);
        return;
    }
    // isLast_ means that the last page has been reached during this opening, not that it is the
    // current one. It lets the experience play once; coming back to the page doesn't replay it. A
    // sequence of a single page gets here at once, from ChooseSequence.
    if (isLast_) return;
    isLast_ = true;
    ShowRoleExperience();
    leftBtnTask_.Start(kNextPageDelay, Bind(this, [this] {
                           // With one page there is nothing to go back to.
                           if (showObjs_->size() > 1) Show(Widgets().leftBtn);
                       }));
}

// Experience

bool BattleEndPanelView::IsAtTopLevel(int level) const {
    const PlayerSystem& player = PlayerSystem::Instance();
    // Two limits count: the absolute maximum and the highest level open at present. If these are
    // 60 and 40, a role at level 40 is already treated as being at the top.
    return level >= player.maxLevel() || level == player.GetOpenMaxLevel();
}

// First link of the experience chain. Each path has to end in ShowPetExperience exactly once,
// directly or through a callback, because BtnOpen at the chain's end is what shows the done
// button.
void BattleEndPanelView::ShowRoleExperience() {
    auto& view = Widgets();
    playerData_ = PlayerSystem::Instance().playerData();
    const int beforeLevel = battleValueData_->beforBattleLevel;
    const int level = playerData_->curLevel;

    if (const Ptr<HeadPictureData> head =
            PlayerSystem::Instance().GetHeadPictureDataById(playerData_->curHeadPicture)) {
        view.playerICon->sprite = UICache::GetSprite(head->icon);
    }
    const Ptr<HeadPictureData> frame = playerData_->curHeadFrame != 0
                                           ? PlayerSystem::Instance().GetHeadPictureDataById(playerData_->curHeadFrame)
                                           : nullptr;
    ShowIfOrHide(view.playerFramIcon, frame != nullptr);
    if (frame) view.playerFramIcon->sprite = UICache::GetSprite(frame->icon);
    const Ptr<Pet> pet = PetSystem::Instance().curBattlePet;
    ShowIfOrHide(view.petObj, pet != nullptr);
    if (pet) {
        if (const Ptr<PetSkinData> skin =
                PetSystem::Instance().GetPetSkinDataById(pet->petInfo->playerPetData->petSkin)) {
            view.petICon->sprite = UICache::GetSprite(skin->icon);
        }
    }

    const Action next = Bind(this, &BattleEndPanelView::ShowPetExperience);
    // Tests the level from before the battle. A role that reaches the top in this very battle
    // still sees its bar fill and the popup, and ShowRoleLevelUp then shows the lock.
    if (IsAtTopLevel(beforeLevel)) {
        view.expImage->fillAmount = 1;
        Show(view.expLock);
        Hide(view.effectExp);
        view.expText->SetText(ToLocalizationText("uips33"));
        view.nowLevelText->SetText(LevelText(level != beforeLevel ? level : beforeLevel));
        next();
        return;
    }

    AudioSystem::PlayAudio("us_jingyan");
    Show(view.expText);
    Hide(view.expLock);
    Hide(view.effectExp);
    view.nowLevelText->SetText(LevelText(beforeLevel));
    const int beforeNeed = NeedExp(roleUpgradDataTable_, beforeLevel);
    // No level gained: the text shows the final value at once while the bar moves. With a need of
    // 200, 50 before and 150 now, the text is 150/200 and the bar runs from 0.25 to 0.75.
    if (level == beforeLevel) {
        view.expText->SetText(Fraction(playerData_->curExp, beforeNeed));
        view.expImage->fillAmount = Share(battleValueData_->beforBattleExp, beforeNeed);
        TweenBar(view.expImage, Share(playerData_->curExp, beforeNeed), view.tranSpeed, next);
        return;
    }

    // Level gained: the old level's bar fills up, then the popup opens, and closing it continues
    // in ShowRoleLevelUp. The bar fills once however many levels were gained.
    view.expText->SetText(Fraction(beforeNeed, beforeNeed));
    TweenBar(view.expImage, 1, view.tranSpeed, Bind(this, [this, level] {
                 tuple_ = BattleValueCtrl::Instance().changedProperty;
                 Args args;
                 if (tuple_) args.push_back(Value::Box(*tuple_));
                 PopNow(PopName::PopPlayerLevelUp, std::move(args),
                        Bind(this, [this, level] { ShowRoleLevelUp(level); }));
             }));
}

// Runs after the level-up popup has closed. At the top the bar isn't touched, because the tween
// has just left it full; otherwise it jumps to the share reached in the new level.
void BattleEndPanelView::ShowRoleLevelUp(int level) {
    auto& view = Widgets();
    view.nowLevelText->SetText(LevelText(PlayerSystem::Instance().level()));
    if (IsAtTopLevel(level)) {
        view.expText->SetText(ToLocalizationText("uips33"));
        Show(view.expLock);
    } else {
        AudioSystem::PlayAudio("us_jingyan");
        Show(view.effectExp);
        const int need = NeedExp(roleUpgradDataTable_, level);
        view.expImage->fillAmount = Share(playerData_->curExp, need);
        view.expText->SetText(Fraction(playerData_->curExp, need));
    }
    ShowPetExperience();
}

// Second link of the chain, with BtnOpen as the end of each path. The cases are tested in order:
// no pet, pet level with the role, pet at its own maximum, level gained, and plain progress. The
// order decides when several apply, so a pet that has reached both limits is shown as locked by
// the role's level.
void BattleEndPanelView::ShowPetExperience() {
    const Ptr<Pet> pet = PetSystem::Instance().curBattlePet;
    if (!pet) {
        BtnOpen();
        return;
    }

    auto& view = Widgets();
    const PlayerPetData& pd = *pet->petInfo->playerPetData;
    const int level = pd.level;
    const int beforeLevel = battleValueData_->beforBattlePetLevel;
    const int beforeNeed = NeedExp(petUpgradDataTable_, beforeLevel);
    const int nowNeed = NeedExp(petUpgradDataTable_, level);
    const Action open = Bind(this, &BattleEndPanelView::BtnOpen);

    if (level >= PlayerSystem::Instance().level()) {
        view.petExpText->SetText(ToLocalizationText("uips33"));
        Hide(view.effectPet);
        Show(view.petLock);
        if (level == beforeLevel) return open();
        // The popup isn't shown on this path; a gained level is marked by the bar filling before
        // the buttons appear.
        TweenBar(view.petExpImage, 1, kPetBarSeconds, Bind(this, [this] {
                     Show(Widgets().petLock);
                     BtnOpen();
                 }));
        return;
    }

    view.petExpText->SetText(Fraction(battleValueData_->beforBattlePetExp, beforeNeed));
    Hide(view.petLock);
    if (level >= pet->petInfo->basicData->maxLevle) {
        Hide(view.petExpText);
        view.petLevelText->SetText(LevelText(beforeLevel));
        if (level != beforeLevel) {
            // No close callback is given here, so the buttons are opened right behind the popup
            // instead of waiting for it.
            PopNow(PopName::PopPetLevelUp, PetSystem::Instance().GetChangedProperty());
            view.petLevelText->SetText(LevelText(level));
        }
        Show(view.effectPet);
        return open();
    }

    Hide(view.effectPet);
    Show(view.petExpText);
    view.petLevelText->SetText(LevelText(beforeLevel));
    if (level != beforeLevel) {
        view.petExpText->SetText(Fraction(beforeNeed, beforeNeed));
        // Fetched now and copied into the callback, so the popup shows the change as it was before
        // the bar began to fill.
        const Args change = PetSystem::Instance().GetChangedProperty();
        TweenBar(view.petExpImage, 1, view.tranSpeed, Bind(this, [this, change] {
                     PopNow(PopName::PopPetLevelUp, change, Bind(this, &BattleEndPanelView::OnPetLevelUpClosed));
                 }));
        return;
    }
    view.petExpText->SetText(Fraction(pd.curExp, beforeNeed));
    // The level is unchanged here, so beforeNeed and nowNeed come from the same row. The bar
    // starts at the share from before the battle and then moves to the present one.
    view.petExpImage->fillAmount = Share(battleValueData_->beforBattlePetExp, nowNeed);
    // Without new experience there is nothing to animate, so the effect and the buttons come at
    // once.
    if (pd.curExp == battleValueData_->beforBattlePetExp) {
        Show(view.effectPet);
        return open();
    }
    TweenBar(view.petExpImage, Share(pd.curExp, nowNeed), view.tranSpeed, Bind(this, [this] {
                 Show(Widgets().effectPet);
                 BtnOpen();
             }));
}

void BattleEndPanelView::OnPetLevelUpClosed() {
    auto& view = Widgets();
    // Reads the pet again because this runs later, when the popup closes; all values shown are
    // those of the new level.
    const PlayerPetData& pd = *PetSystem::Instance().curBattlePet->petInfo->playerPetData;
    const int need = NeedExp(petUpgradDataTable_, pd.level);
    AudioSystem::PlayAudio("us_jingyan");
    Show(view.effectPet);
    view.petLevelText->SetText(LevelText(pd.level));
    view.petExpText->SetText(Fraction(pd.curExp, need));
    view.petExpImage->fillAmount = Share(pd.curExp, need);
    BtnOpen();
}

// End of the experience chain. The buttons appear first and are made responsive after
// kButtonsDelay, so a tap meant for the pages doesn't leave the screen at once.
void BattleEndPanelView::BtnOpen() {
    auto& view = Widgets();
    Show(view.downObj);
    Show(view.doneBtn);
    ShowIfOrHide(view.againBtn, isPaseLevel_);
    // The advert button needs a win, an initialised advert system and a mode placed before
    // BattleMode_Lord. The last test relies on the order of the enum, so inserting or moving a
    // mode changes who gets the offer.
    const bool offersAdvert = IsWin(*battleValueData_) && GameEntry::isInitOtherSystem3 &&
                              static_cast<int>(battleMode_) < static_cast<int>(BattleMode::BattleMode_Lord);
    ShowIfOrHide(view.adBtn, offersAdvert);
    buttonsTask_.Start(kButtonsDelay, Bind(this, [this] {
                           for (const Ref<Button>& button : {Widgets().adBtn, Widgets().doneBtn, Widgets().againBtn}) {
                               button->interactable = true;
                           }
                       }));
}

// Starts a fill from the bar's present amount, so callers set fillAmount first where the start
// matters. The tween is kept in tweens_ so that KillTweens can stop it when the panel is hidden;
// its callback would otherwise continue the chain on a closed screen.
void BattleEndPanelView::TweenBar(const Ref<Image>& bar, float to, float duration, const Action& onComplete) {
    tweens_.push_back(Tweens::Fill(bar, to, duration));
    tweens_.back()->OnComplete(onComplete);
}

void BattleEndPanelView::KillTweens() {
    for (Ptr<Tween>& tween : tweens_)
        Tweens::Kill(tween);
    tweens_.clear();
}

// The advert

void BattleEndPanelView::OnAdBtn() {
    // There are two ways to the same reward: using a card grants it without the rewarded message,
    // and watching the advert goes through OnAdEnd, which shows that message first.
    const AdvertOffer offer{
        .type = ADType::AD_BattleEndReward,
        .position = kAdPosition,
        .onCardUsed = Bind(this, [this] { GrantAdReward(false); }),
        .onRewarded = Bind(this, &BattleEndPanelView::OnAdEnd),
    };
    offer.Press(adItem_);
}

void BattleEndPanelView::OnAdEnd() {
    GrantAdReward(true);
}

// Adds the battle's gold, experience and medals to the player one time and relabels their icons
// with twice the amount, so 120 gold is paid as 120 and shown as "240". The message lists only
// amounts of at least 1.
void BattleEndPanelView::GrantAdReward(bool sayRewarded) {
    if (sayRewarded) WzMessage::ShowMsgById("adtips102");
    const BattleValueData& data = *battleValueData_;
    const int gold = data.demonGoldFinallyCount();
    const int exp = data.expFinally();
    const int medal = data.medalAll();
    PlayerSystem& player = PlayerSystem::Instance();
    player.AddCurrency(0, gold, 0, medal, true, "", true);
    player.TryLevelUp(exp, true, true);

    std::string message = ToLocalizationText("uips37");
    if (gold >= 1) message += ToLocalizationTextFormat("uips34", gold);
    if (exp >= 1) message += ToLocalizationTextFormat("uips35", exp);
    if (medal >= 1) message += ToLocalizationTextFormat("uips36", medal);
    WzMessage::ShowMsg(message, 2, NotifyType::Top, NotifySubType::Blue);

    const std::pair<ItemShowType, int> doubled[] = {
        {ItemShowType::Gold, gold}, {ItemShowType::Exp, exp}, {ItemShowType::Medal, medal}};
    for (const auto& [type, amount] : doubled) {
        // Finds the first icon of the type. A type without an icon, such as gold when none was
        // earned, is skipped.
        const auto icon = std::ranges::find_if(itemPrefabs_, [type](const Ref<ItemPrefab>& each) {
            return each && each->itemShow && each->itemShow->itemShowType == type;
        });
        if (icon != itemPrefabs_.end()) (*icon)->SetItemCountText(std::to_string(amount * 2));
    }
    // Takes the offer away once the reward is granted; BtnOpen is what shows the button again.
    Hide(Widgets().adBtn);
    RefreshLevel();
}

void BattleEndPanelView::OnLevelChange(const RolePropertyChange& record) {
    // The event can arrive while the panel isn't on screen, and the popup belongs to the result
    // screen only.
    if (!IsActive()) return;
    PopNow(PopName::PopPlayerLevelUp, {Value::Box(record)}, Bind(this, &BattleEndPanelView::RefreshLevel));
}

// Shows the player's present level without any animation, after the advert reward or a closed
// level-up popup. Unlike ShowRoleExperience it doesn't lead on to the pet, so it can run at any
// time without opening the buttons again.
void BattleEndPanelView::RefreshLevel() {
    auto& view = Widgets();
    const PlayerSystem& player = PlayerSystem::Instance();
    view.nowLevelText->SetText(LevelText(player.level()));
    if (IsAtTopLevel(player.level())) {
        view.expText->SetText(ToLocalizationText("uips33"));
        Show(view.expLock);
        return;
    }
    AudioSystem::PlayAudio("us_jingyan");
    Show(view.effectExp);
    const int need = NeedExp(roleUpgradDataTable_, player.level());
    const int exp = player.playerData()->curExp;
    view.expImage->fillAmount = Share(exp, need);
    view.expText->SetText(Fraction(exp, need));
}

// Restart and exit

void BattleEndPanelView::OnRestartBtn() {
    if (battleMode_ == BattleMode::BattleMode_DailyBoss) {
        WzMessage::ShowMsgById("rank11");
        return;
    }
    // The sound starts after a delay, so audio_ may still be null.
    if (audio_) audio_->Stop();
    RestartYes();
}

// Restarts in a fixed order: vigor is only checked at first, then tickets are taken, and vigor is
// charged once the restart has been ordered. A player short of vigor therefore loses no tickets.
void BattleEndPanelView::RestartYes() {
    const LevelData& level = *BattleModeSystem::Instance().curBattleMode->levelData;
    const int need = level.costVit;
    if (need > 0 && !VigorSystem::Instance().IsCostVigor(need)) {
        WzMessage::ShowMsgById("exw119");
        BattleFlow::Instance().UnPause();
        return;
    }

    const int tickets = level.challengeTicketCount;
    BackPackSystem& bag = BackPackSystem::Instance();
    // Read before any tickets are taken, to tell the popup how many are missing: with 3 needed and
    // 1 held it is asked for 2.
    const int have = bag.GetItemCount(ItemType::Consumables, ConsumablesType::FractureFragments);
    if (tickets > 0 && !bag.TryCostItem(ItemType::Consumables, ConsumablesType::FractureFragments, tickets)) {
        PopNow(PopName::PopAD, {ADType::AD_GetMaterial, tickets - have}, Bind(this, [tickets, need] {
                   GameLog::Log("ui--->>>结算ui重新开始回调");
                   BackPackSystem::Instance().TryCostItem(ItemType::Consumables, ConsumablesType::FractureFragments,
                                                          tickets);
                   BattleFlow::Instance().RestartBattle();
                   VigorSystem::Instance().TryCostVigor(need);
                   UIMgr::CloseUI(UIName::BattleEnd, UICloseMode::Hide);
               }));
        return;
    }

    BattleFlow::Instance().RestartBattle();
    VigorSystem::Instance().TryCostVigor(need);
    UIMgr::CloseUI(UIName::BattleEnd, UICloseMode::Hide);
}

// Leaves for the pages that the level names, with separate ones for a win and a defeat. The
// loading screen is opened first and covers the exit; the target page is opened when it closes.
void BattleEndPanelView::OnDoneCLoseBtn() {
    const Ref<LevelInfo> level = BattleMediation::curLevel;
    const bool isWin = IsWin(*battleValueData_);
    // Turned into strings now and copied into the callback, which runs after this panel has closed
    // and so needs neither the panel nor the level.
    const std::string page = EnumName(isWin ? level->exitUI : level->exitUIOnFail);
    const std::string subPage = EnumName(isWin ? level->exitUISubPage : level->exitUISubPageOnFail);
    const LevelSystem& levels = LevelSystem::Instance();
    UIMgr::UILoading()
        .AddCloseCompleteCallBack(Unowned([page, subPage] { UIMgr::BackToPanel(page, subPage, true); }))
        .Open(0, false, true, false)
        .ShowLogo(false)
        .SetLoadingTips(isWin ? levels.GetLevelLoadingTipsNormal(level->ID)
                              : ToLocalizationText(levels.GetLevelLoadingTipsDeath()));
    UIMgr::CloseUI(UIName::BattleEnd, UICloseMode::Hide);
    BattleFlow::Instance().ExitBattle();
}

/// The pools are emptied when a battle is left, and what they forgot while it was on this screen has nowhere to go.
void BattleEndPanelView::RecycleShown() {
    for (const Ref<ItemPrefab>& icon : itemPrefabs_) {
        // The reference is checked first because the object may be gone already; one that the pool
        // doesn't take back is destroyed.
        if (icon && !icon->DoRecycle()) icon->Owner().Destroy();
    }
    itemPrefabs_.clear();
    for (const Ref<BattleEndDevilItem>& row : devilItems_) {
        if (row && !row->DoRecycle()) row->Owner().Destroy();
    }
    devilItems_.clear();
}

// Returns the panel to a state from which Open can start again. Tweens and timers are stopped
// before the icons are recycled, as any still running would show buttons, play sounds or move bars
// on a hidden screen.
void BattleEndPanelView::OnHideComplete(UICloseMode mode) {
    PanelViewOf::OnHideComplete(mode);
    auto& view = Widgets();
    KillTweens();
    downTask_.Stop();
    soundTask_.Stop();
    leftBtnTask_.Stop();
    buttonsTask_.Stop();
    Hide(view.normalObj);
    Hide(view.battleResultImage);
    Hide(view.battleUnResultImage);
    RecycleShown();
    for (const Ref<Button>& button : {view.leftBtn, view.rightBtn, view.againBtn, view.adBtn})
        Hide(button);
    index_ = 0;
    for (const Ref<SceneObject>& page : *showObjs_)
        Hide(page);
    // Without this the next opening would skip the experience in ShowPage, and with it the done
    // button.
    isLast_ = false;
    if (const Ref<SceneObject> stage = UI3DShowSystem::Instance().battleNormalEndObj) Hide(stage);
}

}  // namespace Game::UI
