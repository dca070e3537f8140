// The lobby's own pop-ups: compensation, rating, free trial, finished tasks, gift tickets, the defeat advert,
// feature unlocks and the notices of other systems, with the small records that decide some of them.

#include <cmath>

#include "framework/core/collections/random_choice.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/time/time_task.h"
#include "framework/data/cache_data_mgr.h"
#include "framework/data/table.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/battle/controllers/battle_value_ctrl.h"
#include "game/data/config/common_data.h"
#include "game/data/config/level_data.h"
#include "game/data/enums/screen_names.h"
#include "game/data/player/player_cache_data.h"
#include "game/data/player/player_level_data.h"
#include "game/engagement/achievement_system.h"
#include "game/engagement/guide_system.h"
#include "game/engagement/pvp_road_system.h"
#include "game/engagement/task_system.h"
#include "game/items/backpack/backpack_system.h"
#include "game/items/currency_info.h"
#include "game/items/item_system.h"
#include "game/items/rewards/reward.h"
#include "game/modes/battle_mode_main.h"
#include "game/progression/level_system.h"
#include "game/progression/player_system.h"
#include "game/progression/unlock_function_system.h"
#include "game/role/divine_skill_system.h"
#include "game/shop/ad_system.h"
#include "game/shop/gift_pack_push_system.h"
#include "game/shop/month_card_system.h"
#include "game/startup/common_system.h"
#include "game/startup/game_entry.h"
#include "ui/character/wz_message.h"
#include "ui/lobby/top_menu_panel.h"
#include "ui/popups/service_popups.h"
#include "ui/showcase/ui3d_show_chest_drop_system.h"

namespace Game::UI {
namespace {

// OpenGradePop compares this with the player's highest chapter and the next constant with the
// level index that OnLevelPass saved. The index is text because the record stores its values as
// text.
constexpr int kRatingChapter = 1;
constexpr char kRatingIndex[] = "5";
constexpr int kFinishTipLevel = 110107;
constexpr int kDivineSkillLevelIndex = 13;
// These three figures belong together: 12000 ore at 0.25 is exactly 3000 soul, so the amount
// doesn't jump where the cap takes over. Changing one alone puts a step at the threshold.
constexpr std::int64_t kMostOreSoul = 3000;
constexpr std::int64_t kOreForMostSoul = 12000;
constexpr float kOreSoulRate = 0.25f;

// Seconds for which OnVipChanged waits for a further change before it queues its window.
constexpr float kVipDelay = 1;

// Unscoped, so that the values convert to the int that QueueRewards takes. 10 and 14 each appear
// twice, so the number alone doesn't order the two windows that share it.
enum Priority {
    kVipPriority = 1,
    kUnlockPriority = 2,
    kFinishTipPriority = 3,
    kGradePriority = 4,
    kOrePriority = 9,
    kDivineSkillPriority = 10,
    kResurrectionPriority = 10,
    kGiftTicketPriority = 11,
    kBattleEndAdPriority = 14,
    kSeasonPriority = 14,
    kFreeTrialPriority = 15,
};

// Null when no row of the type exists, which callers must check. It suits types kept as one row;
// DivineSkillCache and BattleModeCache can hold several, so their handlers search with conditions
// of their own.
Ptr<PlayerCacheData> CacheRow(PlayerCacheType type) {
    return PlayerCacheData::GetItem([type](const PlayerCacheData& row) { return row.type == type; });
}

// A level without a record counts as not passed.
bool IsPassed(int levelId) {
    const Ptr<PlayerLevelData> record = LevelSystem::Instance().GetPlayerLevelData(levelId);
    return record && record->isPass;
}

/// A reward window that waits its turn behind the others.
void QueueRewards(const ItemShows& rows, const std::string& title, int priority, const Action& onClose = nullptr) {
    // The window reads its arguments by position, so the null holds the second place and the title
    // stays third.
    PopPanelInfo info = PopPanel::CreateWithPriority(PopName::PopGetItems, priority, {rows, nullptr, title});
    info.SetBlur(true);
    if (onClose) info.AddListener(onClose);
    UIMgr::Pop(std::move(info), PopType::Queue);
}

// The task isn't handed back, so a caller can't stop it. OnVipChanged has to restart its wait and
// therefore allocates its own.
void After(float seconds, const Action& action) {
    TimeTask::Allocate(seconds, 1)->AddEndListener(action).Start();
}

}  // namespace

// Rounds up, so even 1 ore gives 1 soul and 10 ore give 3 (2.5 rounded up). 12000 ore reach 3000
// by the rate, and 12001 get the same 3000 from the cap.
std::int64_t TopMenuPanelView::MithrilOreSoul(std::int64_t ore) {
    if (ore > kOreForMostSoul) return kMostOreSoul;
    return static_cast<std::int64_t>(std::ceil(static_cast<double>(ore) * kOreSoulRate));
}

// Run when the lobby has something to make good: leftover ore is exchanged here, while skill gold
// and season rewards are only announced. Those two are emptied at their source before their
// one-second wait starts, so a second call meanwhile finds nothing to announce.
void TopMenuPanelView::SetCompensation() {
    PlayerSystem& player = PlayerSystem::Instance();
    if (const std::int64_t ore = player.currencyInfo()->mithrilOre; ore > 0) {
        const std::int64_t soul = MithrilOreSoul(ore);
        // The ore and the soul fragments that replace it reach the save together.
        const TableWriteGroup oreForSoul;
        // The soul was worked out from a copy of the ore amount, so spending the ore first doesn't
        // alter it. The cap of 3000 also keeps the narrowing to int below from losing anything.
        player.TryCostCurrency(CurrencyType::MithrilOre, ore);
        player.AddCurrency(soul, 0, 0, 0);
        QueueRewards({ItemShow::CreateItemShowBySoul(static_cast<int>(soul))}, ToLocalizationText("extips90"),
                     kOrePriority);
    }

    // The divine-skill tree has paid its compensation already; the lobby only tells of it.
    DivineSkillSystem& divineSkill = DivineSkillSystem::Instance();
    if (const int gold = divineSkill.playerCompensation; gold > 0) {
        // Zeroed before the timer starts; the window uses the captured copy, as the field no
        // longer holds the amount by then.
        divineSkill.playerCompensation = 0;
        After(1, Bind(this, [gold] {
                  QueueRewards({ItemShow::CreateItemShowByGold(gold)}, ToLocalizationText("extips91"),
                               kDivineSkillPriority);
              }));
    }

    BackPackSystem::Instance().CheckFractureFragments();
    BackPackSystem::Instance().CheckResurrectionCurrency();

    // The list is taken at once, so that the home screen shown again before the window opens shows it only once.
    if (ItemShows seasonRewards = std::exchange(PVPRoadSystem::Instance().oldSeasonRewardList, {});
        !seasonRewards.empty()) {
        // Captured by copy, because the local list is gone when the timer fires.
        After(1, Bind(this, [seasonRewards] {
                  QueueRewards(seasonRewards, ToLocalizationText("pvpbp15"), kSeasonPriority);
              }));
    }
}

// Handles two saved requests that don't depend on each other. For the rating, OnLevelPass leaves
// "5", "0", "0" after the level with index 5; with chapter 1 the highest, the window is queued and
// the row becomes "5", "1", "1", so the next call skips it. Passing that level again resets the
// row, and then only the two PopGrade flags hold the window back.
void TopMenuPanelView::OpenGradePop() {
    if (const Ptr<PlayerCacheData> row = CacheRow(PlayerCacheType::PopGradeCache);
        row && PlayerSystem::Instance().maxChapter() == kRatingChapter &&
        !CacheDataMgr::GetBool(PopGrade::IsDoneGradeBtn) && row->value1 == kRatingIndex && row->value2 == "0" &&
        row->value3 == "0" && !CacheDataMgr::GetBool(PopGrade::IsCloseBtn)) {
        UIMgr::Pop(PopPanel::CreateWithPriority(PopName::PopGrade, kGradePriority).SetBlur(true), PopType::Queue);
        // Marked when the window is queued, not when it is closed, so reopening the lobby in
        // between doesn't queue a second one.
        row->value2 = "1";
        row->value3 = "1";
        PlayerCacheData::Update(row);
    }

    // OnLevelPase inserts this row with "0". Once it is "1" it stays so, as OnLevelPase inserts
    // nothing while a row exists; the trial is thus offered once.
    if (const Ptr<PlayerCacheData> row = CacheRow(PlayerCacheType::OpenGiftFreeTrial); row && row->value1 == "0") {
        row->value1 = "1";
        UIMgr::Pop(PopPanel::CreateWithPriority(PopName::PopGiftFreeTrial, kFreeTrialPriority).SetBlur(true),
                   PopType::Queue);
        PlayerCacheData::Update(row);
    }
}

// Keeps just the latest pass: if index 6 is passed before OpenGradePop has seen index 5, the saved
// "5" is replaced and no rating window follows.
void TopMenuPanelView::OnLevelPass(int index) {
    const std::string text = std::to_string(index);
    if (const Ptr<PlayerCacheData> row = CacheRow(PlayerCacheType::PopGradeCache)) {
        row->value1 = text;
        row->value2 = "0";
        row->value3 = "0";
        PlayerCacheData::Update(row);
        return;
    }
    // The first pass finds no row to update, so one is inserted with the same values.
    const Ptr<PlayerCacheData> row = New<PlayerCacheData>();
    row->type = PlayerCacheType::PopGradeCache;
    row->value1 = text;
    row->value2 = "0";
    row->value3 = "0";
    PlayerCacheData::Insert(row);
}

void TopMenuPanelView::OnLevelPase(int levelId) {
    LevelSystem& levels = LevelSystem::Instance();
    const int maxChapter = PlayerSystem::Instance().maxChapter();

    // The divine-skill panel finds the chapter of its last tree here, once the first such record exists.
    if (const Ptr<LevelData> level = levels.GetLevelData(levelId); level && level->index == kDivineSkillLevelIndex) {
        const auto rows = PlayerCacheData::GetItems(
            [](const PlayerCacheData& row) { return row.type == PlayerCacheType::DivineSkillCache; });
        // Chapters are compared as text, the form in which value2 stores them.
        const bool hasHighest = std::ranges::any_of(
            rows, [maxChapter](const Ptr<PlayerCacheData>& row) { return row->value2 == std::to_string(maxChapter); });
        if (!rows.empty() && !hasHighest) {
            const Ptr<PlayerCacheData> row = New<PlayerCacheData>();
            row->type = PlayerCacheType::DivineSkillCache;
            row->value1 = std::to_string(levelId);
            row->value2 = std::to_string(level->chapter);
            row->value3 = std::to_string(kDivineSkillLevelIndex);
            row->value4 = "1";
            PlayerCacheData::Insert(row);
        }
    }

    const MonthCardSystem& cards = MonthCardSystem::Instance();
    // The trial is prepared when the configured level is passed, the level with the next id has no
    // record yet, none of the three cards is active and no earlier request exists. The pass must
    // already be in the level record when this runs. Only the request is saved here; OpenGradePop
    // shows the window.
    if (levelId == CommonSystem::Instance().commonData->openGiftFreeTrialId && IsPassed(levelId) &&
        !levels.GetPlayerLevelData(levelId + 1) && !cards.IsActiveMonthCard(MonthCardType::Gold) &&
        !cards.IsActiveMonthCard(MonthCardType::Superior) && !cards.IsActiveMonthCard(MonthCardType::YearCard) &&
        !CacheRow(PlayerCacheType::OpenGiftFreeTrial)) {
        const Ptr<PlayerCacheData> row = New<PlayerCacheData>();
        row->type = PlayerCacheType::OpenGiftFreeTrial;
        row->value1 = "0";
        PlayerCacheData::Insert(row);
    }
}

// One row for each mode, told apart by the name of its enum value. A repeated unlock returns early
// and leaves the values of the existing row as they are, instead of setting them back to the
// starting ones.
void TopMenuPanelView::OnModeUnLock(BattleMode mode) {
    const std::string key = EnumName(mode);
    if (PlayerCacheData::GetItem([&key](const PlayerCacheData& row) {
            return row.type == PlayerCacheType::BattleModeCache && row.key == key;
        })) {
        return;
    }
    const Ptr<PlayerCacheData> row = New<PlayerCacheData>();
    row->type = PlayerCacheType::BattleModeCache;
    row->key = key;
    row->value1 = "1";
    row->value2 = "0";
    row->value3 = "0";
    PlayerCacheData::Insert(row);
}

// Does nothing until the startup flag is set, since the systems below are read directly. A gate
// level that can't be found counts as locked.
void TopMenuPanelView::OpenPop() {
    if (!GameEntry::isInitOtherSystem3) return;
    const Ptr<LevelInfoInBattle> gate =
        LevelSystem::Instance().GetLevelInfoInBattle(BattleMode::BattleMode_Main, 1, kFinishTipLevel);
    // Achievement and task messages are added up, so a single one of either kind is enough, and
    // many still make one window. They are only counted here, not removed.
    const size_t messages = AchievementSystem::Instance().showMsg.size() + TaskSystem::Instance().showMsgList.size();
    if (gate && gate->isUnlock && messages > 0) {
        UIMgr::Pop(PopPanel::CreateWithPriority(PopName::PopFinishTip, kFinishTipPriority, {false}), PopType::Queue);
    }
}

// The static id works as a mailbox: the battle mode leaves an item id in it, and 0 means that
// there is none.
void TopMenuPanelView::OnGiftTicket() {
    if (BattleMode_Main::itemid == 0) return;
    const Ptr<IItemInfo> item = ItemSystem::Instance().CreateItemInfo(BattleMode_Main::itemid);
    // Emptied before the item is checked, so an id that yields no item isn't tried again at the
    // next call.
    BattleMode_Main::itemid = 0;
    if (!item) return;
    UIMgr::Pop(PopPanel::CreateWithPriority(PopName::PopShowGetItem, kGiftTicketPriority,
                                            {ItemShow::CreateItemShowByItem(item, 1)}),
               PopType::Queue);
}

void TopMenuPanelView::OpenBattleEndAd() {
    if (!GameEntry::isInitOtherSystem3) return;
    // Refreshed on each call that gets past the startup check, even when the play below has been
    // considered already.
    aDItem = ADSystem::Instance().GetItemBuyType(ADType::AD_BattleEndFail);
    // Considered once for each play, and not before the first: the bar opens again and again in the lobby.
    const Ptr<BattleValueData>& play = BattleValueCtrl::Instance().data;
    if (!play || play == adConsideredPlay_) return;
    // Noted before the chance is drawn, so a failed draw is final for this play and reopening the
    // bar doesn't draw again.
    adConsideredPlay_ = play;
    // The chance is drawn before the result is read, so a play that wasn't lost can use up a draw
    // too. Without an item, or once the result gift pack was pushed, nothing is drawn.
    if (aDItem && !Iap_BattleResultGiftPack::isPush &&
        FloatEx::RandomSuccess(CommonSystem::Instance().commonData->adProbability) &&
        BattleValueCtrl::Instance().result == BattleResult::Defeat) {
        UIMgr::Pop(PopPanel::CreateWithPriority(PopName::PopAD, kBattleEndAdPriority, {ADType::AD_BattleEndFail})
                       .SetBlur(true),
                   PopType::Queue);
    }
}

// Queues at most one window, however many features wait for their animation: with three pending,
// the first that qualifies ends the loop. The window isn't told which feature it was.
void TopMenuPanelView::OpenBtn() {
    const UnlockFunctionSystem& unlocks = UnlockFunctionSystem::Instance();
    for (const FunctionName name : unlocks.GetNeedPlayAniFunctionNames()) {
        const UnlockFunctionConfig* config = unlocks.GetUnlockFunctionConfigData(name);
        // A feature without configuration is passed over, so it doesn't keep later ones from being
        // announced.
        if (!config || !config->isNeedPlayAni) continue;
        UIMgr::Pop(PopPanel::CreateWithPriority(PopName::PopItemUnlock, kUnlockPriority), PopType::Queue);
        return;
    }
}

void TopMenuPanelView::OnVipChanged(int level, const std::vector<Ptr<Reward>>& rewards) {
    // Changes within a second make one window, with the level shown last and the rewards of the latest change.
    if (vipTask) vipTask->Stop();
    // Each change starts the wait anew. With vipLevel at 2, changes to 3 and then 4 within a
    // second give one window that receives 2, and closing it sets vipLevel to 4.
    vipTask = TimeTask::Allocate(kVipDelay, 1);
    vipTask
        ->AddEndListener(Bind(
            this,
            [this, level, rewards] {
                const Action onClose = Bind(this, [this, level, rewards] {
                    ItemShows rows;
                    // A reward can stand for several rows; they are joined into one list so that a
                    // single window shows them all.
                    for (const Ptr<Reward>& reward : rewards) {
                        const ItemShows shows = reward->GetAllItemShow();
                        rows.insert(rows.end(), shows.begin(), shows.end());
                    }
                    if (!rows.empty()) {
                        UIMgr::Pop(PopPanel::Create(PopName::PopGetItems, {rows}), PopType::Now);
                    }
                    // Raised only when the window closes, since the window is given the old level.
                    // A change that arrives before then still starts from that old level.
                    vipLevel = level;
                });
                UIMgr::Pop(
                    PopPanel::CreateWithPriority(PopName::PopVipChange, kVipPriority, {vipLevel}).AddListener(onClose),
                    PopType::Queue);
            }))
        .Start();
}

// Notices of other systems

void TopMenuPanelView::OnChangeSkinFragment(int count) {
    // With no top panel the Mall counts as not on top, so the message then depends on the chest
    // timeline alone.
    const bool isMallOnTop = topPanel && topPanel->panelInfo.name == EnumName(UIName::Mall);
    const bool isOpenTimeLine = UI3DShowChestDropSystem::Instance().isOpenTimeLine;
    if (!isMallOnTop && isOpenTimeLine) {
        WzMessage::ShowMsg(ToLocalizationTextFormat("is70", count), 1.5f, NotifyType::Top, NotifySubType::Blue);
    }
}

void TopMenuPanelView::OnFractureFragmentsMax(int count) {
    WzMessage::ShowMsg(ToLocalizationTextFormat("extips89", count), 1, NotifyType::Top, NotifySubType::Red);
}

// The maximum goes unused, because this message is looked up by its key with no number to fill in.
void TopMenuPanelView::OnDivineSkillPointMax(int) {
    WzMessage::ShowMsgById("exw137", 1, NotifyType::Top, NotifySubType::Red);
}

// Opened with PopType::Now and without a priority, unlike the reward windows that go through
// QueueRewards.
void TopMenuPanelView::OnSpecialItemReplace(const ItemShows& list) {
    UIMgr::Pop(PopPanel::Create(PopName::PopGetItems, {list, nullptr, ToLocalizationText("extips93")}), PopType::Now);
}

void TopMenuPanelView::OnBattleGuideRewardShow(int, const ItemShows& list) {
    UIMgr::Pop(PopPanel::Create(PopName::PopGetItems, {list, nullptr, ToLocalizationText("rewardlead07"),
                                                       ToLocalizationText("rewardlead08")}),
               PopType::Now);
}

// Only shows what was gained and adds nothing to the player's money. Amounts of zero or less get
// no row, and if both are such, no window is queued.
void TopMenuPanelView::OnResurrectionCurrency(int, int soul, int gold) {
    ItemShows list;
    if (gold > 0) list.push_back(ItemShow::CreateItemShowByGold(gold));
    if (soul > 0) list.push_back(ItemShow::CreateItemShowBySoul(soul));
    if (list.empty()) return;
    After(1, Bind(this, [list] { QueueRewards(list, ToLocalizationText("extips96"), kResurrectionPriority); }));
}

}  // namespace Game::UI
