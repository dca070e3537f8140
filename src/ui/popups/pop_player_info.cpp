/*
 * Shows the player's profile and, inside it, a picker for head pictures, frames, pendants, back
 * frames and backs. Choosing a tab rebuilds the sorted rows of one type and spreads them over
 * reusable list entries; pressing an entry makes its row the chosen one, which drives the preview
 * and the use, buy or reason display. Using or buying goes through `PlayerSystem`, whose answers
 * rebuild the rows from what is now worn and owned. `curType`, the rows and the chosen row are
 * shared by these steps, so the type is set first, then the rows, then the choice. Closing the
 * picker refreshes the icons of the profile.
 */
#include "ui/popups/pop_player_info.h"

#include <algorithm>

#include "engine/animation/tweens.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/scroll_bar.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "engine/host/host.h"
#include "framework/core/log/game_log.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/skin_data.h"
#include "game/data/data_system.h"
#include "game/data/enums/player_enums.h"
#include "game/data/enums/screen_names.h"
#include "game/progression/player_system.h"
#include "game/startup/audio_system.h"
#include "ui/character/ui_cache.h"
#include "ui/character/wz_message.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

constexpr Color kWhite{1, 1, 1, 1};
// Makes an image invisible while its object stays active. Code that shows such an image again must
// also restore `kWhite`.
constexpr Color kClear{0, 0, 0, 0};
constexpr int kSmallColumns = 5;
constexpr int kWideColumns = 2;
constexpr float kScrollTime = 0.05f;

PlayerSystem& Player() {
    return PlayerSystem::Instance();
}

// A null row leaves the former sprite in place, so callers hide or clear the image themselves when
// there may be no row.
void SetSprite(const Ref<Image>& image, const Ptr<HeadPictureData>& row) {
    if (image && row) image->sprite = UICache::GetSprite(row->icon);
}

void Toast(std::string_view key, NotifySubType color) {
    WzMessage::ShowMsgById(key, 1, NotifyType::Top, color);
}

// Checks the id against all five slots without looking at the type, which relies on ids being
// unique across types. An id of 0 stands for nothing worn and is excluded, or it would match any
// empty slot.
bool IsWorn(int id) {
    const PlayerSystem& player = Player();
    return id != 0 && (id == player.headPicture() || id == player.headFrame() || id == player.pendant() ||
                       id == player.backFrame() || id == player.curBack());
}

}  // namespace

TORVEX_TYPE(HeadPicturePrefab, IPrefabPoolable, icon, usingIcon, unLockIcon, selectIcon, btn, effectObj);
TORVEX_TYPE(HeadPictureInfo, Component, headX, headY, backX, backY, colorNomorColor, group, content, headPicturePrefab,
            scrollbar, icon, grid, effectObj, pendantIcon, bgOrframObj, backIcon, backFramIcon, headIcon1, framIcon1,
            framEffectObj, nameText, prictText, cause, useBtn, buyBtn, closeBtn, headBtn, frameBtn, pendantBtn,
            backFrameBtn, backBtn, selectImages, selectTexts, playerNameText, playerLevelText, midObj);
TORVEX_TYPE(PopPlayerInfo, PopPanel, icon, headFrame, effectObj, levelText, rankText, nameText, idText, midObj,
            reNameBtn, changeIconBtn, copyBtn, closeBtn, headPictureInfo, rankList);

// The list entry.

Ref<HeadPicturePrefab> HeadPicturePrefab::Allocate(const std::string& name) {
    return PoolableUtil::AllocatePrefab<HeadPicturePrefab>(name);
}

void HeadPicturePrefab::Init(const Ptr<HeadPictureData>& headData) {
    data = headData;
    // `Fill` calls `Init` on the same entry again for each new row. Without this check every call
    // would add another handler, and one press would run `OnBtn` several times.
    if (!btn->onClick.Contains(Bind(this, &HeadPicturePrefab::OnBtn))) {
        btn->onClick.Add(Bind(this, &HeadPicturePrefab::OnBtn));
    }
    SetIconShow();
}

// Draws the entry from its row and the player's state. All marks are cleared first, because a
// reused entry still carries those of its former row.
void HeadPicturePrefab::SetIconShow() {
    icon->sprite = UICache::GetSprite(data->icon);
    const bool isOwned = Player().IsUnlockHeadPicture(data->ID);
    isSelect = false;
    Hide(unLockIcon);
    Hide(selectIcon);
    Hide(usingIcon);
    if (isOwned) {
        if (IsWorn(data->ID)) {
            // The worn row starts out selected, so the next press on another entry has a selection
            // to clear.
            isSelect = true;
            Show(usingIcon);
            Show(selectIcon);
        }
    } else {
        Show(unLockIcon);
    }
    // Undoes the hiding done by `Fill` for surplus entries and by a change between small and wide
    // tabs.
    Show(&Owner());
    const bool isAnimated = data->ID == PopPlayerInfo::kAnimatedFrame;
    ShowIfOrHide(effectObj, isAnimated && isOwned);
    // The animated frame is drawn by `effectObj`, so its still image is made transparent. Other
    // rows must set white again, since the entry may have held that frame before.
    icon->color = isAnimated ? kClear : kWhite;
}

void HeadPicturePrefab::UnLock() {
    Hide(unLockIcon);
}

void HeadPicturePrefab::Use() {
    Show(usingIcon);
}

void HeadPicturePrefab::SetView(const Ref<HeadPictureInfo>& view) {
    info = view;
}

// Keeps the local transform, so the entry takes its place relative to the new parent.
void HeadPicturePrefab::SetTrans(const Ref<SceneObject>& parent) {
    Owner().SetParent(parent, Keep::Local);
}

void HeadPicturePrefab::OnFirst() {
    if (!info) return;
    const std::vector<Ref<HeadPicturePrefab>> entries = info->SetPrefabList();
    if (!entries.empty()) entries.front()->OnBtn();
}

std::string HeadPicturePrefab::redKey() const {
    // An entry that has not been given a row yet answers -1.
    return data ? std::to_string(data->ID) : "-1";
}

// Works as a radio group over the entries of both lists, hidden ones included, so a selection left
// on another tab is cleared too. `usingIcon` is not touched: what is worn changes through the use
// button, not by selecting.
void HeadPicturePrefab::OnBtn() {
    if (!info) return;
    for (const Ref<HeadPicturePrefab>& entry : info->SetPrefabList()) {
        if (!entry->isSelect) continue;
        entry->isSelect = false;
        Hide(entry->selectIcon);
    }
    isSelect = true;
    Show(selectIcon);
    info->SetData(data);
}

// The picker.

void HeadPictureInfo::OnCreated() {
    useBtn->onClick.Add(Bind(this, &HeadPictureInfo::OnUseBtn));
    buyBtn->onClick.Add(Bind(this, &HeadPictureInfo::OnBuyBtn));
    closeBtn->onClick.Add(Bind(this, &HeadPictureInfo::OnCloseBtn));
    const std::pair<Ref<Button>, HeadType> tabs[] = {{headBtn, HeadType::HeadPicture},
                                                     {frameBtn, HeadType::HeadBox},
                                                     {pendantBtn, HeadType::Pendant},
                                                     {backFrameBtn, HeadType::BackFrame},
                                                     {backBtn, HeadType::Back}};
    for (const auto& [button, type] : tabs) {
        // The type is captured by value because `tabs` is gone by the time a button is pressed.
        button->onClick.Add(Bind(this, [this, type] { OnBtn(type); }));
    }
}

void HeadPictureInfo::Init(const Ref<PopPlayerInfo>& pop) {
    popPlayerInfo = pop;
    info = pop;
    headAll = DataSystem::GetConfigTable<HeadPictureData>()->All();
    playerNameText->SetText(Player().name());
    playerLevelText->SetText(Format("{0}{1}", ToLocalizationText("is30"), Player().level()));
    curType = HeadType::HeadPicture;
    // `OnBtn` looks for the worn row in the present rows before it rebuilds them, so the rows of
    // this type must already be there for the worn head picture to start as the chosen one.
    SetList();
    OnBtn(HeadType::HeadPicture);
    SetIcon();
}

// Gives the id in the slot that belongs to the type, or 0, which callers treat as nothing worn.
int HeadPictureInfo::WornId(HeadType type) {
    const PlayerSystem& player = Player();
    switch (type) {
        case HeadType::HeadPicture:
            return player.headPicture();
        case HeadType::HeadBox:
            return player.headFrame();
        case HeadType::Pendant:
            return player.pendant();
        case HeadType::BackFrame:
            return player.backFrame();
        case HeadType::Back:
            return player.curBack();
    }
    return 0;
}

// Collects the rows of `curType` with the worn one first, then the owned, then the locked, each
// group in table order. A table of A locked, B owned and C worn gives C, B, A. The chosen row is
// not changed here.
void HeadPictureInfo::SetList() {
    headAll = DataSystem::GetConfigTable<HeadPictureData>()->All();
    std::vector<Ptr<HeadPictureData>> worn;
    std::vector<Ptr<HeadPictureData>> owned;
    std::vector<Ptr<HeadPictureData>> locked;
    for (const Ptr<HeadPictureData>& row : headAll) {
        if (row->type != curType) continue;
        // Ownership is tested first, so a locked row lands in the last group whatever the slots
        // hold.
        if (!Player().IsUnlockHeadPicture(row->ID)) {
            locked.push_back(row);
        } else if (IsWorn(row->ID)) {
            worn.push_back(row);
        } else {
            owned.push_back(row);
        }
    }
    headPictureDatas = std::move(worn);
    headPictureDatas.insert(headPictureDatas.end(), owned.begin(), owned.end());
    headPictureDatas.insert(headPictureDatas.end(), locked.begin(), locked.end());
}

void HeadPictureInfo::OnBtn(HeadType type) {
    const int worn = WornId(type);
    const auto match = std::ranges::find(headPictureDatas, worn, &HeadPictureData::ID);
    headPictureData = worn != 0 && match != headPictureDatas.end() ? *match : nullptr;
    curType = type;
    // Reads `curType`, so it must follow the assignment above.
    SetList();

    if (type == HeadType::HeadPicture || type == HeadType::HeadBox) Hide(pendantIcon);
    // The three small types share `headList` and the two wide ones share `backList`. The lists are
    // kept apart, and the entries of the unused one are hidden rather than released so that they
    // can be used again.
    const bool isSmall = type == HeadType::HeadPicture || type == HeadType::HeadBox || type == HeadType::Pendant;
    if (isSmall) {
        for (const Ref<HeadPicturePrefab>& entry : backList)
            Hide(entry);
        group->SetCellSize(Vector2(headX, headY));
        group->SetColumns(kSmallColumns);
        SetItem(headPictureDatas);
    } else {
        for (const Ref<HeadPicturePrefab>& entry : headList)
            Hide(entry);
        group->SetCellSize(Vector2(backX, backY));
        group->SetColumns(kWideColumns);
        SetBack(headPictureDatas);
    }

    for (size_t i = 0; i < selectImages.size(); ++i) {
        // A tab's highlight is found by its object's name, which must equal the name of the enum
        // value; renaming either one loses the highlight.
        const bool isShown = selectImages[i]->Name() == EnumName(type);
        ShowIfOrHide(selectImages[i], isShown);
        // Texts go with images by position, and there may be fewer texts than images.
        if (i < selectTexts.size()) selectTexts[i]->color = isShown ? kWhite : colorNomorColor;
    }
    // Picks the worn frame from the rebuilt rows, so it has to come after `SetList` and before
    // `SetBtnShow`, which reads the chosen row.
    if (type == HeadType::HeadBox) SetCurFram();
    SetBtnShow();
    if (scrollbar) {
        // Glides the bar to 1 from wherever the previous tab left it.
        Tweens::Float(scrollbar->GetValue(), 1, kScrollTime,
                      Bind(this, [this](float value) { scrollbar->SetValue(value); }));
    }
    RedDotTree::UpdateRedDot("RedDotHeadPicture1");
}

void HeadPictureInfo::SetItem(const std::vector<Ptr<HeadPictureData>>& rows) {
    Fill(headList, rows);
}

void HeadPictureInfo::SetBack(const std::vector<Ptr<HeadPictureData>>& rows) {
    Fill(backList, rows);
}

// Reuses entries before creating new ones. With 8 entries, 5 rows fill five and hide three, while
// 10 rows refill all eight and create two. The list never shrinks.
void HeadPictureInfo::Fill(std::vector<Ref<HeadPicturePrefab>>& list, const std::vector<Ptr<HeadPictureData>>& rows) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (i < rows.size()) {
            list[i]->Init(rows[i]);
        } else {
            Hide(list[i]);
        }
    }
    for (size_t i = list.size(); i < rows.size(); ++i) {
        const Ref<HeadPicturePrefab> entry = HeadPicturePrefab::Allocate(headPicturePrefab);
        // Ends the fill when no entry can be made. Nothing null enters the list, and the next call
        // tries again from the first missing row.
        if (!entry) return;
        // Without this back reference `OnBtn` ignores every press.
        entry->SetView(this);
        entry->SetTrans(content);
        entry->Init(rows[i]);
        list.push_back(entry);
    }
}

void HeadPictureInfo::SetData(const Ptr<HeadPictureData>& row) {
    headPictureData = row;
    SetBtnShow();
    SetIcon();
}

// Shows at most one of the three. No chosen row shows none; a locked row shows its reason if
// `isLimiter` is set and the buy button otherwise; an owned row shows the use button unless it is
// already worn.
void HeadPictureInfo::SetBtnShow() {
    Hide(useBtn);
    Hide(buyBtn);
    Hide(cause);
    if (!headPictureData) return;
    if (!Player().IsUnlockHeadPicture(headPictureData->ID)) {
        if (headPictureData->isLimiter) {
            cause->SetText(ToLocalizationText(headPictureData->cause));
            Show(cause);
        } else {
            Show(buyBtn);
        }
        return;
    }
    // Compares with the slot of `curType`, so the chosen row has to be of that type.
    ShowIfOrHide(useBtn, headPictureData->ID != WornId(curType));
}

// Previews the chosen row in its own slot together with what the player wears in the related
// slots, then writes its name and price. Without a chosen row it clears `grid` and returns,
// leaving the name and price as they were.
void HeadPictureInfo::SetIcon() {
    if (!headPictureData) {
        grid->color = kClear;
        return;
    }
    const PlayerSystem& player = Player();
    const Ptr<HeadPictureData> wornHead = player.GetHeadPictureDataById(player.headPicture());
    const Ptr<HeadPictureData> wornFrame = player.GetHeadPictureDataById(player.headFrame());
    // Shared by the two wide types: the worn head and frame move to the small portrait, and the
    // large images make way for it.
    const auto smallHead = [&] {
        SetSprite(headIcon1, wornHead);
        SetSprite(framIcon1, wornFrame);
        ShowIfOrHide(framEffectObj, player.headFrame() == PopPlayerInfo::kAnimatedFrame);
        Hide(icon);
        Hide(grid);
        Show(bgOrframObj);
        Hide(pendantIcon);
    };
    switch (curType) {
        case HeadType::HeadPicture:
            SetSprite(icon, headPictureData);
            Show(icon);
            grid->color = kClear;
            Hide(bgOrframObj);
            Hide(pendantIcon);
            break;
        case HeadType::HeadBox:
            SetSprite(grid, headPictureData);
            // Both the colour and the visibility are restored, because the head picture case
            // leaves `grid` transparent and the wide cases leave it hidden.
            grid->color = kWhite;
            Show(grid);
            SetSprite(icon, wornHead);
            Show(icon);
            Hide(bgOrframObj);
            break;
        case HeadType::Pendant:
            SetSprite(icon, wornHead);
            Show(icon);
            if (wornFrame) {
                SetSprite(grid, wornFrame);
                ShowIfOrHide(effectObj, wornFrame->ID == PopPlayerInfo::kAnimatedFrame);
                const bool isOpaque =
                    headPictureData->ID != PopPlayerInfo::kAnimatedFrame && wornFrame->type == HeadType::HeadBox;
                grid->color = isOpaque ? kWhite : kClear;
            }
            ShowIfOrHide(grid, wornFrame != nullptr);
            SetSprite(pendantIcon, headPictureData);
            Show(pendantIcon);
            Hide(bgOrframObj);
            break;
        case HeadType::BackFrame: {
            smallHead();
            SetSprite(backFramIcon, headPictureData);
            Show(backFramIcon);
            const Ptr<HeadPictureData> back = player.GetHeadPictureDataById(player.curBack());
            SetSprite(backIcon, back);
            // `SetSprite` skips a null row and would leave an earlier back in view, so the image
            // is hidden when none is worn.
            ShowIfOrHide(backIcon, back != nullptr);
            break;
        }
        case HeadType::Back: {
            smallHead();
            SetSprite(backIcon, headPictureData);
            Show(backIcon);
            const Ptr<HeadPictureData> frame = player.GetHeadPictureDataById(player.backFrame());
            SetSprite(backFramIcon, frame);
            // The same rule with the roles swapped: the chosen back is shown with the worn back
            // frame, if there is one.
            ShowIfOrHide(backFramIcon, frame != nullptr);
            break;
        }
    }
    nameText->SetText(ToLocalizationText(headPictureData->name));
    prictText->SetText(headPictureData->price);
}

void HeadPictureInfo::SetCurIcon() {
    SetCurData(Player().headPicture());
}

void HeadPictureInfo::SetCurFram() {
    SetCurData(Player().headFrame());
}

// Searches the current rows, so `SetList` must have run for the type that the id belongs to. An id
// of 0 or one not among the rows clears the choice. The buttons are not updated here.
void HeadPictureInfo::SetCurData(int id) {
    const auto match = std::ranges::find(headPictureDatas, id, &HeadPictureData::ID);
    headPictureData = id != 0 && match != headPictureDatas.end() ? *match : nullptr;
    SetIcon();
}

// Returns a new vector, with the small entries before the wide ones. Changing it does not alter
// the lists, but its references lead to the same entries.
std::vector<Ref<HeadPicturePrefab>> HeadPictureInfo::SetPrefabList() const {
    std::vector<Ref<HeadPicturePrefab>> all = headList;
    all.insert(all.end(), backList.begin(), backList.end());
    return all;
}

void HeadPictureInfo::OnUseBtn() {
    if (!headPictureData) return;
    const int id = headPictureData->ID;
    const HeadType type = headPictureData->type;
    // The type is copied into the answer, since another row may be chosen before the answer
    // arrives.
    const auto answer = Bind(this, [this, type](bool isUsed) { AfterUse(type, isUsed); });
    PlayerSystem& player = Player();
    switch (type) {
        case HeadType::HeadPicture:
            player.SetHeadPicture(id, answer);
            break;
        case HeadType::HeadBox:
            player.SetHeadFrame(id, answer);
            break;
        case HeadType::Pendant:
            player.SetPendant(id, answer);
            break;
        case HeadType::BackFrame:
            player.SetBackFram(id, answer);
            break;
        case HeadType::Back:
            player.SetBack(id, answer);
            break;
    }
    // Hidden without waiting for the answer, so the same request cannot be pressed twice.
    // `AfterUse` does not bring the button back; `SetBtnShow` does.
    Hide(useBtn);
}

// Types other than the head picture share one set of messages. On success the order matters: the
// rows are sorted again by the new slots, the worn row is chosen from them, and the entries are
// refilled. With pendant A worn and B owned, using B turns the order A, B into B, A.
void HeadPictureInfo::AfterUse(HeadType type, bool isUsed) {
    const bool isHead = type == HeadType::HeadPicture;
    if (!isUsed) {
        GameLog::Log(isHead ? "修改头像失败" : "修改头像框失败");
        Toast(isHead ? "extips79" : "extips81", NotifySubType::Red);
        return;
    }
    GameLog::Log(isHead ? "修改头像成功" : "修改头像框成功");
    if (!isHead) Toast("extips80", NotifySubType::Blue);
    SetList();
    SetCurData(WornId(type));
    if (type == HeadType::BackFrame || type == HeadType::Back) {
        SetBack(headPictureDatas);
    } else {
        SetItem(headPictureDatas);
    }
    if (isHead) Toast("extips78", NotifySubType::Blue);
}

void HeadPictureInfo::OnBuyBtn() {
    if (!headPictureData) return;
    // The row holds its price as text, the same text that the preview shows, so it is converted to
    // a number here.
    Player().TryUnlockHeadPicture(headPictureData->ID, TypeCastEx::ToInt(Value(headPictureData->price)),
                                  Bind(this, &HeadPictureInfo::UnLock));
}

void HeadPictureInfo::UnLock(bool isUnlocked) {
    if (!isUnlocked) {
        // A failed unlock is treated as a lack of currency: the tip's listener leads to the shop
        // page.
        UIMgr::Pop(PopPanel::Create(PopName::PopTip, {ToLocalizationText("uish14")})
                       .AddListener(Bind(this, &HeadPictureInfo::OnNoGold)),
                   PopType::Now);
        return;
    }
    Toast("uih22", NotifySubType::Blue);
    SetList();
    // Wears the new row at once. `SetList` leaves the chosen row alone, so it is still the one
    // just bought. The entries on screen are redrawn when `AfterUse` receives a success.
    OnUseBtn();
    AudioSystem::PlayAudio("us_reward");
    Hide(buyBtn);
    Hide(useBtn);
}

void HeadPictureInfo::OnNoGold() {
    // The picker is hidden as well as the popup closed, because `OnOpen` does not hide it and the
    // next opening would still show it.
    Hide(&Owner());
    if (popPlayerInfo) popPlayerInfo->Close();
    UIMgr::OpenUI(UIName::Mall, true, {UISubPage::Iap_Currency});
}

// Returns from the picker to the profile. The icons are set again because the head picture or
// frame may have changed meanwhile.
void HeadPictureInfo::OnCloseBtn() {
    Hide(&Owner());
    Show(midObj);
    if (popPlayerInfo) popPlayerInfo->SetIcon(Player().headPicture(), Player().headFrame());
}

// The profile.

void PopPlayerInfo::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    // The profile closes while the name is edited. `reopen` is registered as both callback 0 and
    // callback 1, so either answer brings it back.
    reNameBtn->onClick.Add(Bind(this, [this] {
        Close();
        const Action reopen = Bind(this, &PopPlayerInfo::SetText);
        UIMgr::Pop(PopPanel::Create(PopName::PopReName, {ReName::PlayerReName})
                       .AddListener(std::vector<Action>{reopen, reopen})
                       .SetBlur(true),
                   PopType::Now);
    }));
    changeIconBtn->onClick.Add(Bind(this, [this] {
        Show(headPictureInfo);
        headPictureInfo->Init(this);
        // Hidden while the picker is in front; `OnCloseBtn` and `OnOpen` show the middle part
        // again.
        Hide(midObj);
    }));
    copyBtn->onClick.Add(Bind(this, [] {
        Toast("extips54", NotifySubType::Blue);
        Host::SetClipboard(Player().playerId());
    }));
    closeBtn->onClick.Add(Closer());
}

void PopPlayerInfo::OnOpen(const Args& /*args*/) {
    AudioSystem::PlayAudio("us_tanwu");
    const PlayerSystem& player = Player();
    SetIcon(player.headPicture(), player.headFrame());
    levelText->SetText(std::to_string(player.level()));
    const auto rank = static_cast<size_t>(player.rank());
    // A rank beyond `rankList` gives an empty text instead of an out-of-range read.
    rankText->SetText(rank < rankList.size() ? ToLocalizationText(rankList[rank]) : std::string());
    nameText->SetText(player.name());
    idText->SetText(player.playerId());
    // Needed when the popup was last closed from inside the picker, as `OnNoGold` does, with the
    // middle part still hidden.
    Show(midObj);
    isPopOpen = true;
}

void PopPlayerInfo::OnClose() {
    isPopOpen = false;
}

void PopPlayerInfo::SetIcon(int id, int frame) {
    SetSprite(icon, Player().GetHeadPictureDataById(id));
    const Ptr<HeadPictureData> row = Player().GetHeadPictureDataById(frame);
    // No frame worn: the image turns transparent and the effect is hidden, or those of an earlier
    // frame would remain.
    if (!row) {
        headFrame->color = kClear;
        Hide(effectObj);
        return;
    }
    // Only a list entry gives way to the animated frame's effect; here both show.
    SetSprite(headFrame, row);
    // Restores the colour that an earlier call without a frame may have cleared.
    headFrame->color = kWhite;
    ShowIfOrHide(effectObj, frame == kAnimatedFrame);
}

// Reopens the profile after a rename; `OnOpen` then writes the texts anew, including the name.
void PopPlayerInfo::SetText() {
    Open();
}

}  // namespace Game::UI
