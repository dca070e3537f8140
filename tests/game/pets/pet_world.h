/*
 * Builds a small, predictable pet configuration and the helpers that the pet tests share. The
 * constructor supplies the config rows, and a derived fixture may add its own before it calls
 * StartPets, which starts the game, sets the tuning and the player, and then initialises the pet
 * system. RestartPets repeats that on the existing save. SetNow and Frames move time in two ways,
 * by the clock and by steps of the loop.
 */
#pragma once

#include <string>

#include "engine/core/loop.h"
#include "framework/core/log/game_log.h"
#include "framework/core/services/framework_mgr.h"
#include "framework/core/time/time_task.h"
#include "framework/core/time/time_util.h"
#include "game/data/config/common_data.h"
#include "game/data/config/pet_data.h"
#include "game/pets/pet_system.h"
#include "game/startup/common_system.h"
#include "game/support/player_world.h"

namespace Game {

/// The player of `PlayerWorld` at level 5 with four pet slots, on three kinds of pet, two eggs and one area.
class PetWorld : public Testing::PlayerWorld {
protected:
    static constexpr int kGreen = 101;  // hatches in 60 s; its top level is 8, its top enhancement 5
    static constexpr int kBlue = 102;   // hatches in 20 min
    static constexpr int kPink = 103;
    static constexpr int kGreenEgg = 9001;
    static constexpr int kBlueEgg = 9002;
    static constexpr int kPinkEgg = 9003;
    static constexpr int kNoKindEgg = 9004;  // rolls a pet that has no row
    static constexpr int kGreenSkin = 1001;
    static constexpr int kSecondLook = 1003;  // for kGreen, 999 soul
    static constexpr int kArea = 5;
    static constexpr int kGoldReward = 1;  // 10 gold

    PetWorld() {
        GameLog::SetEnable(true);
        FrameworkMgr::AddUpdate(TimeTask::Update);
        data.AddRows<PetData>(
            R"(ID,prefab,quality,incubationDuration,growfactor,damage,petSkin,name,maxLevle,maxIntensifyLevel,quickIncubateCost
            101,PetRambo,Green,60,1,10,1001,pet_green,8,5,30
            102,PetHarry,Blue,1200,1,20,1002,pet_blue,8,5,30
            103,PetQlight,Pink,1200,1,30,1004,pet_pink,8,5,30)");
        // One pet with a share of 1 per egg keeps chance out of the result.
        data.AddRows<PetEggData>("ID,getProbability\n9001,101_1\n9002,102_1\n9003,103_1\n9004,777_1");
        data.AddRows<PetSkinData>(R"(ID,prefab,price,quality,petSkinModel,rewardId,propertyConfig
            1001,PetRambo,0,Green,PetRambo,0,
            1002,PetHarry,0,Blue,PetHarry,0,
            1003,PetRambo,999,Red,PetRambo2,1,damage|Add|Percent|0.5
            1004,PetQlight,0,Pink,PetQlight,0,)");
        // With 1 damage per row, level 1 included, a pet of level n has its base plus n: 11 for
        // the green one at the start.
        for (int level = 1; level <= 8; ++level) {
            const auto row = New<PetUpgradData>();
            row->level = level;
            row->needExp = 100;
            row->damage = 1;
            data.AddRow(row);
        }
        // Rates of 1 and 0 decide each attempt without luck. A row belongs to the level being
        // reached, so the list starts at 2.
        data.AddRows<PetIntensifyData>(R"(petId,level,successRate,costGold,costSoul,levelDownLevel
            101,2,1,100,10,3
            101,3,1,100,10,3
            101,4,0,100,10,3
            101,5,0,100,10,2)");
        data.AddRows<PetSeekData>("ID,chapter,areaId,costTime,reward,petAddExp\n5,1,5,600,1,150");
        data.AddRows<PetSeekRewardData>(
            "quality,goldReward,expCount,qualityGain,otherReward,fastReward\n"
            "Green,1,0,0,1_1|1_24,1");
    }

    void StartPets() {
        Start();
        CommonData& tuning = *CommonSystem::Instance().commonData;
        tuning.petSeekGoldTime = 20;
        tuning.petSeekItemTime = 1;
        tuning.petIntensifyFaildCount = 2;
        tuning.petSeekCount = 3;
        tuning.fastSeekNeedSoulCount = 50;
        // These are set again by RestartPets, so a test cannot use it to check that changes to
        // them were saved.
        player.playerData()->curLevel = 5;
        player.playerData()->petBarCount = 4;
        player.playerData()->maxChapter = 1;
        data.Init(pets);
    }

    void RestartPets() {
        data.Stop();
        StartPets();
    }

    /// Network time `seconds` after the start.
    static void SetNow(double seconds) { TimeUtil::SetNetTime(Testing::GameData::kStartTime.AddSeconds(seconds - 1)); }

    static void Frames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            Engine::Loop::Step();
        }
    }

    /// The new pet, or none when it was refused.
    Ptr<Pet> Add(int eggId, bool isIncubating = false) {
        bool isAdded = false;
        // Relies on the callback running inside AddPet and on new pets going to the end of
        // ownedPets.
        pets.AddPet(eggId, Unowned([&isAdded](bool added) { isAdded = added; }), isIncubating);
        return isAdded ? pets.ownedPets.back() : nullptr;
    }

    // Skips the incubation by setting Idle directly. The egg must be accepted, since the result of
    // Add is used without a null check.
    Ptr<Pet> Hatched(int eggId) {
        const Ptr<Pet> pet = Add(eggId);
        pet->Idle();
        return pet;
    }

    static const PlayerPetData& Row(const Pet& pet) { return *pet.petInfo->playerPetData; }

    PetSystem& pets = PetSystem::Instance();
};

}  // namespace Game
