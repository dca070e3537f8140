/*
 * Lists the role's passive skills, shows the chosen one, and carries out its equipping and
 * levelling. SetPrefab rebuilds roleSkills from RoleSystem and has to run before ShowInfo, which
 * looks the skill up in that list to decide which level to show. ShowInfo also stores the skill,
 * and the buttons then act on that stored one. After a successful equipping or levelling the rows
 * are built again from RoleSystem. While enabled, the window also listens for changes of the
 * role's properties and shows them as rows.
 */
#include "ui/character/pop_player_skill.h"

#include <algorithm>
#include <cmath>

#include "engine/base/text.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/events/event_center.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/number_ex.h"
#include "game/data/config/role_data.h"
#include "game/data/data_system.h"
#include "game/data/event_id.h"
#include "game/items/item_info.h"
#include "game/items/need_consumed_items.h"
#include "game/progression/role/role_system.h"
#include "game/role/skills/role_skill.h"
#include "ui/character/growth_rows.h"
#include "ui/character/ui_cache.h"
#include "ui/character/wz_message.h"
#include "ui/lobby/role_property_changed_tips.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

constexpr size_t kValueCount = 4;
constexpr char kHiddenProperty[] = "DamageReduction_Base";
constexpr char kCombatKey[] = "is09";
constexpr float kLeastCombatGain = 0.1f;

// These properties are held as fractions, so ChangeText multiplies them by 100 and writes them as
// percentages.
bool IsRate(const std::string& name) {
    return name == "w_critProb" || name == "w_critDamage" || name == "w_weakDamage" || name == "r_skillCDReduction";
}

void Toast(std::string_view key, NotifySubType color) {
    WzMessage::ShowMsgById(key, 1, NotifyType::Top, color);
}

std::string Hex(Color color) {
    const auto channel = [](float value) { return static_cast<int>(std::lround(std::clamp(value, 0.f, 1.f) * 255)); };
    return fmt::format("{:02X}{:02X}{:02X}", channel(color.r), channel(color.g), channel(color.b));
}

}  // namespace

TORVEX_TYPE(PopPlayerSkill, PopPanel, closeBtn, equipBtn, equipedBtn, upClose, coloseBtn2, upBtn, skillObj, upObj,
            canUpObj, maxObj, nextObj, nextObj2, icon, equipIcon, skillIconBg, icons, nameTexts, cd, nameText, lockText,
            describeText, unLockDescText, goldText, curDesc, nextDesc, nextDesc2, maxDesc, curLevelText, nextLevelText,
            nextLevelText2, upColor, proTrans, roleProPertyPrefab, playerUpGradeItemPrefabs, roleSkillPrefabList);

// Returns four values, blank where there is nothing to fill them, because Describe reads four. The
// first part is taken as it is, but a later one counts only if another part follows it: "10_20_30"
// gives 10, 20 and two blanks, and "10" gives 10 and three blanks.
std::vector<std::string> PopPlayerSkill::LevelValues(const std::string& describeValue) {
    const std::vector<std::string> parts = Split(describeValue, '_');
    std::vector<std::string> values(kValueCount);
    if (!parts.empty()) values[0] = parts[0];
    for (size_t i = 1; i < kValueCount; ++i) {
        if (parts.size() >= i + 2) values[i] = parts[i];
    }
    return values;
}

// A change of 0.05 in a rate is written from the number 5 with a percent sign; any other property
// gets two decimals.
std::string PopPlayerSkill::ChangeText(const std::string& name, float change) {
    if (IsRate(name)) return Format("{0}%", FloatEx::ToFastString(change * 100, 1));
    return Format("{0:n2}", change);
}

// Blank values are wrapped too, so the result keeps its length and still suits Describe.
std::vector<std::string> PopPlayerSkill::Coloured(const std::vector<std::string>& values, Color color) {
    std::vector<std::string> coloured;
    coloured.reserve(values.size());
    for (const std::string& value : values) {
        coloured.push_back(Format(std::string("<color={0}>") + value + "</color>", "#" + Hex(color)));
    }
    return coloured;
}

void PopPlayerSkill::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    closeBtn->onClick.Add(Bind(this, &PopPlayerSkill::OnCloseBtn));
    equipBtn->onClick.Add(Bind(this, &PopPlayerSkill::OnEquipBtn));
    equipedBtn->onClick.Add(Bind(this, &PopPlayerSkill::OnEquipedBtn));
    upClose->onClick.Add(Bind(this, &PopPlayerSkill::OnUpClose));
    // OnUpClose does not touch maxObj, so this button has to hide it as well.
    coloseBtn2->onClick.Add(Bind(this, [this] {
        OnUpClose();
        Hide(maxObj);
    }));
    upBtn->onClick.Add(Bind(this, &PopPlayerSkill::OnUpBtn));
}

void PopPlayerSkill::OnEnabled() {
    PopPanel::OnEnabled();
    // Tied to the enabled state and undone in OnDisabled, so a disabled window builds no rows.
    EventCenter::AddListener(EventType::UI, EventID::RolePropertyChanged,
                             Bind(this, &PopPlayerSkill::OnRolePropertyChanged));
}

void PopPlayerSkill::OnDisabled() {
    EventCenter::RemoveListener(EventType::UI, EventID::RolePropertyChanged,
                                Bind(this, &PopPlayerSkill::OnRolePropertyChanged));
    PopPanel::OnDisabled();
}

void PopPlayerSkill::OnOpen(const Args& /*args*/) {
    SetPrefab();
    if (const Ptr<RoleSkill> current = RoleSystem::Instance().curPassiveSkill) {
        ShowInfo(current);
    } else {
        SetInfoShow(false);
    }
    // Brings back the skill view even if the window was last left in the upgrade view.
    OnUpClose();
}

void PopPlayerSkill::SetPrefab() {
    roleSkills.clear();
    for (const Ptr<RoleSkill>& roleSkill : RoleSystem::Instance().roleSkills) {
        if (roleSkill->skillData->type == RoleSkillType::Passive) roleSkills.push_back(roleSkill);
    }
    // Rows and skills are matched by index: with three skills and five rows, rows 3 and 4 are
    // hidden. Skills beyond the last row stay in roleSkills but get no row.
    for (size_t i = 0; i < roleSkillPrefabList.size(); ++i) {
        if (i < roleSkills.size()) {
            roleSkillPrefabList[i]->Init(roleSkills[i], this, static_cast<int>(i));
        } else {
            Hide(roleSkillPrefabList[i]);
        }
    }
}

void PopPlayerSkill::SetSkill(const Ptr<RoleSkill>& roleSkill) {
    skill = roleSkill;
    ShowInfo(roleSkill);
}

// Reads the member skill and the first four values, so both must be in place before the call.
std::string PopPlayerSkill::Describe(const std::vector<std::string>& values) const {
    return ToLocalizationTextFormat(skill->skillData->describe, values[0], values[1], values[2], values[3]);
}

void PopPlayerSkill::ShowInfo(const Ptr<RoleSkill>& s) {
    // Comes first, because Describe and SetInfoShow read the member and not the parameter.
    skill = s;
    SetInfoShow(true);
    const std::string name = ToLocalizationText(s->skillData->name);
    nameText->SetText(name);
    lockText->SetText(ToLocalizationText(s->isUnlock ? "uisk03" : "uisk02"));
    ShowIfOrHide(equipIcon, s->isEquipment);

    // Compares IDs, so a different object for the same skill still counts as listed. A skill
    // outside the list is shown at level 1, whatever level it holds.
    const bool isListed = std::ranges::any_of(
        roleSkills, [&](const Ptr<RoleSkill>& other) { return other->skillData->ID == s->skillData->ID; });
    const int level = isListed ? s->level : 1;
    const int maxLevel = s->GetMaxLevel();
    const std::string describeValue = s->skillUpgradData ? s->skillUpgradData->describeValue : std::string();

    // Unlike LevelValues, this takes up to four parts as they stand, the last one included.
    std::vector<std::string> values(kValueCount);
    const std::vector<std::string> parts = Split(describeValue, '_');
    for (size_t i = 0; i < kValueCount && i < parts.size(); ++i)
        values[i] = parts[i];
    describeText->SetText(Describe(values));

    // This text carries the level: 1 for an unlisted skill, the bare cap for a level above the
    // cap, and otherwise the level itself.
    if (!isListed) {
        cd->SetText(ToLocalizationTextFormat("is54", 1));
    } else if (maxLevel < level) {
        cd->SetText(std::to_string(maxLevel));
    } else {
        cd->SetText(ToLocalizationTextFormat("is54", level));
    }
    unLockDescText->SetText(ToLocalizationText(s->skillData->unLockDesc));
    icon->sprite = UICache::GetSprite(s->skillData->icon);
    for (const Ref<Image>& image : icons)
        image->sprite = UICache::GetSprite(s->skillData->icon);
    for (const Ref<Text>& text : nameTexts)
        text->SetText(name);
    curDesc->SetText(Describe(LevelValues(describeValue)));

    // At the cap there is no next level, so the current values go to maxDesc. Below it, say at
    // level 3 of 5, the labels are made from 3 and 4, and the values come from the row with level
    // 4 and this skill's ID. If there is no such row, the values are blank.
    if (maxLevel < level + 1) {
        nextDesc->SetText("");
        maxDesc->SetText(Describe(Coloured(LevelValues(describeValue), upColor)));
    } else {
        curLevelText->SetText(ToLocalizationTextFormat("is54", level));
        nextLevelText->SetText(ToLocalizationTextFormat("is54", level + 1));
        nextLevelText2->SetText(ToLocalizationTextFormat("is54", level + 1));
        const auto next = DataSystem::GetConfigTable<RoleSkillUpgradData>()->Where(
            [&](const RoleSkillUpgradData& row) { return row.level == level + 1 && row.skillId == s->skillData->ID; });
        const std::string nextValue = next ? next->describeValue : std::string();
        nextDesc->SetText(Describe(Coloured(LevelValues(nextValue), upColor)));
        nextDesc2->SetText(nextDesc->GetText());
    }
    ShowIfOrHide(canUpObj, maxLevel >= level + 1);
}

void PopPlayerSkill::SetInfoShow(bool isShown) {
    for (const Ref<Graphic>& widget :
         std::initializer_list<Ref<Graphic>>{unLockDescText, skillIconBg, icon, nameText, lockText, describeText, cd}) {
        ShowIfOrHide(widget, isShown);
    }
    ShowIfOrHide(equipIcon, isShown && skill && skill->isEquipment);
    SetBtnShowOrHide();
}

// The two buttons exclude each other by isEquipment; with a locked skill or none, both are hidden.
void PopPlayerSkill::SetBtnShowOrHide() {
    ShowIfOrHide(equipedBtn, skill && skill->isUnlock && skill->isEquipment);
    ShowIfOrHide(equipBtn, skill && skill->isUnlock && !skill->isEquipment);
}

void PopPlayerSkill::OnEquipBtn() {
    if (skill && skill->isUnlock && !skill->isEquipment) {
        skill->Equipment();
        Toast("extips06", NotifySubType::Blue);
        // The rows are filled again so that they follow the change of equipped skill.
        SetPrefab();
    }
    SetBtnShowOrHide();
}

// Leads to the upgrade view and does not take the skill off. At the cap it shows a message and the
// view stays as it is.
void PopPlayerSkill::OnEquipedBtn() {
    if (!skill) return;
    if (skill->level == skill->GetMaxLevel()) return Toast("uisk32", NotifySubType::Red);
    Hide(skillObj);
    SetUpItem();
    Show(upObj);
}

void PopPlayerSkill::OnUpClose() {
    Show(skillObj);
    Hide(upObj);
    Show(nextObj);
    Hide(nextObj2);
}

// Tries to gain one level and reports the outcome. nextObj2 takes the place of nextObj after a
// success; the other results leave nextObj in view with a red message.
void PopPlayerSkill::OnUpBtn() {
    if (!skill) return;
    Show(nextObj);
    Hide(nextObj2);
    switch (skill->TryLevelUp()) {
        case RoleSkillLevelUpResult::Success:
            Hide(nextObj);
            Show(nextObj2);
            Toast("uir27", NotifySubType::Blue);
            SetPrefab();
            break;
        case RoleSkillLevelUpResult::Level:
            Toast("uir28", NotifySubType::Red);
            break;
        case RoleSkillLevelUpResult::Gold:
            Toast("uip33", NotifySubType::Red);
            break;
        case RoleSkillLevelUpResult::Item:
            Toast("uip32", NotifySubType::Red);
            break;
    }
    // If there is a current passive skill, ShowInfo makes it the stored one, so the cap tests
    // below judge that skill. At the cap the costs are not filled again and maxObj appears.
    if (const Ptr<RoleSkill> current = RoleSystem::Instance().curPassiveSkill) ShowInfo(current);
    if (skill->level < skill->GetMaxLevel()) SetUpItem();
    ShowIfOrHide(maxObj, skill->level >= skill->GetMaxLevel());
}

void PopPlayerSkill::OnCloseBtn() {
    Close();
    if (!roleSkillPrefabList.empty()) roleSkillPrefabList.front()->HideSelectImage();
}

// Without a cost the map is empty, so the cells are hidden and the gold is written as 0.
void PopPlayerSkill::SetUpItem() {
    const Ptr<NeedConsumedItems> cost = skill ? skill->GetSkillLevelUpNeedItems() : nullptr;
    const OrderedMap<int, std::vector<Ptr<IItemInfo>>> items =
        cost ? cost->GetItemInfosDic() : OrderedMap<int, std::vector<Ptr<IItemInfo>>>{};
    std::vector<int> ids;
    // Orders the ids from the best quality down and keeps the map's order within a quality: 7
    // Blue, 9 Red, 12 Blue becomes 9, 7, 12. An id without units is passed over, since its quality
    // is read from the first unit.
    for (int quality = static_cast<int>(Quality::Red); quality >= static_cast<int>(Quality::Gray); --quality) {
        for (const auto& [id, units] : items) {
            if (!units.empty() && static_cast<int>(units.front()->quality()) == quality) ids.push_back(id);
        }
    }
    // The amount given to a cell is the number of units under its id. Spare cells are hidden; if
    // there are more ids than cells, the last ones, lowest in quality, are not shown.
    for (size_t i = 0; i < playerUpGradeItemPrefabs.size(); ++i) {
        if (i >= ids.size()) {
            Hide(playerUpGradeItemPrefabs[i]);
            continue;
        }
        const std::vector<Ptr<IItemInfo>>& units = items.at(ids[i]);
        playerUpGradeItemPrefabs[i]->Init(units.front(), static_cast<int>(units.size()), ids[i],
                                          PopName::PopPlayerUpGrade, this, Hint::PlayerUpGrade);
        Show(playerUpGradeItemPrefabs[i]);
    }
    goldText->SetText(IntEx::ToFastString(static_cast<std::int64_t>(cost ? cost->gold : 0)));
}

// The rows of the previous change are stopped, hidden and forgotten first, so that two changes in
// quick succession do not mix.
void PopPlayerSkill::OnRolePropertyChanged(RolePropertyChangedType /*type*/,
                                           const std::optional<RolePropertyChange>& properties,
                                           const CombatScoreChange& combat) {
    for (const Ref<RoleProPertyPrefab>& row : roleProPertyPrefabs) {
        if (!row) continue;
        row->StopAll();
        Hide(row);
    }
    roleProPertyPrefabs.clear();
    const auto add = [this](const std::string& name, float change, const std::string& text, int order) {
        const Ref<RoleProPertyPrefab> row = RoleProPertyPrefab::Allocate(roleProPertyPrefab);
        if (!row) return;
        row->Init(name, change, text, order, proTrans);
        row->Owner().SetLocalScale(Vector3(1, 1, 0));
        roleProPertyPrefabs.push_back(row);
    };
    if (properties) {
        int order = 1;
        for (const auto& [name, change] : properties->differences) {
            // Skipped before the order is raised, so the rows that do appear are numbered 1, 2, 3
            // without a gap.
            if (name == kHiddenProperty) continue;
            add(ToLocalizationText(name), change, ChangeText(name, change), order++);
        }
    }
    // A loss, or a gain of no more than 0.1, makes no row. The text is rounded up, so 0.2 reads 1
    // and 12.3 reads 13, while the row itself gets the unrounded gain. Its order is 1 even when
    // property rows were added before it.
    const float gain = combat.after - combat.before;
    if (gain > kLeastCombatGain) {
        add(ToLocalizationText(kCombatKey), gain, std::to_string(static_cast<int>(std::ceil(gain))), 1);
    }
}

}  // namespace Game::UI
