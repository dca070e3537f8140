// The task kinds: one class per goal kind, named as its TaskSubType value and made by that name.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/capped_sum.h"
#include "engine/base/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/log/game_log.h"
#include "framework/core/text/type_cast_ex.h"
#include "game/data/config/battle_data.h"
#include "game/data/data_system.h"
#include "game/data/player/player_battle_data.h"
#include "game/data/player/player_pvp_data.h"
#include "game/engagement/task.h"
#include "game/engagement/task_system.h"
#include "game/items/enhancer.h"
#include "game/items/item_info.h"
#include "game/modes/pvp/pvp_system.h"
#include "game/progression/role/role_system.h"

namespace Game {
namespace {

/// An event argument as a number: an enumeration value counts as its number, text that is no number as 0.
int ArgInt(const Args& args, std::size_t index) {
    if (index >= args.size()) return 0;
    const Value& value = args[index];
    if (value.Is<EnumValue>()) return value.As<int>();
    if (value.Is<std::int64_t>()) {
        const std::int64_t wide = value.As<std::int64_t>();
        return static_cast<int>(
            std::clamp<std::int64_t>(wide, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
    return TypeCastEx::ToInt(value);
}

/// The first element of a goal text split at "_".
int FirstElement(const std::string& text) {
    const std::vector<std::string> parts = Split(text, '_');
    return parts.empty() ? 0 : TypeCastEx::ToInt(Value(parts.front()));
}

int TextInt(const std::string& text) {
    return TypeCastEx::ToInt(Value(text));
}

/// Progress is never below 0, whatever an event reports or a save holds.
int Floored(int progress) {
    return std::max(progress, 0);
}

/// A saved progress text as a number, 0 when absent.
int SavedProgress(const std::optional<std::string>& saved) {
    return saved ? Floored(TextInt(*saved)) : 0;
}

/// A value taken as the progress: at most the goal, and never below 0.
int ProgressUpTo(int value, int goal) {
    return Floored(std::min(value, goal));
}

std::string JoinCounts(const std::vector<int>& counts) {
    std::string text;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        if (i > 0) text += '@';
        text += std::to_string(counts[i]);
    }
    return text;
}

std::string ShowCount(int now, int needed) {
    return Format("{0}/{1}", now, needed);
}

}  // namespace

/// Several goals in one task: an id and a needed count per entry. The event names an id and a count.
class ListTask : public Task {
public:
    std::string taskAsk() const override {
        std::string text;
        for (std::size_t i = 0; i < needCountList.size(); ++i) {
            if (i > 0) text += '@';
            text += ShowCount(nowCountList[i], needCountList[i]);
        }
        return text;
    }

    void Reset() override {
        BaseReset();
        std::ranges::fill(nowCountList, 0);
        args_ = JoinCounts(nowCountList);
        TaskSystem::Instance().ResetTask(*this);
    }

protected:
    void OnInit(const std::optional<std::string>& saved) override {
        for (const std::string& entry : Split(data()->args, '@')) {
            const std::vector<std::string> parts = Split(entry, '_');
            needIdList.push_back(parts.empty() ? 0 : TextInt(parts[0]));
            needCountList.push_back(parts.size() > 1 ? TextInt(parts[1]) : 0);
        }
        nowCountList.assign(needIdList.size(), 0);
        if (saved) ReadProgress(*saved);
        args_ = JoinCounts(nowCountList);
    }

    bool IsSkip(const Args& args) const override {
        return std::ranges::find(needIdList, ArgInt(args, 0)) == needIdList.end();
    }

    std::string UpdateData(const Args& args) override {
        const int id = ArgInt(args, 0);
        const int count = ArgInt(args, 1);
        for (std::size_t i = 0; i < needIdList.size(); ++i) {
            if (needIdList[i] == id) nowCountList[i] = AddUpTo(nowCountList[i], count, needCountList[i]);
        }
        return JoinCounts(nowCountList);
    }

    bool TryComplete() const override {
        for (std::size_t i = 0; i < needCountList.size(); ++i) {
            if (nowCountList[i] < needCountList[i]) return false;
        }
        return true;
    }

    std::vector<int> needIdList;
    std::vector<int> needCountList;
    std::vector<int> nowCountList;

private:
    /// A stored text with another number of counts than the goal has entries keeps the counts it can place; the
    /// rest start from zero.
    void ReadProgress(const std::string& saved) {
        const std::vector<std::string> parts = Split(saved, '@');
        if (parts.size() != nowCountList.size()) {
            GameLog::LogError(Format("任务进度无法完整读取：taskId={0} args={1}", data()->ID, saved));
        }
        for (std::size_t i = 0; i < parts.size() && i < nowCountList.size(); ++i) {
            nowCountList[i] = ProgressUpTo(TextInt(parts[i]), needCountList[i]);
        }
    }
};

/// One number counted up to a goal. Most kinds add the event's number; a setting kind takes it as the new value.
class CountTask : public Task {
public:
    std::string taskAsk() const override { return ShowCount(nowCount, needCount); }

    void Reset() override {
        BaseReset();
        nowCount = 0;
        args_ = "0";
        TaskSystem::Instance().ResetTask(*this);
    }

protected:
    /// Whether the goal is the first element of the text at "_" rather than the whole text.
    virtual bool ReadsFirstElement() const { return false; }
    virtual bool IsSetting() const { return false; }

    void OnInit(const std::optional<std::string>& saved) override {
        nowCount = SavedProgress(saved);
        needCount = ReadsFirstElement() ? FirstElement(data()->args) : TextInt(data()->args);
        args_ = std::to_string(nowCount);
    }

    std::string UpdateData(const Args& args) override {
        const int value = ArgInt(args, 0);
        nowCount = IsSetting() ? ProgressUpTo(value, needCount) : AddUpTo(nowCount, value, needCount);
        return std::to_string(nowCount);
    }

    bool TryComplete() const override { return nowCount >= needCount; }

    int needCount = 0;
    int nowCount = 0;
};

class FirstElementCountTask : public CountTask {
protected:
    bool ReadsFirstElement() const override { return true; }
};

class SettingCountTask : public CountTask {
protected:
    bool IsSetting() const override { return true; }
};

/// A level or rank reached: the event carries the value reached.
class ReachTask : public Task {
public:
    std::string taskAsk() const override { return ShowCount(cur_, target_); }

    void Reset() override {
        BaseReset();
        cur_ = 0;
        args_.clear();
        TaskSystem::Instance().ResetTask(*this);
    }

protected:
    /// The value before any event: the saved one, unless the kind reads it live.
    virtual int StartValue(const std::optional<std::string>& saved) const { return SavedProgress(saved); }

    void OnInit(const std::optional<std::string>& saved) override {
        target_ = FirstElement(data()->args);
        cur_ = Floored(StartValue(saved));
        args_.clear();
    }

    std::string UpdateData(const Args& args) override {
        cur_ = ProgressUpTo(ArgInt(args, 0), target_);
        return std::to_string(cur_);
    }

    bool TryComplete() const override { return cur_ >= target_; }

private:
    int target_ = 0;
    int cur_ = 0;
};

/// An area entered: the event carries the area's key.
class AreaTask : public Task {
public:
    void Reset() override {
        BaseReset();
        args_.clear();
        TaskSystem::Instance().ResetTask(*this);
    }

protected:
    virtual std::string TargetOf(const std::string& goal) const { return goal; }

    void OnInit(const std::optional<std::string>& /*saved*/) override {
        targetNodeId = TargetOf(data()->args);
        args_.clear();
    }

    std::string UpdateData(const Args& args) override {
        receivedNodeId = args.empty() ? std::string() : args.front().ToString();
        return receivedNodeId;
    }

    bool TryComplete() const override { return receivedNodeId == targetNodeId; }

    std::string receivedNodeId;
    std::string targetNodeId;
};

// The list kinds

class CollectItems final : public ListTask {};
class KillMonsters final : public ListTask {};
class UseWeaponKillMonster final : public ListTask {};
class KillMonsterByMode final : public ListTask {};
class KillMonsterInLevel final : public ListTask {};
class UseSkill final : public ListTask {};

// The count kinds

class Clearance final : public FirstElementCountTask {};
class PickSceneSupply final : public FirstElementCountTask {};
class SignByMonth final : public FirstElementCountTask {};
class CompleteEveryDayTask final : public FirstElementCountTask {};
class PetSeek final : public FirstElementCountTask {};
class GetScoreInTown final : public FirstElementCountTask {};
class GetLevelGift final : public CountTask {};
class UseGodSkill final : public CountTask {};
class GetHellWayCount final : public CountTask {};
class GetVipCount final : public CountTask {};
class GetAchievementCount final : public CountTask {};
class GetFreeSoulFragment final : public CountTask {};
class PetRename final : public CountTask {};
class CompleteConquer final : public CountTask {};
class EquipmentStrengthen final : public CountTask {};
class GetMedal final : public CountTask {};
class CompleteLord final : public CountTask {};
class UseDivineSkillPoint final : public CountTask {};
class OpenDealChestBox final : public CountTask {};
class CompletePVP final : public CountTask {};
class GetAllCup final : public CountTask {};
class GetPVPBox final : public CountTask {};
class FinishTownCount final : public CountTask {};
class PetFastSeekCount final : public CountTask {};
class EntryWashingCount final : public CountTask {};
class EveryDayTaskPoint final : public CountTask {};
class EveryBossPoint final : public CountTask {};
class KillMonsterGetPoint final : public CountTask {};
class TownComplete final : public SettingCountTask {};

/// The pet's enhance level after each enhancement.
class PetStrengthenLevel final : public SettingCountTask {
public:
    int haveCount() const { return nowCount; }
};

/// Game eggs of kind 0 found, counted afresh from the save at every load.
class GetGameEgg final : public CountTask {
protected:
    void OnInit(const std::optional<std::string>& /*saved*/) override {
        const Ptr<Table<GameEggData>> eggs = DataSystem::GetConfigTable<GameEggData>();
        nowCount = 0;
        for (const Ptr<PlayerGameEggData>& found : DataSystem::GetPlayerTable<PlayerGameEggData>()->All()) {
            for (const Ptr<GameEggData>& egg : eggs->All()) {
                if (egg->gameEggId == found->gameEggId && static_cast<int>(egg->type) == 0) ++nowCount;
            }
        }
        needCount = TextInt(data()->args);
        args_ = std::to_string(nowCount);
    }
};

// The level and rank kinds

class ReachLevel final : public ReachTask {};
class ReachRank final : public ReachTask {};

/// Reads the player's PVP rank when made, whatever was saved.
class ReachPVPRank final : public ReachTask {
protected:
    int StartValue(const std::optional<std::string>& /*saved*/) const override {
        const Ptr<PlayerP2PData>& pvp = PVPSystem::Instance().pvpPlayerData;
        return pvp ? static_cast<int>(pvp->rank) : 0;
    }
};

// The area kinds

class ReachArea final : public AreaTask {};

class ReachAreaAndTouchItem final : public AreaTask {
protected:
    std::string TargetOf(const std::string& goal) const override {
        const std::vector<std::string> parts = Split(goal, '_');
        return parts.empty() ? std::string() : parts.front();
    }
};

/// Equipped items of at least an enhance level, counted from what the role wears after each enhancement or equip.
class EnhanceEquipment final : public Task {
public:
    std::string taskAsk() const override { return ShowCount(nowCount_, needCount_); }

    void Reset() override {
        BaseReset();
        nowCount_ = 0;
        args_ = "0";
        TaskSystem::Instance().ResetTask(*this);
    }

protected:
    void OnInit(const std::optional<std::string>& saved) override {
        const std::vector<std::string> parts = Split(data()->args, '_');
        needLevel_ = parts.empty() ? 0 : TextInt(parts[0]);
        needCount_ = parts.size() > 1 ? TextInt(parts[1]) : 0;
        nowCount_ = SavedProgress(saved);
        args_ = std::to_string(nowCount_);
    }

    std::string UpdateData(const Args& /*args*/) override {
        int count = 0;
        for (const Ptr<IItemInfo>& item : RoleSystem::Instance().equippedItems) {
            const auto* enhancer = dynamic_cast<const IEnhancer*>(item.Get());
            if (enhancer && enhancer->GetEnhanceLevel() >= needLevel_) ++count;
        }
        nowCount_ = ProgressUpTo(count, needCount_);
        return std::to_string(nowCount_);
    }

    bool TryComplete() const override { return nowCount_ >= needCount_; }

private:
    int needLevel_ = 0;
    int needCount_ = 0;
    int nowCount_ = 0;
};

TORVEX_TYPE(CollectItems, Task);
TORVEX_TYPE(KillMonsters, Task);
TORVEX_TYPE(UseWeaponKillMonster, Task);
TORVEX_TYPE(KillMonsterByMode, Task);
TORVEX_TYPE(KillMonsterInLevel, Task);
TORVEX_TYPE(UseSkill, Task);
TORVEX_TYPE(Clearance, Task);
TORVEX_TYPE(PickSceneSupply, Task);
TORVEX_TYPE(SignByMonth, Task);
TORVEX_TYPE(CompleteEveryDayTask, Task);
TORVEX_TYPE(PetSeek, Task);
TORVEX_TYPE(GetScoreInTown, Task);
TORVEX_TYPE(GetLevelGift, Task);
TORVEX_TYPE(UseGodSkill, Task);
TORVEX_TYPE(GetHellWayCount, Task);
TORVEX_TYPE(GetVipCount, Task);
TORVEX_TYPE(GetAchievementCount, Task);
TORVEX_TYPE(GetFreeSoulFragment, Task);
TORVEX_TYPE(PetRename, Task);
TORVEX_TYPE(GetGameEgg, Task);
TORVEX_TYPE(CompleteConquer, Task);
TORVEX_TYPE(TownComplete, Task);
TORVEX_TYPE(EquipmentStrengthen, Task);
TORVEX_TYPE(GetMedal, Task);
TORVEX_TYPE(CompleteLord, Task);
TORVEX_TYPE(UseDivineSkillPoint, Task);
TORVEX_TYPE(OpenDealChestBox, Task);
TORVEX_TYPE(CompletePVP, Task);
TORVEX_TYPE(GetAllCup, Task);
TORVEX_TYPE(GetPVPBox, Task);
TORVEX_TYPE(FinishTownCount, Task);
TORVEX_TYPE(PetStrengthenLevel, Task);
TORVEX_TYPE(PetFastSeekCount, Task);
TORVEX_TYPE(EntryWashingCount, Task);
TORVEX_TYPE(EveryDayTaskPoint, Task);
TORVEX_TYPE(EveryBossPoint, Task);
TORVEX_TYPE(KillMonsterGetPoint, Task);
TORVEX_TYPE(ReachLevel, Task);
TORVEX_TYPE(ReachRank, Task);
TORVEX_TYPE(ReachPVPRank, Task);
TORVEX_TYPE(ReachArea, Task);
TORVEX_TYPE(ReachAreaAndTouchItem, Task);
TORVEX_TYPE(EnhanceEquipment, Task);

}  // namespace Game
