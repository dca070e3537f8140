/*
 * Declares to the reflection system the record classes for skins, their enhancement levels and
 * fragments, decorations and head pictures, each with its base class and fields.
 */
#include "game/data/config/skin_data.h"

#include "engine/core/reflection.h"

namespace Game {

TORVEX_TYPE(SkinData, QualityableData, type, name, describe, icon, price, skin, sdkName, propertyConfig,
            propertyDescribe, combatScore, giftItem, giftDesc, buySkinType, adCount, propertyConfigOnUi, rewardId,
            isDownload, downloadKey, needSkinFragmentCount, skinSkillId, roleSkillName);

// The last field ends in UI here but in Ui in SkinData, so the two names are not interchangeable.
TORVEX_TYPE(SkinEnhanceData, SQLData, skinId, level, enhanceMat, costCurrency, propertyConfig, combatAddPercent,
            propertyConfigOnUI);

TORVEX_TYPE(SkinFragmentData, SQLData, skinFragment, fragmentID, skinId);

TORVEX_TYPE(RoleGarnisherData, QualityableData, type, apply, name, description, icon, price, sdkName, fireSound,
            hitSound, isDownload);

TORVEX_TYPE(HeadPictureData, QualityableData, type, name, describe, icon, price, sdkPic, isLimiter, cause);

}  // namespace Game
