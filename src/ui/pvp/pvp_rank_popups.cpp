/*
 * Fills four PVP windows: a leaderboard reward, the rank at a season's start, a summary of rank,
 * cups and win rate, and a match's loading screen. The reward window takes its data from the
 * opening arguments and shows either a day or week layout or a season layout, with a reward list
 * for each. The two rank windows read the player's record from PVPSystem on opening and fall back
 * to R1 when there is none. The loading window is filled by its caller through SetInfo. Button
 * listeners are added in Init, apart from the opening code, so that reopening a window does not
 * add them again.
 */
#include "ui/pvp/pvp_rank_popups.h"

#include <cmath>

#include "engine/animation/tween_animation.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/data/table.h"
#include "framework/ui/overlays/ui_loading.h"
#include "framework/ui/panels/ui_mgr.h"
#include "framework/ui/touch_util.h"
#include "game/data/config/skin_data.h"
#include "game/data/data_system.h"
#include "game/modes/pvp/pvp_system.h"
#include "game/progression/player_system.h"
#include "game/startup/audio_system.h"
#include "ui/character/item_prefab.h"
#include "ui/character/reward_list.h"
#include "ui/character/ui_cache.h"
#include "ui/popups/pop_arguments.h"
#include "ui/popups/reward_popups.h"

namespace Game::UI {

TORVEX_TYPE(PopRankGetReward, PopPanel, animations, transParent, seasonTran, closeBtn, closeBtn2, jumpBtn, rankText,
            rewardText, seasonText, seasonRank, dayAndWeakObj, seasonObj, seasonRewardObj, personClass, personCompany,
            personGroup, seasonIcon, selectClass, selectCompany, selectGroup);
TORVEX_TYPE(PopRankShow, PopPanel, rank1, rank2, rankListSpr);
TORVEX_TYPE(PopRankShow2, PopPanel, closeBtn, rankImage, cupCount, winRateText, rankListSpr);
TORVEX_TYPE(PopPvpLoading, PopPanel, progressText, nameText, levelText, headIcon, framIcon, progressIcon, gray, white,
            bg);

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

namespace {

/// The sprite of a rank; none for a rank outside the list.
Ptr<Sprite> RankSprite(const std::vector<std::string>& sprites, PVPRank rank) {
    // Value 1 takes the first sprite. The check covers both ends, so a value of 0 or one past the
    // list gives null instead of a bad index.
    const int index = static_cast<int>(rank) - 1;
    return index >= 0 && index < static_cast<int>(sprites.size())
               ? UICache::GetSprite(sprites[static_cast<std::size_t>(index)])
               : nullptr;
}

PVPRank PlayerRank() {
    const Ptr<PlayerP2PData>& record = PVPSystem::Instance().pvpPlayerData;
    return record ? record->rank : PVPRank::R1;
}

/// 0 for the class lists, 1 for the company lists and 2 for the group lists, whatever the board.
int ScopeOf(KeyType type) {
    // Works because the key types run from 1 in groups of three, in the order class, company,
    // group: 1 gives 0, 5 gives 1 and 6 gives 2. A new type put in the middle of a group would
    // shift the ones after it.
    return (static_cast<int>(type) - 1) % 3;
}

}  // namespace

// The leaderboard reward

void PopRankGetReward::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    closeBtn->onClick.Add(Closer());
    closeBtn2->onClick.Add(Closer());
    jumpBtn->onClick.Add(Bind(this, [this] {
        AudioSystem::PlayAudio("us_reward");
        Show(seasonRewardObj);
    }));
}

void PopRankGetReward::OnOpen(const Args& args) {
    // The order of the arguments is fixed: the layout flag, the rewards, the key type, the day
    // flag, the rank and, for a season only, the season id. An opening without arguments shows the
    // values stored by an earlier one.
    if (!args.empty()) {
        isDayOrWeak = TypeCastEx::ToBool(ArgumentAt(args, 0));
        itemShows = RowsOf(ArgumentAt(args, 1));
        keyType = ToEnum<KeyType>(ArgumentAt(args, 2));
        isDay = TypeCastEx::ToBool(ArgumentAt(args, 3));
        rankStr = ArgumentAt(args, 4).ToString();
        if (!isDayOrWeak) seasonId = ToInt(ArgumentAt(args, 5));
    }
    if (isDayOrWeak) {
        Show(dayAndWeakObj);
        ShowRewards(*transParent);
        // At most one of these three shows, and none for a key type outside the personal score
        // lists.
        ShowIfOrHide(personClass, keyType == KeyType::Score_Person_Class);
        ShowIfOrHide(personCompany, keyType == KeyType::Score_Person_Company);
        ShowIfOrHide(personGroup, keyType == KeyType::Score_Person_Group);
        rewardText->SetText(ToLocalizationText(isDay ? "rank37" : "rank36"));
    } else {
        Show(seasonObj);
        AudioSystem::PlayAudio("us_saiji");
        ShowSeasonHeader();
        ShowRewards(*seasonTran);
        seasonRank->SetText(RankText());
    }
    // Restarted after the layout is shown and its rewards are in place, so the animations play
    // over the new contents.
    for (const Ref<TweenAnimation>& animation : animations) {
        if (animation) animation->Restart();
    }
    rankText->SetText(RankText());
}

// A rank below 1, such as 0, stands for no place and gets a text of its own. Otherwise the rank
// goes into the text as the string that was passed in.
std::string PopRankGetReward::RankText() const {
    const int rank = ToInt(Value(rankStr));
    return rank < 1 ? ToLocalizationText("rank119") : ToLocalizationTextFormat("rank55", rankStr);
}

void PopRankGetReward::ShowSeasonHeader() {
    seasonIcon->sprite = UICache::GetSprite(EnumName(keyType));
    const int scope = ScopeOf(keyType);
    ShowIfOrHide(selectClass, scope == 0);
    ShowIfOrHide(selectCompany, scope == 1);
    ShowIfOrHide(selectGroup, scope == 2);
    const int type = static_cast<int>(keyType);
    // The PVP cup lists have no board name of their own here.
    if (type >= static_cast<int>(KeyType::PVPCup_Person_Class) &&
        type <= static_cast<int>(KeyType::PVPCup_Person_Group))
        return;
    // The comparisons rely on the order of the enum: personal score lists first, then team score
    // lists, then the rest. The cup lists have to be turned away before this, or they would get
    // one of these three names.
    const char* board = type <= static_cast<int>(KeyType::Score_Person_Group) ? "rank52"
                        : type <= static_cast<int>(KeyType::Score_Team_Group) ? "rank53"
                                                                              : "rank54";
    seasonText->SetText(Format("{0}: {1}", ToLocalizationTextFormat("rank124", seasonId), ToLocalizationText(board)));
}

void PopRankGetReward::ShowRewards(RewardList& list) const {
    list.Clear();
    const PlayerSystem& player = PlayerSystem::Instance();
    // At the highest open level experience has no use, so its rows are left out of the list. The
    // player data must be loaded by now, as it is read without a check.
    const bool isTopLevel = player.playerData()->curLevel == player.GetOpenMaxLevel();
    for (const Ptr<ItemShow>& row : itemShows) {
        if (row->itemShowType == ItemShowType::Exp && isTopLevel) continue;
        ItemPrefab& cell = list.Add(row, Hint::PopShow);
        cell.Owner().SetLocalScale(Vector3(1));
        cell.ShowEndEffect();
        ShowRowCount(cell, *row, true);
    }
}

void PopRankGetReward::OnClose() {
    // Only the cells this window took go back to their pool.
    transParent->Clear();
    // Both lists are cleared and both layouts hidden, whichever was in use. OnOpen only shows the
    // layout it needs, so one left visible here would appear together with the other next time.
    seasonTran->Clear();
    Hide(seasonRewardObj);
    Hide(seasonObj);
    Hide(dayAndWeakObj);
}

// The rank at a season's start

void PopRankShow::OnOpen(const Args& /*args*/) {
    const Ptr<Sprite> sprite = RankSprite(rankListSpr, PlayerRank());
    rank1->sprite = sprite;
    rank2->sprite = sprite;
    // The window has no close button here and closes itself when this timer ends.
    task_.Start(kShowSeconds, Bind(this, [this] { Close(); }));
}

void PopRankShow::OnClose() {
    // A window closed early must not leave its timer to close the next one.
    task_.Stop();
}

void PopRankShow2::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    closeBtn->onClick.Add(Closer());
}

// Takes the rate as a fraction and rounds it to a whole percent: 0.456 becomes 45.6 and then 46. A
// half goes to the even side in the default rounding mode, so 0.125 gives 12. Dividing and
// multiplying by 100 can leave a double just under the whole number, as with 29, and the cast to
// float brings it back.
std::string PopRankShow2::WinRateText(double winRate) {
    const double hundredths = std::nearbyint(winRate * 100);
    return Format("{0}%", static_cast<float>(hundredths / 100 * 100));
}

void PopRankShow2::OnOpen(const Args& /*args*/) {
    // A player without a record sees 0 cups, a win rate of 0 and the R1 image.
    const Ptr<PlayerP2PData>& record = PVPSystem::Instance().pvpPlayerData;
    cupCount->SetText(std::to_string(record ? record->cup : 0));
    winRateText->SetText(WinRateText(record ? record->winRate : 0));
    rankImage->sprite = RankSprite(rankListSpr, PlayerRank());
}

// The match's loading window

void PopPvpLoading::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    bg->texture = UIMgr::UILoading().bgImage();
}

// The widgets come in as arguments, so the same code can fill any set of them. Head and frame are
// both looked up by ID in the same table.
void PopPvpLoading::SetInfo(const std::string& name, int level, int head, int frame, const Ref<Text>& nameText,
                            const Ref<Text>& levelText, const Ref<Image>& headImage, const Ref<Image>& frameImage) {
    const Ptr<Table<HeadPictureData>> pictures = DataSystem::GetConfigTable<HeadPictureData>();
    nameText->SetText(name);
    levelText->SetText(ToLocalizationTextFormat("is54", level));
    if (const Ptr<HeadPictureData> row =
            pictures->Where([head](const HeadPictureData& data) { return data.ID == head; }))
        headImage->sprite = UICache::GetSprite(row->icon);
    const Ptr<HeadPictureData> frameRow =
        pictures->Where([frame](const HeadPictureData& data) { return data.ID == frame; });
    // A frame without a row is hidden, so a picture from an earlier call does not stay on screen.
    // The sprite is set only when there is a row to read.
    ShowIfOrHide(frameImage, frameRow != nullptr);
    if (frameRow) frameImage->sprite = UICache::GetSprite(frameRow->icon);
}

void PopPvpLoading::OnClose() {
    // Escape is switched on at closing, whatever its state was while the window was open.
    TouchUtil::EnableEscape(true);
}

}  // namespace Game::UI
