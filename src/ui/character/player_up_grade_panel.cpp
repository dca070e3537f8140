/*
 * Draws the rank ladder screen and keeps track of which rank is picked on it. OnOpen copies the
 * player's rank into curType and selectRank, locks the ladder, reopens the steps the player may
 * visit and then picks the current rank through OnRankBtn, as a tap would. OnRankBtn decides
 * between the current rank with its progress, a past rank with the way it was taken, and a later
 * rank shown bare. Rank and level events repaint through the same helpers. The figures come from
 * PlayerSystem at each repaint; the view itself holds the selection and befoRankType, which
 * SetDownType leaves for OnUpBtn2.
 */
#include "ui/character/player_up_grade_panel.h"

#include "engine/animation/tween_animation.h"
#include "engine/animation/widget_tweens.h"
#include "engine/base/text.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "engine/render/camera.h"
#include "framework/core/events/event_center.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/ui/panels/ui_mgr.h"
#include "framework/ui/pictures/render_texture_mgr.h"
#include "framework/ui/red_dot/red_dot_tree.h"
#include "game/data/config/role_data.h"
#include "game/data/enums/screen_names.h"
#include "game/data/event_id.h"
#include "game/data/player/player_data.h"
#include "game/progression/player_system.h"
#include "game/progression/role/role_property_change.h"
#include "game/services/net_system.h"
#include "game/startup/setting_system.h"
#include "ui/character/ui_cache.h"
#include "ui/character/wz_message.h"
#include "ui/lobby/top_menu_panel.h"
#include "ui/showcase/preview_download.h"
#include "ui/showcase/stage_picture.h"
#include "ui/showcase/ui3d_show_system.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

constexpr char kRenderTexture[] = "PlayerUpGradePanelView";
// The length of the ladder, matching the eight ranks BindButtons names; RankBtnShow uses it to
// stop at the top rank, which has no next one to open.
constexpr int kRankCount = 8;
// One level fills a tenth of the bar because a rank spans ten levels. ExpFill and the level labels
// in ShowExpSlider count on the same ten, so the numbers must change together.
constexpr float kLevelShare = 0.1f;
constexpr Color kWhite{1, 1, 1, 1};

// An index outside the list, negative ones included, gives a null reference instead of reading
// past the end. This lets the picture and text lists be shorter than btnList, and the setters
// below skip the null.
template <typename T>
Ref<T> At(const std::vector<Ref<T>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : Ref<T>();
}

void SetInteractable(const Ref<Button>& button, bool interactable) {
    if (button) button->interactable = interactable;
}

void SetColor(const Ref<Graphic>& graphic, Color color) {
    if (graphic) graphic->color = color;
}

/// The button's own picture, which colours it.
void SetButtonColor(const Ref<Button>& button, Color color) {
    // A button whose own object carries no graphic is left as it is. The button itself must be
    // set, since it is dereferenced here.
    if (const Ref<Graphic> graphic = button->Owner().GetComponent<Graphic>()) graphic->color = color;
}

// Out of range reads as an empty string, which the callers treat as "no entry" and then leave the
// widget alone or show blank text.
std::string EntryOf(const std::vector<std::string>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : std::string();
}

// An empty or missing key gives empty text without asking the localization table, so the label it
// goes to is cleared.
std::string Localized(const std::vector<std::string>& keys, int index) {
    const std::string key = EntryOf(keys, index);
    return key.empty() ? std::string() : ToLocalizationText(key);
}

}  // namespace

// The eight single rank buttons, soldierBtn to prusGodBtn, are absent from this list because
// BindButtons fills them from btnList.
TORVEX_SCREEN(PlayerUpGrade, btnList, btnInterlist, textList, selectImage, normalImage, normalBtnList, longImage,
              circleImage, goldAdvanceBtn, diamondAdvanceBtn, kingAdvanceBtn, goldText, diamText, kingText,
              advanceImageList, goldEffectObj, diamondEffectObj, kingEffectObj, playerCurRank, playerInfoText,
              playerExpText, nextAdvanceText, nextAdvanceBg, newExpIcon, fillTime, levelBefoText, levelEndText,
              groundLock, rightObj, downObj, rankText1, rankText2, animations, rankList, bgList, normalColor,
              concelColor, buttonColor, kingColor, kingColor2, diamColor, diamColor2, goldColor, goldColor2, teacherBtn,
              upBtn2, downBtn, playerUpRaw, ui3DDownLoad, hideObjs);

float PlayerUpGradePanelView::ExpFill(RoleRank rank, int level, int exp, int needExp) {
    // The rank's first level is rank * 10, so rank 2 at level 23 with 50 of 200 experience gives
    // 0.25 * 0.1 + 3 * 0.1 = 0.325. A needExp of 0 adds no share, which also avoids dividing by
    // zero. The result is not clamped: level 30 while still in rank 2 gives a full 1.0, and a
    // level below the rank's base would give a negative fill.
    const int base = static_cast<int>(rank) * 10;
    const float share = needExp > 0 ? static_cast<float>(exp) / static_cast<float>(needExp) * kLevelShare : 0.f;
    return share + static_cast<float>(level - base) * kLevelShare;
}

void PlayerUpGradePanelView::OnInit(const PanelInfo& info) {
    PanelView::OnInit(info);
    playerData = PlayerSystem::Instance().playerData();
    roleUpgradDataTable = PlayerSystem::Instance().roleUpgradDatas();
    panelView = this;
    BindButtons();
    LabelLadder();

    // This handler refreshes the ready effects and is separate from OnRoleRankChanged, which
    // listens to the same event but is added and removed with the pair in OnRegistEvent and
    // OnUnRegistEvent.
    EventCenter::AddListener(EventType::Battle, EventID::RoleRankChanged,
                             Bind(this, &PlayerUpGradePanelView::OnRankChange));
    SettingSystem::Instance().onSetChanged.Add(Bind(this, &PlayerUpGradePanelView::OnSetChanged));
    NetSystem::Instance().AddOnNetChangedListener(Bind(this, &PlayerUpGradePanelView::OnNetChanged));
    // The three message templates are for the player's stage model, the player's skin and the
    // melee skin, in that order, with the key, the result and the length as their arguments.
    lookDownload_ = New<PreviewDownload>(
        Widgets().ui3DDownLoad, &StagePicture::WornLookKeys,
        Bind(this, [] { UI3DShowSystem::Instance().OnPlayerUpGradePanelOpen(); }),
        std::vector<std::string>{"UI--->>>进阶界面下载--->>>单个下载：玩家台子模型 key={0},result={1},长度={2}",
                                 "UI--->>>进阶界面下载--->>>单个下载：玩家皮肤 key={0},result{1},长度={2}",
                                 "UI--->>>进阶界面下载--->>>单个下载：近战皮肤 key={0},result{1},长度={2}"});
}

void PlayerUpGradePanelView::BindButtons() {
    PlayerUpGradePanelViewComponent& view = Widgets();
    // A rank's number is its place in btnList, so the order of the list in the layout decides
    // which button stands for which rank. A list that is too short leaves the later references
    // null.
    view.soldierBtn = At(view.btnList, ToInt(RoleRank::Soldier));
    view.heroBtn = At(view.btnList, ToInt(RoleRank::Hero));
    view.legendBtn = At(view.btnList, ToInt(RoleRank::Legend));
    view.immortalBtn = At(view.btnList, ToInt(RoleRank::Immortals));
    view.middleGodBtn = At(view.btnList, ToInt(RoleRank::MiddleGod));
    view.realGodBtn = At(view.btnList, ToInt(RoleRank::RealGod));
    view.oldGodBtn = At(view.btnList, ToInt(RoleRank::OldGod));
    view.prusGodBtn = At(view.btnList, ToInt(RoleRank::PrusGod));
    for (int i = 0; i < static_cast<int>(view.btnList.size()); ++i) {
        const auto rank = static_cast<RoleRank>(i);
        // The rank is captured by value, so each handler keeps its own and does not follow the
        // loop variable.
        view.btnList[i]->onClick.Add(Bind(this, [this, rank] { OnRankBtn(rank); }));
    }
    // The lock buttons share one answer, a message that the rank is not open yet to the player;
    // RankBtnShow turns off those over passed ranks.
    for (const Ref<Button>& lock : view.normalBtnList) {
        lock->onClick.Add(Bind(this, &PlayerUpGradePanelView::OnCantShowBtn));
    }
    // From here on the buttons are used without a null check, so the layout must assign them.
    view.goldAdvanceBtn->onClick.Add(Bind(this, [this] { OnSelectRankBtn(RankType::Gold); }));
    view.diamondAdvanceBtn->onClick.Add(Bind(this, [this] { OnSelectRankBtn(RankType::Diamond); }));
    view.kingAdvanceBtn->onClick.Add(Bind(this, [this] { OnSelectRankBtn(RankType::King); }));
    view.upBtn2->onClick.Add(Bind(this, &PlayerUpGradePanelView::OnUpBtn2));
    view.teacherBtn->onClick.Add(Bind(this, &PlayerUpGradePanelView::OnTeacherBtn));
    view.downBtn->onClick.Add(Bind(this, &PlayerUpGradePanelView::OnDownBtn));
}

/// Each step of the ladder shows its rank's name and picture.
void PlayerUpGradePanelView::LabelLadder() {
    // A step that lacks its widget, its name key or its picture is skipped for that part and keeps
    // what the layout gave it.
    const PlayerUpGradePanelViewComponent& view = Widgets();
    for (int i = 0; i < static_cast<int>(view.btnList.size()); ++i) {
        const std::string key = EntryOf(view.rankList, i);
        if (const Ref<Text> label = At(view.textList, i); label && !key.empty()) label->SetKey(key);
        const std::string picture = EntryOf(view.bgList, i);
        if (const Ref<Image> icon = At(view.circleImage, i); icon && !picture.empty()) {
            icon->sprite = UICache::GetSprite(picture);
        }
    }
}

void PlayerUpGradePanelView::OnRegistEvent() {
    PanelView::OnRegistEvent();
    // Listeners added here have to be removed in OnUnRegistEvent with the same event and method,
    // or they would pile up with each registration and run more than once.
    EventCenter::AddListener(EventType::Battle, EventID::RoleRankChanged,
                             Bind(this, &PlayerUpGradePanelView::OnRoleRankChanged));
    EventCenter::AddListener(EventType::Battle, EventID::RoleLevelChanged,
                             Bind(this, &PlayerUpGradePanelView::OnRoleUPGrade));
}

void PlayerUpGradePanelView::OnUnRegistEvent() {
    EventCenter::RemoveListener(EventType::Battle, EventID::RoleRankChanged,
                                Bind(this, &PlayerUpGradePanelView::OnRoleRankChanged));
    EventCenter::RemoveListener(EventType::Battle, EventID::RoleLevelChanged,
                                Bind(this, &PlayerUpGradePanelView::OnRoleUPGrade));
    // The base registered first in OnRegistEvent, so it is released last.
    PanelView::OnUnRegistEvent();
}

void PlayerUpGradePanelView::OnOpen(const Args& args) {
    PanelView::OnOpen(args);
    isOpen = true;
    UI3DShowSystem& stage = UI3DShowSystem::Instance();
    if (stage.cur3DPlayer) stage.HidePlayer();
    UIMgr::OpenUI(UIName::TopMenu, true);
    // Both ranks are set before anything is drawn: PlayerInfoChangeShow asks for experience by
    // curType, and SetCurRankText compares selectRank with the player's rank.
    curType = PlayerSystem::Instance().rank();
    selectRank = curType;
    // Comes before OnRankBtn, which reads isNeedDownLoad to choose whether the stage effect is
    // shown.
    lookDownload_->CheckNeedDownLoad();
    ShowExpSlider();
    // Everything is locked first because RankBtnShow opens steps but leaves the buttons and locks
    // of later ranks untouched. Without this reset they would keep the state of the previous
    // opening.
    CloseAllRankTypeBtn();
    RankBtnShow();
    PlayerInfoChangeShow();
    SetLock();
    // Picks the player's own rank as a tap would, which brings up rightObj and downObj, the three
    // ways and the rank's circle on the stage.
    OnRankBtn(curType);
    SetEffect();
    // Without a stage camera no texture is allocated and the raw image gets no picture.
    // OnSetChanged later addresses the texture by the same name.
    if (stage.otherCamera) {
        RenderTextureMgr::AllocateRenderTexture(kRenderTexture, stage.otherCamera, StagePicture::kWidth,
                                                StagePicture::kHeight, 0, {Widgets().playerUpRaw});
    }
    SetCurRankText();
}

void PlayerUpGradePanelView::OnHideComplete(UICloseMode mode) {
    PanelView::OnHideComplete(mode);
    // OnNetChanged passes this flag on, so the download helper learns that the screen is closed.
    isOpen = false;
    for (const Ref<Image>& mark : Widgets().selectImage)
        Hide(mark);
    UI3DShowSystem::Instance().OnPlayerChangePistolWeapon();
    // SetDownType turns the three buttons off for a past rank, so a screen closed on one gives
    // them back usable.
    SetInteractable(Widgets().goldAdvanceBtn, true);
    SetInteractable(Widgets().diamondAdvanceBtn, true);
    SetInteractable(Widgets().kingAdvanceBtn, true);
}

void PlayerUpGradePanelView::CloseUI() {
    Back(UICloseMode::Hide);
}

void PlayerUpGradePanelView::HideAllItemShow(bool isShow) {
    // Despite the method's name, true brings the widgets back and false hides them. The top menu
    // follows with the same flag if its view exists.
    for (const Ref<SceneObject>& object : Widgets().hideObjs)
        ShowIfOrHide(object, isShow);
    if (TopMenuPanelView::topMenuPanelView) TopMenuPanelView::topMenuPanelView->PvpHideOrShow(isShow);
}

void PlayerUpGradePanelView::ShowExpSlider() {
    const PlayerSystem& player = PlayerSystem::Instance();
    const PlayerUpGradePanelViewComponent& view = Widgets();
    // A level without a row in the table counts as needing 0 experience, so ExpFill leaves the bar
    // at the whole levels reached.
    const auto row = std::ranges::find(roleUpgradDataTable, player.level(), &RoleUpgradData::level);
    const int needExp = row == roleUpgradDataTable.end() ? 0 : (*row)->needExp;
    Tweens::Fill(view.newExpIcon, ExpFill(player.rank(), player.level(), player.exp(), needExp), view.fillTime);

    const int rank = static_cast<int>(player.rank());
    const std::string levelLabel = ToLocalizationText("is30");
    // Rank 0 begins at level 1 instead of 0, so its labels read 1 and 10, while rank 2 reads 20
    // and 30.
    view.levelBefoText->SetText(levelLabel + std::to_string(rank == 0 ? 1 : rank * 10));
    view.levelEndText->SetText(levelLabel + std::to_string(rank * 10 + 10));
    // Reads selectRank, so callers that change the selection must do so before calling
    // ShowExpSlider.
    SetCurRankText();
}

void PlayerUpGradePanelView::CloseAllRankTypeBtn() {
    // Despite the name, this concerns the steps of the ladder and not the Gold, Diamond and King
    // buttons. RankBtnShow has to follow, or even the current rank stays locked.
    for (const Ref<Button>& button : Widgets().btnList)
        SetInteractable(button, false);
    for (const Ref<Image>& lock : Widgets().normalImage)
        Show(lock);
}

void PlayerUpGradePanelView::RankBtnShow() {
    const PlayerUpGradePanelViewComponent& view = Widgets();
    // With current at 2, steps 0 and 1 are passed, step 2 gets the selection mark, step 3 loses
    // its lock and takes taps, and step 4 onward stays locked as CloseAllRankTypeBtn left it.
    const int current = static_cast<int>(PlayerSystem::Instance().rank());
    for (int i = 0; i < static_cast<int>(view.btnList.size()); ++i) {
        Hide(At(view.selectImage, i));
        if (i < current) {
            // A passed rank is dimmed but takes taps: its lock's button gives way to the rank's own.
            SetInteractable(At(view.normalBtnList, i), false);
            Hide(At(view.normalBtnList, i));
            // CloseAllRankTypeBtn has just shown this lock and it stays visible as the dimming, so
            // it must stop catching the taps meant for the button it covers.
            if (const Ref<Image> lock = At(view.normalImage, i)) lock->hit = false;
            SetColor(At(view.longImage, i), view.normalColor);
            SetColor(At(view.circleImage, i), view.normalColor);
            SetInteractable(view.btnList[i], true);
            SetColor(At(view.textList, i), view.concelColor);
            SetInteractable(At(view.btnInterlist, i), false);
        } else if (i == current) {
            Show(At(view.selectImage, i));
            // The top rank has no next step, and a list shorter than the ladder must not be read
            // past its end.
            if (i + 1 < kRankCount && i + 1 < static_cast<int>(view.btnList.size())) {
                Hide(At(view.normalImage, i + 1));
                // The next rank can be looked at before it is reached; OnRankBtn hides rightObj
                // and downObj for it, so it offers no way to advance.
                SetInteractable(view.btnList[i + 1], true);
            }
            Hide(At(view.normalImage, i));
            SetInteractable(view.btnList[i], true);
            SetInteractable(At(view.btnInterlist, i), true);
            SetColor(At(view.textList, i), view.normalColor);
            SetColor(At(view.circleImage, i), view.normalColor);
        } else {
            SetInteractable(At(view.btnInterlist, i), false);
        }
    }
}

void PlayerUpGradePanelView::PlayerInfoChangeShow() {
    const PlayerSystem& player = PlayerSystem::Instance();
    // Fetched again at each repaint, so a record replaced since OnInit is not read from the old
    // pointer.
    playerData = player.playerData();
    const PlayerUpGradePanelViewComponent& view = Widgets();
    const int rank = static_cast<int>(player.rank());
    view.playerCurRank->SetText(Localized(view.rankList, rank));
    view.playerInfoText->SetText(ToLocalizationText("is30") + std::to_string(player.level()));
    // The experience pair is asked for by curType and not by the player's rank, so curType must be
    // brought up to date first, as OnOpen and OnRoleRankChanged do.
    view.playerExpText->SetText(Format("{0}/{1}", player.GetCurRankGetExp(curType), player.GetAllExp(curType)));
    view.nextAdvanceText->SetText(Localized(view.rankList, static_cast<int>(player.nextRank())));
    const std::string background = EntryOf(view.bgList, rank);
    if (!background.empty()) view.nextAdvanceBg->sprite = UICache::GetSprite(background);
}

void PlayerUpGradePanelView::SetLock() {
    const PlayerSystem& player = PlayerSystem::Instance();
    const PlayerUpGradePanelViewComponent& view = Widgets();
    // Progress stops either at the last level of this rank, where a rank-up is due, or at the
    // highest level open at present. In both cases the bar and its figures give way to groundLock.
    const bool isTop =
        player.level() == player.GetMaxLevel(player.rank()) || player.level() == player.GetOpenMaxLevel();
    ShowIfOrHide(view.playerExpText, !isTop);
    ShowIfOrHide(view.groundLock, isTop);
    ShowIfOrHide(view.newExpIcon, !isTop);
    if (!isTop) Show(view.nextAdvanceBg);
}

void PlayerUpGradePanelView::OnRankBtn(RoleRank rank) {
    selectRank = rank;
    // Refreshed before SetDownType, which reads the record of past ways from it.
    playerData = PlayerSystem::Instance().playerData();
    const PlayerUpGradePanelViewComponent& view = Widgets();
    const RoleRank current = PlayerSystem::Instance().rank();
    if (rank == current) {
        ShowExpSlider();
        Show(view.rightObj);
        Show(view.downObj);
        SetLock();
        ShowAdvanceState();
    } else if (rank > current) {
        // A later rank has no progress and no way taken, so it shows just its name and its circle
        // on the stage.
        Hide(view.rightObj);
        Hide(view.downObj);
    } else {
        Show(view.rightObj);
        // The three ways stay in view for a past rank, but SetDownType marks the one taken and
        // turns the buttons off.
        SetDownType(rank);
        Hide(view.downObj);
    }
    // Moves the selection mark to the tapped rank. RankBtnShow marks the current rank instead,
    // which is why OnOpen runs it before OnRankBtn.
    for (int i = 0; i < static_cast<int>(view.selectImage.size()); ++i) {
        ShowIfOrHide(view.selectImage[i], i == static_cast<int>(rank));
    }

    UI3DShowSystem& stage = UI3DShowSystem::Instance();
    stage.LoadRankCircle(rank);
    stage.HidePlayer();
    // The effect is held back while the look still has to be downloaded.
    if (!lookDownload_->isNeedDownLoad) stage.ShowEffect(UIName::PlayerUpGrade, true);
    SetCurRankText();
}

/// The current rank: every way is open and drawn in its own colour.
void PlayerUpGradePanelView::ShowAdvanceState() {
    const PlayerUpGradePanelViewComponent& view = Widgets();
    // Undoes everything SetDownType changes: the marks, the text colours, the button colours, the
    // buttons' state and upBtn2. A widget added to one of the two methods needs its counterpart in
    // the other, or moving between a past and the current rank leaves it in the wrong state.
    for (const Ref<Image>& image : view.advanceImageList)
        Hide(image);
    SetColor(view.kingText, view.kingColor);
    SetColor(view.diamText, view.diamColor);
    SetColor(view.goldText, view.goldColor);
    for (const Ref<Button>& button : {view.goldAdvanceBtn, view.diamondAdvanceBtn, view.kingAdvanceBtn}) {
        SetButtonColor(button, kWhite);
        SetInteractable(button, true);
    }
    Hide(view.upBtn2);
}

void PlayerUpGradePanelView::SetDownType(RoleRank rank) {
    const PlayerUpGradePanelViewComponent& view = Widgets();
    // The record holds one number for each rank passed, joined by underscores: with "0_2_1", rank
    // 1 reads "2" and its way is the RankType of value 2.
    const std::vector<std::string> ways = Split(playerData->rankUpTypes, '_');
    const std::string way = EntryOf(ways, static_cast<int>(rank));
    // A record shorter than the ranks left shows the way as unknown: no way is marked, and none can be raised.
    const std::optional<RankType> taken =
        way.empty() ? std::nullopt : std::optional(static_cast<RankType>(TypeCastEx::ToInt(Value(way))));

    for (const Ref<Image>& image : view.advanceImageList) {
        // The image is matched by the name of its scene object, so that name must equal the enum's
        // name for the way.
        ShowIfOrHide(image, taken && image->Owner().Name() == EnumName(*taken));
    }
    // An unknown way equals none of the three, so all of them take their dimmed colour.
    SetColor(view.kingText, taken == RankType::King ? view.kingColor : view.kingColor2);
    SetColor(view.diamText, taken == RankType::Diamond ? view.diamColor : view.diamColor2);
    SetColor(view.goldText, taken == RankType::Gold ? view.goldColor : view.goldColor2);
    const std::pair<Ref<Button>, RankType> buttons[] = {{view.goldAdvanceBtn, RankType::Gold},
                                                        {view.diamondAdvanceBtn, RankType::Diamond},
                                                        {view.kingAdvanceBtn, RankType::King}};
    // For a past rank the buttons are there to be read, not pressed, so even the way taken is
    // disabled.
    for (const auto& [button, type] : buttons) {
        SetButtonColor(button, taken == type ? kWhite : view.buttonColor);
        SetInteractable(button, false);
    }
    // King is the way a past rank is raised to, so a rank taken that way has nothing left to
    // raise.
    ShowIfOrHide(view.upBtn2, taken && *taken != RankType::King);
    // With no known way the earlier value stays, and upBtn2, whose handler reads it, is hidden by
    // the line above.
    if (taken) befoRankType = *taken;
}

void PlayerUpGradePanelView::SetCurRankText() {
    const PlayerUpGradePanelViewComponent& view = Widgets();
    // One text is for the player's own rank, the other for any other rank being looked at.
    view.rankText1->SetText(ToLocalizationText(selectRank == PlayerSystem::Instance().rank() ? "uir37" : "uir36"));
    view.rankText2->SetText(Localized(view.rankList, static_cast<int>(selectRank)));
    // Restarted on each call, even when the rank shown is the same as before.
    for (const Ref<TweenAnimation>& animation : view.animations)
        animation->Restart();
}

void PlayerUpGradePanelView::SetEffect() {
    const PlayerSystem& player = PlayerSystem::Instance();
    // The effects mark the ways whose conditions the player meets now, whichever rank is picked on
    // the ladder.
    ShowIfOrHide(Widgets().goldEffectObj, player.IsRankUpConditionTrue(RankType::Gold));
    ShowIfOrHide(Widgets().diamondEffectObj, player.IsRankUpConditionTrue(RankType::Diamond));
    ShowIfOrHide(Widgets().kingEffectObj, player.IsRankUpConditionTrue(RankType::King));
}

void PlayerUpGradePanelView::OnSelectRankBtn(RankType rankType) {
    // Nothing changes on the screen here; a completed rank-up arrives through the RoleRankChanged
    // event.
    UIMgr::Pop(PopPanel::Create(PopName::PopPlayerUpGrade, {rankType}).SetBlur(true), PopType::Now);
}

// The pop-up gets the way taken first and the rank second. Its listener picks the same rank again,
// so SetDownType reads the record anew and the marks and upBtn2 follow a raised way.
void PlayerUpGradePanelView::OnUpBtn2() {
    UIMgr::Pop(PopPanel::Create(PopName::PopRankUpAgain, {befoRankType, selectRank})
                   .SetBlur(true)
                   .AddListener(Bind(this, [this] { OnRankBtn(selectRank); })),
               PopType::Now);
}

void PlayerUpGradePanelView::OnTeacherBtn() {
    UIMgr::Pop(PopPanel::Create(PopName::PopCountInfoShow, {UIName::PlayerUpGrade}).SetBlur(true), PopType::Now);
}

void PlayerUpGradePanelView::OnCantShowBtn() {
    WzMessage::ShowMsgById("uir21", 1, NotifyType::Top, NotifySubType::Red);
}

void PlayerUpGradePanelView::OnDownBtn() {
    lookDownload_->OnDownBtn();
}

void PlayerUpGradePanelView::OnRankChange(int /*level*/) {
    SetEffect();
}

void PlayerUpGradePanelView::OnRoleRankChanged(int /*level*/) {
    // The same order as in OnOpen: the ranks first because the repaint reads them, then the ladder
    // locked before RankBtnShow opens its steps for the new rank.
    curType = PlayerSystem::Instance().rank();
    selectRank = curType;
    PlayerInfoChangeShow();
    ShowExpSlider();
    CloseAllRankTypeBtn();
    RankBtnShow();
    SetLock();
    for (const char* key : {"RedDotUpGrade1", "RedDotUpGrade2", "RedDotUpGrade3"})
        RedDotTree::UpdateRedDot(key);
}

void PlayerUpGradePanelView::OnRoleUPGrade(const RolePropertyChange& /*change*/) {
    PlayerInfoChangeShow();
    // A level gained brings the selection back to the current rank, and ShowExpSlider then
    // rewrites the rank's name from it. The ladder is not repainted, since a level alone opens no
    // step.
    selectRank = PlayerSystem::Instance().rank();
    ShowExpSlider();
}

void PlayerUpGradePanelView::OnSetChanged(SettingItem item) {
    StagePicture::OnSetChanged(kRenderTexture, item);
}

void PlayerUpGradePanelView::OnNetChanged(bool isNet) {
    lookDownload_->OnNetChanged(isNet, isOpen);
}

}  // namespace Game::UI
