/*
 * Fills and drives two windows: a list of areas a pet can be sent to, and the patrol view of a pet
 * that is already out. The list draws one pooled row per area from the data PetSystem holds; a
 * row's seek button passes its area to the pet and closes the list through the reference it keeps.
 * In the patrol window SetText reads the pet's figures, stores the finds in itemShows1 and
 * restarts both timers, and SetItemShow then draws those finds, so the two are called in that
 * order. Rewards come back through callbacks that repeat this refresh. Closing stops the timers
 * and gives the icons back.
 */
#include "ui/pets/pet_seek_popups.h"

#include "engine/base/text.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/time/time_task.h"
#include "framework/core/time/time_util.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/common_data.h"
#include "game/data/config/shop_data.h"
#include "game/data/enums/hint.h"
#include "game/data/enums/screen_names.h"
#include "game/items/item_system.h"
#include "game/items/rewards/reward.h"
#include "game/pets/pet_system.h"
#include "game/pets/pet_texts.h"
#include "game/progression/player_system.h"
#include "game/shop/ad_system.h"
#include "game/shop/month_card_system.h"
#include "game/startup/audio_system.h"
#include "game/startup/common_system.h"
#include "ui/character/item_prefab.h"
#include "ui/character/reward_list.h"
#include "ui/character/ui_cache.h"
#include "ui/character/wz_message.h"
#include "ui/shop/advert_offer.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

constexpr char kRefusedSound[] = "us_jingshi";
constexpr double kSecondsOfADay = 24 * 60 * 60;
// The refresh is a one-shot of this length that SetText arms again, not a repeating task.
constexpr float kRefreshSeconds = 10;
// Inclusive: level 9 hides the fast reward button, level 10 shows it.
constexpr int kFastRewardFromLevel = 10;

void Toast(std::string_view key, NotifySubType colour = NotifySubType::Red) {
    WzMessage::ShowMsgById(key, 1, NotifyType::Top, colour);
}

// One active card of the three kinds is enough. PopPetSeek asks on opening, so its card-dependent
// buttons keep their state until it is opened again.
bool IsMonthCardActive() {
    const MonthCardSystem& cards = MonthCardSystem::Instance();
    return cards.IsActiveMonthCard(MonthCardType::Gold) || cards.IsActiveMonthCard(MonthCardType::Superior) ||
           cards.IsActiveMonthCard(MonthCardType::YearCard);
}

/// Each icon shows its row's count and the effect of a finished reward.
void ShowIcons(RewardList& list, const ItemShows& rows) {
    // The list has to be shown first, because the loop below indexes its icons by row and needs at
    // least one icon for each row.
    list.Show(rows, Hint::PopNone);
    for (size_t i = 0; i < rows.size(); ++i) {
        ItemPrefab& icon = *list.Icons()[i];
        icon.ShowEndEffect();
        icon.SetItemCountText(std::to_string(rows[i]->count));
    }
}

}  // namespace

TORVEX_TYPE(ExploringlyPrefab, Component, typeImage, infoText, seekBtn, nameText, timeText, lockText, lockBtn,
            itemPrefabs);
TORVEX_TYPE(PopSeek, PopPanel, closeBtn, closeBtn2, typePrefabTrans, exploringly);
TORVEX_TYPE(PopPetSeek, PopPanel, seekObj, fastSeekObj, fullEffectObj, fullEffectObj2, titleText, seekTime, goldText,
            expText, taskText, needGoldText, limiteText, goldBtnText, goldObj, outLine, grayOutLineColor,
            yellowOutLineColor, graySpr, yellowSpr, getBtnImage, closeBtn1, closeBtn2, getBtn, fastBtn, adBtn,
            fastGetBtn, infoBtn, trans1, trans2);

// A row of the area list

Ref<ExploringlyPrefab> ExploringlyPrefab::Allocate(std::string_view name) {
    return PoolableUtil::AllocatePrefab<ExploringlyPrefab>(name);
}

// The listeners are added once here and not in ShowPrefabInit, which runs again on every refill of
// the same row and would add them again.
void ExploringlyPrefab::OnCreated() {
    seekBtn->onClick.Add(Bind(this, &ExploringlyPrefab::OnSeekBtnShow));
    lockBtn->onClick.Add(Bind(this, &ExploringlyPrefab::OnSeekBtnBtn));
}

// The local position and scale are set after the parent because they are relative to it; a pooled
// row may carry values from an earlier place.
void ExploringlyPrefab::ShowPrefab(const Ref<SceneObject>& trans) {
    Owner().SetParent(trans);
    Owner().SetLocalPosition(Vector3(0, 0, 0));
    Owner().SetLocalScale(Vector3(1, 1, 0));
}

// Overwrites the row's whole content, as rows are reused for other areas. The pet and the reward
// may be null, but petSeekData is read without a check and must exist.
void ExploringlyPrefab::ShowPrefabInit(const Ptr<Pet>& pet, const Ptr<PetSeekData>& petSeekData,
                                       const Ref<PopSeek>& seekItem, const Ptr<Reward>& showReward) {
    seek = seekItem;
    petItem = pet;
    petSeekDatas = petSeekData;
    nameText->SetText(ToLocalizationText(petSeekData->name));
    infoText->SetText(ToLocalizationText(petSeekData->describe));
    // The area's ID doubles as the level it needs: with a maxLevel of 3, area 3 is open and area 4
    // shows the lock.
    ShowIfOrHide(lockBtn, petSeekData->ID > PlayerSystem::Instance().maxLevel());
    typeImage->sprite = UICache::GetSprite(petSeekData->icon);
    SetTime(petSeekData->costTime);

    const ItemShows rows = showReward ? showReward->GetAllItemShow() : ItemShows{};
    // Walks the icons, not the rewards, so leftovers from an earlier fill get hidden. With four
    // icons and two rewards, icons 2 and 3 are hidden; with six rewards, the last two are not
    // drawn.
    for (size_t i = 0; i < itemPrefabs.size(); ++i) {
        const Ref<ItemPrefab>& icon = itemPrefabs[i];
        if (i >= rows.size()) {
            Hide(icon);
            continue;
        }
        icon->InitItemShow(rows[i], Hint::PopSeek);
        icon->SetItemCountText(std::to_string(rows[i]->count));
        icon->btn->interactable = false;
        Show(icon);
    }
}

void ExploringlyPrefab::SetTime(int time) {
    timeText->SetText(PetTexts::Clock(time));
}

void ExploringlyPrefab::OnSeekBtnShow() {
    Toast("uip26", NotifySubType::Blue);
    // Opened without a pet, a row sends nothing.
    if (petItem) petItem->Seek(petSeekDatas);
    // The list closes at once, without waiting for any result of Seek.
    if (seek) seek->OnCloseBtn();
}

// Answers a press on the lock with a sound and a message; nothing is sent and the list stays open.
void ExploringlyPrefab::OnSeekBtnBtn() {
    AudioSystem::PlayAudio(kRefusedSound);
    Toast("uip70");
}

// The area list

void PopSeek::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    closeBtn->onClick.Add(Bind(this, &PopSeek::OnCloseBtn));
    closeBtn2->onClick.Add(Bind(this, &PopSeek::OnCloseBtn));
}

void PopSeek::OnOpen(const Args& args) {
    // An opening without a pet clears the one from the opening before, so the rows cannot send a
    // pet left over from then. PopPetSeek does the opposite and keeps its last pet.
    petItem = !args.empty() && args[0].Is<Ptr<Pet>>() ? args[0].As<Ptr<Pet>>() : nullptr;
    SeekPrefabUpdate();
}

// Matches the rows to the areas while keeping the rows already allocated. Going from five areas to
// three hides rows 3 and 4; going back to five shows them again without a new allocation.
void PopSeek::SeekPrefabUpdate() {
    const PetSystem& pets = PetSystem::Instance();
    const size_t count = pets.petSeekDatas.size();
    // Rewards are paired with areas by index. When the reward list is the shorter one, the
    // remaining areas get null and their rows show no icons.
    const auto rewardAt = [&pets](size_t i) {
        return i < pets.petSeekRewards.size() ? pets.petSeekRewards[i] : nullptr;
    };
    for (size_t i = 0; i < count; ++i) {
        // The index grows by one per step, so a single append is enough to make
        // exploringlyPrefabs[i] valid below.
        if (i >= exploringlyPrefabs.size()) {
            const Ref<ExploringlyPrefab> row = ExploringlyPrefab::Allocate(exploringly);
            row->ShowPrefab(typePrefabTrans);
            exploringlyPrefabs.push_back(row);
        }
        const Ref<ExploringlyPrefab>& row = exploringlyPrefabs[i];
        row->ShowPrefabInit(petItem, pets.petSeekDatas[i], this, rewardAt(i));
        Show(row);
    }
    for (size_t i = count; i < exploringlyPrefabs.size(); ++i)
        Hide(exploringlyPrefabs[i]);
}

void PopSeek::OnCloseBtn() {
    Close();
}

// The patrol window

void PopPetSeek::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    closeBtn1->onClick.Add(Closer());
    // This button leaves the fast reward view and returns to the patrol view; closeBtn1 is the one
    // that closes the window.
    closeBtn2->onClick.Add(Bind(this, &PopPetSeek::OnLeaveFast));
    getBtn->onClick.Add(Bind(this, &PopPetSeek::OnGetBtn));
    fastBtn->onClick.Add(Bind(this, &PopPetSeek::OnFastBtn));
    adBtn->onClick.Add(Bind(this, &PopPetSeek::OnAdBtn));
    fastGetBtn->onClick.Add(Bind(this, &PopPetSeek::OnFastGetBtn));
    infoBtn->onClick.Add(Bind(this, &PopPetSeek::OnInfoBtn));
}

void PopPetSeek::OnOpen(const Args& args) {
    if (!args.empty() && args[0].Is<Ptr<Pet>>()) pet = args[0].As<Ptr<Pet>>();
    // An opening without a pet falls back on the last one. When there has been none, the window
    // closes here, since the methods below use pet without a check.
    if (!pet) return Close();
    // SetText has to come first: it fills itemShows1, which SetItemShow draws.
    SetText();
    SetItemShow();
    ShowIfOrHide(fastBtn, PlayerSystem::Instance().level() >= kFastRewardFromLevel);
    adItem = ADSystem::Instance().GetItemBuyType(ADType::AD_PetFastSeek);
    // With a card the button carries goldBtnText in place of the price, and the advert button is
    // hidden.
    const bool hasCard = IsMonthCardActive();
    ShowIfOrHide(adBtn, !hasCard);
    ShowIfOrHide(goldObj, !hasCard);
    ShowIfOrHide(goldBtnText, hasCard);
}

// Re-reads the figures from the pet and restarts both timers, so it serves as the general refresh
// after a reward as well as on each ten-second tick.
void PopPetSeek::SetText() {
    petSeekRewardData = pet->GetSeekRewardData();
    // Without reward data the texts are emptied and the method returns before the timers, so the
    // refresh is not armed again from here.
    if (!petSeekRewardData) {
        for (const Ref<Text>& text : {titleText, goldText, expText, limiteText, needGoldText})
            text->SetText("");
        return;
    }
    const float monthCard = pet->GetMonthCoardAdd();
    const float gain = petSeekRewardData->qualityGain;
    const CommonData& common = *CommonSystem::Instance().commonData;
    // Both bonuses are fractions and are added as percentages: 0.5 from the card and 0.25 from
    // quality give 50 + 25 = 75.
    titleText->SetText(ToLocalizationTextFormat("patrol02", monthCard * 100 + gain * 100));
    // An hour's yield as collecting pays it, with a month card's bonus counted in whole parts only.
    const int hour = Pet::PeriodsOfAnHour();
    goldText->SetText(ToLocalizationTextFormat("patrol14", pet->SeekGold(hour)));
    expText->SetText(ToLocalizationTextFormat("patrol14", pet->SeekExp(hour)));
    limiteText->SetText(ToLocalizationTextFormat("patrol10", pet->GetLimitCount()));
    needGoldText->SetText(std::to_string(common.fastSeekNeedSoulCount));
    // Stored here but not drawn; the icons change when SetItemShow runs next.
    itemShows1 = pet->GetSeekRewardItemShow();
    SetSeekTask();
    SetGoldSeekTask();
}

void PopPetSeek::ShowClock(double elapsedSeconds) {
    seekTime->SetText(ToLocalizationText("patrol04") + PetTexts::Clock(static_cast<int>(elapsedSeconds)));
}

// Besides changing the display, this sets the flag that the clock's stop predicate reads.
void PopPetSeek::ShowFull() {
    isClockFull_ = true;
    seekTime->SetText(ToLocalizationText("patrol25"));
    Show(fullEffectObj);
    Show(fullEffectObj2);
}

// Restarts the one-second clock. The time is worked out from the stored start at each tick instead
// of being counted up, so a late or missed tick causes no drift.
void PopPetSeek::SetSeekTask() {
    const auto elapsed = [this] {
        return (TimeUtil::NetNow() - pet->petInfo->playerPetData->seekStateTime).TotalSeconds();
    };
    if (seekTask) seekTask->Stop();
    seekTask = nullptr;
    // A day is 86400 seconds: at 86399 the clock still runs, at 86400 the full state is shown and
    // no task is started.
    if (elapsed() >= kSecondsOfADay) return ShowFull();

    // Cleared before the new task starts, as a flag left over from a full patrol would make the
    // predicate stop the new clock.
    isClockFull_ = false;
    // Drawn once by hand, because the task's first tick comes a second later.
    ShowClock(elapsed());
    Hide(fullEffectObj);
    Hide(fullEffectObj2);
    seekTask = TimeTask::Allocate(1.f, TimeTask::kForever)
                   ->AddEndListener(Bind(this,
                                         [this, elapsed] {
                                             const double seconds = elapsed();
                                             if (seconds < kSecondsOfADay) return ShowClock(seconds);
                                             ShowFull();
                                         }))
                   .Start();
    // A repeating clock cannot stop itself from its own listener: it stops on the tick after the day is full.
    seekTask->SetStopPredicate(Bind(this, [this] { return isClockFull_; }));
}

// Dresses the collect button for whether there is something to collect, then arms the next
// refresh. The button stays pressable in both looks; OnGetBtn makes the actual decision.
void PopPetSeek::SetGoldSeekTask() {
    const bool canGet = pet->CanGetSeekReward();
    taskText->SetText(ToLocalizationText(canGet ? "uits13" : "rank58"));
    outLine->color = canGet ? yellowOutLineColor : grayOutLineColor;
    getBtnImage->sprite = UICache::GetSprite(canGet ? yellowSpr : graySpr);

    // SetText also runs from button handlers while a refresh is still pending. Without this stop,
    // each such call would leave one more chain of refreshes running.
    if (goldSeedTask) goldSeedTask->Stop();
    goldSeedTask = TimeTask::Allocate(kRefreshSeconds, 1)
                       ->AddEndListener(Bind(this,
                                             [this] {
                                                 // SetText re-reads the finds and restarts this refresh.
                                                 SetText();
                                                 SetItemShow();
                                             }))
                       .Start();
}

void PopPetSeek::SetItemShow() {
    ShowIcons(*trans1, ItemSystem::SetSpecialList(itemShows1));
}

void PopPetSeek::OnGetBtn() {
    // Asked again at the press, since the button's look can be up to ten seconds old.
    if (!pet->CanGetSeekReward()) return Toast("patrol13");
    // The window of received items opens from the pet's callback, and the patrol figures are read
    // again when that window calls back.
    pet->GetSeekReward(Bind(this, [this](const ItemShows& rows) {
        UIMgr::Pop(PopPanel::Create(PopName::PopGetItems, {ItemSystem::SetSpecialList(rows)})
                       .AddListener(Bind(this,
                                         [this] {
                                             SetText();
                                             SetItemShow();
                                         })),
                   PopType::Now);
    }));
}

// Swaps the patrol view for the fast reward view. Both timers keep running, so the hidden patrol
// view goes on being updated.
void PopPetSeek::OnFastBtn() {
    Hide(seekObj);
    Show(fastSeekObj);
    itemShows2 = pet->GetFastRewardItemShow();
    ShowIcons(*trans2, ItemSystem::SetSpecialList(itemShows2));
}

// Gives back the fast reward's icons and refreshes the patrol view, whose figures a fast reward
// may have changed.
void PopPetSeek::OnLeaveFast() {
    Show(seekObj);
    Hide(fastSeekObj);
    trans2->Clear();
    SetText();
    SetItemShow();
}

// Shared end of the paid and the advert claim: refreshes the figures first, then shows what was
// received.
void PopPetSeek::OnFastRewarded(const ItemShows& rows) {
    SetText();
    UIMgr::Pop(PopPanel::Create(PopName::PopGetItems, {ItemSystem::SetSpecialList(rows)})
                   .AddListener(Bind(this,
                                     [this] {
                                         Show(fastSeekObj);
                                         itemShows2 = pet->GetFastRewardItemShow();
                                     })),
               PopType::Now);
}

// The pet's answer is a code: 1 claims the reward, 2 and 3 each refuse with their own message, and
// other values do nothing.
void PopPetSeek::OnFastGetBtn() {
    switch (pet->CanFastSeekReward()) {
        case 1:
            return pet->GetFastSeekReward(false, Bind(this, &PopPetSeek::OnFastRewarded));
        case 2:
            return Toast("uist04");
        case 3:
            return Toast("extips61");
        default:
            return;
    }
}

void PopPetSeek::OnAdBtn() {
    // One advert claim uses up the allowance: a count of 0 passes, 1 is refused before an offer is
    // made.
    if (pet->petInfo->playerPetData->fastAdCount >= 1) return Toast("extips61");
    // Used by both outcomes of the offer, so a card and a watched advert give the same reward; the
    // true marks the claim as the advert kind.
    const auto grant = Bind(this, [this] {
        Toast("adtips103", NotifySubType::Blue);
        pet->GetFastSeekReward(true, Bind(this, &PopPetSeek::OnFastRewarded));
    });
    const AdvertOffer offer{
        .type = ADType::AD_PetSeek,
        .onCardUsed = Bind(this,
                           [this, grant] {
                               // The card route writes the advert's player data itself before it
                               // grants the reward; the rewarded route goes straight to the grant.
                               ADSystem::Instance().SetPlayerData(ADType::AD_PetSeek, adItem->adData->adPoint, 0, 0);
                               grant();
                           }),
        .onRewarded = grant,
    };
    offer.Press(adItem);
}

void PopPetSeek::OnInfoBtn() {
    // Copied so that the chain of callbacks carries its own pet: this window closes, the
    // description opens, and its callback opens a patrol window for the same pet.
    const Ptr<Pet> shown = pet;
    Close(Bind(this, [this, shown] {
        UIMgr::Pop(PopPanel::Create(PopName::PopDescInfo,
                                    {"patrol20", Args{"patrol23", "patrol24"}, Args{"patrol19", "patrol22"}})
                       .AddListener(Bind(this,
                                         [shown] {
                                             UIMgr::Pop(PopPanel::Create(PopName::PopPetSeek, {shown}).SetBlur(true),
                                                        PopType::Now);
                                         }))
                       .SetBlur(true),
                   PopType::Now);
    }));
}

// Without this the clock could tick on until the day is full, and the refresh could keep arming
// itself through SetText, both for a window already closed.
void PopPetSeek::StopTasks() {
    if (seekTask) seekTask->Stop();
    if (goldSeedTask) goldSeedTask->Stop();
    seekTask = goldSeedTask = nullptr;
}

void PopPetSeek::OnClose() {
    // Puts the patrol view back for the next opening, because OnOpen does not choose between the
    // two views.
    Hide(fastSeekObj);
    Show(seekObj);
    StopTasks();
    // Only the icons that this window took go back to their pool.
    trans1->Clear();
    trans2->Clear();
    CallbackAt(0)();
}

}  // namespace Game::UI
