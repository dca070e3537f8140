/*
 * Runs the skin page of the summary panel, where the skin tabs and the decoration tab share one
 * list of cells, one detail block and one set of buttons. `isSkin` tells whether `roleSkin` or
 * `roleGarnisher` is the current choice, and `isPlayerAudio` whether the preview is a video clip
 * or the 3D stage. Tapping a cell stores the choice in the page, sets the buttons and starts a
 * preview. The download helper reports back through ApplyCheckAnswer, OnShown and OnDownloaded,
 * which adjust the buttons or show the preview. Equipping, a completed purchase and a counted
 * advert fill the cells again so that they show the new state.
 */
#include "ui/summary/play_skin.h"

#include <algorithm>

#include "engine/animation/tween_animation.h"
#include "engine/animation/tweens.h"
#include "engine/base/text.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/scroll_bar.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "engine/video/video_player.h"
#include "framework/core/log/game_log.h"
#include "framework/core/net/net_util.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/scene/transform_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/resources/downloads/label_downloader.h"
#include "framework/resources/loading/res_kit_const.h"
#include "framework/resources/loading/res_mgr.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/data_system.h"
#include "game/data/enums/hint.h"
#include "game/data/enums/property_enums.h"
#include "game/data/enums/screen_names.h"
#include "game/data/player/player_shop_data.h"
#include "game/data/player/player_skin_data.h"
#include "game/items/item_system.h"
#include "game/progression/player_system.h"
#include "game/progression/role/role_garnisher.h"
#include "game/progression/role/skin.h"
#include "game/services/analytics.h"
#include "game/shop/ad_system.h"
#include "game/startup/audio_system.h"
#include "ui/character/pop_enhance.h"
#include "ui/character/ui_cache.h"
#include "ui/character/wz_message.h"
#include "ui/lobby/top_menu_panel.h"
#include "ui/shop/advert_offer.h"
#include "ui/showcase/preview_download.h"
#include "ui/showcase/ui3d_show_system.h"
#include "ui/summary/skin_detail.h"
#include "ui/summary/skin_stage.h"
#include "ui/summary/summary_panel.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

constexpr char kAllLabel[] = "Download";
constexpr char kAdPosition[] = "skin_ad";
// The place in `imageList` of the decoration tab's highlight. The skin tabs find theirs by object
// name instead.
constexpr std::size_t kGarnisherHighlight = 2;
// Four skins leave the scroll-down button hidden; a fifth brings it up.
constexpr std::size_t kCellsWithoutScroll = 4;
constexpr float kDownScrollSeconds = 0.5f;

bool IsBuySkin(const Skin& skin) {
    return skin.skinData->buySkinType == BuySkinType::Buy;
}

bool IsAdSkin(const Skin& skin) {
    return skin.skinData->buySkinType == BuySkinType::AD;
}

bool IsHidden(const Skin& skin) {
    return skin.skinData->ID == PlaySkin::kHiddenSkinId;
}

// A skin without an advert record counts as viewed 0 times.
int AdViews(int skinId) {
    const Ptr<PlayerAdData> record = ADSystem::Instance().GetItemBuyTypeAndID(ADType::AD_GetSkin, skinId);
    return record ? record->count : 0;
}

std::string GarnisherKey(RoleGarnisherType type) {
    return Format("DownloadRoleGarnisher{0}", EnumName(type));
}

std::string ClipName(RoleGarnisherType type) {
    return PlaySkin::kFireName + std::string(EnumName(type));
}

// Puts the player's output on the screen image, then plays the named clip. A clip that is absent
// or not yet fetched empties the player, so the clip before it does not stay loaded under the new
// choice.
void PlayClip(const Ref<VideoPlayer>& player, const Ref<RawImage>& screen, const std::string& name, bool isFetched) {
    if (!player) return;
    if (screen) screen->texture = player->Output();
    if (!ResMgr::Has(name, ResSuffix::mp4) || !isFetched) {
        GameLog::LogFormat("UI--->>>视频缺失：{0}", name);
        return player->SetClip(nullptr);
    }
    // Reached only when the clip exists and has been fetched, which the synchronous load relies
    // on.
    player->SetClip(ResMgr::LoadSync<VideoClip>(name, ResSuffix::mp4));
    player->Play();
}

}  // namespace

TORVEX_TYPE(PlaySkin, Component, skinBtn, meleeWeaponBtn, boothBtn, animationBtn, roleGarnisherBtn, imageList,
            skinPrefab, skinTrans, moveAnimat, verScor, downBtn, haveSkinText, maxSkinText, leftTextObj, detail,
            getItemRewardObj, unLockBtn, buyText, buyImage, buySprite, jumpSprite, equipBtn, adBtn, tryUse, enhanceBtn,
            modeObj, videoObj, video, videoImage, defoVideo, ui3DDownLoad, downLoadBtn);

void PlaySkin::OnCreated() {
    // The four skin tabs share one handler. The type is captured by value because the click comes
    // long after this function has returned.
    const auto tab = [this](SkinType type) { return Bind(this, [this, type] { OnSkinTab(type); }); };
    skinBtn->onClick.Add(tab(SkinType::Role));
    meleeWeaponBtn->onClick.Add(tab(SkinType::MeleeWeapon));
    boothBtn->onClick.Add(tab(SkinType::Booth));
    animationBtn->onClick.Add(tab(SkinType::BattleEndAnimation));
    roleGarnisherBtn->onClick.Add(Bind(this, &PlaySkin::OnRoleGarnisherBtn));
    unLockBtn->onClick.Add(Bind(this, &PlaySkin::OnUnLockBtn));
    equipBtn->onClick.Add(Bind(this, &PlaySkin::OnSetSkinBtn));
    tryUse->onClick.Add(Bind(this, &PlaySkin::OnTryUseBtn));
    adBtn->onClick.Add(Bind(this, &PlaySkin::OnAdBtn));
    enhanceBtn->onClick.Add(Bind(this, &PlaySkin::OnEnhanceBtn));
    downLoadBtn->onClick.Add(Bind(this, &PlaySkin::OnDownLoadBtn));
    downBtn->onClick.Add(Bind(this, [this] {
        // Glides from the bar's present position to 0, the opposite end from the 1 that OnBtn sets
        // when a tab opens.
        Tweens::Float(verScor->GetValue(), 0, kDownScrollSeconds,
                      Bind(this, [this](float value) { verScor->SetValue(value); }));
    }));
    // IsNeedDownLoad and the preview methods use `download_` without a null check, so none of them
    // may run before this line.
    download_ =
        New<PreviewSingleDownload>(ui3DDownLoad, Bind(this, &PlaySkin::OnShown), Bind(this, &PlaySkin::OnDownloaded));
    download_->onCheckAnswer = Bind(this, &PlaySkin::ApplyCheckAnswer);
}

bool PlaySkin::IsNeedDownLoad() const {
    return download_->isNeedDownLoad;
}

// Opening and tabs

void PlaySkin::SkinShow(Ref<SummaryPanelView> host) {
    view = host;
    adItem = ADSystem::Instance().GetItemBuyType(ADType::AD_GetSkin);
    roleGarnishers.clear();
    for (const auto& [type, garnisher] : RoleGarnisher::roleGarnisherDic())
        roleGarnishers.push_back(garnisher);
    // Has to be false before OnBtn, which replays the move animation when it is true. The page
    // therefore opens without that animation, and later tab changes play it.
    isNotFirst = false;
    OnBtn(SkinType::Role);
    SetPlayerSkinNum();
    ShowStage(true);
    detail->CloseDesc();
    SetSkinSkill();
}

// With `isPlayerAudio` cleared, a download callback that arrives after closing takes the skin
// branch and does not show the video object again.
void PlaySkin::OnParentPanelClose() {
    isPlayerAudio = false;
    Hide(modeObj);
    Hide(videoObj);
    detail->CloseDesc();
}

// The 3D stage and the video take turns on the page. Going to the stage also stops the video,
// which would otherwise be left running while hidden.
void PlaySkin::ShowStage(bool isStage) {
    ShowIfOrHide(modeObj, isStage);
    ShowIfOrHide(videoObj, !isStage);
    if (isStage && video) video->Stop();
}

void PlaySkin::OnSkinTab(SkinType skinType) {
    isNotFirst = true;
    ShowStage(true);
    if (skinType == SkinType::BattleEndAnimation) Hide(ui3DDownLoad);
    OnBtn(skinType);
    SetPlayerSkinNum();
    if (skinType == SkinType::Role) {
        SetSkinSkill();
    } else {
        Hide(detail->skillBg);
    }
}

// Opens a skin tab in a fixed order: find the worn skin, dress the role, fill the cells, then set
// the detail and buttons. A kind with no worn skin leaves `roleSkin` null until one of the
// fallbacks further down fills it.
void PlaySkin::OnBtn(SkinType skinType) {
    UI3DShowSystem& stage = UI3DShowSystem::Instance();
    stage.HideAllRolePerty();
    isPlayerAudio = false;
    isSkin = true;
    curType = skinType;
    skins = Skin::GetSkins(skinType);
    const auto worn = std::ranges::find_if(skins, [](const Ptr<Skin>& skin) { return skin->IsEquiped(); });
    roleSkin = worn == skins.end() ? nullptr : *worn;
    Show(leftTextObj);
    const std::string name = EnumName(skinType);
    for (std::size_t i = 0; i < imageList.size(); ++i) {
        // The highlight is the image whose object name equals the enum name, so renaming one of
        // these objects breaks its tab's highlight. The decoration image is kept off even if its
        // name should match.
        ShowIfOrHide(imageList[i], i != kGarnisherHighlight && imageList[i]->Name() == name);
    }
    // The worn look is asked for before the cells, so that the preview that the worn cell starts comes after it and
    // is not replaced by it.
    stage.LoadRoleMode(PlayerSystem::Instance().curSkin());
    if (skinType != SkinType::BattleEndAnimation) {
        stage.SetAll3DModeTrans();
        stage.SetIK();
    } else if (!roleSkin) {
        // Battle-end animations fall back to the default one, ahead of the general fallback to the
        // first skin in the list.
        roleSkin = Skin::GetSkin(kDefaultAnimationId);
    }
    SetItem(true);
    maxSkinText->SetText(Format("/{0}", skins.size()));
    // A kind that nobody wears shows its first skin, so that the detail is never empty.
    if (!roleSkin && !skins.empty()) roleSkin = skins.front();
    ShowIfOrHide(downBtn, skins.size() > kCellsWithoutScroll);
    if (isNotFirst && moveAnimat) moveAnimat->Restart();
    SetText();
    if (verScor) verScor->SetValue(1);
    GameLog::LogFormat("UI---->>>皮肤当前选择类型{0}，数量{1}", name, skins.size());
    // Filling the cells has already started the preview of a worn or trial skin. Any other skin
    // shown here has had none, so its cell is selected as if it had been tapped.
    if (roleSkin && !roleSkin->IsEquiped() && !IsShowSkinTryUseBtn(*roleSkin)) {
        for (const Ref<SkinPrefab>& cell : skinPrefabList) {
            // Cells left hidden by EnsureCells may still hold a skin from a longer list, so only
            // active ones count.
            if (cell->roleSkin == roleSkin && cell->Owner().IsActive()) cell->OnSelectSkinPrefab();
        }
    }
}

// The decoration tab's counterpart of OnBtn. Both flags are switched before the cells are filled,
// because a worn decoration's cell calls LoadVideo while it is being filled, and the download
// callbacks look at `isPlayerAudio` to choose between clip and stage.
void PlaySkin::OnRoleGarnisherBtn() {
    Hide(adBtn);
    Hide(enhanceBtn);
    Hide(tryUse);
    isSkin = false;
    isPlayerAudio = true;
    Hide(leftTextObj);
    Hide(detail->skillBg);
    for (const Ref<SceneObject>& image : imageList)
        Hide(image);
    if (kGarnisherHighlight < imageList.size()) Show(imageList[kGarnisherHighlight]);
    // Rebuilds `roleGarnishers`, which SetItem2 then lays out, so the two must stay in this order.
    SetRoleGarnNum();
    SetItem2();
    const auto worn = std::ranges::find_if(
        roleGarnishers, [](const Ptr<RoleGarnisher>& garnisher) { return garnisher->IsEquipmented(); });
    // Without a worn decoration the first one is shown.
    roleGarnisher = worn != roleGarnishers.end() ? *worn : (roleGarnishers.empty() ? nullptr : roleGarnishers.front());
    ShowStage(false);
    // With no decorations at all the page stays on its video side with nothing chosen.
    if (!roleGarnisher) return;
    for (const Ref<SkinPrefab>& cell : skinPrefabList) {
        // The worn decoration's cell has already marked itself while being filled, so this selects
        // only a cell that is not marked yet.
        if (cell->roleGarnisher == roleGarnisher && !cell->isSelect) cell->OnSelectSkinPrefab();
    }
    SetRoleGarnisher(roleGarnisher);
    SetGarnisherBtnSelect(*roleGarnisher);
    LoadVideo(roleGarnisher->roleGarnisherData->type);
}

// Cells and counts

void PlaySkin::SetPlayerSkinNum() {
    const std::vector<Ptr<PlayerSkinData>> roleSkinDataList = DataSystem::GetPlayerTable<PlayerSkinData>()->All();
    const auto countOf = [&roleSkinDataList](SkinType type) {
        return static_cast<int>(std::ranges::count_if(
            roleSkinDataList, [type](const Ptr<PlayerSkinData>& row) { return row->type == type; }));
    };
    playerSkinNum = countOf(SkinType::Role);
    playerMeleeNum = countOf(SkinType::MeleeWeapon);
    haveSkinText->SetText(std::to_string(countOf(curType)));
}

// Makes sure that every index below `count` has a cell, as SetItem and SetItem2 rely on. The list
// never shrinks: with 6 cells and a count of 4, cells 4 and 5 are hidden and kept, and a later
// count of 7 adds just one.
void PlaySkin::EnsureCells(std::size_t count) {
    while (skinPrefabList.size() < count) {
        const Ref<SkinPrefab> cell = SkinPrefab::Allocate(skinPrefab);
        cell->SkinPrefabShow(skinTrans);
        skinPrefabList.push_back(cell);
    }
    for (std::size_t i = count; i < skinPrefabList.size(); ++i)
        Hide(skinPrefabList[i]);
}

// With `isNotAd` false the cells renew their texts and pictures but keep their selection marks and
// start no preview.
void PlaySkin::SetItem(bool isNotAd) {
    EnsureCells(skins.size());
    for (std::size_t i = 0; i < skins.size(); ++i)
        skinPrefabList[i]->SkinPrefabInfo(skins[i], true, this, isNotAd);
}

void PlaySkin::SetRoleGarnNum() {
    roleGarnishers.clear();
    roleGarnishNum = 0;
    for (const auto& [type, garnisher] : RoleGarnisher::roleGarnisherDic()) {
        roleGarnishers.push_back(garnisher);
        if (garnisher->IsPurchased()) ++roleGarnishNum;
    }
    maxSkinText->SetText(Format("/{0}", roleGarnishers.size()));
    haveSkinText->SetText(std::to_string(roleGarnishNum));
}

// The `false` ends up in the cell's `isSkin`, which makes it a decoration cell.
void PlaySkin::SetItem2() {
    EnsureCells(roleGarnishers.size());
    for (std::size_t i = 0; i < roleGarnishers.size(); ++i)
        skinPrefabList[i]->InitRoleGarnisher(roleGarnishers[i], false, this);
}

// Fills the cells of whichever side is open and counts again. The cells take their marks from what
// is worn, so a selection on an unworn item is dropped.
void PlaySkin::Refill() {
    if (isSkin) {
        SetItem(true);
        SetPlayerSkinNum();
    } else {
        SetItem2();
        SetRoleGarnNum();
    }
}

// The detail and the buttons

void PlaySkin::SetSkin(Ptr<Skin> skin) {
    roleSkin = std::move(skin);
    ShowIfOrHide(getItemRewardObj, roleSkin && roleSkin->IsUnlock());
    SetText();
    SetSkinSkill();
    detail->CloseDesc();
}

void PlaySkin::SetText() {
    // Without a skin there is nothing for the buttons to act on, so all five are hidden and the
    // detail texts stay as they were.
    if (!roleSkin) {
        Hide(unLockBtn);
        Hide(equipBtn);
        Hide(adBtn);
        Hide(tryUse);
        Hide(enhanceBtn);
        return;
    }
    detail->SetText(roleSkin);
    ShowIfOrHide(getItemRewardObj, roleSkin->IsUnlock());
    // A purchase skin gets the buy text and picture, any other the jump ones. This matches
    // OnUnLockBtn, which buys the former and opens the mall for the rest.
    buyText->SetText(ToLocalizationText(IsBuySkin(*roleSkin) ? "uist18" : "uip05"));
    if (buyImage) buyImage->sprite = UICache::GetSprite(IsBuySkin(*roleSkin) ? buySprite : jumpSprite);
    ApplyDetailButtons();
}

// Needs a non-null `roleSkin`; SetText checks that first. A purchase skin that is not owned, with
// no download waiting, gets the unlock button, while an advert skin in the same state gets the
// advert button. The equip button may be hidden here but is not shown here: SetBtnSelect and the
// download callbacks do that.
void PlaySkin::ApplyDetailButtons() {
    const Skin& skin = *roleSkin;
    const bool owned = skin.IsUnlock();
    const bool worn = skin.IsEquiped();
    ShowIfOrHide(adBtn, IsAdSkin(skin) && !owned);
    ShowIfOrHide(tryUse, IsShowSkinTryUseBtn(skin) && !worn);
    if (worn) Hide(adBtn);
    ShowIfOrHide(unLockBtn, !IsAdSkin(skin) && !owned && !IsNeedDownLoad() && !IsHidden(skin));
    // Comes after the general rules so that it overrides them: the hidden skin offers no way to
    // get it or to put it on.
    if (IsHidden(skin)) {
        Hide(unLockBtn);
        Hide(adBtn);
        Hide(equipBtn);
    }
    ApplyEnhanceBtn();
}

// Only an owned role or melee-weapon skin can be enhanced. Booths, battle-end animations and
// decorations never show the button.
void PlaySkin::ApplyEnhanceBtn() {
    const bool enhanceable =
        isSkin && roleSkin && roleSkin->IsUnlock() && (curType == SkinType::Role || curType == SkinType::MeleeWeapon);
    ShowIfOrHide(enhanceBtn, enhanceable);
}

// Starts from the look of an unowned skin and corrects it step by step, so the order matters. An
// owned skin swaps the unlock button for the equip button, and a worn one loses that as well.
// While a download is needed, neither button is brought up.
void PlaySkin::SetBtnSelect(const Skin& skin) {
    Hide(equipBtn);
    if (!IsNeedDownLoad()) Show(unLockBtn);
    if (IsHidden(skin)) {
        Hide(unLockBtn);
        Hide(adBtn);
        Hide(equipBtn);
    }
    if (!skin.IsUnlock()) return;
    ShowIfOrHide(equipBtn, !IsNeedDownLoad());
    Hide(unLockBtn);
    if (skin.IsEquiped()) Hide(equipBtn);
}

// Takes the need for a download from the argument rather than from the stored flag. An owned skin
// that is not worn gets the equip button when `isNeeded` is false, and neither button when it is
// true.
void PlaySkin::ApplyCheckAnswer(bool isNeeded) {
    if (isPlayerAudio) return ApplyClipCheckAnswer(isNeeded);
    if (!roleSkin) return;
    const Skin& skin = *roleSkin;
    ShowIfOrHide(unLockBtn, !IsAdSkin(skin) && !skin.IsUnlock() && !isNeeded && !IsHidden(skin));
    ShowIfOrHide(equipBtn, skin.IsUnlock() && !isNeeded && !skin.IsEquiped());
}

// While the clip still has to be fetched, the video and both buttons are hidden. Otherwise the
// usual decoration rules apply.
void PlaySkin::ApplyClipCheckAnswer(bool isNeeded) {
    if (!isNeeded) {
        if (roleGarnisher) SetGarnisherBtnSelect(*roleGarnisher);
        return;
    }
    Hide(videoObj);
    Hide(unLockBtn);
    Hide(equipBtn);
}

void PlaySkin::ApplyOffline() {
    Hide(equipBtn);
    Hide(unLockBtn);
    Hide(adBtn);
}

void PlaySkin::SetSkinSkill() {
    detail->SetSkinSkill(roleSkin);
}

// A skin without a row in the player's table is not on trial. The cells use this test as well, so
// page and cell agree.
bool PlaySkin::IsShowSkinTryUseBtn(const Skin& skin) {
    const Ptr<PlayerSkinData> row = Skin::PlayerRowOf(skin.skinData->ID);
    return row && row->isFreeTrial;
}

// The preview

std::string PlaySkin::CurrentKey() const {
    if (!isSkin) return roleGarnisher ? GarnisherKey(roleGarnisher->roleGarnisherData->type) : std::string();
    return roleSkin ? PreviewDownload::SetKey(roleSkin->skinData->type, roleSkin->skinData->ID) : std::string();
}

void PlaySkin::SetLoadItem(const std::string& key) {
    download_->SetLoadItem(key);
    // Without a network a needed download cannot be fetched, so the equip, unlock and advert
    // buttons are all taken away.
    if (download_->isNeedDownLoad && !NetUtil::IsNet()) ApplyOffline();
}

// The page has one download helper for both kinds of preview, so the flag decides here whether the
// clip or the model is shown.
void PlaySkin::OnShown() {
    if (isPlayerAudio) {
        if (roleGarnisher) ShowClip(roleGarnisher->roleGarnisherData->type, true);
        return;
    }
    LoadMode();
}

void PlaySkin::LoadMode() {
    if (roleSkin) SkinStage::Show(roleSkin->skinData, {});
}

// Brings up the preview that was waiting, then sets the buttons for content that is now present.
void PlaySkin::OnDownloaded() {
    Hide(ui3DDownLoad);
    if (isPlayerAudio) {
        if (roleGarnisher) {
            ShowClip(roleGarnisher->roleGarnisherData->type, true);
            SetGarnisherBtnSelect(*roleGarnisher);
        }
        return;
    }
    LoadMode();
    SetText();
    if (!roleSkin) return;
    const Skin& skin = *roleSkin;
    // These two lines leave the download out of the decision, unlike SetText just before, which
    // asks IsNeedDownLoad.
    ShowIfOrHide(unLockBtn, !IsAdSkin(skin) && !skin.IsUnlock() && !IsHidden(skin));
    ShowIfOrHide(equipBtn, skin.IsUnlock() && !skin.IsEquiped());
}

void PlaySkin::OnDownLoadBtn() {
    if (!NetUtil::IsNet()) {
        WzMessage::ShowMsgById("uiaccount10", 1, NotifyType::Top, NotifySubType::Red);
        return;
    }
    download_->OnDownLoadBtn();
}

// Decorations

void PlaySkin::SetRoleGarnisher(Ptr<RoleGarnisher> garnisher) {
    roleGarnisher = std::move(garnisher);
    Hide(getItemRewardObj);
    SetRoleGarnisherText();
    Hide(detail->skinSkillObj);
    Hide(detail->skillBg);
}

void PlaySkin::SetRoleGarnisherText() {
    if (!roleGarnisher) return;
    const RoleGarnisherData& data = *roleGarnisher->roleGarnisherData;
    detail->SetPlainText(data.name, data.description, ItemSystem::GetColorByQuality(data.quality));
    if (buyImage) buyImage->sprite = UICache::GetSprite(buySprite);
    buyText->SetText(ToLocalizationText("hdic07"));
}

// Follows the same steps as SetBtnSelect, with purchased in place of owned, and without the cases
// for hidden skins.
void PlaySkin::SetGarnisherBtnSelect(const RoleGarnisher& garnisher) {
    Hide(equipBtn);
    if (!IsNeedDownLoad()) Show(unLockBtn);
    if (!garnisher.IsPurchased()) return;
    ShowIfOrHide(equipBtn, !IsNeedDownLoad());
    Hide(unLockBtn);
    if (garnisher.IsEquipmented()) Hide(equipBtn);
}

// Plays the decoration's own clip, or `defoVideo` when `isOwn` is false or the type is Default.
void PlaySkin::ShowClip(RoleGarnisherType type, bool isOwn) {
    // Cleared at the start because SetGarnisherBtnSelect, at the end, shows no button while a
    // download is needed.
    download_->isNeedDownLoad = false;
    Show(videoObj);
    Hide(ui3DDownLoad);
    const bool isOwnClip = isOwn && type != RoleGarnisherType::Default;
    const std::string clip = isOwnClip ? ClipName(type) : defoVideo;
    // The answer may come after this method has returned, so the clip's name is captured by value.
    PreviewDownload::WhenKnownIfFetched(
        isOwnClip ? GarnisherKey(type) : std::string(),
        Bind(this, [this, clip](bool isFetched) { PlayClip(video, videoImage, clip, isFetched); }));
    // The buttons were set while the decoration chosen before may still have been waiting for its clip.
    if (roleGarnisher) SetGarnisherBtnSelect(*roleGarnisher);
}

// Picks among three cases. With the whole pack downloaded the decoration plays its own clip; one
// that is not marked for download gets the default video; the rest go through the download helper
// under their own key.
void PlaySkin::LoadVideo(RoleGarnisherType type) {
    if (ResDownLoader::IsDownloaded(kAllLabel)) return ShowClip(type, true);
    const auto found = RoleGarnisher::roleGarnisherDic().find(type);
    // A type missing from the dictionary counts as not marked for download and so ends with the
    // default video.
    const bool isDownload =
        found != RoleGarnisher::roleGarnisherDic().end() && found->second->roleGarnisherData->isDownload;
    if (!isDownload) return ShowClip(type, false);
    const std::string key = GarnisherKey(type);
    GameLog::LogFormat("UI--->>>视频下载：key:{0}", key);
    // Offline and not downloaded, the video and both buttons are hidden without consulting the
    // helper's flag.
    if (!NetUtil::IsNet() && !ResDownLoader::IsDownloaded(key)) {
        download_->SetLoadItem(key);
        Hide(videoObj);
        Hide(equipBtn);
        Hide(unLockBtn);
        return;
    }
    download_->SetLoadItem(key);
    if (download_->isNeedDownLoad) {
        Hide(videoObj);
        Hide(equipBtn);
        Hide(unLockBtn);
    }
}

// Buttons

void PlaySkin::OnUnLockBtn() {
    // On the decoration tab the button buys the chosen decoration after a confirmation.
    if (!isSkin) {
        if (!roleGarnisher) return;
        UIMgr::Pop(PopPanel::Create(PopName::PopSelect, {ToLocalizationText("uist02"), Hint::Setting})
                       .AddListener(Bind(this,
                                         [this] {
                                             // The choice is read again when the player confirms,
                                             // and checked again, since it is the page's current
                                             // value and not one saved when the pop-up opened.
                                             if (roleGarnisher)
                                                 roleGarnisher->Buy(Bind(this, &PlaySkin::OnGarnisherBuyAnswer));
                                         }))
                       .SetBlur(true),
                   PopType::Now);
        return;
    }
    if (!roleSkin) return;
    // A skin that is not for direct purchase sends the player to the mall, if the top menu exists
    // to open it.
    if (!IsBuySkin(*roleSkin)) {
        if (const Ref<TopMenuPanelView> bar = TopMenuPanelView::topMenuPanelView) bar->OpenUI(UIName::Mall);
        return;
    }
    UIMgr::Pop(PopPanel::Create(PopName::PopSelect, {ToLocalizationText("uist02"), Hint::Setting})
                   .AddListener(Bind(this,
                                     [this] {
                                         if (roleSkin)
                                             roleSkin->Unlock(
                                                 Bind(this, [this](bool isOk, Ptr<SkinData>) { OnBuyAnswer(isOk); }));
                                     }))
                   .SetBlur(true),
               PopType::Now);
}

// A failed purchase shows a message and leaves cells and buttons untouched.
void PlaySkin::OnBuyAnswer(bool isOk) {
    if (!isOk) {
        WzMessage::ShowMsgById("uist04", 1, NotifyType::Top, NotifySubType::Red);
        return;
    }
    WzMessage::ShowMsgById("uist03", 1, NotifyType::Top, NotifySubType::Blue);
    Hide(unLockBtn);
    Hide(equipBtn);
    // Comes before SetText, so the cells and the owned count are renewed first and the detail's
    // buttons are decided last.
    Refill();
    SetText();
}

void PlaySkin::OnGarnisherBuyAnswer(bool isOk) {
    if (!isOk) {
        WzMessage::ShowMsgById("uist04", 1, NotifyType::Top, NotifySubType::Red);
        return;
    }
    WzMessage::ShowMsgById("uist03", 1, NotifyType::Top, NotifySubType::Blue);
    Hide(unLockBtn);
    ShowIfOrHide(equipBtn, !IsNeedDownLoad());
    Refill();
}

void PlaySkin::OnSetSkinBtn() {
    if (isSkin) {
        if (!roleSkin) return;
        roleSkin->EquipSkin();
        // The cells are filled after equipping so that they read the new worn state; the cell now
        // worn marks itself and starts its preview.
        SetItem(true);
        SetText();
    } else {
        // A decoration must be purchased before it can be worn; otherwise nothing changes and no
        // message appears.
        if (!roleGarnisher || !roleGarnisher->IsPurchased()) return;
        roleGarnisher->Equipment();
        SetItem2();
    }
    Hide(equipBtn);
    WzMessage::ShowMsgById("extips06", 1, NotifyType::Top, NotifySubType::Blue);
}

// Trying a skin is the same as equipping it, followed by hiding the button that asked for it.
void PlaySkin::OnTryUseBtn() {
    OnSetSkinBtn();
    Hide(tryUse);
}

void PlaySkin::OnAdBtn() {
    if (roleSkin) WatchAdvert(roleSkin, adItem, {}, {});
}

// Serves both the page's advert button and those in the cells. The skin and the placement are
// captured, so the view counts for the skin whose button was pressed even if another is chosen
// meanwhile.
void PlaySkin::WatchAdvert(Ptr<Skin> skin, Ptr<ADItem> placement, Action onPressed, Action onRewarded) {
    onPressed();
    const Action count = Bind(this, [this, skin, placement] { GetSkin(skin, placement); });
    const Action rewarded = Bind(this, [this, skin, placement, onRewarded] {
        // Runs before GetSkin because GetSkin fills the cells again: a cell passes an action that
        // sets `canAd` to true, and the refill reads that flag before reporting the advert as
        // shown.
        onRewarded();
        GetSkin(skin, placement);
    });
    AdvertOffer{.type = ADType::AD_GetSkin, .position = kAdPosition, .onCardUsed = count, .onRewarded = rewarded}.Press(
        placement);
}

void PlaySkin::GetSkin(Ptr<Skin> skin, Ptr<ADItem> placement) {
    if (!skin || !placement) return;
    const Ptr<SkinData> data = skin->skinData;
    // Only an advert skin that is not owned counts views, so that a purchase skin is never granted by one.
    if (!IsAdSkin(*skin) || skin->IsUnlock()) return;
    ADSystem::Instance().SetPlayerData(ADType::AD_GetSkin, placement->adData->adPoint, data->ID, 0);
    SetItem(false);
    // With an `adCount` of 3, a record of 2 stops here after the cell's text has become 2/3; a
    // record of 3 goes on to grant the skin.
    if (AdViews(data->ID) < data->adCount) return;
    WzMessage::ShowMsgById("uist03", 1, NotifyType::Top, NotifySubType::Blue);
    PlayerSystem::Instance().GetSkin(data, false);
    Hide(adBtn);
    // The cells are filled a second time because the skin is owned now, which removes its lock,
    // advert text and advert button.
    SetItem(false);
    // The player may have moved to another skin by now, in which case the detail on screen is left
    // alone.
    if (roleSkin == skin) SetText();
}

void PlaySkin::OnEnhanceBtn() {
    if (!roleSkin) return;
    UIMgr::Pop(PopPanel::Create(PopName::PopEnhance, {Enhance::SkinEnhance, roleSkin}).SetBlur(true), PopType::Now);
}

// The cell

TORVEX_TYPE(SkinPrefab, IPrefabPoolable, skinImage, skinNameText, roleSkinPriceText, priceObj, lockImage, switchImage,
            adText, tryUseText, selectImage, properIcons, properTexts, curBtn, adBtn, tryUseColor, tryUseingColor);

Ref<SkinPrefab> SkinPrefab::Allocate(const std::string& name) {
    return PoolableUtil::AllocatePrefab<SkinPrefab>(name);
}

// The listeners are added here and not in OnAllocate, so that reusing a cell from the pool does
// not add them a second time.
void SkinPrefab::OnCreate() {
    IPrefabPoolable::OnCreate();
    curBtn->onClick.Add(Bind(this, &SkinPrefab::OnSelectSkinPrefab));
    adBtn->onClick.Add(Bind(this, &SkinPrefab::OnAdBtn));
}

// A cell comes out of the pool hidden and appears once it has been filled.
void SkinPrefab::OnAllocate() {
    IPrefabPoolable::OnAllocate();
    Owner().SetActive(false);
}

void SkinPrefab::SkinPrefabShow(const Ref<SceneObject>& parent) {
    TransformEx::SetParentZero(&Owner(), parent);
}

// The ID of what the cell shows, as text. It is empty while the cell holds nothing of the kind
// that `isSkin` names.
std::string SkinPrefab::redKey() const {
    if (isSkin) return roleSkin ? std::to_string(roleSkin->skinData->ID) : std::string();
    return roleGarnisher ? std::to_string(roleGarnisher->roleGarnisherData->ID) : std::string();
}

// Fills the cell for a skin. The object is switched off during the work and on again at the end,
// so it does not appear half filled.
void SkinPrefab::SkinPrefabInfo(Ptr<Skin> role, bool isSkinCell, Ref<PlaySkin> skin, bool isNotAd) {
    Owner().SetActive(false);
    roleSkin = std::move(role);
    // A cell holds either a skin or a decoration, so filling it with one clears the other.
    roleGarnisher = nullptr;
    isSkin = isSkinCell;
    playSkin = skin;
    const SkinData& data = *roleSkin->skinData;
    // Named after what it shows, so that a script can find it.
    Owner().SetName(std::to_string(data.ID));
    skinImage->sprite = UICache::GetSprite(data.icon);
    roleSkinPriceText->SetText(std::to_string(data.price));
    skinNameText->SetText(ToLocalizationText(data.name));
    skinNameText->color = ItemSystem::GetColorByQuality(data.quality);
    const bool owned = roleSkin->IsUnlock();
    const bool isAd = IsAdSkin(*roleSkin);
    if (isAd) adItem = ADSystem::Instance().GetItemBuyType(ADType::AD_GetSkin);
    ShowIfOrHide(adText, isAd && adItem && !owned);
    // The cell's advert button is offered only on an advert skin that is not owned.
    ShowIfOrHide(adBtn, isAd && adItem && !owned);
    if (isAd && adItem) {
        // One view out of three required reads as 1/3.
        adText->SetText(Format("{0}/{1}", AdViews(data.ID), data.adCount));
        // Needed for a refill with `isNotAd` false, where SetPrefab returns before it reaches the
        // lock.
        ShowIfOrHide(lockImage, !owned);
        // `canAd` is false from the press of the cell's button until the reward, so a refill in
        // between does not report the advert as shown.
        if (!owned && canAd) AdvertOffer::ReportShown(kAdPosition);
    }
    SetPrefab(owned, roleSkin->IsEquiped(), isNotAd);
    SetProperty();
    const bool onTrial = PlaySkin::IsShowSkinTryUseBtn(*roleSkin);
    ShowIfOrHide(tryUseText, onTrial);
    if (onTrial) {
        const bool worn = roleSkin->IsEquiped();
        tryUseText->SetText(ToLocalizationText(worn ? "exw140" : "exw139"));
        tryUseText->color = worn ? tryUseingColor : tryUseColor;
    }
    Owner().SetActive(true);
    // A trial skin starts its preview when the list is filled, which is why OnBtn does not select
    // such a cell itself.
    if (isNotAd && onTrial) SetSkin();
}

// Fills the cell for a decoration. With `roleSkin` null, the skin preview and the cell's advert
// button do nothing.
void SkinPrefab::InitRoleGarnisher(Ptr<RoleGarnisher> garnisher, bool isRoleGarnisher, Ref<PlaySkin> skin) {
    Owner().SetActive(false);
    playSkin = skin;
    roleGarnisher = std::move(garnisher);
    roleSkin = nullptr;
    isSkin = isRoleGarnisher;
    const RoleGarnisherData& data = *roleGarnisher->roleGarnisherData;
    Owner().SetName(Format("RoleGarnisher{0}", data.ID));
    skinImage->sprite = UICache::GetSprite(data.icon);
    roleSkinPriceText->SetText(std::to_string(data.price));
    skinNameText->SetText(ToLocalizationText(data.name));
    skinNameText->color = ItemSystem::GetColorByQuality(data.quality);
    Hide(adBtn);
    Hide(adText);
    // The same cell may have shown a skin with properties before, and its icons and texts would
    // otherwise remain.
    for (const Ref<Image>& icon : properIcons)
        Hide(icon);
    for (const Ref<Text>& text : properTexts)
        Hide(text);
    SetPrefab(roleGarnisher->IsPurchased(), roleGarnisher->IsEquipmented(), true);
    Owner().SetActive(true);
    Hide(tryUseText);
}

// Sets lock, price and selection from what the player has. A worn item marks itself as selected,
// hides the page's equip and unlock buttons and starts its own preview, so filling the list is
// enough to show what is worn.
void SkinPrefab::SetPrefab(bool owned, bool worn, bool isNotAd) {
    if (!isNotAd) return;
    Show(lockImage);
    Hide(switchImage);
    if (owned) {
        Hide(lockImage);
        Hide(priceObj);
        if (!worn) {
            Hide(selectImage);
            isSelect = false;
            return;
        }
        Show(switchImage);
        Show(selectImage);
        isSelect = true;
        Hide(playSkin->equipBtn);
        Hide(playSkin->unLockBtn);
        if (isSkin) {
            SetSkin();
        } else {
            playSkin->LoadVideo(roleGarnisher->roleGarnisherData->type);
        }
        return;
    }
    // Decorations and purchase skins show a price while unowned; a skin obtained in another way
    // does not.
    ShowIfOrHide(priceObj, !isSkin || IsBuySkin(*roleSkin));
    Hide(selectImage);
    isSelect = false;
}

// A Cut of kind Value with "5" gives "-5". A change other than Cut, of a kind other than Value,
// with "0.5" is read as a fraction and gives "+50%".
std::string SkinPrefab::PropertyText(const std::string& change, const std::string& valueKind,
                                     const std::string& value) {
    const bool isCut = ToEnum<PropertyChangeType>(change) == PropertyChangeType::Cut;
    const std::string sign = isCut ? "-{0}" : "+{0}";
    if (ToEnum<PropertyChangeValueType>(valueKind) == PropertyChangeValueType::Value) return Format(sign, value);
    const float fraction = ToFloat(Value(value));
    return Format(sign, Format("{0}%", fraction * 100));
}

// Reads entries separated by '@', whose fields, separated by '|', are sprite, change, value kind
// and value. An entry "icon|Cut|Value|5" puts the sprite "icon" and the text "-5" in its slot.
void SkinPrefab::SetProperty() {
    const std::string& config = roleSkin->skinData->propertyConfig;
    const std::vector<std::string> entries = config.empty() ? std::vector<std::string>{} : Split(config, '@');
    const Color color = ItemSystem::GetColorByQuality(roleSkin->skinData->quality);
    // Runs over the longer of the two lists, so slots without an entry are hidden too. Entries
    // beyond the last slot are not shown.
    for (std::size_t i = 0; i < std::max(properIcons.size(), properTexts.size()); ++i) {
        const std::vector<std::string> fields =
            i < entries.size() ? Split(entries[i], '|') : std::vector<std::string>{};
        // An entry with fewer than four fields hides its slot, which also keeps the indexing below
        // within range.
        const bool shows = fields.size() >= 4;
        if (i < properIcons.size()) {
            ShowIfOrHide(properIcons[i], shows);
            if (shows) properIcons[i]->sprite = UICache::GetSprite(fields[0]);
        }
        if (i < properTexts.size()) {
            ShowIfOrHide(properTexts[i], shows);
            if (!shows) continue;
            properTexts[i]->SetText(PropertyText(fields[1], fields[2], fields[3]));
            properTexts[i]->color = color;
        }
    }
}

void SkinPrefab::Unselect() {
    isSelect = false;
    Hide(selectImage);
}

// Clears the mark of any selected cell, this one included, before marking itself, so at most one
// cell stays selected.
void SkinPrefab::OnSelectSkinPrefab() {
    for (const Ref<SkinPrefab>& cell : playSkin->GetSkinPrefabList()) {
        if (cell->isSelect) cell->Unselect();
    }
    isSelect = true;
    Show(selectImage);
    if (isSkin) {
        // The page must know the skin before the preview starts, because the preview's callback
        // shows the page's `roleSkin` and not the cell's. The buttons come last, since the preview
        // can change whether a download is needed.
        playSkin->SetSkin(roleSkin);
        SetSkin();
        playSkin->SetBtnSelect(*roleSkin);
        return;
    }
    playSkin->SetGarnisherBtnSelect(*roleGarnisher);
    // Stored before LoadVideo, which may show the clip at once and then sets the buttons from the
    // page's `roleGarnisher`.
    playSkin->SetRoleGarnisher(roleGarnisher);
    playSkin->LoadVideo(roleGarnisher->roleGarnisherData->type);
}

// Starts the preview of the cell's skin on the stage, with a sound for melee weapons and a voice
// for battle-end animations.
void SkinPrefab::SetSkin() {
    if (!roleSkin) return;
    const SkinData& data = *roleSkin->skinData;
    if (data.type == SkinType::MeleeWeapon) AudioSystem::PlayAudio("us_huanfu");
    if (data.type == SkinType::BattleEndAnimation) PlayVoice(data.ID);
    const Ref<PlaySkin> page = playSkin;
    SkinStage::Preview(data, Bind(page, &PlaySkin::LoadMode), [page](const std::string& key) {
        // The key may arrive when the page is already gone, so the reference is tested first.
        if (page) page->SetLoadItem(key);
    });
}

// Goes through all the animation voices, so the one playing need not be remembered.
void PlaySkin::StopVoice() {
    for (const SkinStage::AnimationVoice& voice : SkinStage::AnimationVoices())
        AudioSystem::MustStopAudio(voice.sound);
}

// The previous voice is stopped even when the new animation has none, so it does not run on over
// the wrong animation.
void SkinPrefab::PlayVoice(int skinId) {
    PlaySkin::StopVoice();
    if (const std::string voice = SkinStage::VoiceOfAnimation(skinId); !voice.empty()) AudioSystem::PlayAudio(voice);
}

void SkinPrefab::OnAdBtn() {
    if (!roleSkin) return;
    playSkin->WatchAdvert(roleSkin, adItem, Bind(this, [this] { canAd = false; }),
                          Bind(this, [this] { canAd = true; }));
}

}  // namespace Game::UI
