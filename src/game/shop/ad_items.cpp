// The advert placements, one kind for each `ADType`. Each is made by name from its row's `adType`.
#include "engine/base/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/log/game_log.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/time_task.h"
#include "framework/core/time/time_util.h"
#include "game/battle/battle_mediation.h"
#include "game/data/player/player_level_data.h"
#include "game/data/player/player_pet_data.h"
#include "game/data/player/player_shop_data.h"
#include "game/pets/pet.h"
#include "game/pets/pet_system.h"
#include "game/progression/level_system.h"
#include "game/shop/ad_system.h"
#include "game/startup/common_system.h"

namespace Game {
namespace {

/// The record's count, 0 without a record.
int CountOf(const Ptr<PlayerAdData>& record) {
    return record ? record->count : 0;
}

int ArgAsInt(const Args& args, std::size_t index) {
    return index < args.size() ? ToInt(args[index]) : 0;
}

}  // namespace

/// A placement whose every claim pays out.
class PlainAdItem : public ADItem {
public:
    bool IsCanReward(const Args& /*args*/) override { return true; }
};
TORVEX_TYPE(PlainAdItem, ADItem);

/// The lobby's advert, paid out a number of times a day. A claim is paid while the views recorded today are at most
/// the row's number, so that number plus one claims are paid.
class AD_Main final : public ADItem {
public:
    int nowCount = 0;
    int allCount = 0;

    std::string ask() const override { return std::to_string(nowCount); }

    void OnInit(const std::optional<std::string>& /*args*/) override {
        allCount = ToInt(Value(adData->args));
        nowCount = CountOf(Record());
    }

    bool IsCanReward(const Args& /*args*/) override {
        nowCount = CountOf(Record());
        return nowCount <= allCount;
    }
};
TORVEX_TYPE(AD_Main, ADItem);

/// An advert with a limit of views for good.
class AD_Unlock final : public ADItem {
public:
    int nowCount = 0;
    int allCount = 0;

    std::string ask() const override { return Format("{0}/{1}", nowCount, allCount); }

    void UpAdData(const Args& args) override { nowCount += ArgAsInt(args, 1); }

    void OnInit(const std::optional<std::string>& args) override {
        nowCount = ToInt(Value(args.value_or("")));
        const std::vector<std::string> parts = Split(adData->args, '_');
        allCount = ToInt(Value(parts.empty() ? std::string() : parts[0]));
    }

    bool IsCanPlay(const Args& args) override {
        nowCount = CountOf(Record());
        return nowCount < allCount && ADItem::IsCanPlay(args);
    }

    bool IsCanReward(const Args& /*args*/) override {
        nowCount = CountOf(Record());
        return nowCount < allCount;
    }
};
TORVEX_TYPE(AD_Unlock, ADItem);

/// The skin-key advert, which rests for some hours after each view.
class AD_SkinSecretKey final : public PlainAdItem {
public:
    Ptr<PlayerAdData> data;
    DateTime dateTime;
    double addTime = 0;

    void OnInit(const std::optional<std::string>& args) override {
        const Ptr<PlayerAdData> record = Record();
        if (!record) return;
        data = record;
        dateTime = record->endTime;
        addTime = ToDouble(Value(args.value_or("")));
    }

    bool IsCanPlay(const Args& args) override {
        data = Record();
        if (data) {
            dateTime = data->endTime;
            if (TimeUtil::NetNow() <= dateTime) {
                KeepCoolDownTimer();
                return false;
            }
        }
        timeTask = nullptr;
        return ADItem::IsCanPlay(args);
    }

    void UpAdData(const Args& /*args*/) override {
        if (data) data->endTime = TimeUtil::NetNow().AddHours(addTime);
    }

private:
    /// Counts down the seconds of the cool-down for the screens that show them.
    void KeepCoolDownTimer() {
        const float left = static_cast<float>((dateTime - TimeUtil::NetNow()).TotalSeconds());
        if (timeTask && !timeTask->isComplete()) return;
        timeTask = TimeTask::Allocate(left, 1, true);
        timeTask->Start();
    }
};
TORVEX_TYPE(AD_SkinSecretKey, PlainAdItem);

/// The monthly sign-in's advert.
class AD_Sign final : public PlainAdItem {
public:
    int nowCount = 0;

    void OnInit(const std::optional<std::string>& args) override { nowCount = ToInt(Value(args.value_or(""))); }
    void UpAdData(const Args& args) override { nowCount += ArgAsInt(args, 1); }

protected:
    bool IsCountedWhenRefused() const override { return true; }
};
TORVEX_TYPE(AD_Sign, PlainAdItem);

/// A placement whose refused claim still counts the view.
class CountedAdItem : public PlainAdItem {
protected:
    bool IsCountedWhenRefused() const override { return true; }
};
TORVEX_TYPE(CountedAdItem, PlainAdItem);

class AD_Rename final : public CountedAdItem {};
TORVEX_TYPE(AD_Rename, CountedAdItem);

class AD_Revive final : public CountedAdItem {};
TORVEX_TYPE(AD_Revive, CountedAdItem);

/// The skin views' advert, with a record for each skin.
class AD_GetSkin final : public PlainAdItem {
public:
    void UpAdData(const Args& args) override {
        const Ptr<PlayerAdData> record = args.empty() ? nullptr : args[0].As<Ptr<PlayerAdData>>();
        if (record) ADSystem::Instance().UpData(record);
    }
};
TORVEX_TYPE(AD_GetSkin, PlainAdItem);

/// Fast exploring by advert, allowed while some owned pet has not yet used its advert.
class AD_PetFastSeek final : public PlainAdItem {
public:
    bool IsCanPlay(const Args& args) override { return ADItem::IsCanPlay(args) && IsPetLeft(); }
    bool IsCanJump(const Args& args) override { return ADItem::IsCanJump(args) && IsPetLeft(); }

private:
    static bool IsPetLeft() {
        const std::vector<Ptr<Pet>> pets = PetSystem::Instance().GetPlayerOwnedPet();
        int used = 0;
        for (const Ptr<Pet>& pet : pets) {
            used += pet->petInfo->playerPetData->fastAdCount;
        }
        return used < static_cast<int>(pets.size());
    }
};
TORVEX_TYPE(AD_PetFastSeek, PlainAdItem);

/// A placement tied to a level, named by the row's `args`.
class LevelAdItem : public PlainAdItem {
public:
    int passLevedId = 0;

    void OnInit(const std::optional<std::string>& /*args*/) override { passLevedId = ToInt(Value(adData->args)); }

protected:
    /// Interstitials after a battle: switched on, the level passed, and never for a player who has paid.
    bool IsInterstitialAllowed(bool needsExit) {
        const Ptr<PlayerLevelData> level = LevelSystem::Instance().GetPlayerLevelData(passLevedId);
        const bool isPass = level && level->isPass;
        bool allowed = CommonSystem::Instance().commonData->isInterstitialAd && isPass;
        if (needsExit) {
            allowed = allowed && BattleMediation::isExitBattle;
            GameLog::LogFormat("插屏广告：AD_BattleEnd: playerLeveldata.isPass={0},BattleMediation.isExitBattle{1}",
                               isPass, BattleMediation::isExitBattle);
        } else {
            GameLog::LogFormat("插屏广告：AD_BattleEnd: playerLeveldata.isPass={0}", isPass);
        }
        if (!IsShowADItem()) allowed = false;
        GameLog::LogFormat("插屏广告：AD_BattleEnd{0}", allowed);
        return allowed && ADItem::IsCanPlay();
    }
};
TORVEX_TYPE(LevelAdItem, PlainAdItem);

class AD_BattleEnd final : public LevelAdItem {
public:
    bool IsCanPlay(const Args& /*args*/) override { return IsInterstitialAllowed(true); }
};
TORVEX_TYPE(AD_BattleEnd, LevelAdItem);

class AD_BattleEndInter final : public LevelAdItem {
public:
    bool IsCanPlay(const Args& /*args*/) override { return IsInterstitialAllowed(false); }
};
TORVEX_TYPE(AD_BattleEndInter, LevelAdItem);

/// The advert on a locked level, offered only to a player who has never paid.
class AD_LevelUnlock final : public LevelAdItem {
public:
    bool IsCanPlay(const Args& args) override { return IsShowADItem() && ADItem::IsCanPlay(args); }
};
TORVEX_TYPE(AD_LevelUnlock, LevelAdItem);

// The placements that add nothing to a claim that always pays.
#define TORVEX_PLAIN_AD_ITEM(Name)            \
    class Name final : public PlainAdItem {}; \
    TORVEX_TYPE(Name, PlainAdItem)

TORVEX_PLAIN_AD_ITEM(AD_LevelUp);
TORVEX_PLAIN_AD_ITEM(AD_StarChest);
TORVEX_PLAIN_AD_ITEM(AD_GetStarTask);
TORVEX_PLAIN_AD_ITEM(AD_NeedGold);
TORVEX_PLAIN_AD_ITEM(AD_GetMaterial);
TORVEX_PLAIN_AD_ITEM(AD_PetSeek);
TORVEX_PLAIN_AD_ITEM(AD_BattleEndReward);
TORVEX_PLAIN_AD_ITEM(AD_BattleEndFail);
TORVEX_PLAIN_AD_ITEM(AD_LevelGift);
TORVEX_PLAIN_AD_ITEM(AD_ActivitySigin);
TORVEX_PLAIN_AD_ITEM(AD_TaskRefresh);
TORVEX_PLAIN_AD_ITEM(AD_StarChestInter);
TORVEX_PLAIN_AD_ITEM(AD_SweepConquer);
TORVEX_PLAIN_AD_ITEM(AD_DealGold);
TORVEX_PLAIN_AD_ITEM(AD_PvpChest);

#undef TORVEX_PLAIN_AD_ITEM

}  // namespace Game
