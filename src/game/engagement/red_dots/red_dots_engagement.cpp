// The badges of the engagement screens: tasks, the summary, sign-in and level gifts, mail, recruiting and the account.

#include <algorithm>
#include <string>

#include "engine/core/reflection.h"
#include "framework/core/net/net_util.h"
#include "framework/ui/guide/guide_mgr.h"
#include "game/data/config/level_data.h"
#include "game/data/config/skin_data.h"
#include "game/data/config/task_data.h"
#include "game/data/player/player_mail_data.h"
#include "game/data/player/player_skin_data.h"
#include "game/data/player/player_task_data.h"
#include "game/engagement/achievement_system.h"
#include "game/engagement/recruit_task_system.h"
#include "game/engagement/red_dots/red_dot_rules.h"
#include "game/engagement/red_dots/wz_red_dot_obj.h"
#include "game/engagement/sign_for_activity_system.h"
#include "game/engagement/sign_for_month_system.h"
#include "game/engagement/task_system.h"
#include "game/progression/level_system.h"
#include "game/progression/levels/level_info_in_battle.h"
#include "game/progression/player_level_gift.h"
#include "game/progression/player_system.h"
#include "game/services/account/account_system.h"

namespace Game {
namespace {

// Tasks

/// The level whose unlock lets the task button announce anything.
constexpr int kTaskBadgeLevel = 110105;
// Passed together with kTaskBadgeLevel to one lookup, so the two must be changed as a pair: a
// lookup that finds no level leaves RedDotTask dark.
constexpr int kTaskBadgeChapter = 1;

// Only RedDotTask asks this gate. The badges RedDotTask1 to RedDotTask6 do not, so they can be lit
// while the button is still dark.
bool IsTaskBadgeOpen() {
    // A configuration without the level keeps the badge dark.
    const Ptr<LevelInfoInBattle> level =
        LevelSystem::Instance().GetLevelInfoInBattle(BattleMode::BattleMode_Main, kTaskBadgeChapter, kTaskBadgeLevel);
    return level && level->isUnlock;
}

// Handed to HasClaimableTask as the filter of RedDotTask. Recruit and PVPRoad tasks are refused
// here and light RedDotRecruitTask and RedDotPVPTask instead; Extension tasks light RedDotTask1.
bool CountsForTaskButton(const TaskData& data) {
    switch (data.type) {
        case TaskType::Main:
        case TaskType::Extension:
        case TaskType::Recruit:
        case TaskType::PVPRoad:
        case TaskType::RankTask:
            return false;
        // A task type added to the enum lands here and counts for the button until it is listed
        // above.
        default:
            return true;
    }
}

// Shared rule of the task badges that cover a single type. The type is a template argument, so the
// badge holds no state and the derived classes need no body.
template <TaskType Type>
class ClaimableTasks : public WzRedDotObj {
public:
    bool IsRed() override { return HasClaimableTask(Type); }
};

// The summary screen

bool IsSkinOf(int skinId, SkinType type) {
    // An id without a configuration row gives a null pointer and so matches no type. Inside the
    // lambda, data is the row under test and hides the outer variable.
    const Ptr<SkinData> data =
        DataSystem::GetConfigTable<SkinData>()->Where([skinId](const SkinData& data) { return data.ID == skinId; });
    return data && data->type == type;
}

// Needs no configuration lookup, because the player's skin row carries its own type;
// UnseenFragments has to look it up.
template <SkinType Type>
class UnseenSkins : public WzRedDotObj {
public:
    bool IsRed() override {
        // The query yields the row it found or null, and the cast reduces that to yes or no.
        return static_cast<bool>(DataSystem::GetPlayerTable<PlayerSkinData>()->Where(
            [](const PlayerSkinData& row) { return IsUnseen(row) && row.type == Type; }));
    }
};

// A fragment row is matched by way of its skin: the skin's configured type decides which badge it
// lights.
template <SkinType Type>
class UnseenFragments : public WzRedDotObj {
public:
    bool IsRed() override {
        return static_cast<bool>(
            DataSystem::GetPlayerTable<PlayerSkinFragmentData>()->Where([](const PlayerSkinFragmentData& row) {
                // The cheap tests run first, since IsSkinOf searches the configuration for each
                // row that gets that far. A row whose skinID is zero or negative lights none of
                // the badges built on this template.
                return IsUnseen(row) && row.skinID > 0 && IsSkinOf(row.skinID, Type);
            }));
    }
};

/// Got and not yet rewarded; `withAbandoned` also counts achievements that the configuration retired.
bool IsClaimable(const PlayerAchievementData& row, bool withAbandoned) {
    // Holds for either value of withAbandoned: an achievement not yet got, or one already
    // rewarded, has nothing to claim.
    if (!row.isGet || row.isReward) return false;
    // Returns before the configuration is read, so a row whose achievement has no configuration
    // entry counts here too. Without the flag, the same row is refused by the null test below.
    if (withAbandoned) return true;
    const Ptr<AchievementData> data = AchievementSystem::Instance().GetAchievementDataById(row.achievementId);
    return data && !data->isAbandon;
}

// RedDotSummary passes true while RedDotSummary2 and RedDotSummary2_0 pass false, so a retired
// achievement that is still unrewarded lights only the first of these.
bool AnyClaimableAchievement(bool withAbandoned) {
    return static_cast<bool>(DataSystem::GetPlayerTable<PlayerAchievementData>()->Where(
        [withAbandoned](const PlayerAchievementData& row) { return IsClaimable(row, withAbandoned); }));
}

template <AchievementType Type>
class ClaimableAchievements : public WzRedDotObj {
public:
    bool IsRed() override {
        return static_cast<bool>(
            DataSystem::GetPlayerTable<PlayerAchievementData>()->Where([](const PlayerAchievementData& row) {
                // Retired achievements are dropped here, so these badges follow the same rule as
                // RedDotSummary2 and only add the type.
                if (!IsClaimable(row, false)) return false;
                // Fetched again because IsClaimable answers yes or no and does not hand back the
                // configuration row it read.
                const Ptr<AchievementData> data =
                    AchievementSystem::Instance().GetAchievementDataById(row.achievementId);
                return data && data->type == Type;
            }));
    }
};

bool AnyUnseenSkinOrOrnament() {
    return AnyUnseen<PlayerSkinData>() || AnyUnseen<PlayerRoleGarnisherData>();
}

// Sign-in and level gifts

bool CanSignMonth() {
    // Shared by RedDotSign and RedDotSignForMonth, so the outer badge and the month badge cannot
    // disagree about the month sign-in.
    return SignForMonthSystem::Instance().canNormalSign();
}

// Shared by RedDotSign and RedDotPlayerLevelGift; a change to the rule reaches both.
bool AnyClaimableLevelGift() {
    return std::ranges::any_of(PlayerSystem::Instance().playerLevelGifts(), [](const Ptr<PlayerLevelGift>& gift) {
        // Entries are dereferenced without a null test, so the player's gift list must hold no
        // null pointers.
        return gift->IsOverLevel() && !gift->isGetReward();
    });
}

// Recruiting

bool AnyClaimableRecruitRow(bool withFinal) {
    const auto rows = DataSystem::GetPlayerTable<PlayerRecruitTaskData>()->All();
    // The condition groups as (withFinal || rows.empty()). With 8 rows and withFinal false, count
    // is 7 and the last row is left out. The empty test matters because size() is unsigned: 0 - 1
    // would wrap to a huge count and the range below would run past the end.
    const std::size_t count = withFinal || rows.empty() ? rows.size() : rows.size() - 1;
    // Position alone marks the final row, so the result relies on the order in which All() returns
    // the rows.
    return std::any_of(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(count),
                       [](const Ptr<PlayerRecruitTaskData>& row) { return row->isDone && !row->isReward; });
}

}  // namespace

// Joins two sources under one gate: claimable tasks of the types CountsForTaskButton accepts, and
// the conquer announcement of the highest chapter.
class RedDotTask final : public WzRedDotObj {
public:
    bool IsRed() override {
        // Has to stay first: while the level is locked, neither a finished task nor a new conquer
        // difficulty may light the button.
        if (!IsTaskBadgeOpen()) return false;
        if (HasClaimableTask(&CountsForTaskButton)) return true;
        const Ptr<PlayerCacheData> conquer = ConquerRowOfMaxChapter();
        // No conquer row for the highest chapter means nothing to announce.
        return conquer && AnnouncesConquer(*conquer);
    }
};

// Extension is the one type among these five that CountsForTaskButton refuses, so this badge can
// be lit without RedDotTask.
class RedDotTask1 final : public ClaimableTasks<TaskType::Extension> {};
class RedDotTask2 final : public ClaimableTasks<TaskType::EveryDay> {};
class RedDotTask3 final : public ClaimableTasks<TaskType::Activity> {};
class RedDotTask5 final : public ClaimableTasks<TaskType::Weekly> {};
class RedDotTask6 final : public ClaimableTasks<TaskType::Branch> {};

/// A task cell, keyed by its task id. Its click stores the task's state, which no rule reads: the badge stays until
/// the reward is taken.
class RedDotTask4 final : public WzRedDotObj {
public:
    bool IsRed() override {
        const std::string id = RedKey();
        // A cell without a key stands for no task and stays dark.
        if (id.empty()) return false;
        const std::vector<Ptr<PlayerTaskData>> done = TaskSystem::Instance().GetTaskCompleted();
        // Keys are text, so the numeric id is converted before comparing. A completed task whose
        // reward was taken no longer matches, which is what turns the cell dark.
        return std::ranges::any_of(
            done, [&id](const Ptr<PlayerTaskData>& row) { return IdText(row->taskId) == id && !row->isGetReward; });
    }
    void OnClick(RedDotItem&) override {
        // A key that matches no player row makes the click do nothing.
        if (const Ptr<PlayerTaskData> row = KeyedRow(RedKey(), &PlayerTaskData::taskId))
            See(DataSystem::GetPlayerTable<PlayerTaskData>(), row);
    }
};

// The outer badge of the summary: unseen skins and ornaments (RedDotSummary1), claimable
// achievements (RedDotSummary2) and unseen fragments (RedDotSummary3). A new source under one of
// those has to be added here as well.
class RedDotSummary final : public WzRedDotObj {
public:
    bool IsRed() override {
        return AnyUnseen<PlayerSkinData>() || AnyClaimableAchievement(true) || AnyUnseen<PlayerRoleGarnisherData>() ||
               AnyUnseen<PlayerSkinFragmentData>();
    }
};

class RedDotSummary1 final : public WzRedDotObj {
public:
    bool IsRed() override { return AnyUnseenSkinOrOrnament(); }
};

class RedDotSummary1_1 final : public UnseenSkins<SkinType::Role> {};
class RedDotSummary1_2 final : public UnseenSkins<SkinType::MeleeWeapon> {};
class RedDotSummary1_4 final : public UnseenSkins<SkinType::Booth> {};
class RedDotSummary1_5 final : public UnseenSkins<SkinType::BattleEndAnimation> {};

/// A skin cell, keyed by the id of its skin or of its role ornament.
class RedDotSummary1_3 final : public WzRedDotObj {
public:
    bool IsRed() override {
        const std::string id = RedKey();
        // Skins and ornaments share one key space. If a skin and an ornament both had id 12, the
        // key "12" would be lit while either is unseen.
        return IsKeyedUnseen(id, &PlayerSkinData::skinId) ||
               IsKeyedUnseen(id, &PlayerRoleGarnisherData::roleGarnisherId);
    }
    void OnClick(RedDotItem&) override {
        const std::string id = RedKey();
        // Both tables are marked, mirroring IsRed; marking only one could leave the cell lit by
        // the other after a click.
        SeeKeyed(id, &PlayerSkinData::skinId);
        SeeKeyed(id, &PlayerRoleGarnisherData::roleGarnisherId);
    }
};

class RedDotSummary1_6 final : public WzRedDotObj {
public:
    bool IsRed() override { return AnyUnseen<PlayerRoleGarnisherData>(); }
};

class RedDotSummary2 final : public WzRedDotObj {
public:
    bool IsRed() override { return AnyClaimableAchievement(false); }
};

// Same test as RedDotSummary2, so the two light together; a change to one belongs in both.
class RedDotSummary2_0 final : public WzRedDotObj {
public:
    bool IsRed() override { return AnyClaimableAchievement(false); }
};

class RedDotSummary2_1 final : public ClaimableAchievements<AchievementType::Fighting> {};
class RedDotSummary2_2 final : public ClaimableAchievements<AchievementType::Collect> {};
class RedDotSummary2_3 final : public ClaimableAchievements<AchievementType::Travel> {};

/// An achievement cell, keyed by the achievement's id.
class RedDotSummary2_4 final : public WzRedDotObj {
public:
    bool IsRed() override {
        const Ptr<PlayerAchievementData> row = KeyedRow(RedKey(), &PlayerAchievementData::achievementId);
        // Passing false keeps the cell of a retired achievement dark even when its reward was not
        // taken.
        return row && IsClaimable(*row, false);
    }
};

class RedDotSummary2_5 final : public WzRedDotObj {
public:
    bool IsRed() override { return true; }
};

class RedDotSummary3 final : public WzRedDotObj {
public:
    // Counts unseen fragments without looking at skinID or skin type, so it can be lit by a
    // fragment that lights none of the per-type badges.
    bool IsRed() override { return AnyUnseen<PlayerSkinFragmentData>(); }
};

class RedDotSummary3_1 final : public UnseenFragments<SkinType::Role> {};
class RedDotSummary3_2 final : public UnseenFragments<SkinType::MeleeWeapon> {};
class RedDotSummary3_4 final : public UnseenFragments<SkinType::Booth> {};
class RedDotSummary3_5 final : public UnseenFragments<SkinType::BattleEndAnimation> {};

/// A fragment cell, keyed by the id of the fragments' skin.
class RedDotSummary3_3 final : public WzRedDotObj {
public:
    bool IsRed() override { return IsKeyedUnseen(RedKey(), &PlayerSkinFragmentData::skinID); }
    void OnClick(RedDotItem&) override { SeeKeyed(RedKey(), &PlayerSkinFragmentData::skinID); }
};

// Any of three gifts lights it: the month sign-in, the activity sign-in while that activity is
// running, or a level gift.
class RedDotSign final : public WzRedDotObj {
public:
    bool IsRed() override {
        const SignForActivitySystem& activity = SignForActivitySystem::Instance();
        return CanSignMonth() || (!activity.IsActivityOver() && activity.canNormalSign()) || AnyClaimableLevelGift();
    }
};

class RedDotSignForActivity final : public WzRedDotObj {
public:
    // The connection is asked about only when a sign-in is due.
    bool IsRed() override { return SignForActivitySystem::Instance().canNormalSign() && NetUtil::IsNet(); }
};

class RedDotSignForMonth final : public WzRedDotObj {
public:
    bool IsRed() override { return CanSignMonth(); }
};

class RedDotPlayerLevelGift final : public WzRedDotObj {
public:
    bool IsRed() override { return AnyClaimableLevelGift(); }
};

class RedDotMail final : public WzRedDotObj {
public:
    // Reads haveRead alone, while a mail row must also be unseen. An unread mail that was already
    // seen keeps this badge lit with its own row dark.
    bool IsRed() override {
        return static_cast<bool>(DataSystem::GetPlayerTable<PlayerMailData>()->Where(
            [](const PlayerMailData& row) { return !row.haveRead; }));
    }
};

/// A mail row, keyed by the mail's id.
class RedDotMail1 final : public WzRedDotObj {
public:
    bool IsRed() override {
        // The row type is spelled out instead of being deduced from the member pointer. If a base
        // class declares ID, the pointer's type names that base and deduction would pick it
        // instead of the mail row.
        const Ptr<PlayerMailData> row = KeyedRow<PlayerMailData>(RedKey(), &PlayerMailData::ID);
        return row && !row->haveRead && IsUnseen(*row);
    }
    void OnClick(RedDotItem&) override { SeeKeyed<PlayerMailData>(RedKey(), &PlayerMailData::ID); }
};

class RedDotRecruitTask final : public WzRedDotObj {
public:
    // Passes true, so the final recruit row counts here although no day badge shows it.
    bool IsRed() override { return HasClaimableTask(TaskType::Recruit) || AnyClaimableRecruitRow(true); }
};

/// A day of the recruit calendar, keyed by its day number.
class RedDotRecruitTask1 final : public WzRedDotObj {
public:
    bool IsRed() override {
        // Needed before the conversion: otherwise a missing key would be turned into a number and
        // compared as if it were a day.
        if (!HasKey()) return false;
        const int day = ToIntOrZero(RedKey());
        TaskSystem& tasks = TaskSystem::Instance();
        // Narrows the recruit tasks to those that TaskSystem places on this day.
        const bool claimableTask = HasClaimableTask([&tasks, day](const TaskData& data) {
            return data.type == TaskType::Recruit && tasks.GetTaskDaysIndex(data.ID) == day;
        });
        if (claimableTask) return true;
        const auto rows = DataSystem::GetPlayerTable<PlayerRecruitTaskData>()->All();
        // Skips the last row, which belongs to no single day: with 8 rows, indexes 0 to 6 are
        // tested. Writing the bound as i + 1 < size() also copes with an empty table, where size()
        // - 1 would wrap around.
        for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
            if (rows[i]->recruitTaskId == day && rows[i]->isDone && !rows[i]->isReward) return true;
        }
        return false;
    }
};

class RedDotAccount final : public WzRedDotObj {
public:
    bool IsRed() override {
        // Lit only after the first home guide and only while neither account is bound; binding
        // either one of the two is enough to turn it off.
        return GuideMgr::IsGuideDone(kFirstHomeGuide) && !AccountSystem::IsBind(SDK::E_Channel::facebook) &&
               !AccountSystem::IsBind(SDK::E_Channel::google);
    }
};

// Every badge class above has a line here naming WzRedDotObj as its base, including those that
// reach it through a template such as ClaimableTasks. A new badge needs its line too.
TORVEX_TYPE(RedDotTask, WzRedDotObj);
TORVEX_TYPE(RedDotTask1, WzRedDotObj);
TORVEX_TYPE(RedDotTask2, WzRedDotObj);
TORVEX_TYPE(RedDotTask3, WzRedDotObj);
TORVEX_TYPE(RedDotTask4, WzRedDotObj);
TORVEX_TYPE(RedDotTask5, WzRedDotObj);
TORVEX_TYPE(RedDotTask6, WzRedDotObj);
TORVEX_TYPE(RedDotSummary, WzRedDotObj);
TORVEX_TYPE(RedDotSummary1, WzRedDotObj);
TORVEX_TYPE(RedDotSummary1_1, WzRedDotObj);
TORVEX_TYPE(RedDotSummary1_2, WzRedDotObj);
TORVEX_TYPE(RedDotSummary1_3, WzRedDotObj);
TORVEX_TYPE(RedDotSummary1_4, WzRedDotObj);
TORVEX_TYPE(RedDotSummary1_5, WzRedDotObj);
TORVEX_TYPE(RedDotSummary1_6, WzRedDotObj);
TORVEX_TYPE(RedDotSummary2, WzRedDotObj);
TORVEX_TYPE(RedDotSummary2_0, WzRedDotObj);
TORVEX_TYPE(RedDotSummary2_1, WzRedDotObj);
TORVEX_TYPE(RedDotSummary2_2, WzRedDotObj);
TORVEX_TYPE(RedDotSummary2_3, WzRedDotObj);
TORVEX_TYPE(RedDotSummary2_4, WzRedDotObj);
TORVEX_TYPE(RedDotSummary2_5, WzRedDotObj);
TORVEX_TYPE(RedDotSummary3, WzRedDotObj);
TORVEX_TYPE(RedDotSummary3_1, WzRedDotObj);
TORVEX_TYPE(RedDotSummary3_2, WzRedDotObj);
TORVEX_TYPE(RedDotSummary3_3, WzRedDotObj);
TORVEX_TYPE(RedDotSummary3_4, WzRedDotObj);
TORVEX_TYPE(RedDotSummary3_5, WzRedDotObj);
TORVEX_TYPE(RedDotSign, WzRedDotObj);
TORVEX_TYPE(RedDotSignForActivity, WzRedDotObj);
TORVEX_TYPE(RedDotSignForMonth, WzRedDotObj);
TORVEX_TYPE(RedDotPlayerLevelGift, WzRedDotObj);
TORVEX_TYPE(RedDotMail, WzRedDotObj);
TORVEX_TYPE(RedDotMail1, WzRedDotObj);
TORVEX_TYPE(RedDotRecruitTask, WzRedDotObj);
TORVEX_TYPE(RedDotRecruitTask1, WzRedDotObj);
TORVEX_TYPE(RedDotAccount, WzRedDotObj);

}  // namespace Game
