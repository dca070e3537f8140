#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/date_time.h"
#include "framework/core/pools/prefab_poolable.h"
#include "framework/ui/panels/panel_view.h"
#include "framework/ui/red_dot/red_dot_tree.h"
#include "game/items/item_show.h"
#include "game/namespace.h"
#include "ui/lobby/scroll_batches.h"

namespace Engine {
class Button;
class Image;
class ScrollBar;
class Text;
class TweenAnimation;
}  // namespace Engine

namespace Torvex {
class TimeTask;
}

namespace Game {
class IItemInfo;
class Mail;
}  // namespace Game

namespace Game::UI {

class ItemPrefab;
class MailInfoShow;
class MailPanelView;

/// One attachment of the shown mail, marked once it has been taken.
class MailItemPrefab final : public PrefabPoolable<MailItemPrefab> {
public:
    static Ref<MailItemPrefab> Allocate(std::string_view name);

    void Init(const Ptr<IItemInfo>& item, const std::string& num);
    void InitItemShow(const Ptr<ItemShow>& show);
    void SetGetItem();
    void SetNoGetItem();
    void SetTrans(const Ref<SceneObject>& parent);

    Ref<SceneObject> getImage;
    Ref<ItemPrefab> itemPrefab;
    Color getColor;
    Color noGetColor;

private:
    void Tint(Color color);
};

/// The selected mail: its title, text, time left and attachments, and the button that takes them.
class MailInfoShow final : public SubPanelView<MailPanelView> {
public:
    void SetView(const Ref<MailPanelView>& panelView) { view = panelView; }
    void SetInfoShow(const Ptr<Mail>& shown);
    void SetData();
    void SetList();
    void ResetItem();
    void InitPrefab();
    void InitItemShows();
    void OnGetBtn();
    void RefreshItem();
    void OnParentPanelClose() override;
    void StopCountdown();

    /// The time-left line: days while more than one is left, then hours, then minutes, then seconds, each counted
    /// in whole units of the time left.
    static std::string TimeLeftText(TimeSpan left);
    /// Whether the line is not a count of days or hours and so changes by the second.
    static bool NeedsCountdown(TimeSpan left);

    Ref<Text> mailTimeText;
    Ref<Text> mailDescribeText;
    Ref<Text> mailTitle;
    /// The template of an attachment slot.
    std::string itemPrefab;
    Ref<Button> getBtn;
    Ref<SceneObject> itemTrans;
    Ref<TweenAnimation> tween;

    bool isOpen = false;
    Ptr<Mail> mail;
    /// Item id and the number of entries with it, in the order of first appearance.
    std::vector<std::pair<int, int>> itemDic;
    Ref<MailPanelView> view;
    ItemShows itemShows;
    std::vector<Ptr<IItemInfo>> itemInfos;
    Ptr<TimeTask> timeTask;

private:
    void OnCreated() override;
    void WriteTimeLeft();
    bool HasUnreceivedAttachment() const;

    std::vector<Ref<MailItemPrefab>> slots_;
};

/// A mail of the list: its title, date and state.
class MailPrefab final : public PrefabPoolable<MailPrefab>, public IRedDotKey {
public:
    static Ref<MailPrefab> Allocate(std::string_view name);

    void MailInit(const Ptr<Mail>& gameMail, const Ref<MailPanelView>& mailPanelView,
                  const Ref<MailInfoShow>& mailInfoShow);
    void SelectBtn();
    void SelectIconShow();
    void SelectedIconHide();
    void OnFirst();
    void MailReward();
    void MailhaveRead();
    void SetColor(Color color);
    void MailTrans(const Ref<SceneObject>& parent);

    /// The mail's id; "-1" without a mail.
    std::string redKey() const override;

    Ref<Image> readedMailImage;
    Ref<Image> noReadMailImage;
    Ref<Image> mailImage;
    Ref<Image> transverseLine;
    Ref<Image> selectImage;
    Ref<Image> readImage;
    Ref<Button> btn;
    Ref<Text> mailTitleText;
    Ref<Text> timeText;
    Color selectMailImageColor;
    Color selectTitleTextColor;
    Color selectTimeTextColor;
    Color normalMailImageColor;
    Color rectivedImageColor;

    bool isSelect = false;
    Ref<MailPanelView> view;
    Ptr<Mail> mail;
    Ref<MailInfoShow> infoShow;

private:
    void OnCreated() override;
};

TORVEX_PLAIN_PANEL(Mail);

struct MailPanelViewComponent final : PanelViewComponent {
    Ref<Button> deleteBtn;
    Ref<Button> getAllBtn;
    Ref<SceneObject> noMailShow;
    /// The template of a row.
    std::string mailPrefab;
    Ref<SceneObject> mailTrans;
    Ref<MailInfoShow> mailInfoShow;
    Ref<ScrollBar> verScor;
    /// Rows added a page.
    int mailCont = 10;
};

/// The local mailbox: a list of mails, filled a page at a time as it scrolls, and the selected one beside it.
class MailPanelView final : public PanelViewOf<MailPanelViewComponent> {
public:
    void OnInit(const PanelInfo& info) override;
    void OnOpen(const Args& args) override;
    void OnHideComplete(UICloseMode closeMode) override;

    void SetList();
    void InitPrefab();
    void SetDeleBtn();
    /// True when no mail of the mailbox is left to receive.
    bool IsReceived() const;
    void RefreshItem();
    void OnVerChange(float value);
    Routine InitMailPrefabAgain();
    void OnGetAllBtn();
    void OnDeleteBtn();
    const std::vector<Ref<MailPrefab>>& SetMailList() const { return mailPrefabs; }

    std::vector<Ptr<Mail>> mailList;
    std::vector<Ref<MailPrefab>> mailPrefabs;
    ScrollBatches batches;

private:
    void AddRows(int count);
    void ShowGetAllBtn();
};

}  // namespace Game::UI
