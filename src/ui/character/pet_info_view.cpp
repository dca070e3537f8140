/*
 * Shows one pet in the detail view. Init looks up the rows behind the pet's abilities and collects
 * them into parallel lists of icons, names, cool-downs and descriptions, which SetInfos then
 * writes into the widgets by index. SetBaseText fills the plain numbers and also finds the pet's
 * own battle skill, on which the buff lookup and the second ability depend. The lists are members
 * that outlive a call, so each Init starts by emptying them. Closing the view hands control back
 * to the panel, which shows the pet strip again.
 */
#include "ui/character/pet_info_view.h"

#include <cmath>

#include "engine/base/text.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/number_ex.h"
#include "game/data/config/entry_data.h"
#include "game/data/config/role_data.h"
#include "game/data/data_system.h"
#include "game/pets/pet.h"
#include "game/pets/pet_system.h"
#include "game/pets/pet_texts.h"
#include "game/role/skills/role_skill.h"
#include "ui/character/left_pet_info_show.h"
#include "ui/character/pet_panel.h"
#include "ui/character/pet_role_skill.h"
#include "ui/character/ui_cache.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;

// The factor at which the chance reaches one half; see SupportText.
constexpr float kSupportBase = 800;
/// The rows after the first whose descriptions may run long, and the characters that still read at a glance.
constexpr std::size_t kMaskedRows = 2;
constexpr int kShortDescription = 132;

/// Entry i of `values` into widget i; widgets beyond the values are hidden.
template <class Widget, class Value, class Apply>
void FillRows(const std::vector<Ref<Widget>>& widgets, const std::vector<Value>& values, Apply apply) {
    // The loop runs over the widgets, not the values, so that rows left over from a pet with more
    // abilities are hidden. Values beyond the last widget are not shown.
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        if (!widgets[i]) continue;
        if (i >= values.size()) {
            Hide(widgets[i]);
            continue;
        }
        // The value is written before the widget is shown, so a row does not come up with the text
        // of the pet before.
        apply(*widgets[i], values[i]);
        Show(widgets[i]);
    }
}

}  // namespace

TORVEX_TYPE(Pet_PetInfo, Component, damageText, walkSpeedText, runSpeedText, pickUpDistanceText, skillSupportFactorText,
            skillCDReductionText, closeBtn, skillIcons, skillNames, skillCdTexts, skillDescs, leftPetInfoShow,
            descScalMasks, descMasks);

void Pet_PetInfo::OnCreated() {
    closeBtn->onClick.Add(Bind(this, &Pet_PetInfo::OnClose));
}

void Pet_PetInfo::OnClose() {
    // The pane is optional here. Its two select icons and its open flag are reset together, so
    // that it no longer counts the detail view as open.
    if (leftPetInfoShow) {
        Hide(leftPetInfoShow->infoSelectIcon);
        Hide(leftPetInfoShow->skinSelectIcon);
        leftPetInfoShow->isOpenInfo = false;
    }
    if (parentPanelView) parentPanelView->SetInfoShow("pets");
}

void Pet_PetInfo::Init(Ptr<Pet> shown) {
    pet = std::move(shown);
    // The rows below are only ever appended, so without this the abilities of the last pet would
    // stay in front of the new ones.
    iconSps.clear();
    names.clear();
    cds.clear();
    descs.clear();
    const Ptr<RoleSkill> roleSkill = PetRoleSkill::Of(*pet);
    roleSkillData = roleSkill ? roleSkill->skillData : nullptr;
    upgradData = PetRoleSkill::UpgradeAt(*pet, pet->petInfo->playerPetData->intensifyLevel);
    // This has to come before the buff lookup, because it is what sets petSkillData for the pet
    // now shown.
    SetBaseText();
    // Without a battle skill the search runs with ID 0.
    const int buffId = petSkillData ? petSkillData->buffId : 0;
    buff = DataSystem::GetConfigTable<BuffData>()->Where([buffId](const BuffData& row) { return row.ID == buffId; });

    // A row that is missing leaves its ability out, and the rows after it move up.
    if (roleSkillData) {
        iconSps.push_back(UICache::GetSprite(roleSkillData->icon));
        names.push_back(ToLocalizationText(roleSkillData->name));
        if (upgradData) cds.push_back(ToLocalizationTextFormat("uisk30", upgradData->cd));
        SetPlayerAndPetDes(true);
    }
    if (petSkillData) {
        iconSps.push_back(UICache::GetSprite(petSkillData->icon));
        names.push_back(ToLocalizationText(petSkillData->name));
        cds.push_back(ToLocalizationTextFormat("uisk30", petSkillData->cd));
        SetPlayerAndPetDes(false);
    }
    // A buff has no cool-down of its own. With all three abilities present there are three icons,
    // names and descriptions but two cool-downs, so a third cool-down text is hidden.
    if (buff) {
        iconSps.push_back(UICache::GetSprite(buff->icon));
        names.push_back(ToLocalizationText(buff->name));
        SetBuffDesc();
    }
    // All four lists must be complete by now, since this call also hides the rows that have no
    // entry.
    SetInfos();
}

std::string Pet_PetInfo::SupportText(float factor) {
    // The share rises ever more slowly and stays below 100 for any finite factor: 200 gives 200 /
    // 1000, shown as 20.0%, and 2400 gives 2400 / 3200, shown as 75.0%.
    return Format("{0}%", FloatEx::ToFastString(factor / (factor + kSupportBase) * 100, 1));
}

void Pet_PetInfo::SetBaseText() {
    const PetChangableProperty& property = pet->petProperty;
    petSkillData = PetSystem::Instance().GetPetSkillDataById(pet->petInfo->basicData->skill);
    damageText->SetText(FloatEx::ToFastString(property.damage, 0));
    walkSpeedText->SetText(Format("{0}{1}", property.walkSpeed, ToLocalizationText("exw42")));
    runSpeedText->SetText(Format("{0}{1}", property.runSpeed, ToLocalizationText("exw42")));
    pickUpDistanceText->SetText(Format("{0}{1}", property.pickUpDistance, ToLocalizationText("exw44")));
    skillSupportFactorText->SetText(SupportText(property.skillSupportFactor));
    skillCDReductionText->SetText(Format("{0}{1}", property.skillCDReduction, ToLocalizationText("exw45")));
}

void Pet_PetInfo::SetPlayerAndPetDes(bool isPlayer) {
    if (isPlayer) {
        if (upgradData) descs.push_back(PetTexts::SkillDescribe(*pet, *upgradData, PetTexts::SkillValues::Information));
        return;
    }
    // The fraction is cut off, not rounded, before the damage goes into the text: 57.9 is
    // described as 57. This branch needs petSkillData, which Init checks before calling.
    const auto damage = static_cast<int>(std::trunc(pet->petProperty.damage));
    descs.push_back(ToLocalizationTextFormat(petSkillData->describe, damage));
}

void Pet_PetInfo::SetBuffDesc() {
    std::vector<std::string> values = Split(buff->showCount, '_');
    // The format call below reads four entries whatever the row holds. "10_5" splits into two, and
    // the resize adds two empty strings.
    values.resize(4);
    descs.push_back(ToLocalizationTextFormat(buff->describe, values[0], values[1], values[2], values[3]));
}

void Pet_PetInfo::SetInfos() {
    FillRows(skillDescs, descs, [](Text& text, const std::string& value) { text.SetText(value); });
    FillRows(skillNames, names, [](Text& text, const std::string& value) { text.SetText(value); });
    FillRows(skillCdTexts, cds, [](Text& text, const std::string& value) { text.SetText(value); });
    FillRows(skillIcons, iconSps, [](Image& image, const Ptr<Sprite>& sprite) {
        if (sprite) image.sprite = sprite;
    });
    for (std::size_t row = 1; row <= kMaskedRows; ++row) {
        // A row without a description counts as short, so its masks stop taking input. Exactly 132
        // characters is still short; 133 is the first long one. The first row has no mask, hence
        // mask 0 belongs to row 1 and mask 1 to row 2.
        const bool isLong = row < descs.size() && Utf8Length(descs[row]) > kShortDescription;
        for (const std::vector<Ref<Image>>* masks : {&descScalMasks, &descMasks}) {
            if (row - 1 < masks->size() && (*masks)[row - 1]) (*masks)[row - 1]->hit = isLong;
        }
    }
}

void Pet_PetInfo::OnParentPanelClose() {
    SubPanelView::OnParentPanelClose();
    Hide(&Owner());
}

}  // namespace Game::UI
