/*
 * Shows the mailbox as a list of rows beside a view of the selected mail with its attachments.
 * InitPrefab on the panel is the common refresh: it takes the list anew, binds mails to existing
 * rows and adds rows up to a page, while scrolling adds the rest. Selecting a row marks its mail
 * as read and passes it to the information view, which builds attachment slots from a pool and
 * runs a countdown when little time is left. Receiving or deleting changes the mail system first
 * and then refreshes the rows, so the screen is drawn from the mails' own state. Rows, view and
 * panel refer to each other, and the view needs SetView before it can refresh the list.
 */
#include "ui/lobby/mail_panel.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/tween_animation.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/scroll_bar.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/reflection.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/tasks/coroutine_mgr.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/time/time_task.h"
#include "framework/core/time/time_util.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/skin_data.h"
#include "game/data/enums/hint.h"
#include "game/data/enums/screen_names.h"
#include "game/engagement/mail.h"
#include "game/engagement/mail_system.h"
#include "game/items/item_info.h"
#include "game/progression/player_system.h"
#include "game/startup/audio_system.h"
#include "ui/character/item_prefab.h"
#include "ui/character/wz_message.h"

namespace Game::UI {

TORVEX_TYPE(MailPanelViewComponent, PanelViewComponent, deleteBtn, getAllBtn, noMailShow, mailPrefab, mailTrans,
            mailInfoShow, verScor, mailCont);
TORVEX_TYPE(MailPanel, ::Torvex::Panel);
TORVEX_TYPE(MailPanelModel, ::Torvex::PanelModel);
TORVEX_TYPE(MailPanelView, ::Torvex::PanelView);
TORVEX_TYPE(MailPanelCtrl, ::Torvex::PanelCtrl);
TORVEX_TYPE(MailItemPrefab, Component, getImage, itemPrefab, getColor, noGetColor);
TORVEX_TYPE(MailInfoShow, Component, mailTimeText, mailDescribeText, mailTitle, itemPrefab, getBtn, itemTrans, tween);
TORVEX_TYPE(MailPrefab, Component, readedMailImage, noReadMailImage, mailImage, transverseLine, selectImage, readImage,
            btn, mailTitleText, timeText, selectMailImageColor, selectTitleTextColor, selectTimeTextColor,
            normalMailImageColor, rectivedImageColor);

namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

// Both the interval of the countdown timer and the step in which the remaining time is rewritten.
constexpr float kCountdownSeconds = 1;

void BlueToast(std::string_view key) {
    WzMessage::ShowMsgById(key, 1, NotifyType::Top, NotifySubType::Blue);
}

void RedToast(std::string_view key) {
    WzMessage::ShowMsgById(key, 1, NotifyType::Top, NotifySubType::Red);
}

// Looks at the whole mailbox, not just at the mails that have rows. An empty mailbox gives false.
bool SomeMailIsReceived() {
    const auto& mails = MailSystem::Instance().mailList();
    return std::ranges::any_of(mails, [](const Ptr<Mail>& mail) { return mail->mailInfo.isReceived(); });
}

// Rounds down, also below zero: 1.9 gives 1 and -0.5 gives -1, where a plain cast would give 0.
int Whole(double units) {
    return static_cast<int>(std::floor(units));
}

}  // namespace

// Attachment slots

Ref<MailItemPrefab> MailItemPrefab::Allocate(std::string_view name) {
    return PoolableUtil::AllocatePrefab<MailItemPrefab>(name);
}

void MailItemPrefab::Init(const Ptr<IItemInfo>& item, const std::string& num) {
    itemPrefab->InitItem(item, Hint::PopNone);
    itemPrefab->SetItemCountText(num);
}

void MailItemPrefab::InitItemShow(const Ptr<ItemShow>& show) {
    itemPrefab->InitItemShow(show, Hint::PopNone);
    itemPrefab->SetItemCountText(std::to_string(show->count));
}

// Only the picture fades: the tile keeps the colour of its quality.
void MailItemPrefab::Tint(Color color) {
    itemPrefab->itemIcon->color.a = color.a;
}

void MailItemPrefab::SetGetItem() {
    Show(getImage);
    Tint(getColor);
}

void MailItemPrefab::SetNoGetItem() {
    Hide(getImage);
    Tint(noGetColor);
}

// The parent is set first because the position is local to it.
void MailItemPrefab::SetTrans(const Ref<SceneObject>& parent) {
    Owner().SetParent(parent, Keep::Local);
    Owner().SetLocalPosition(Vector3(0, 0, 0));
}

// The information view

void MailInfoShow::OnCreated() {
    getBtn->onClick.Add(Bind(this, &MailInfoShow::OnGetBtn));
}

// Picks the largest unit of which there are at least two, so a single unit is written in the next
// smaller one. One day and five hours reads as 29 hours, 90 minutes as 90 minutes, and 90 seconds
// as 90 seconds. A mail past its end shows 0 seconds, since the last step cuts off negative
// values.
std::string MailInfoShow::TimeLeftText(TimeSpan left) {
    // The days have a key of their own: the one that the statistics share reads as hours played.
    if (left.Days() > 1) return ToLocalizationTextFormat("mail_days_left", left.Days());
    if (Whole(left.TotalHours()) > 1) return ToLocalizationTextFormat("HOUR", Whole(left.TotalHours()));
    if (Whole(left.TotalMinutes()) > 1) return ToLocalizationTextFormat("MINUTE", Whole(left.TotalMinutes()));
    return ToLocalizationTextFormat("SECOND", std::max(0, Whole(left.TotalSeconds())));
}

// True when the text is in minutes or seconds: 1 hour 59 minutes still counts down, 2 hours does
// not. An end time already past also gives true.
bool MailInfoShow::NeedsCountdown(TimeSpan left) {
    return left.Days() <= 1 && Whole(left.TotalHours()) <= 1;
}

// The pointer is cleared as well as stopped, because WriteTimeLeft reads it as the sign that a
// countdown is running.
void MailInfoShow::StopCountdown() {
    if (timeTask) timeTask->Stop();
    timeTask = nullptr;
}

void MailInfoShow::WriteTimeLeft() {
    // Worked out anew from the network time on each tick instead of subtracting a second, so a
    // late tick doesn't make the text drift.
    const TimeSpan left = mail->mailInfo.endTime() - TimeUtil::NetNow();
    mailTimeText->SetText(TimeLeftText(left));
    if (timeTask && left.Seconds() < 1 && view) view->InitPrefab();
}

// Fills the view for one mail and may be called again for the same one. SetData and SetList first
// collect the attachments, ResetItem then returns the old slots, and after that new slots are
// made. Slots for plain items are marked as taken or not in the loop here, while InitItemShows
// marks its own.
void MailInfoShow::SetInfoShow(const Ptr<Mail>& shown) {
    isOpen = true;
    if (tween) tween->Restart();
    // Must be cleared here, because SetData returns early for a mail without items and would leave
    // the previous mail's items in place.
    itemInfos.clear();
    mail = shown;
    // Stops the previous mail's timer before its handle is overwritten below; otherwise it would
    // go on ticking beside the new one.
    StopCountdown();
    mailTitle->SetText(ToLocalizationText(mail->mailInfo.title()));
    mailDescribeText->SetText(ToLocalizationText(mail->mailInfo.describe()));

    const TimeSpan left = mail->mailInfo.endTime() - TimeUtil::NetNow();
    mailTimeText->SetText(TimeLeftText(left));
    if (NeedsCountdown(left)) {
        timeTask = TimeTask::Allocate(kCountdownSeconds, TimeTask::kForever);
        timeTask->AddEndListener(Bind(this, &MailInfoShow::WriteTimeLeft)).Start();
    }

    SetData();
    SetList();
    ResetItem();
    if (!itemInfos.empty()) {
        InitPrefab();
        for (const Ref<MailItemPrefab>& slot : slots_) {
            mail->mailInfo.isReceived() ? slot->SetGetItem() : slot->SetNoGetItem();
        }
    }
    // Any attachment still to take is offered, whatever its kind.
    ShowIfOrHide(getBtn, HasUnreceivedAttachment());
    InitItemShows();
}

// Reads the lists that SetData and SetList fill, so it gives a true answer only after both have
// run for this mail.
bool MailInfoShow::HasUnreceivedAttachment() const {
    return !mail->mailInfo.isReceived() && (!itemInfos.empty() || !itemShows.empty());
}

// Counts the items by id, in order of first appearance: ids 7, 9, 7 become (7, 2) and (9, 1). The
// full list stays in itemInfos, for the later lookup of an item by its id and for the bag check.
void MailInfoShow::SetData() {
    itemDic.clear();
    const Ptr<MailItem_Item> items = mail->mailInfo.GetItem<MailItem_Item>();
    if (!items) return;
    itemInfos = items->itemInfos;
    for (const Ptr<IItemInfo>& item : itemInfos) {
        const auto entry = std::ranges::find(itemDic, item->id, &std::pair<int, int>::first);
        if (entry == itemDic.end()) {
            itemDic.emplace_back(item->id, 1);
        } else {
            ++entry->second;
        }
    }
}

// Builds rows for the attachments that aren't plain items, in a fixed order: skins, head pictures,
// gold, soul, mithril ore. That order is also the order of their slots on screen.
void MailInfoShow::SetList() {
    itemShows.clear();
    const MailInfo& info = mail->mailInfo;
    const PlayerSystem& player = PlayerSystem::Instance();
    if (const auto skins = info.GetItem<MailItem_Skin>()) {
        for (const int id : skins->skinList) {
            const Ptr<SkinData> skin = player.GetRoleSkinData(id);
            // An id without skin data is passed over, so one unknown skin doesn't keep the other
            // attachments from showing. Head pictures are treated the same way below.
            if (!skin) continue;
            const auto row =
                New<ItemShow>(ItemShowType::Skin, skin->quality, false, skin->name, skin->icon, skin->describe, 1);
            row->itemShowData = skin;
            itemShows.push_back(row);
        }
    }
    if (const auto heads = info.GetItem<MailItem_HeadPicture>()) {
        for (const int id : heads->headList) {
            const Ptr<HeadPictureData> head = player.GetHeadPictureDataById(id);
            if (!head) continue;
            itemShows.push_back(
                New<ItemShow>(ItemShowType::HeadBox, head->quality, false, head->name, head->icon, head->describe, 1));
        }
    }
    if (const auto gold = info.GetItem<MailItem_Gold>()) {
        itemShows.push_back(ItemShow::CreateItemShowByGold(static_cast<int>(gold->gold)));
    }
    if (const auto soul = info.GetItem<MailItem_Soul>()) {
        itemShows.push_back(ItemShow::CreateItemShowBySoul(static_cast<int>(soul->soul)));
    }
    if (const auto ore = info.GetItem<MailItem_MithrilOre>()) {
        itemShows.push_back(ItemShow::CreateItemShowByMithrilOre(static_cast<int>(ore->mithrilOre)));
    }
}

// The list is cleared along with the recycling, since a slot back in the pool may be handed to
// another user.
void MailInfoShow::ResetItem() {
    for (const Ref<MailItemPrefab>& slot : slots_) {
        if (slot) PoolableUtil::Recycle(slot);
    }
    slots_.clear();
}

// Makes the slots for plain items. Two copies of an item that doesn't stack give two slots marked
// "1", while five of a stacking item give one slot marked "5". The test at the top ends the call
// when there are already as many slots as different ids, so ResetItem has to come first for a new
// mail.
void MailInfoShow::InitPrefab() {
    if (slots_.size() >= itemDic.size()) return;
    const auto addSlot = [this](const Ptr<IItemInfo>& item, const std::string& count) {
        const Ref<MailItemPrefab> slot = MailItemPrefab::Allocate(itemPrefab);
        slot->Init(item, count);
        slot->SetTrans(itemTrans);
        // Each new slot goes to the front, so the items stand in reverse order of their making.
        slot->Owner().MoveToFirstSibling();
        slots_.push_back(slot);
    };
    for (const auto& [id, count] : itemDic) {
        // The result can be used without a test for the end, because the ids in itemDic were
        // counted from itemInfos.
        const Ptr<IItemInfo> item = *std::ranges::find(itemInfos, id, &IItemInfo::id);
        if (item->stackMax() == 1) {
            for (int i = 0; i < count; ++i) {
                addSlot(item, "1");
            }
        } else {
            addSlot(item, std::to_string(count));
        }
    }
}

void MailInfoShow::InitItemShows() {
    for (const Ptr<ItemShow>& show : itemShows) {
        const Ref<MailItemPrefab> slot = MailItemPrefab::Allocate(itemPrefab);
        slot->InitItemShow(show);
        slot->SetTrans(itemTrans);
        // Goes to the back, behind the plain items, which are put in front.
        slot->Owner().MoveToLastSibling();
        mail->mailInfo.isReceived() ? slot->SetGetItem() : slot->SetNoGetItem();
        slots_.push_back(slot);
    }
}

// The mail is received before the refresh, so that the rows and slots are drawn from its new
// state. Refreshing the list binds the selected row again, and that in turn fills this view anew
// through SetInfoShow.
void MailInfoShow::OnGetBtn() {
    // The check tells the player itself when the bag is too full.
    if (!MailSystem::Instance().CanReceiveToBackpack(itemInfos)) return;
    Hide(getBtn);
    BlueToast("uits17");
    mail->Receive();
    // Without a panel set through SetView there is no list to refresh, and the received mail stays
    // as it is.
    if (!view) return;
    view->InitPrefab();
    view->SetDeleBtn();
    RefreshItem();
    view->RefreshItem();
    RedDotTree::UpdateRedDot("RedDotPlayer");
}

// Does nothing without a mail or for one not yet received, so callers needn't test first. It
// changes the marks on existing slots and makes none.
void MailInfoShow::RefreshItem() {
    if (!mail || !mail->mailInfo.isReceived()) return;
    Hide(getBtn);
    for (const Ref<MailItemPrefab>& slot : slots_) {
        if (slot) slot->SetGetItem();
    }
}

// The timer has to end with the panel, or it would go on writing to a view that is closed; the
// slots go back to the pool.
void MailInfoShow::OnParentPanelClose() {
    SubPanelView::OnParentPanelClose();
    StopCountdown();
    ResetItem();
}

// Rows

Ref<MailPrefab> MailPrefab::Allocate(std::string_view name) {
    return PoolableUtil::AllocatePrefab<MailPrefab>(name);
}

void MailPrefab::OnCreated() {
    btn->onClick.Add(Bind(this, &MailPrefab::SelectBtn));
}

// A row that has no mail yet answers with "-1" instead of an id.
std::string MailPrefab::redKey() const {
    return mail ? std::to_string(mail->mailInfo.id()) : "-1";
}

// Appended last, so that rows stand on screen in the order in which they were made, which is the
// order of the list.
void MailPrefab::MailTrans(const Ref<SceneObject>& parent) {
    Owner().SetParent(parent, Keep::Local);
    Owner().SetLocalPosition(Vector3(0, 0, 0));
    Owner().MoveToLastSibling();
}

// Binds the row to a mail, whether it is new or showed another one before. The colour steps at the
// end override each other in turn: received or normal first, then normal for an unread mail, then
// the selection colours. Changing their order would change which state wins. A selected row also
// fills the information view again.
void MailPrefab::MailInit(const Ptr<Mail>& gameMail, const Ref<MailPanelView>& mailPanelView,
                          const Ref<MailInfoShow>& mailInfoShow) {
    Hide(this);
    mail = gameMail;
    view = mailPanelView;
    infoShow = mailInfoShow;
    mailTitleText->SetText(ToLocalizationText(mail->mailInfo.title()));
    timeText->SetText(mail->mailInfo.startTime().ToString());
    ShowIfOrHide(readedMailImage, mail->mailInfo.haveRead());
    ShowIfOrHide(noReadMailImage, !mail->mailInfo.haveRead());
    Show(this);
    MailReward();
    MailhaveRead();
    if (isSelect) SelectIconShow();
}

void MailPrefab::SetColor(Color color) {
    mailTitleText->color = color;
    mailImage->color = color;
    transverseLine->color = color;
    timeText->color = color;
    readedMailImage->color = color;
}

void MailPrefab::MailReward() {
    SetColor(mail->mailInfo.isReceived() ? rectivedImageColor : normalMailImageColor);
}

void MailPrefab::MailhaveRead() {
    if (!mail->mailInfo.haveRead()) SetColor(normalMailImageColor);
}

// The other row is deselected before this one is selected. The other way round, SelectedIconHide
// would find this row marked and clear it again.
void MailPrefab::SelectBtn() {
    mail->Read();
    Show(infoShow);
    SelectedIconHide();
    SelectIconShow();
}

// Goes through the panel's rows, which SetMailList returns, and takes the mark off those that are
// selected. MailReward gives them back the colour of their mail's state.
void MailPrefab::SelectedIconHide() {
    if (!view) return;
    for (const Ref<MailPrefab>& row : view->SetMailList()) {
        if (!row || !row->isSelect) continue;
        row->isSelect = false;
        Hide(row->noReadMailImage);
        Hide(row->selectImage);
        Show(row->readImage);
        if (row->mail) row->MailReward();
    }
}

// Marks the row and fills the information view from its mail. The view is also given the panel,
// which it needs for refreshing the list after a mail is received.
void MailPrefab::SelectIconShow() {
    isSelect = true;
    Show(selectImage);
    infoShow->SetInfoShow(mail);
    infoShow->SetView(view);
    mailImage->color = normalMailImageColor;
    transverseLine->color = selectTitleTextColor;
    mailTitleText->color = selectTitleTextColor;
    timeText->color = selectTimeTextColor;
    readedMailImage->color = selectMailImageColor;
    Show(readedMailImage);
    Hide(noReadMailImage);
    Hide(readImage);
}

// Selects the panel's first row, whichever row it is called on. With no rows it just clears the
// selection.
void MailPrefab::OnFirst() {
    SelectedIconHide();
    if (!view || view->SetMailList().empty()) return;
    const Ref<MailPrefab>& first = view->SetMailList().front();
    first->SelectBtn();
    Hide(first->noReadMailImage);
}

// The panel

void MailPanelView::OnInit(const PanelInfo& info) {
    PanelView::OnInit(info);
    const MailPanelViewComponent& widgets = Widgets();
    widgets.getAllBtn->onClick.Add(Bind(this, &MailPanelView::OnGetAllBtn));
    widgets.deleteBtn->onClick.Add(Bind(this, &MailPanelView::OnDeleteBtn));
    widgets.verScor->onValueChanged.Add(Bind(this, &MailPanelView::OnVerChange));
}

void MailPanelView::OnOpen(const Args& args) {
    PanelView::OnOpen(args);
    UIMgr::OpenUI(UIName::TopMenu, false);
    const MailPanelViewComponent& widgets = Widgets();
    // Hidden at first because an empty mailbox has nothing to show in it; selecting a row shows it
    // again.
    Hide(widgets.mailInfoShow);
    InitPrefab();
    if (mailList.empty()) {
        Show(widgets.noMailShow);
        return;
    }
    // Reached only with mails in the list, after InitPrefab has made rows for them, so with a page
    // size above zero there is a first row.
    mailPrefabs.front()->OnFirst();
    SetDeleBtn();
    Hide(widgets.noMailShow);
    ShowGetAllBtn();
}

void MailPanelView::OnHideComplete(UICloseMode closeMode) {
    PanelView::OnHideComplete(closeMode);
    const Ref<MailInfoShow>& info = Widgets().mailInfoShow;
    Hide(info);
    // Keeps RefreshItem on the panel from updating the view after it was hidden.
    info->isOpen = false;
}

void MailPanelView::SetList() {
    mailList = MailSystem::Instance().GetNewList();
}

// The new rows are empty until MailInit is called for them, which both callers do straight after.
void MailPanelView::AddRows(int count) {
    const MailPanelViewComponent& widgets = Widgets();
    for (int n = 0; n < count; ++n) {
        const Ref<MailPrefab> row = MailPrefab::Allocate(widgets.mailPrefab);
        row->MailTrans(widgets.mailTrans);
        mailPrefabs.push_back(row);
    }
}

// Reuses the rows that exist and adds at most one page. With a page of 10 and 25 mails, the first
// call makes 10 rows; with 4 rows and 6 mails it adds 2. With 6 rows and 4 mails none are added
// and the last two are hidden, to be used again when the list grows.
void MailPanelView::InitPrefab() {
    SetList();
    const int rows = static_cast<int>(mailPrefabs.size());
    const int mails = static_cast<int>(mailList.size());
    const int page = Widgets().mailCont;
    // Requiring at least as many mails as rows keeps the difference from going below zero.
    if (rows < page && mails >= rows) AddRows(std::min(page, mails - rows));
    // Rows beyond the mails are hidden; mails beyond the rows wait for the scrolling to add theirs.
    for (std::size_t i = 0; i < mailPrefabs.size(); ++i) {
        if (i < mailList.size()) {
            mailPrefabs[i]->MailInit(mailList[i], this, Widgets().mailInfoShow);
        } else {
            Hide(mailPrefabs[i]);
        }
    }
    // A row that was shown already keeps its badge until told that it shows another mail.
    RedDotTree::UpdateRedDot("RedDotMail1");
}

void MailPanelView::SetDeleBtn() {
    if (SomeMailIsReceived()) Show(Widgets().deleteBtn);
}

// True for an empty mailbox too, since there is nothing left to take; the button for receiving
// everything is then hidden.
bool MailPanelView::IsReceived() const {
    const auto& mails = MailSystem::Instance().mailList();
    return std::ranges::all_of(mails, [](const Ptr<Mail>& mail) { return mail->mailInfo.isReceived(); });
}

void MailPanelView::ShowGetAllBtn() {
    ShowIfOrHide(Widgets().getAllBtn, !IsReceived());
}

void MailPanelView::RefreshItem() {
    const Ref<MailInfoShow>& info = Widgets().mailInfoShow;
    if (info->isOpen) info->RefreshItem();
    ShowGetAllBtn();
}

// Ends at once when there are as many rows as mails, so scrolling a complete list starts no
// coroutines.
void MailPanelView::OnVerChange(float value) {
    if (mailPrefabs.size() >= mailList.size()) return;
    if (batches.IsDue(value)) CoroutineMgr::CreatCoroutine(InitMailPrefabAgain(), CoroutinePriority::Queue);
}

Routine MailPanelView::InitMailPrefabAgain() {
    const int rows = static_cast<int>(mailPrefabs.size());
    const int mails = static_cast<int>(mailList.size());
    // Tested again, because the coroutine is queued and the rows or the list may have changed
    // since the scrolling asked for it.
    if (mails > rows) {
        AddRows(std::min(Widgets().mailCont, mails - rows));
        // Starts at the old row count and so fills just the new rows; those already on screen keep
        // their state. With a page of 10 and 25 mails, 10 rows grow to 20 and then to 25.
        for (std::size_t i = rows; i < mailPrefabs.size(); ++i) {
            mailPrefabs[i]->MailInit(mailList[i], this, Widgets().mailInfoShow);
        }
    }
    // This is the sole co_ keyword in the function, and it is what makes the body a coroutine.
    co_await NextFrame();
}

void MailPanelView::OnGetAllBtn() {
    MailSystem& mailbox = MailSystem::Instance();
    if (IsReceived()) return RedToast("extips02");
    // The list is copied: a mail that is received may make the mailbox evict another.
    const std::vector<Ptr<Mail>> mails = mailbox.mailList();
    for (const Ptr<Mail>& mail : mails) {
        if (mail->mailInfo.isReceived()) continue;
        const Ptr<MailItem_Item> items = mail->mailInfo.GetItem<MailItem_Item>();
        // The check tells the player itself when the bag is too full.
        if (items) {
            mailbox.CanReceiveToBackpack(items->itemInfos);
        } else {
            mail->Receive();
        }
    }
    AudioSystem::PlayAudio("us_reward");
    // The view and the rows are refreshed in the callback, so they are drawn again after the mail
    // system has reported back.
    mailbox.ReceiveAllMail(Bind(this, [this] {
        Widgets().mailInfoShow->RefreshItem();
        InitPrefab();
    }));
    SetDeleBtn();
    RedDotTree::UpdateRedDot("RedDotMail1");
    RedDotTree::UpdateRedDot("RedDotPlayer");
    ShowGetAllBtn();
}

// Deletes first and then rebuilds the rows, because the mail in the information view may be among
// those deleted. If it is still listed it is shown again, otherwise the first remaining mail takes
// its place. When nothing remains, the view gives way to the notice for an empty mailbox.
void MailPanelView::OnDeleteBtn() {
    MailSystem::Instance().DeleteAllHaveReadMail();
    InitPrefab();
    const MailPanelViewComponent& widgets = Widgets();
    if (mailList.empty()) {
        Hide(widgets.mailInfoShow);
        Show(widgets.noMailShow);
        return;
    }
    const Ref<MailInfoShow>& info = widgets.mailInfoShow;
    const bool isStillListed = info->mail && std::ranges::count(mailList, info->mail) > 0;
    info->SetInfoShow(isStillListed ? info->mail : mailList.front());
    info->SetView(this);
    ShowGetAllBtn();
}

}  // namespace Game::UI
