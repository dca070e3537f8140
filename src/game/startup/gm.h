#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/date_time.h"
#include "framework/core/services/framework_mgr.h"
#include "game/data/enums/level_enums.h"
#include "game/data/enums/role_enums.h"

namespace Torvex {
class TimeTask;
}

namespace Game {

/// The game manager: it follows the app's focus and its end, and carries the developer commands.
class GM final : public MonoSingleton<GM> {
public:
    // A callback that is added twice runs twice, and is removed one occurrence at a time.
    static void AddUpdate(const Action& callback) { FrameworkMgr::AddUpdate(callback); }
    static void RemoveUpdate(const Action& callback) { FrameworkMgr::RemoveUpdate(callback); }
    static void AddFixedUpdate(const Action& callback) { FrameworkMgr::AddFixedUpdate(callback); }
    static void RemoveFixedUpdate(const Action& callback) { FrameworkMgr::RemoveFixedUpdate(callback); }

    Ptr<AsyncProcess> Init(Ptr<AsyncProcess> process) override;
    void OnSingletonInit() override;
    /// Reports the closing statistics. The databases are drained and closed after the last game code has run.
    void OnSingletonDispose() override;
    /// Ends the app after this frame.
    void QuitGame();

    void StartCheckMinutes();
    void StopCheckMinutes();

    // Guides and the save.
    void DoneAllGuide();
    void ClearAllGuide();
    void ClearAllData();
    void ClearPlayerData();
    void ChangeTag(int tag);

    // The battle.
    void TryAddBullet(int value);
    void GodMode();
    void KillMonster1Bullet(int count) { addDamage += count; }
    void AddEntrys(int id) { entryIds.push_back(id); }
    void SetConquerModeLevel(int level) { levelId = level; }
    void SetKlokProbability(float value) { klokProbability = value; }
    void SetBattleFun(BattleFunType type);
    void UnlockAllBattleMode(int chapter);
    void AddGrowthCount();
    void SetBattleModeTowerStartNode(int node);

    // The player.
    void TryAddExp(int exp);
    void RankUp(RankType type);
    void PutInBag(int itemId, int count);
    void AddSoul(std::int64_t value);
    void AddGold(std::int64_t value);
    void AddMithrilOre(std::int64_t value);
    void AddMedaBtn(std::int64_t value);
    void AddDivineSkillBtn(int value);
    void AddVipCount(int value);
    void AddAlloyCount(int count);
    void AddPlayerSkin(int skinId);
    void AddPetSkin(int skinID);
    void UnloadAllArmorCore();
    void UnlockFunction();
    void AddPvpRoadExp(int count);
    void AddPvpCup(int count);
    void AddBattlePoints(int count);

    // Tasks and time.
    void ResetEveryDayTask();
    void RefreshEveryDayTask();
    void RefreshEveryWeekTask();
    void AddGameTime(int hour);
    void SyncNetTimeBtn();
    void AddDays(int days);
    void RemoveDays() { AddDays(0); }

    // The app.
    void OpenLog(bool value);
    void OpenLogin(bool value);
    void OpenGuidePop();

    // These two have no effect.
    void TryAddHellWayPot() {}
    void AddConquerCount() {}

    // What the developer commands set, and the battle reads.
    std::vector<int> entryIds;
    int levelId = 0;
    bool isOpenDrop1000Debug = false;
    int addDamage = 0;
    bool isLogin = false;
    /// Above 0, it takes the place of the common data's chance.
    float klokProbability = 0;

    DateTime lastClick;
    /// The app has been without focus, and untouched for a quarter of an hour. Nothing acts on it.
    bool isIdle = false;

private:
    void OnFrame() override;
    void OnAppFocus(bool hasFocus) override;

    Ptr<TimeTask> timeTaskCheckMinutes_;
    bool hasReportedQuit_ = false;
};

}  // namespace Game
