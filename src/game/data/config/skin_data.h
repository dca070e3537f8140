#pragma once

#include <string>

#include "framework/data/sql_data.h"
#include "game/data/config/item_data.h"
#include "game/data/enums/role_enums.h"
#include "game/data/enums/skin_enums.h"
#include "game/namespace.h"

namespace Game {

/// A skin of the role, the melee weapon, the booth or the battle-end animation.
struct SkinData : QualityableData {
    SkinType type = SkinType::Role;
    std::string name;      // text key
    std::string describe;  // text key
    std::string icon;
    int price = 0;               // soul fragments
    std::string skin;            // the model, booth or animation
    std::string sdkName;         // analytics name
    std::string propertyConfig;  // property change list shown on its card; SkinEnhanceData has the one that acts
    std::string propertyDescribe;
    int combatScore = 0;
    int giftItem = 0;      // RewardData id granted with it
    std::string giftDesc;  // text key
    BuySkinType buySkinType = BuySkinType::Buy;
    int adCount = 0;                 // adverts to watch for an AD skin
    std::string propertyConfigOnUi;  // the bonuses as the mall shows them, joined by "@"
    int rewardId = 0;
    bool isDownload = false;
    std::string downloadKey;
    int needSkinFragmentCount = 0;  // fragments to exchange for it; 0 when it cannot be had that way
    int skinSkillId = 0;            // RoleSkillData id of the skill that it brings
    RoleSkillName roleSkillName = RoleSkillName::RoleSkill_PassiveSkill1;  // picks the preview video
};

/// A skin's enhancement level; level 0 is the skin as it comes.
struct SkinEnhanceData : SQLData {
    int skinId = 0;
    int level = 0;
    std::string enhanceMat;          // item cost list of reaching this level
    std::string costCurrency;        // "gold|soul|mithril"
    std::string propertyConfig;      // property change list
    float combatAddPercent = 0;      // fraction added to the skin's combat score
    std::string propertyConfigOnUI;  // "key|value@...": the bonuses as shown
};

/// A kind of skin fragment.
struct SkinFragmentData : SQLData {
    SkinFragmentType skinFragment = SkinFragmentType::General;
    int fragmentID = 0;  // its item id
    int skinId = 0;      // the skin of an Appoint fragment
};

/// A decoration, which replaces the weapons' effects and sounds.
struct RoleGarnisherData : QualityableData {
    RoleGarnisherType type = RoleGarnisherType::Default;  // one decoration for each tier
    std::string apply;                                    // RoleGarnisherApply names joined by "_"
    std::string name;                                     // text key
    std::string description;                              // text key
    std::string icon;
    int price = 0;          // soul fragments
    std::string sdkName;    // analytics name
    std::string fireSound;  // played besides the weapon's; empty or "0" for none
    std::string hitSound;   // "rocket@others"
    bool isDownload = false;
};

/// A head picture, or a frame, pendant or background for one.
struct HeadPictureData : QualityableData {
    HeadType type = HeadType::HeadPicture;
    std::string name;      // text key
    std::string describe;  // text key
    std::string icon;
    std::string price;       // an integer
    std::string sdkPic;      // analytics name
    bool isLimiter = false;  // cannot be bought
    std::string cause;       // text key: how a limited one is obtained
};

}  // namespace Game
