/*
 * Runs a tabbed page of skins that are made from fragments, and holds the static helpers that the
 * fragment panel shares with it. A tab press picks a kind; SetList gathers its skins, chooses
 * curSkin and writes the detail, then LoadFragmentItem hands the same skins to the cells, so it
 * has to come second. A pressed cell reports back through ISkinFragmentList: it sets the list's
 * skin, then asks for a preview, whose callbacks end in LoadMode or SetLoadItem of the page. Both
 * confirmation pop-ups finish by rebuilding the list in the same order.
 */
#include "ui/summary/skin_fragment.h"

#include <algorithm>

#include "engine/animation/tween_animation.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/log/game_log.h"
#include "framework/core/net/net_util.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/scene/transform_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/resources/downloads/label_downloader.h"
#include "framework/ui/panels/ui_mgr.h"
#include "framework/ui/pictures/render_texture_mgr.h"
#include "game/data/enums/hint.h"
#include "game/data/enums/screen_names.h"
#include "game/items/item_system.h"
#include "game/progression/player_system.h"
#include "game/progression/role/skin.h"
#include "game/startup/audio_system.h"
#include "ui/character/ui_cache.h"
#include "ui/character/wz_message.h"
#include "ui/lobby/top_menu_panel.h"
#include "ui/showcase/preview_download.h"
#include "ui/showcase/stage_picture.h"
#include "ui/showcase/ui3d_show_system.h"
#include "ui/summary/skin_detail.h"
#include "ui/summary/skin_stage.h"
#include "ui/summary/summary_panel.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

constexpr char kRenderTexture[] = "SkinFragmentPanelView";
constexpr Color kOpaqueWhite{1, 1, 1, 1};

void RefreshFragmentCounts() {
    if (const Ref<TopMenuPanelView> bar = TopMenuPanelView::topMenuPanelView) bar->OnSkinFramOpen();
}

}  // namespace

// The list of fragment skins

std::vector<Ptr<Skin>> ISkinFragmentList::FragmentSkins(SkinType skinType) {
    std::vector<Ptr<Skin>> made;
    for (const Ptr<Skin>& skin : Skin::GetSkins(skinType)) {
        if (skin->IsExchangeSkin()) made.push_back(skin);
    }
    return made;
}

// The cells grow to the longest list seen and are not released here: with 5 cells, 3 skins fill
// the first three and hide two, while 7 skins allocate two more. Hidden cells stay in the vector
// with their old skin, which is why callers check skins.empty() before using the front cell.
void ISkinFragmentList::FillCells(std::vector<Ref<SkinFragmentPrefab>>& cells, const std::vector<Ptr<Skin>>& skins,
                                  const std::string& prefab, const Ref<SceneObject>& parent, const Ref<Object>& list) {
    while (cells.size() < skins.size()) {
        const Ref<SkinFragmentPrefab> cell = SkinFragmentPrefab::Allocate(prefab);
        cell->SetTrans(parent);
        cells.push_back(cell);
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i < skins.size()) {
            cells[i]->Init(skins[i], list);
        } else {
            Hide(cells[i]);
        }
    }
}

// The two conditions differ only in `ready`, so at most one button shows; a null skin hides both.
void ISkinFragmentList::ApplyButtons(const Ptr<Skin>& skin, const Ref<Button>& exchangeBtn,
                                     const Ref<Button>& unlockBtn) {
    const bool owned = skin && skin->IsUnlock();
    const bool ready = skin && skin->IsCanExchangeSkin();
    ShowIfOrHide(exchangeBtn, skin && !owned && !ready);
    ShowIfOrHide(unlockBtn, skin && !owned && ready);
}

void ISkinFragmentList::OpenExchange(const Ptr<Skin>& skin, bool blur, const Action& done) {
    if (!skin) return;
    UIMgr::Pop(PopPanel::Create(PopName::PopSkinFragmentExchange,
                                {skin, skin->GetHaveFragmentCount(), skin->GetGeneralCount()})
                   .AddListener(done)
                   .SetBlur(blur),
               PopType::Now);
}

void ISkinFragmentList::OpenMake(const Ptr<Skin>& skin, const Action& done) {
    if (!skin) return;
    UIMgr::Pop(PopPanel::Create(PopName::PopSelect, {ToLocalizationText("uist02"), Hint::Setting})
                   .AddListener(Unowned([skin, done] {
                       // Both are captured by value: `skin` may refer to the page's curSkin, which
                       // can change before the confirmation. The exchange runs before `done`,
                       // which reads the new ownership.
                       skin->ExchangeSkin();
                       done();
                   }))
                   .SetBlur(true),
               PopType::Now);
}

// The page

TORVEX_TYPE(SkinFragment, Component, skinBtn, weaponBtn, boothBtn, animationBtn, slectIcons, fragmentPrefab, objTrans,
            moveAnimat, rawImage, haveText, maxText, detail, exchangeBtn, unlockBtn, emptyObj, ui3DDownLoad,
            downLoadBtn);

void SkinFragment::OnCreated() {
    skinBtn->onClick.Add(Bind(this, [this] { OnBtn(SkinType::Role); }));
    weaponBtn->onClick.Add(Bind(this, [this] {
        AudioSystem::PlayAudio("us_huanfu");
        OnBtn(SkinType::MeleeWeapon);
    }));
    boothBtn->onClick.Add(Bind(this, [this] { OnBtn(SkinType::Booth); }));
    animationBtn->onClick.Add(Bind(this, [this] { OnBtn(SkinType::BattleEndAnimation); }));
    exchangeBtn->onClick.Add(Bind(this, &SkinFragment::OnExChangeBtn));
    unlockBtn->onClick.Add(Bind(this, &SkinFragment::OnUnlockBtn));
    downLoadBtn->onClick.Add(Bind(this, &SkinFragment::OnDownLoadBtn));
    download_ = New<PreviewSingleDownload>(ui3DDownLoad, Bind(this, &SkinFragment::LoadMode));
}

void SkinFragment::Init() {
    RefreshFragmentCounts();
    UI3DShowSystem& stage = UI3DShowSystem::Instance();
    if (stage.otherCamera) {
        RenderTextureMgr::AllocateRenderTexture(kRenderTexture, stage.otherCamera, StagePicture::kWidth,
                                                StagePicture::kHeight, 0, {rawImage});
    }
    Show(stage.otherPain);
    Hide(stage.mainPain);
    // Saved before the reset to Role, because the switch further down depends on the tab left last
    // time. SetList is called directly, as OnBtn would return at once on a reopening with Role
    // already current.
    const SkinType previous = curSkinType;
    curSkinType = SkinType::Role;
    SetList(SkinType::Role, true);
    LoadFragmentItem();
    ShowHighlights();
    // Reopened from another tab, the page switches back to the first one as a tab press would.
    if (previous != SkinType::Role) {
        if (!skinPrefabList.empty() && !skins.empty()) skinPrefabList.front()->OnFirstShow();
        if (moveAnimat) moveAnimat->Restart();
    }
    isOpened_ = true;
    PreviewSelected();
}

void SkinFragment::PreviewSelected() {
    if (!curSkin) return;
    SkinStage::Preview(*curSkin->skinData, Bind(this, &SkinFragment::LoadMode),
                       [this](const std::string& key) { SetLoadItem(key); });
}

// The tab and curSkin are left as they are, since Init resets both on the next opening.
void SkinFragment::OnParentPanelClose() {
    for (const Ref<SkinFragmentPrefab>& cell : skinPrefabList)
        cell->Unselect();
    detail->CloseDesc();
}

void SkinFragment::ShowHighlights() {
    const std::string name = EnumName(curSkinType);
    // Matched by name: an icon whose object name differs from the enum name of its kind stays
    // hidden.
    for (const Ref<SceneObject>& icon : slectIcons)
        ShowIfOrHide(icon, icon->Name() == name);
}

void SkinFragment::OnBtn(SkinType skinType) {
    // curSkinType starts as Role, so without the flag a press on the role tab before the first
    // Init would be taken for a repeat and ignored.
    if (skinType == curSkinType && isOpened_) return;
    curSkinType = skinType;
    ShowHighlights();
    SetList(skinType, true);
    LoadFragmentItem();
    if (!skinPrefabList.empty() && !skins.empty()) skinPrefabList.front()->OnFirstShow();
    if (moveAnimat) moveAnimat->Restart();
}

// With isSetSkinData false the selection survives as long as it is of this kind; with true it goes
// to the first skin. For 12 skins of which 5 are owned, the counters read "5" and "/12".
void SkinFragment::SetList(SkinType skinType, bool isSetSkinData) {
    skins = FragmentSkins(skinType);
    maxText->SetText(Format("/{0}", skins.size()));
    haveText->SetText(
        std::to_string(std::ranges::count_if(skins, [](const Ptr<Skin>& skin) { return skin->IsUnlock(); })));
    // A kind without fragment skins shows an empty detail, and nothing that acts on a skin.
    if (isSetSkinData || !curSkin || curSkin->skinData->type != skinType)
        curSkin = skins.empty() ? nullptr : skins.front();
    ShowIfOrHide(emptyObj, !curSkin);
    ShowIfOrHide(detail, static_cast<bool>(curSkin));
    ApplyButtons(curSkin, exchangeBtn, unlockBtn);
    SetText();
    SetSkinSkill();
}

void SkinFragment::LoadFragmentItem() {
    FillCells(skinPrefabList, skins, fragmentPrefab, objTrans, this);
}

void SkinFragment::SetSkin(Ptr<Skin> skin) {
    curSkin = std::move(skin);
    ApplyButtons(curSkin, exchangeBtn, unlockBtn);
    SetText();
    SetSkinSkill();
}

void SkinFragment::SetText() {
    if (curSkin) detail->SetText(curSkin);
}

void SkinFragment::SetSkinSkill() {
    if (curSkin) detail->SetSkinSkill(curSkin);
}

void SkinFragment::SetLoadItem(const std::string& key) {
    download_->SetLoadItem(key);
}

// Reads curSkin when the callback fires, so a preview that finishes late shows the skin selected
// by then, not the one that started it.
void SkinFragment::LoadMode() {
    if (curSkin) SkinStage::Show(curSkin->skinData, {.hidesMeleeFirst = false, .showsRoleForAnimation = true});
}

void SkinFragment::OnExChangeBtn() {
    OpenExchange(curSkin, true, Bind(this, [this] {
                     // False keeps the converted skin selected, and SetList brings its buttons up
                     // to date with the new count.
                     SetList(curSkinType, false);
                     LoadFragmentItem();
                     RefreshFragmentCounts();
                 }));
}

void SkinFragment::OnUnlockBtn() {
    OpenMake(curSkin, Bind(this, [this] {
                 // Marks are cleared first because the refill paints them from isSelect, while
                 // SetList moves the selection to the first skin; a mark left set would stay on
                 // the old cell.
                 for (const Ref<SkinFragmentPrefab>& cell : skinPrefabList)
                     cell->Unselect();
                 SetList(curSkinType, true);
                 LoadFragmentItem();
             }));
}

void SkinFragment::OnDownLoadBtn() {
    if (!NetUtil::IsNet()) {
        WzMessage::ShowMsgById("uiaccount10", 1, NotifyType::Top, NotifySubType::Red);
        return;
    }
    download_->OnDownLoadBtn();
}

// The cell

TORVEX_TYPE(SkinFragmentPrefab, IPrefabPoolable, btn, icon, nameText, selectIcon, progress, getText, haveText, needText,
            notGetObj, notGetImage, bgcanGet, bg1, bg2, bgFang, lineIcon, blue1, yellow1, bgFangColor, bgFangColor2,
            blue2, yellow2, fillCOlor);

Ref<SkinFragmentPrefab> SkinFragmentPrefab::Allocate(const std::string& name) {
    return PoolableUtil::AllocatePrefab<SkinFragmentPrefab>(name);
}

void SkinFragmentPrefab::OnCreate() {
    IPrefabPoolable::OnCreate();
    // Bound once at creation. Init runs at each refill, so binding there would add another handler
    // each time.
    btn->onClick.Add(Bind(this, &SkinFragmentPrefab::OnBtn));
}

void SkinFragmentPrefab::OnAllocate() {
    IPrefabPoolable::OnAllocate();
    Owner().SetActive(false);
}

void SkinFragmentPrefab::SetTrans(const Ref<SceneObject>& parent) {
    TransformEx::SetParentZero(&Owner(), parent);
}

std::string SkinFragmentPrefab::redKey() const {
    return skin ? std::to_string(skin->skinData->ID) : std::string();
}

ISkinFragmentList* SkinFragmentPrefab::List() const {
    // The cast crosses from Object to the list interface; an empty reference or a page that isn't
    // a list gives null, which the callers check.
    return dynamic_cast<ISkinFragmentList*>(view.Get());
}

// The skin must not be null, because Fill dereferences it. The cell is inactive while it is
// written, and the last line also brings back one that FillCells had hidden.
void SkinFragmentPrefab::Init(Ptr<Skin> shown, Ref<Object> page) {
    Owner().SetActive(false);
    skin = std::move(shown);
    view = page;
    Fill();
    Owner().SetActive(true);
}

void SkinFragmentPrefab::Fill() {
    const SkinData& data = *skin->skinData;
    Owner().SetName(std::to_string(data.ID));
    const int have = skin->GetHaveFragmentCount();
    const int need = data.needSkinFragmentCount;
    const bool owned = skin->IsUnlock();
    // `enough` looks at fragments alone, while `ready` also needs the skin to be unowned. With 30
    // of 50 both are false; with 50 of 50 both are true for an unowned skin, and only `enough` for
    // an owned one.
    const bool enough = have >= need;
    const bool ready = !owned && enough;
    icon->sprite = UICache::GetSprite(data.icon);
    nameText->SetText(ToLocalizationText(data.name));
    nameText->color = ItemSystem::GetColorByQuality(data.quality);
    ShowIfOrHide(getText, owned);
    ShowIfOrHide(notGetObj, !owned);
    // 30 of 50 gives 0.6. An owned skin shows a full bar whatever its count, and for an unowned
    // one a need of 0 gives an empty bar instead of a division by zero.
    progress->fillAmount = owned ? 1 : (need > 0 ? static_cast<float>(have) / static_cast<float>(need) : 0);
    haveText->SetText(std::to_string(have));
    needText->SetText(Format("/{0}", need));
    haveText->color = enough ? fillCOlor : kOpaqueWhite;
    needText->color = enough ? fillCOlor : kOpaqueWhite;
    ShowIfOrHide(notGetImage, ready);
    ShowIfOrHide(bgcanGet, ready);
    bg1->color = ready ? yellow1 : blue1;
    bg2->color = ready ? yellow1 : blue1;
    bgFang->color = ready ? bgFangColor : bgFangColor2;
    // The line and the numbers go by `enough`, so on an owned skin they can be lit while the
    // backgrounds keep their unready colours.
    lineIcon->color = enough ? yellow2 : blue2;
    ShowIfOrHide(selectIcon, isSelect);
}

void SkinFragmentPrefab::Unselect() {
    isSelect = false;
    Hide(selectIcon);
}

void SkinFragmentPrefab::OnBtn() {
    ISkinFragmentList* const list = List();
    if (!list) return;
    for (const Ref<SkinFragmentPrefab>& cell : list->GetSkinPrefabList()) {
        if (cell->isSelect) cell->Unselect();
    }
    // The skin is set before the preview starts, since the page's LoadMode shows its own curSkin;
    // in the other order a callback that came at once would show the skin chosen before.
    list->SetSkin(skin);
    if (skin->skinData->type == SkinType::MeleeWeapon) AudioSystem::PlayAudio("us_huanfu");
    isSelect = true;
    Show(selectIcon);
    OnFirstShow();
}

void SkinFragmentPrefab::OnFirstShow() {
    if (!skin || !List()) return;
    // The callbacks hold the page, not the cell, and look up the list again when they run, because
    // the page may be gone by then.
    const Ref<Object> page = view;
    SkinStage::Preview(*skin->skinData,
                       Bind(page,
                            [page] {
                                if (ISkinFragmentList* const list = dynamic_cast<ISkinFragmentList*>(page.Get()))
                                    list->LoadMode();
                            }),
                       [page](const std::string& key) {
                           if (ISkinFragmentList* const list = dynamic_cast<ISkinFragmentList*>(page.Get()))
                               list->SetLoadItem(key);
                       });
}

}  // namespace Game::UI
