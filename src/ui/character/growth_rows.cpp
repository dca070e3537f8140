/*
 * Fills and drives three kinds of row: the cost line of a growth step, a role skill and a buff for
 * sale. The cost line is filled once and has no click handling here. The skill and buff rows keep
 * a reference to the pop-up that lists them, and their clicks work through it: a skill row clears
 * the marks of its neighbours and hands over its skill, while a buff row puts its buff in or takes
 * it out and then reads the pop-up's points and price. Init supplies that reference, so it has to
 * run before a click can have any effect.
 */
#include "ui/character/growth_rows.h"

#include "engine/base/number_text.h"
#include "engine/base/text.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/ui/panels/pop_panel.h"
#include "game/data/config/entry_data.h"
#include "game/data/config/role_data.h"
#include "game/items/backpack/backpack_system.h"
#include "game/items/item_info.h"
#include "game/items/item_system.h"
#include "game/role/skills/role_skill.h"
#include "ui/battle/pop_buff_cultivate.h"
#include "ui/character/item_prefab.h"
#include "ui/character/pop_player_skill.h"
#include "ui/character/ui_cache.h"
#include "ui/character/wz_message.h"

namespace Game::UI {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

TORVEX_TYPE(PlayerUpGradeItemPrefab, Component, nameText, countText, itemPrefab, satisfyColor, dissatisfyColor);
TORVEX_TYPE(SkillPrefab, Component, icon, leftNameText, rightNameText, leftEquipNameText, rightEquipNameText, levelText,
            equipIcon, lockImage, equipImage1, equipImage2, selectImage1, selectImage2, btn, lockColor, unLockColor,
            lockTextColor, leftNum);
TORVEX_TYPE(BuffCultivatePrefab, Component, nameText, descText, costSp, icon, selectImage, getImage, cantBuyImage, spBg,
            lockImage, selectBtn, noColor);

// The owned count is looked up by `itemId`, while name, colour and icon come from `item`, so both
// must mean the same thing. Owning exactly enough satisfies the line: 3/3 gets satisfyColor, 2/3
// dissatisfyColor.
void PlayerUpGradeItemPrefab::Init(const Ptr<IItemInfo>& item, int count, int itemId, PopName /*pop*/,
                                   const Ref<PopPanel>& popPanel, Hint hint) {
    nameText->SetText(ToLocalizationText(item->name()));
    nameText->color = ItemSystem::GetColorByQuality(item->quality());
    needCount = count;
    haveItemCount = BackPackSystem::Instance().GetItemCountById(itemId);
    countText->SetText(Format("{0}/{1}", haveItemCount, needCount));
    countText->color = haveItemCount < needCount ? dissatisfyColor : satisfyColor;
    itemPrefab->InitItem(item, hint);
    itemPrefab->SetPop(popPanel);
}

void PlayerUpGradeItemPrefab::SetTrans(const Ref<SceneObject>& trans) {
    // The parent goes first, because the zero position is local and must be relative to the new
    // parent.
    Owner().SetParent(trans);
    Owner().SetLocalPosition(Vector3(0, 0, 0));
}

}  // namespace Game::UI

namespace Game::UI {

void SkillPrefab::OnCreated() {
    btn->onClick.Add(Bind(this, [this] {
        // Clearing comes first: it unmarks whichever rows have isSelect set, and in the other
        // order it would unmark this one again.
        HideSelectImage();
        ShowSelectImage(skillItemNum);
    }));
}

void SkillPrefab::Init(const Ptr<RoleSkill>& roleSkill, const Ref<PopPlayerSkill>& playerSkillShow, int num) {
    skillShow = playerSkillShow;
    skill = roleSkill;
    // IsLeft() compares this number with leftNum, so it must be set before the column is chosen
    // below. With leftNum at 3, row 2 is on the left and row 3 on the right.
    skillItemNum = num;
    ShowIfOrHide(equipIcon, skill->isEquipment);
    levelText->SetText(ToLocalizationTextFormat("is54", skill->level));
    ShowIfOrHide(levelText, skill->isUnlock);
    const std::string name = ToLocalizationText(skill->skillData->name);
    for (const Ref<Text>& text : {leftNameText, rightNameText, leftEquipNameText, rightEquipNameText}) {
        text->SetText(name);
    }
    icon->sprite = UICache::GetSprite(skill->skillData->icon);

    ShowIfOrHide(leftNameText, IsLeft());
    ShowIfOrHide(btn, IsLeft());
    ShowIfOrHide(rightNameText, !IsLeft());
    // The numbers run against the columns: the left one uses equipImage2 and selectImage2, the
    // right one equipImage1 and selectImage1.
    const Ref<SceneObject> equipImage = IsLeft() ? equipImage2 : equipImage1;
    Hide(lockImage);
    Hide(equipImage);
    if (!skill->isUnlock) {
        icon->color = lockColor;
        leftNameText->color = lockTextColor;
        rightNameText->color = lockTextColor;
        Show(lockImage);
    } else {
        icon->color = unLockColor;
        if (skill->isEquipment) {
            Show(equipImage);
            // An equipped, unlocked skill selects itself while the row is being filled, so the
            // pop-up receives it through SetSkill without a click.
            ShowSelectImage(skillItemNum);
        }
    }
    const Ref<Text> shownName = IsLeft() ? leftNameText : rightNameText;
    if (skill->isEquipment) Hide(shownName);
    Show(&Owner());
}

void SkillPrefab::HideSelectImage() {
    if (!skillShow) return;
    // The flag tells which rows carry a mark, and the row's own column tells which of its two
    // images to hide. Empty places in the list are skipped.
    for (const Ref<SkillPrefab>& row : skillShow->SetMailList()) {
        if (!row || !row->isSelect) continue;
        row->isSelect = false;
        Hide(row->IsLeft() ? row->selectImage2 : row->selectImage1);
    }
}

void SkillPrefab::ShowSelectImage(int num) {
    isSelect = true;
    // `num` picks just the image; the flag and the skill passed on are this row's own.
    Show(num < leftNum ? selectImage2 : selectImage1);
    if (skillShow) skillShow->SetSkill(skill);
}

std::string SkillPrefab::redKey() const {
    // The key stays empty until Init has supplied a skill with its data.
    return skill && skill->skillData ? std::to_string(skill->skillData->ID) : std::string();
}

void BuffCultivatePrefab::OnCreated() {
    selectBtn->onClick.Add(Bind(this, &BuffCultivatePrefab::OnSelectBtn));
}

void BuffCultivatePrefab::Init(const Ptr<BuffData>& data, const Ref<SceneObject>& trans,
                               const Ref<PopBuffCultivate>& popBuffCultivate, int curSpCount) {
    // Undoes what SetColor or an earlier selection may have left on the row.
    nameText->color = noColor;
    Show(spBg);
    selectBtn->interactable = true;
    isSelect = false;
    Hide(selectImage);
    Hide(getImage);

    Owner().SetParent(trans);
    Owner().SetLocalScale(Vector3(1, 1, 0));
    pop = popBuffCultivate;
    curSp = curSpCount;
    // Must be set before SetNameAndDesc, which returns at once without a buff.
    buffData = data;
    SetNameAndDesc();
    costSp->SetText(Format("{0}{1}", buffData->costGrowthCount, ToLocalizationText("uic34")));
    // A price equal to the points held is still affordable. The button stays usable either way,
    // because OnSelectBtn makes its own check against the pop-up.
    const bool cantBuy = curSpCount < buffData->costGrowthCount;
    ShowIfOrHide(cantBuyImage, cantBuy);
    ShowIfOrHide(lockImage, cantBuy);
}

void BuffCultivatePrefab::SetNameAndDesc() {
    if (!buffData) return;
    nameText->SetText(ToLocalizationText(buffData->name));
    if (icon) icon->sprite = UICache::GetSprite(buffData->icon);

    // A value shown as a share reads its second number, or its only one, as a percentage. With one number the
    // second keeps what it was.
    const std::vector<std::string> parts = Split(buffData->args, '_');
    // With showWay set, "10_0.25" gives 10 and 25, and "0.25" alone gives 25. Without it,
    // "10_0.25" gives 10 and 0.25. A part that cannot be read as a number counts as 0.
    num1 = parts.empty() ? 0 : ParseFloat(parts[0]).value_or(0);
    if (buffData->showWay) {
        if (parts.size() > 1) {
            num2 = ParseFloat(parts[1]).value_or(0) * 100;
        } else {
            num1 *= 100;
        }
    } else if (parts.size() > 1) {
        num2 = ParseFloat(parts[1]).value_or(0);
    }
    descText->SetText(ToLocalizationTextFormat(buffData->describe, num1, num2));
}

void BuffCultivatePrefab::SetColor(Color color) {
    nameText->color = color;
}

void BuffCultivatePrefab::OnSelectBtn() {
    if (!pop || !buffData) return;
    if (isSelect) {
        Hide(selectImage);
        pop->SetLIst(false, buffData);
        isSelect = false;
        return;
    }
    // The buff goes in before the test, which reads the pop-up's points and price. A remainder of
    // exactly 0 passes; a negative one takes the buff out again, and isSelect stays false so that
    // the next click tries afresh.
    pop->SetLIst(true, buffData);
    if (pop->curSpCount - pop->price < 0) {
        pop->SetLIst(false, buffData);
        Hide(selectImage);
        WzMessage::ShowMsgById("extips44", 1, NotifyType::Top, NotifySubType::Red);
        return;
    }
    Show(selectImage);
    Show(pop->buyBtn);
    isSelect = true;
}

}  // namespace Game::UI
