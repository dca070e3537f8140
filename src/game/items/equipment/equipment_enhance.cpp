/*
 * Raises the level of a piece of equipment, charges for it and works out what dismantling gives
 * back. CheckEnhance compares the price of the next level with what the player owns, TryEnhance
 * pays through PayAndEnhance, and UpdateEnhanceProperty then recomputes the figures and saves the
 * piece. Prices and refunds share the same two helpers, so a change to either helper moves both.
 * The piece's enhanceLevel is the state that ties these steps together.
 */
#include <algorithm>

#include "engine/base/text.h"
#include "framework/core/text/number_ex.h"
#include "framework/core/text/string_ex.h"
#include "game/engagement/guide_system.h"
#include "game/engagement/task_system.h"
#include "game/items/equipment/equipment_info.h"
#include "game/items/item_cost_list.h"
#include "game/items/item_system.h"
#include "game/progression/player_system.h"
#include "game/progression/role/role_system.h"

namespace Game {
namespace {

using namespace EquipmentEnhanceResult;

constexpr int kBaseLevelCap = 10;
constexpr int kLevelsPerChapter = 10;
constexpr int kAlloyExtraLevels = 50;
/// The tutorial pays for the steps up to this level.
constexpr int kLastFreeLevel = 5;

struct Currencies {
    int gold = 0;
    int soul = 0;
    int mithrilOre = 0;
};

/// A material without a factor is not needed.
std::vector<ItemCost> MaterialsOfStep(const IEquipmentData& equipment, const EquipEnhanceData& step) {
    std::vector<ItemCost> materials = ParseItemCostList(equipment.enhanceMat);
    std::vector<float> factors = StringEx::ToFloatArray(step.enhanceMatFac, SpliteKey::splite4);
    // Pads missing factors with 0 and drops surplus ones, so the loop can index both lists alike.
    // A base count of 4 with a factor of 1.5 becomes 6, and without a factor 0.
    factors.resize(materials.size());
    for (std::size_t i = 0; i < materials.size(); ++i) {
        materials[i].count = FloatEx::ToIntRound(factors[i] * static_cast<float>(materials[i].count));
    }
    return materials;
}

/// The given share of what the step costs.
Currencies CurrenciesOfStep(const IEquipmentData& equipment, const EquipEnhanceData& step, float share) {
    std::vector<float> base = StringEx::ToFloatArray(equipment.costCurrency, SpliteKey::splite2);
    // The config order is gold, soul, ore, and missing amounts become 0. Base amounts of 100, 20
    // and 0 with a costCurrencyFac of 2 and a share of 0.5 give 100, 20 and 0.
    base.resize(3);
    const auto scale = [&](float amount) { return FloatEx::ToIntRound(step.costCurrencyFac * amount * share); };
    return {.gold = scale(base[0]), .soul = scale(base[1]), .mithrilOre = scale(base[2])};
}

}  // namespace

int IEquipmentInfo::GetMaxLevel() const {
    const PlayerSystem& player = PlayerSystem::Instance();
    // At player level 12 and chapter 3 the cap is 10 + 12 + 30 = 52, or 102 for an alloy piece. It
    // rises with the player, so it is computed on each call.
    const int cap = kBaseLevelCap + player.level() + player.maxChapter() * kLevelsPerChapter;
    return equipmentData().isAlloy ? cap + kAlloyExtraLevels : cap;
}

// Here level is the level to be reached, not the one the piece has now.
Ptr<NeedConsumedItems> IEquipmentInfo::GetEnhanceNeedItems(int level) const {
    const Ptr<EquipEnhanceData> step = FindEnhanceRow(level);
    if (!step) return nullptr;

    std::vector<std::string> materials;
    for (const ItemCost material : MaterialsOfStep(equipmentData(), *step)) {
        materials.push_back(Format("{0}_{1}", material.id, material.count));
    }
    const Currencies price = CurrenciesOfStep(equipmentData(), *step, 1);
    return ItemSystem::Instance().GetNeedItems(Join(materials, "@"), price.gold, price.soul, price.mithrilOre);
}

bool IEquipmentInfo::IsEnhancable() const {
    return CheckEnhance() == kEnhanced;
}

// Returns the first obstacle found, in the order tested, so a piece that lacks both materials and
// gold reports materials. The result kEnhanced means only that the step may be taken; nothing is
// paid or changed here.
int IEquipmentInfo::CheckEnhance() const {
    if (quality() < Quality::Green) return kQualityTooLow;
    if (IsMaxLevel()) return kAtMaxLevel;

    const Ptr<NeedConsumedItems> cost = GetEnhanceNeedItems(enhanceLevel + 1);
    if (!cost) return kNoNextLevel;
    if (!cost->IsItemsEnough()) return kLacksMaterials;
    if (!cost->IsGoldEnough()) return kLacksGold;
    if (!cost->IsSoulEnough()) return kLacksSoul;
    if (!cost->IsMithrilOreEnough()) return kLacksMithrilOre;
    return kEnhanced;
}

int IEquipmentInfo::TryEnhance(bool isUpdateProperty) {
    // Decided before the level moves, so the step from 4 to 5 is still free and the one from 5 to
    // 6 is paid.
    const bool isFree = GuideSystem::Instance().isenhanceFree && enhanceLevel < kLastFreeLevel;
    if (isFree) {
        // The free path skips CheckEnhance, the payment and the task updates, so the cap has to be
        // enforced here.
        enhanceLevel = std::min(enhanceLevel + 1, GetMaxLevel());
    } else {
        if (const int result = CheckEnhance(); result != kEnhanced) return result;
        PayAndEnhance();
    }

    // A free step refreshes the figures even when the caller asked to put that off.
    if (isFree || isUpdateProperty) UpdateEnhanceProperty();
    ReportToAnalytics("enhance_equip");
    return kEnhanced;
}

void IEquipmentInfo::TryEnhanceMax() {
    // Each round takes one step without the costly refresh of a paid one, until a check refuses
    // the next. The refresh below then covers them all.
    while (TryEnhance(false) == kEnhanced) {
    }
    UpdateEnhanceProperty();
}

// Expects that CheckEnhance has just returned kEnhanced, since the cost is used without a null
// check.
void IEquipmentInfo::PayAndEnhance() {
    ++enhanceLevel;
    GameLog::LogFormat("强化成功：{0},强化前等级：{1}，强化后等级：{2}", id, enhanceLevel - 1, enhanceLevel);
    // The level is already raised, so this is the same cost that CheckEnhance looked up as
    // enhanceLevel + 1.
    GetEnhanceNeedItems(enhanceLevel)->TryConsumeItems();
    TaskSystem::Instance().UpdateTask(TaskSubType::EquipmentStrengthen, {1});
    TaskSystem::Instance().UpdateTask(TaskSubType::EnhanceEquipment, {});
}

void IEquipmentInfo::UpdateEnhanceProperty() {
    const auto logMaxHp = [this] {
        GameLog::LogFormat("强化成功：更新属性之前 最大血量={0}", finallyProperty.r_maxHp);
    };
    GameLog::Log("强化成功：开始更新属性");
    logMaxHp();

    // The order matters: the final figures add up the enhancement part, so that must be renewed
    // first. Basic and entry figures do not depend on the level and are left alone.
    InitEnhanceProperty();
    InitFinallyProperty();
    InitCombatScore();
    // Store both saves the piece and tells where it lies. It must stay the left operand, or pieces
    // of other types would not be saved.
    if (Store() == StoredIn::Equipped && equipmentType() == EquipmentType::Aromor) {
        RoleSystem::Instance().UpdateProperty(RolePropertyChangedType::EquipmentEnhance);
    }
    logMaxHp();
}

// Adds up the cost of every level from 1 to the current one. Materials come back in full,
// currencies by each step's return share: steps of 100 and 200 gold at 0.5 give back 50 + 100 =
// 150.
DismantleYield IEquipmentInfo::GetEnhanceMats() const {
    if (equipmentData().enhanceMat.empty() || enhanceLevel <= 0) return {};
    GameLog::Log(
        "获取装备所有强化的材料，条件：1 强化等级小于等级当前强化等级，2装备类型==当前装备类型，3品质==当前装备品质");

    DismantleYield yield;
    Currencies total;
    for (int level = 1; level <= enhanceLevel; ++level) {
        const Ptr<EquipEnhanceData> step = FindEnhanceRow(level);
        if (!step) continue;

        for (const ItemCost material : MaterialsOfStep(equipmentData(), *step)) {
            if (material.count > 0) yield.materials[material.id] += material.count;
        }
        const Currencies refund = CurrenciesOfStep(equipmentData(), *step, step->currencyReturnPercent);
        total.gold += refund.gold;
        total.soul += refund.soul;
        total.mithrilOre += refund.mithrilOre;
    }
    // The text puts soul before gold, unlike the config amounts, so a reader must not assume the
    // same order.
    yield.currency = Format("{0}_{1}_{2}", total.soul, total.gold, total.mithrilOre);
    return yield;
}

// Only computes the yield; the piece itself stays as it is.
DismantleYield IEquipmentInfo::Dismantle() const {
    DismantleYield yield = GetEnhanceMats();
    for (const std::string& element : Split(dismantleMat(), SpliteKey::splite4)) {
        const std::vector<int> fields = TypeCastEx::ToIntArray(Split(element, SpliteKey::splite1));
        // A faulty element is logged and skipped, and the remaining ones still count.
        if (fields.size() < 2) {
            GameLog::LogErrorFormat("拆解id={0}的装备异常：拆解材料配置错误：{1},检查数据库配置", id, dismantleMat());
        } else if (fields[1] < 1) {
            GameLog::LogErrorFormat("拆解id={0}的装备异常：拆解材料配置错误：数量 = 0,检查数据库配置", id);
        } else {
            // Adds to what the enhancements returned: 10 of an id from there and 2 from here make
            // 12.
            yield.materials[fields[0]] += fields[1];
        }
    }
    return yield;
}

}  // namespace Game
