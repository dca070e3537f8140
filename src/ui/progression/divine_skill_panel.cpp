/*
 * Runs the divine skill board: it draws the nodes, shows the tapped one with its costs, and
 * handles upgrades and the reset of the tree. SetItem draws the board from DivineSkillSystem's
 * list, and a tap goes through DivineSkillItem::OnBtn to SetText, which stores the node in
 * divineSkil for the upgrade button, the cost rows and the tutorial text. Upgrades and resets
 * answer through callbacks that read the state again and redraw the board. OnOpen must read the
 * cache marker before drawing, since SetItem uses chapter_ and isShow_. The tweens that move the
 * board are shared state, and ScrollToCenter and hiding kill all of them before starting another.
 */
#include "ui/progression/divine_skill_panel.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/tween.h"
#include "engine/animation/tween_animation.h"
#include "engine/animation/tweens.h"
#include "engine/base/text.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/scroll_bar.h"
#include "engine/canvas/controls/scroll_view.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_rect.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"
#include "framework/core/log/game_log.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/splite_key.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/core/time/time_task.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/level_data.h"
#include "game/data/config/monster_data.h"
#include "game/data/config/role_data.h"
#include "game/data/data_system.h"
#include "game/data/enums/hint.h"
#include "game/data/enums/item_enums.h"
#include "game/data/enums/player_enums.h"
#include "game/data/enums/screen_names.h"
#include "game/data/enums/shop_enums.h"
#include "game/data/player/player_cache_data.h"
#include "game/items/backpack/backpack_system.h"
#include "game/items/item_show.h"
#include "game/items/item_system.h"
#include "game/progression/player_system.h"
#include "game/startup/audio_system.h"
#include "ui/character/item_prefab.h"
#include "ui/character/ui_cache.h"
#include "ui/lobby/lobby_ui.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

// Compared as text with the marker's value3 in OpenGradePop; a marker with another value is
// ignored.
constexpr char kCacheLevelIndex[] = "13";
constexpr float kUpEffectTime = 1.4f;
// Added to the number of a node's type to form its text key: type 0 reads dskill22, type 1 reads
// dskill23.
constexpr int kModeTextBase = 22;
constexpr float kBoardScale = 0.87f;
// Shared by the glide to the middle on opening and the one on hiding.
constexpr float kRecentreSeconds = 0.1f;
constexpr float kMaskFadeSeconds = 0.15f;
constexpr int kNodeIdsPerChapter = 10000;

/// Where the alternative centring brings a node of each chapter's tree from.
struct ChapterOffset {
    int chapter;
    Vector2 offset;
};
// A chapter without a row here makes ScrollToElement log an error and leave the board where it is.
constexpr ChapterOffset kChapterOffsets[] = {{1, {-54, 118}}};

/// The sprite of the node's kind in a list in the order of DivineSkillType; null when the list lacks it.
Ptr<Sprite> TypeSprite(const std::vector<Ptr<Sprite>>& sprites, DivineSkillType type) {
    // A negative type turns into a huge unsigned index, so the one comparison below rejects it as
    // well.
    const size_t index = static_cast<size_t>(ToInt(type));
    return index < sprites.size() ? sprites[index] : nullptr;
}

// Finds the node that opens a chapter; null when the chapter has none. SetItem and
// DivineSkillItem::OnBtn treat a chapter as open when this node exists and is unlocked.
Ptr<DivineSkill> StartNodeOf(const std::vector<Ptr<DivineSkill>>& nodes, int chapterId) {
    const auto found = std::ranges::find_if(nodes, [chapterId](const Ptr<DivineSkill>& node) {
        return node->data && node->data->isStartPoint && node->data->chapterId == chapterId;
    });
    return found != nodes.end() ? *found : nullptr;
}

// Goes from the chapter row to its boss id, kept as text, and from there to the monster row. A
// break anywhere in that chain gives an empty name, which leaves a blank in the unlock hint.
std::string BossName(int chapterId) {
    const Ptr<ChapterData> chapter = DataSystem::GetConfigTable<ChapterData>()->Where(
        [chapterId](const ChapterData& row) { return row.ID == chapterId; });
    if (!chapter || chapter->bossId.empty()) return "";
    const int bossId = ToInt(chapter->bossId);
    const Ptr<MonsterBaseData> boss = DataSystem::GetConfigTable<MonsterBaseData>()->Where(
        [bossId](const MonsterBaseData& row) { return row.ID == bossId; });
    return boss ? ToLocalizationText(boss->name) : "";
}

void SetSprite(const Ref<Image>& image, const std::string& name) {
    if (image) image->sprite = UICache::GetSprite(name);
}

}  // namespace

TORVEX_SCREEN(DivineSkill, goldBtn, resetBtn, closeBtn, infoBtn, jumpBtn, btn, curCountText, haveCountText,
              resetCountText, levelText, descText, needCountText, goldText, unlockText, lockText, lockText2,
              skillNameText, modeText, unlockIcon, curSkillIcon, moneyIcon, modeIcon, teachingIcon, unlockSprite,
              goldSpr, soulSpr, spriteList, talentInfoObj, itemTransObj, itemPrefabList, itemList, satisfyColor,
              dissatisfyColor, scrollRect, horizontalScroll, verticalScroll, trans, moveCenter, moveContent, tweenAni);
TORVEX_TYPE(DivineSkillItem, Component, divineSkillId, lockColor, unlockColor, icon, btn, btnImage, lockIcon,
            unlockIcon, normalLockIcon, selectLockIcon, starLockIcon, bg, previousIcons, typeSprites, upObj, typeIcon);

void DivineSkillItem::OnCreated() {
    if (btn) btn->onClick.Add(Bind(this, &DivineSkillItem::OnBtn));
}

// Draws the node's state on the widget. The node and its data must not be null. SetItem may lay
// the closed chapter look over the result afterwards, so this has to run before SetLockIcon.
void DivineSkillItem::Init(Ptr<DivineSkill> node, int chapter, bool isShow) {
    divineSkill = node;
    // The highlight needs both the one-time flag read on opening and a node of the marked chapter;
    // other chapters are drawn as usual.
    const bool isHighlighted = isShow && chapter == node->data->chapterId;
    ShowIfOrHide(unlockIcon, isHighlighted);
    // Goes by level, not by lock state: shown from level 1 on, while bg below is shown at level 0,
    // so exactly one of the two is wanted at a time.
    ShowIfOrHide(normalLockIcon, node->curLevel >= 1);
    if (icon) icon->color = node->isUnlock ? Color(1, 1, 1, 1) : lockColor;
    // The highlight wins over the lock colours: alpha 0 makes the button image invisible and
    // leaves unlockIcon to be seen.
    if (btnImage) btnImage->color = isHighlighted ? Color(1, 1, 1, 0) : node->isUnlock ? unlockColor : lockColor;
    // A locked start node gets this mark in addition to the plain lock below; other locked nodes
    // get just the plain one.
    ShowIfOrHide(starLockIcon, !node->isUnlock && node->data->isStartPoint);
    ShowIfOrHide(lockIcon, !node->isUnlock);
    ShowIfOrHide(bg, node->curLevel < 1);
    SetSprite(icon, node->data->icon);
    SetPreviousIcons();
    if (typeIcon) typeIcon->sprite = TypeSprite(typeSprites, node->data->divineSkillType);
    // The object that holds the icon is switched, not the image itself, and a locked node does not
    // reveal its type.
    ShowIfOrHide(typeIcon ? Ref<SceneObject>(&typeIcon->Owner()) : nullptr, node->isUnlock);
}

// Link i belongs to predecessor i in the order the system returns them. With three links and two
// predecessors at levels 1 and 0, both unlocked, the first link is lit and the other two stay
// dark. Without a node, all links go dark.
void DivineSkillItem::SetPreviousIcons() {
    const std::vector<Ptr<DivineSkill>> previous =
        divineSkill ? DivineSkillSystem::Instance().GetPreviousDivineSkills(divineSkillId)
                    : std::vector<Ptr<DivineSkill>>{};
    for (size_t i = 0; i < previousIcons.size(); ++i) {
        const bool isLit = i < previous.size() && previous[i]->isUnlock && previous[i]->curLevel >= 1;
        ShowIfOrHide(previousIcons[i], isLit);
    }
}

// The look of a node in a closed chapter. It overwrites colours and sprite set by Init, and takes
// the sprite from the panel, so SetView must have run before.
void DivineSkillItem::SetLockIcon() {
    Show(lockIcon);
    if (icon) icon->color = lockColor;
    if (btnImage) btnImage->color = lockColor;
    if (icon && view) icon->sprite = view->Widgets().unlockSprite;
}

// Resets a widget that has no node to show. With keepIcon false, the sprite is replaced and the
// selection mark dropped as well; with true, both stay as they are.
void DivineSkillItem::Clear(bool keepIcon) {
    if (!keepIcon && icon && view) icon->sprite = view->Widgets().unlockSprite;
    Hide(unlockIcon);
    Hide(normalLockIcon);
    if (!keepIcon) Hide(selectLockIcon);
    for (const Ref<SceneObject>& link : previousIcons)
        Hide(link);
}

void DivineSkillItem::OnBtn() {
    // A start node can be selected even while locked, so that its detail can tell how to unlock
    // it. Other nodes need their chapter's start node unlocked; a widget without node or view
    // cannot be selected.
    const bool isSelectable = [this] {
        if (!divineSkill || !view) return false;
        if (divineSkill->data->isStartPoint) return true;
        const Ptr<DivineSkill> start =
            StartNodeOf(DivineSkillSystem::Instance().divineSkillList, divineSkill->data->chapterId);
        return start && start->isUnlock;
    }();
    if (!isSelectable) return LobbyUI::Toast("dskill18", NotifySubType::Red);

    // The selection is cleared on the whole board first, this widget included, so its own mark has
    // to be shown after the loop.
    for (const Ref<DivineSkillItem>& item : view->items()) {
        if (!item) continue;
        item->isSelect = false;
        Hide(item->selectLockIcon);
    }
    Show(selectLockIcon);
    // Also makes this node the one that the upgrade button acts on.
    view->SetText(divineSkill);
    view->ScrollToCenter(*this);
    isSelect = true;
}

void DivineSkillPanelView::OnInit(const PanelInfo& info) {
    PanelView::OnInit(info);
    DivineSkillPanelViewComponent& w = Widgets();
    // The handlers are added here and not in OnOpen, which runs at each opening and would add them
    // again, making one click act several times.
    w.goldBtn->onClick.Add(Bind(this, &DivineSkillPanelView::OnUpBtn));
    w.resetBtn->onClick.Add(Bind(this, &DivineSkillPanelView::OnResectBtn));
    w.closeBtn->onClick.Add(Bind(this, &DivineSkillPanelView::OnCloseBtn));
    w.infoBtn->onClick.Add(Bind(this, &DivineSkillPanelView::OnInfoBtn));
    w.jumpBtn->onClick.Add(Bind(this, &DivineSkillPanelView::OnJumpBtn));
    w.btn->onClick.Add(Bind(this, [] { LobbyUI::Toast("dskilltips01", NotifySubType::Blue); }));

    panelView = this;
}

void DivineSkillPanelView::OnOpen(const Args& args) {
    // Must precede SetItem, which reads the chapter and the highlight flag set here.
    OpenGradePop();
    RefreshPoints();
    // The board starts centred: both bars glide to the middle.
    const float fromH = Widgets().horizontalScroll ? Widgets().horizontalScroll->GetValue() : 0.5f;
    // A missing bar counts as already in the middle. The start values are taken before the tween
    // begins: from 0.9, half the progress gives 0.7.
    const float fromV = Widgets().verticalScroll ? Widgets().verticalScroll->GetValue() : 0.5f;
    // An earlier glide that is still running would write to the same bars.
    if (centreTw_) centreTw_->Kill();
    centreTw_ = Tweens::Float(0, 1, kRecentreSeconds, Bind(this, [this, fromH, fromV](float progress) {
                                  const DivineSkillPanelViewComponent& w = Widgets();
                                  if (w.horizontalScroll)
                                      w.horizontalScroll->SetValue(std::lerp(fromH, 0.5f, progress));
                                  if (w.verticalScroll) w.verticalScroll->SetValue(std::lerp(fromV, 0.5f, progress));
                              }));
    // Draws the highlight if the marker asked for it, so the flag may be cleared only after this
    // call.
    SetItem();
    Widgets().resetCountText->SetText(std::to_string(
        BackPackSystem::Instance().GetItemCount(ItemType::Consumables, ConsumablesType::SkillRevertCard)));
    // The marker is present only if OpenGradePop accepted one. Storing 0 in it uses the highlight
    // up, so the next opening draws the chapter normally.
    if (playerCacheData_) {
        playerCacheData_->value4 = "0";
        DataSystem::GetPlayerTable<PlayerCacheData>()->Update(playerCacheData_);
    }
    AudioSystem::PlayAudio("us_shenxing");
    // Later redraws during the same opening, after an upgrade or a reset, go without the
    // highlight.
    isShow_ = false;
}

// Looks for the cache row of the highest chapter reached. Without a fitting row the marker stays
// null and chapter_ and isShow_ keep their values, so OnOpen has nothing to write back.
void DivineSkillPanelView::OpenGradePop() {
    playerCacheData_ = nullptr;
    const int maxChapter = PlayerSystem::Instance().maxChapter();
    const Ptr<PlayerCacheData> marker =
        DataSystem::GetPlayerTable<PlayerCacheData>()->Where([maxChapter](const PlayerCacheData& row) {
            return row.type == PlayerCacheType::DivineSkillCache && ToInt(row.value2) == maxChapter;
        });
    if (!marker || marker->value3 != kCacheLevelIndex) return;
    playerCacheData_ = marker;
    chapter_ = ToInt(marker->value2);
    // Both spellings of true are accepted; any other text, such as the 0 written by OnOpen, means
    // no highlight.
    isShow_ = marker->value4 == "1" || marker->value4 == "true";
}

// Besides the two texts this refreshes curCount_, which SetItemPrefab compares with a node's point
// cost. Call it before SetText, or the cost row shows the old number of points.
void DivineSkillPanelView::RefreshPoints() {
    curCount_ = PlayerSystem::Instance().divineSkillCount();
    Widgets().curCountText->SetText(curCount_ < 1 ? "0" : std::to_string(curCount_));
    Widgets().haveCountText->SetText(ToLocalizationTextFormat("dskill02", curCount_));
}

// Two nodes matter for each widget: the one at the same position in the list decides whether the
// closed chapter look applies, and the one whose id matches the widget's divineSkillId supplies
// the content. Reordering the widgets or the list therefore affects the locks even when the ids
// still match.
void DivineSkillPanelView::SetItem() {
    divineSkillList_ = DivineSkillSystem::Instance().divineSkillList;
    const std::vector<Ref<DivineSkillItem>>& items = Widgets().itemList;
    for (size_t i = 0; i < items.size(); ++i) {
        DivineSkillItem& item = *items[i];
        // Comes before any of the branches, because Clear and SetLockIcon take their sprite from
        // the view.
        item.SetView(this);

        // Widgets beyond the list are blanked: with 40 widgets and 36 nodes, those at positions 36
        // to 39.
        if (i >= divineSkillList_.size()) {
            item.Clear(false);
            continue;
        }
        const Ptr<DivineSkill>& byOrder = divineSkillList_[i];
        const Ptr<DivineSkill> start = StartNodeOf(divineSkillList_, byOrder->data->chapterId);
        const bool isChapterOpen = start && start->isUnlock;
        const auto found = std::ranges::find_if(divineSkillList_, [&item](const Ptr<DivineSkill>& node) {
            return node->data->divineSkillId == item.divineSkillId;
        });
        if (found != divineSkillList_.end()) {
            item.Init(*found, chapter_, isShow_);
        } else {
            item.Clear(true);
        }
        // Comes last to cover what Init or Clear has drawn. Start nodes are left out, so the way
        // into a closed chapter keeps its own look.
        if (!isChapterOpen && !byOrder->data->isStartPoint) item.SetLockIcon();
    }
}

// Fills the detail area for a node, which must not be null, and replays its sound and animation
// each time, also when it is called to refresh after an upgrade attempt.
void DivineSkillPanelView::SetText(Ptr<DivineSkill> node) {
    DivineSkillPanelViewComponent& w = Widgets();
    Show(w.closeBtn);
    // Set before the helpers at the end are called, since SetItemPrefab and SetGuidText read the
    // node from here rather than from the parameter.
    divineSkil = node;
    const DivineSkillData& data = *node->data;

    if (node->isUnlock) {
        w.unlockText->SetKey("uisk03");
    } else if (data.isStartPoint) {
        // A locked start node names the chapter's boss in its hint; other locked nodes get a fixed
        // text.
        w.unlockText->SetText(ToLocalizationTextFormat("dskill06", BossName(data.chapterId)));
    } else {
        w.unlockText->SetKey("dskill07");
    }
    ShowIfOrHide(w.unlockText, !node->isUnlock);
    ShowIfOrHide(w.unlockIcon, !node->isUnlock);
    w.lockText2->SetKey(node->isUnlock ? "dskill14" : "uisk02");
    // Shown exactly when the upgrade button is not: canLevel further down is the opposite of this
    // condition.
    ShowIfOrHide(w.lockText, !node->isUnlock || node->curLevel >= data.maxLevel);
    w.levelText->SetText(Format("{0}/{1}", node->curLevel, data.maxLevel));

    // Four blanks are prepared because the description always gets four values. The current level
    // picks the group, so level 2 reads the third one. When there is no group for the level, or it
    // has more than four parts, the blanks remain.
    std::vector<std::string> values(4);
    const std::vector<std::string> groups = Split(data.describe, SpliteKey::splite1);
    if (node->curLevel < std::ssize(groups)) {
        const std::vector<std::string> parts = Split(groups[node->curLevel], SpliteKey::splite2);
        if (!parts.empty() && parts.size() <= 4) std::copy(parts.begin(), parts.end(), values.begin());
    }
    w.descText->SetText(ToLocalizationTextFormat(data.describe1, values[0], values[1], values[2], values[3]));

    w.needCountText->SetText(std::to_string(data.costPoint));
    // One currency is shown, and gold takes precedence: a cost of 0 gold and 30 soul shows 30 with
    // the soul sprite.
    const bool isGold = data.costGold >= 1;
    w.goldText->SetText(std::to_string(isGold ? data.costGold : data.costSoul));
    if (w.moneyIcon) w.moneyIcon->sprite = isGold ? w.goldSpr : w.soulSpr;
    // Hidden by default for each node; SetGuidText at the end shows it again for the tutorial
    // node.
    Hide(w.teachingIcon);
    const bool canLevel = node->isUnlock && node->curLevel < data.maxLevel;
    ShowIfOrHide(w.goldBtn, canLevel);
    ShowIfOrHide(w.itemTransObj, canLevel);
    SetSprite(w.curSkillIcon, data.icon);
    w.skillNameText->SetKey(data.name);
    SetItemPrefab();
    AudioSystem::PlayAudio("us_jineng");
    Show(w.talentInfoObj);
    if (w.tweenAni) w.tweenAni->Restart();
    if (w.modeIcon) w.modeIcon->sprite = TypeSprite(w.spriteList, data.divineSkillType);
    w.modeText->SetKey(Format("dskill{0}", ToInt(data.divineSkillType) + kModeTextBase));
    // Has to stay last, as it replaces the gold text and hides the cost rows filled above.
    SetGuidText();
}

// Collects the costs as rows first and then spreads them over a fixed set of prefabs, so skipped
// entries leave no gaps.
void DivineSkillPanelView::SetItemPrefab() {
    struct Row {
        Ptr<ItemShow> show;
        int owned;
        int needed;
    };
    std::vector<Row> rows;
    const DivineSkillData& data = *divineSkil->data;
    // Each entry is an item id and a count. Entries with fewer than two parts, or with an id that
    // gives no item, are left out.
    for (const std::string& entry : Split(data.costItems, SpliteKey::splite4)) {
        const std::vector<std::string> idAndCount = Split(entry, SpliteKey::splite1);
        if (idAndCount.size() < 2) continue;
        const int id = ToInt(idAndCount[0]);
        const int count = ToInt(idAndCount[1]);
        const Ptr<IItemInfo> item = ItemSystem::Instance().CreateItemInfo(id);
        if (!item) continue;
        rows.push_back(
            {ItemShow::CreateItemShowByItem(item, count), BackPackSystem::Instance().GetItemCountById(id), count});
    }
    // Points are not an item in the backpack, so their row is added separately after the items,
    // with the owned number taken from curCount_.
    if (data.costPoint > 0) {
        rows.push_back({ItemShow::CreateItemShowByDivineSkillPoint(data.costPoint), curCount_, data.costPoint});
    }
    const std::vector<Ref<ItemPrefab>>& prefabs = Widgets().itemPrefabList;
    for (size_t k = 0; k < prefabs.size(); ++k) {
        // Prefabs left over are hidden, which also clears what a node with more costs showed
        // before. Rows beyond the number of prefabs are not shown.
        if (k >= rows.size()) {
            Hide(prefabs[k]);
            continue;
        }
        Show(prefabs[k]);
        prefabs[k]->InitItemShow(rows[k].show, Hint::DivineSkill);
        // Owning 3 of 5 shows 3/5 in the dissatisfied colour; an exact 5/5 already counts as
        // enough.
        prefabs[k]->SetItemCountText(Format("{0}/{1}", rows[k].owned, rows[k].needed));
        prefabs[k]->SetColor(rows[k].owned < rows[k].needed ? Widgets().dissatisfyColor : Widgets().satisfyColor);
    }
}

// Presents the tutorial node as free while it is at level 0. This changes the display alone; the
// node's cost data is untouched. From level 1 on the usual costs appear.
void DivineSkillPanelView::SetGuidText() {
    if (divineSkil->data->divineSkillId != DivineSkillSystem::kTutorialNode || divineSkil->curLevel != 0) return;
    Widgets().goldText->SetText("0");
    Show(Widgets().teachingIcon);
    for (const Ref<ItemPrefab>& prefab : Widgets().itemPrefabList)
        Hide(prefab);
}

void DivineSkillPanelView::OnUpBtn() {
    // OnCloseBtn clears the node, so a press with no detail open does nothing.
    if (!divineSkil) return;
    divineSkil->TryLevelUp(Bind(this, &DivineSkillPanelView::TryLevelUp));
}

// Receives the answer to the upgrade asked for in OnUpBtn. Success plays the effect on the node's
// widget, a failure tells the reason, and both then fall through to the same refresh.
void DivineSkillPanelView::TryLevelUp(LevelUpResult result, LevelUpFailedReason reason) {
    if (result == LevelUpResult::Success) {
        AudioSystem::PlayAudio("us_jineng_sheng");
        LobbyUI::Toast("dskill17", NotifySubType::Blue);
        for (const Ref<DivineSkillItem>& item : Widgets().itemList) {
            if (item && item->divineSkillId == divineSkil->data->divineSkillId) {
                Show(item->upObj);
                // One timer serves the whole board, so an earlier one is stopped before its handle
                // is replaced.
                if (upTask_) upTask_->Stop();
                // The callback holds the effect object itself, so it does not depend on the loop
                // or on the node selected when the time is up.
                const Ref<SceneObject> effect = item->upObj;
                // Runs once for 1.4 seconds and ignores the time scale, so a paused or slowed game
                // does not keep the effect on screen.
                upTask_ = TimeTask::Allocate(kUpEffectTime, 1)
                              ->SetIgnoreTimeScale(true)
                              .AddEndListener(Bind(this, [effect] { Hide(effect); }))
                              .Start();
            }
        }
    } else {
        switch (reason) {
            case LevelUpFailedReason::Level:
                LobbyUI::Toast("dskill14");
                break;
            case LevelUpFailedReason::Point:
                UIMgr::Pop(PopPanel::Create(PopName::PopAD, {ADType::None}), PopType::Now);
                break;
            case LevelUpFailedReason::Gold:
                // Lack of gold opens the pop and also shows a toast, while lack of points opens
                // the pop alone.
                UIMgr::Pop(PopPanel::Create(PopName::PopAD, {ADType::AD_NeedGold}), PopType::Now);
                LobbyUI::Toast("dskill12");
                break;
            case LevelUpFailedReason::Soul:
                LobbyUI::Toast("dskill13");
                break;
            case LevelUpFailedReason::Item:
                LobbyUI::Toast("dskill08");
                break;
            default:
                break;
        }
    }
    // The order matters: the points are read first because the cost rows filled by SetText compare
    // against them.
    RefreshPoints();
    SetText(divineSkil);
    SetItem();
}

// Checks for a reset card and then asks for confirmation. The tree is reverted from the pop's
// listener, so dismissing the pop without confirming changes nothing here.
void DivineSkillPanelView::OnResectBtn() {
    if (BackPackSystem::Instance().GetItemCount(ItemType::Consumables, ConsumablesType::SkillRevertCard) < 1) {
        return LobbyUI::Toast("dskill16");
    }
    UIMgr::Pop(PopPanel::Create(PopName::PopSelect, {ToLocalizationText("dskill04"), Hint::DivineSkill})
                   .AddListener(Bind(this,
                                     [this] {
                                         DivineSkillSystem::Instance().RevertDivineSkillTree(
                                             Bind(this, &DivineSkillPanelView::OnRevertSuccess));
                                     }))
                   .SetBlur(true),
               PopType::Now);
}

// The values passed in are not used; points, nodes and cards are read again from their systems.
void DivineSkillPanelView::OnRevertSuccess(int, int, int, std::vector<Ptr<IItemInfo>>) {
    LobbyUI::Toast("dskill15");
    SetItem();
    if (upTask_) upTask_->Stop();
    RefreshPoints();
    // The number shown dates from OnOpen, so it is read again from the backpack after the reset.
    Widgets().resetCountText->SetText(std::to_string(
        BackPackSystem::Instance().GetItemCount(ItemType::Consumables, ConsumablesType::SkillRevertCard)));
}

// Undoes what SetText and a tap have set up: the detail area, this button, the current node and
// the selection marks.
void DivineSkillPanelView::OnCloseBtn() {
    Hide(Widgets().closeBtn);
    divineSkil = nullptr;
    Hide(Widgets().talentInfoObj);
    for (const Ref<DivineSkillItem>& item : Widgets().itemList) {
        item->isSelect = false;
        Hide(item->selectLockIcon);
    }
}

void DivineSkillPanelView::OnInfoBtn() {
    UIMgr::Pop(PopPanel::Create(PopName::PopCountInfoShow, {UIName::DivineSkill}).SetBlur(true), PopType::Now);
}

void DivineSkillPanelView::OnJumpBtn() {
    ClosePanel();
    UIMgr::OpenUI(UIName::Deal, true, {UISubPage::Material, 3});
}

void DivineSkillPanelView::ClosePanel() {
    UIMgr::CloseUI(UIName::DivineSkill, UICloseMode::Hide);
}

/// The node's place on the board area, scaled as the board is, is brought to the centre anchor. The board's pivot is
/// the origin of its own rectangle, so that place is measured from the origin rather than from the area's centre.
void DivineSkillPanelView::ScrollToCenter(const DivineSkillItem& item) {
    const DivineSkillPanelViewComponent& w = Widgets();
    const Ref<ScrollView> scroll = w.scrollRect;
    const Ref<SceneObject> board = w.trans;
    if (!scroll || !board || !w.moveContent || !w.moveCenter) return;
    const Ref<UIRect> itemRect = item.Owner().GetComponent<UIRect>();
    const Ref<UIRect> viewRect = scroll->Owner().GetComponent<UIRect>();
    if (!itemRect || !viewRect) return;
    const std::optional<Vector2> point =
        w.moveContent->ScreenToLocal(itemRect->LocalToScreen(itemRect->LocalRect().Center()));
    const std::optional<Vector2> anchor =
        viewRect->ScreenToLocal(w.moveCenter->LocalToScreen(w.moveCenter->LocalRect().Center()));
    if (!point || !anchor) return;
    const Vector3 scale = board->LocalScale();
    // All three tweens can move the board, so any that is still running would pull against the new
    // one.
    if (hTw_) hTw_->Kill();
    if (vTw_) vTw_->Kill();
    if (centreTw_) centreTw_->Kill();
    // Dragging is turned off and leftover momentum stopped, so that the scroll view does not move
    // the board as the tween starts.
    scroll->horizontal = scroll->vertical = false;
    scroll->StopMovement();
    // The point is scaled like the board before it is subtracted: with a scale of 0.87, a node at
    // x 100 and an anchor at x 0 put the board at x -87. The depth is kept.
    const Vector3 to(anchor->x - scale.x * point->x, anchor->y - scale.y * point->y, board->LocalPosition().z);
    centreTw_ = Tweens::LocalMove(board, to, w.moveTime);
    // Dragging returns at the end of this frame, not at the end of the move, so the player is not
    // locked out while the board glides.
    StartRoutine(ScrollAgainAfterThisFrame(scroll));
}

// The reference is taken by value so that the coroutine owns a copy while it waits. It is tested
// again afterwards because the view may be gone by then.
Routine DivineSkillPanelView::ScrollAgainAfterThisFrame(Ref<ScrollView> scroll) {
    co_await EndOfFrame();
    if (scroll) scroll->horizontal = scroll->vertical = true;
}

// Centres by a fixed offset per chapter instead of measuring against an anchor as ScrollToCenter
// does. It needs a target that carries a DivineSkillItem whose chapter is listed in
// kChapterOffsets.
void DivineSkillPanelView::ScrollToElement(const SceneObject& target) {
    constexpr Vector2 kLimit{1584.614f, 1418.789f};
    constexpr float kHorizontalShift = 210;
    const Ref<SceneObject> board = Widgets().trans;
    const Ref<ScrollView> scroll = Widgets().scrollRect;
    if (!board || !scroll) return;
    const Vector3 local = target.Position() - board->Position();
    GameLog::LogFormat("h：{0} v:{1}", local.y, local.x);
    // The node's id starts with its chapter's number: 10101 lies in chapter 1.
    const Ref<DivineSkillItem> item = target.GetComponent<DivineSkillItem>();
    // Integer division keeps the leading part: 10101 / 10000 is 1. A target without the component
    // gives 0, which has no offset and ends in the error below.
    const int chapter = item ? item->divineSkillId / kNodeIdsPerChapter : 0;
    const auto offset = std::ranges::find(kChapterOffsets, chapter, &ChapterOffset::chapter);
    if (offset == std::end(kChapterOffsets)) {
        GameLog::LogErrorFormat("The divine board has no offsets for chapter {0}", chapter);
        return;
    }
    // For chapter 1 and a target at (200, -300) from the board, the move is (-54 - 200, 118 + 300)
    // = (-254, 418). Each axis is limited separately, so far nodes cannot push the board beyond
    // the bounds.
    const Vector2 move = glm::clamp(offset->offset - Vector2(local.x, local.y), -kLimit, kLimit);
    scroll->horizontal = scroll->vertical = false;
    // The lower bound keeps the divisions below from dividing by zero when the configured time is
    // 0.
    const float moveTime = std::max(Widgets().moveTime, 0.001f);
    if (hTw_) hTw_->Kill();
    if (vTw_) vTw_->Kill();
    hTw_ = Tweens::LocalMoveX(board, move.x - kHorizontalShift, std::abs(move.x) / moveTime);
    vTw_ = Tweens::LocalMoveY(board, move.y, std::abs(move.y) / moveTime);
    // Scrolling stays off until the vertical move completes. The widget is looked up again then
    // instead of being held by the callback.
    vTw_->OnComplete(Bind(this, [this] {
        if (const Ref<ScrollView> view = Widgets().scrollRect) view->horizontal = view->vertical = true;
    }));
}

void DivineSkillPanelView::OnHideStart(TransitionType transitionType, UICloseMode mode) {
    // Up before the base hides the screen: without a transition, that completes the hide, which fades the mask out.
    UIMgr::OpenUIBlackMask(0, 1);
    PanelView::OnHideStart(transitionType, mode);
    Hide(Widgets().closeBtn);
    Hide(Widgets().talentInfoObj);
    for (const Ref<DivineSkillItem>& item : Widgets().itemList) {
        // Marks and effects are hidden directly, since the timer that would hide the effect is
        // stopped just below.
        Hide(item->selectLockIcon);
        Hide(item->upObj);
    }
    if (upTask_) upTask_->Stop();
    // Any move still under way is ended before the glide to the middle starts, or both would shift
    // the board at once.
    if (hTw_) hTw_->Kill();
    if (vTw_) vTw_->Kill();
    if (centreTw_) centreTw_->Kill();
    if (const Ref<ScrollView> scroll = Widgets().scrollRect) {
        const Vector2 from = scroll->ScrollPosition();
        centreTw_ =
            Tweens::Float(0, 1, kRecentreSeconds, Bind(this, [this, from](float progress) {
                              // The widget is looked up again on each step, because the glide runs
                              // on while the screen is being hidden.
                              if (Widgets().scrollRect)
                                  Widgets().scrollRect->SetScrollPosition(glm::mix(from, Vector2(0.5f), progress));
                          }));
        // Turned on here as well, because a move killed above may not reach the completion handler
        // that would do it. The next opening then starts with a board that can be dragged.
        scroll->horizontal = scroll->vertical = true;
    }
    // A flat board keeps a depth scale of 1: with 0 its matrix could not be inverted to map touches onto it.
    if (const Ref<SceneObject> board = Widgets().trans) board->SetLocalScale(Vector3(kBoardScale, kBoardScale, 1));
}

void DivineSkillPanelView::OnHideComplete(UICloseMode mode) {
    PanelView::OnHideComplete(mode);
    // Counterpart of the mask raised in OnHideStart; it is taken down after the base has finished
    // hiding, so the change beneath stays covered.
    UIMgr::CloseUIBlackMask(UIBlackMaskCloseMode::Active, kMaskFadeSeconds);
}

}  // namespace Game::UI
