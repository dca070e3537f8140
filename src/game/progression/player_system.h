#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/ordered_map.h"
#include "engine/core/signal.h"
#include "framework/core/services/singleton.h"
#include "framework/core/time/daily.h"
#include "game/data/enums/item_enums.h"
#include "game/data/enums/shop_enums.h"
#include "game/progression/player_record.h"

namespace Game {

class ConsumablesInfo;
class CurrencyInfo;
class ItemShow;
class NeedConsumedItems;
class PlayerLevelGift;
class Reward;
class Skin;
class Talent;
struct HeadPictureData;
struct PlayerSkinFragmentData;
struct RoleUpgradData;
struct SkinData;

TORVEX_ENUM(RankUpResult, Success = 0, Failed = 1);

/// Rank: there is no higher one. Level: not on the rank's top level. UnKnow: the payment failed.
TORVEX_ENUM(RankUpFailedReason, None = 0, Rank = 1, Level = 2, Gold = 3, Item = 4, UnKnow = 5);

/// UnlockHigh is the credit for unlocking the paid track, which the weekly cap leaves alone.
TORVEX_ENUM(PVPRoadCountFrom, PVP = 0, Task = 1, UnlockHigh = 2);

TORVEX_ENUM(UpdateType, Add = 0, Cost = 1);

/// Owns the player's profile: currencies, level, rank, name, decorations, skins and counters. The plain fields are in
/// `PlayerRecord`. Each group of operations below has a source file of its own.
class PlayerSystem final : public Singleton<PlayerSystem>, public PlayerRecord, public IDailyer {
public:
    using Answer = Callback<void(bool)>;

    static constexpr char dailyKey[] = "PlayerSystem";

    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;

    // Days and weeks

    Ptr<Daily> daily() const override { return daily_; }
    /// Whether a week, from Monday to Sunday, began between the last start and this one.
    bool isNewWeek() const { return isNewWeek_; }
    void CheckLoginDays();
    void CheckNewWeek();
    void ResetDailyBossData();
    void ResetRankListCacheData();

    // Counters

    void StartIapLimite();
    void OnPetIntensifySuccess();
    void OnPetIntensifyFaild();
    void OnTalentLearn(const Ptr<Talent>& talent);
    void OnTalentReset(int allPoints);
    void TryAddPVPRoadCount(int count, PVPRoadCountFrom from);
    void ResetPVPRoadCount();
    void TryAddAlloyCount(int count);
    /// Pays the main story's star box of that index. The screen decides which boxes may be claimed.
    void GetStarReward(int index, const Callback<void(const std::vector<Ptr<ItemShow>>&, Ptr<Reward>)>& callBack);
    void UpdatePassCount(UpdateType type, int count);
    void AddOnPassCountChangedListener(const Callback<void(int, UpdateType)>& callBack);
    void UpdateMaxChapterAndLevel(int maxChapter, int maxLevel);

    // Currencies

    /// The four balances; none before `Init`.
    const Ptr<CurrencyInfo>& currencyInfo() const { return currencyInfo_; }
    /// Adds the positive amounts. `from` names the source for analytics.
    void AddCurrency(std::int64_t soulFragment, std::int64_t dealGold, std::int64_t mithrilOre, std::int64_t medal,
                     bool updateSql = true, const std::string& from = "", bool isUpdateAccountVersion = true);
    /// Pays all of it or nothing. The callback gets the same answer, before this returns.
    bool TryCostCurrency(CurrencyType type, std::int64_t value,
                         const Callback<void(CurrencyType, bool)>& callBack = nullptr, const std::string& from = "");
    /// Always false for medals.
    bool IsCurrencyEnough(CurrencyType type, int value) const;
    bool TryCostConsumables(const Ptr<ConsumablesInfo>& consumablesInfo, int count);
    bool TryCostResurrectionCurrency(int count);
    /// Each entry is "id_count".
    bool IsMaterialEnough(const std::vector<std::string>& matInfo) const;

    // Level

    /// False when the experience is refused: at the top of the rank or of the open chapters. Without `post`, the
    /// report of a new level waits for `TryPostLevel`.
    bool TryLevelUp(int addExp, bool updateSql = true, bool post = true);
    void TryPostLevel();
    const std::vector<Ptr<RoleUpgradData>>& roleUpgradDatas() const { return roleUpgradDatas_; }
    const OrderedMap<RoleRank, int>& roleRankMaxLevelDic() const { return roleRankMaxLevelDic_; }
    int GetMaxLevel(RoleRank rank) const;
    bool IsMaxExpInRank(RoleRank roleRank) const;
    int GetAllExp(RoleRank roleRank) const;
    int GetCurRankGetExp(RoleRank roleRank) const;
    int GetOpenMaxLevel() const;
    int GetOpenMaxChapter() const;
    const std::vector<Ptr<PlayerLevelGift>>& playerLevelGifts() const { return playerLevelGifts_; }
    /// Records as earned the gifts of the levels after `from`, up to `to`.
    void UpdatePlayerLevelData(int from, int to);

    // Rank

    RoleRank nextRank() const;
    void TryRankUp(RankType rankType, const Callback<void(RankUpResult, RankUpFailedReason)>& callBack = nullptr);
    RankUpFailedReason GetRankUpFailedReason(RankType rankType) const;
    /// Unlike `TryRankUp`, this also asks that the chapter's last level has been passed.
    bool IsRankUpConditionTrue(RankType rankType) const;
    Ptr<NeedConsumedItems> GetRankUpNeedItemInfos(RankType rankType) const;
    static std::string GetNeedItemsConfig(RankType rankType, const RoleUpgradData& data);
    /// Neither checks nor pays.
    void DoRankUp(RankType type);
    /// The way by which the player left that rank. Throws std::out_of_range for a rank not yet left.
    RankType GetPlayerRankTypeByRank(RoleRank roleRank) const;
    /// Turns the rank-up that left that rank into one by the King way.
    void RankUpCompensate(RoleRank roleRank);
    void ChangeDNAProperty(float addPercent);

    // Name and decorations

    void SetPlayerName(const std::string& str, bool isUpload);
    bool IsCanReName(const std::string& newName) const { return newName != name(); }
    bool IsSoulEnough2ModifyPlayerName() const;
    /// These two ask the game server and change nothing here.
    void RequestModifyPlayerName(const std::string& name, const Answer& callBack);
    void RequestModifyPlayerHead(const Answer& callBack);
    /// The caller gives an owned decoration of the right kind.
    void SetHeadPicture(int id, const Answer& callBack = nullptr);
    void SetHeadFrame(int id, const Answer& callBack = nullptr);
    void SetBackFram(int id, const Answer& callBack = nullptr);
    void SetPendant(int id, const Answer& callBack = nullptr);
    void SetBack(int id, const Answer& callBack = nullptr);
    Ptr<HeadPictureData> GetHeadPictureDataById(int id) const;
    /// The same row; screens ask for it under either name.
    Ptr<HeadPictureData> GetHeadPictureById(int id) const { return GetHeadPictureDataById(id); }
    bool IsUnlockHeadPicture(int id) const;
    /// Grants a decoration.
    void GetHeadPicture(int id);
    /// Buys one for soul fragments. An unknown id gets no answer.
    void TryUnlockHeadPicture(int id, int price, const Answer& callBack);

    // Skins

    /// Owned for good, and not merely on trial.
    bool IsUnlockRoleSkin(int id) const;
    bool IsFreeTrialRoleSkin(int id) const;
    bool IsEquipedSkin(int id) const;
    int GetSkinEnhanceLevel(const Ptr<Skin>& skin) const;
    Ptr<SkinData> GetRoleSkinData(int skinId) const;
    void EquipSkin(const Ptr<Skin>& skin);
    /// Buys a skin.
    void UnlockSkin(const Ptr<SkinData>& data, const Callback<void(bool, Ptr<SkinData>)>& callBack);
    /// Grants a skin.
    void GetSkin(const Ptr<SkinData>& skinData, bool isEquip);
    void FreeTrialSkin(const Ptr<SkinData>& skinData);
    /// Nothing happens unless the skin is on trial. A worn one gives way to the default of its type.
    void EndSkinTrial(int skinId);
    /// Ends the trials that the card gave.
    void DeleteRoleSkin(MonthCardType monthCardType);
    void CheckSkin();

    // Skin fragments

    void OnGetSkinFragment(int skinFragmentId);
    Ptr<PlayerSkinFragmentData> GetAppointDataBySkinData(const Ptr<SkinData>& skinData) const;
    int GetHaveFragmentCount(const Ptr<SkinData>& skinData) const;
    Ptr<PlayerSkinFragmentData> GetGeneralDataByQuality(Quality quality) const;
    bool IsCanExChangeSkin(const Ptr<SkinData>& skinData) const;
    void GetSkinBuyFragment(const Ptr<SkinData>& skinData);
    void ExchangeGeneralToAppoint(const Ptr<SkinData>& skinData, int count);
    /// Pays out, by mail, the fragments of a skin that is now owned.
    void ExChangeMoney(const Ptr<SkinData>& skinData);

    Signal<const std::string&> onPlayerNameChanged;
    Signal<int> onHeadPictureChanged;
    Signal<int> onHeadFrameChanged;
    Signal<> onPlayerLevelGiftChanged;
    Signal<int, UpdateType> onPassCountChanged;

    bool isEnableEveryDayRewards = false;

private:
    void Subscribe();
    void LoadLevels();
    void OnNewDay();
    void PublishCurrencies();

    void DoLevelUp();
    void GainLevel();
    void AnnounceLevelUp(int from, bool post);
    void AddBaseCombatScore(float gain);
    void AnnounceRankUp(RoleRank oldRank, RankType type);
    void OpenNextChapter();

    Ptr<CurrencyInfo> currencyInfo_;
    Ptr<Daily> daily_;
    bool isNewWeek_ = false;
    std::vector<Ptr<RoleUpgradData>> roleUpgradDatas_;
    OrderedMap<RoleRank, int> roleRankMaxLevelDic_;
    std::vector<Ptr<PlayerLevelGift>> playerLevelGifts_;
    /// The level change whose report is held back; both 0 for none.
    int unpostedFromLevel_ = 0;
    int unpostedToLevel_ = 0;
};

}  // namespace Game
