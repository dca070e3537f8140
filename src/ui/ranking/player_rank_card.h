#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/scene/component.h"
#include "framework/core/time/timer_slot.h"
#include "framework/ui/panels/pop_panel.h"
#include "game/services/rank_list_system.h"

namespace Engine {
class Button;
class Image;
class RawImage;
class Text;
class TweenAnimation;
}  // namespace Engine

namespace Game {
class IItemInfo;
class Skin;
}  // namespace Game

namespace Game::UI {

class PlayerRank_PlayerRankInfo;
class PlayerRank_PlayerWeaponInfo;
class PlayerRankInfo_ArmorCore;
class PlayerRankInfo_WeaponInfo;

/// The entry rows of a detail pane: background, icon, effect icon and name of each.
struct EntryRows {
    const std::vector<Ref<SceneObject>>& bgs;
    const std::vector<Ref<Image>>& icons;
    const std::vector<Ref<Image>>& effectIcons;
    const std::vector<Ref<Text>>& names;

    /// Fills row k - 1 from entry k of the piece "item_entry_entry"; part 0, the item id, is not an entry.
    void Fill(const std::string& piece) const;
};

/// Another player's card: the equipment page, shown first, and the info page, over the player's look on the ranking
/// stage. The argument is the player's `RankListPlayerInfo`; the opener's callback runs when it closes.
class PopPlayerRankInfo final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override;
    void OpenOrHideLoading(bool show);
    void CloseInfo();

    Ref<Button> infoBtn;
    Ref<Button> equipBtn;
    Ref<Button> closeBtn2;
    Ref<SceneObject> loading;
    std::vector<Ref<SceneObject>> images;
    std::vector<Ref<Text>> texts;
    /// Named "PlayerRankInfo" and "playerWeaponInfo".
    std::vector<Ref<SceneObject>> objs;
    Ref<PlayerRank_PlayerRankInfo> rankInfo;
    Ref<PlayerRank_PlayerWeaponInfo> weaponInfo;
    Ref<PlayerRankInfo_ArmorCore> armorCore;
    Ref<PlayerRankInfo_WeaponInfo> pWeapoinInfo;
    Ref<RawImage> rankRawImage;

    std::optional<RankListPlayerInfo> playerInfo;

private:
    void OnOpen(const Args& args) override;
    void OnClose() override;
    void SelectTab(const std::string& name);
    void OnInfoBtn();
    void OnEquipBtn();
};

/// An equipment slot of a subtype ("Pistol", "Rifle", ...): the item's icon in its quality frame.
class PlayerRankEquipItem final : public Component {
public:
    void Init(const Ptr<IItemInfo>& item, const std::string& entrie, const std::string& str);
    void HideIcon();
    void SetSelect(bool select);
    void OnBtn();

    std::string sub;
    Ref<PlayerRank_PlayerWeaponInfo> info;
    Ref<Image> icon;
    Ref<Image> quality;
    Ref<SceneObject> selectIcon;
    Ref<Button> btn;
    /// By quality.
    std::vector<std::string> qualitySprite;

    Ptr<IItemInfo> itemInfo;
    std::string entrie;
    std::string itemAndEntrie;
    bool isSelect = false;

private:
    void OnCreated() override;
};

/// A weapon's details: stats, combat score and entries.
class PlayerRankInfo_WeaponInfo final : public Component {
public:
    void Init(const Ptr<IItemInfo>& item, const std::string& entrie, const std::string& str);

    Ref<Text> nameText;
    Ref<Text> levelText;
    Ref<Text> combatText;
    Ref<Text> bulletText;
    Ref<Text> qualityText;
    Ref<Text> attactText;
    Ref<Text> attactRange;
    Ref<Text> attactSpeed;
    Ref<Text> attactfireAccuracy;
    Ref<Image> bulliteIcon;
    Ref<Image> qualityIcon;
    std::vector<Ref<SceneObject>> entrueBg;
    std::vector<Ref<Image>> entrieIcon;
    std::vector<Ref<Image>> entrueEffectIcon;
    std::vector<Ref<Text>> entrieName;
    /// By bullet type.
    std::vector<std::string> bullitesp;
    std::vector<Color> qualityColorList;
    std::vector<Ref<TweenAnimation>> tweens;
};

/// An armour core's details.
class PlayerRankInfo_ArmorCore final : public Component {
public:
    void Init(const Ptr<IItemInfo>& item, const std::string& entrie, const std::string& str);

    Ref<Text> nameText;
    Ref<Text> levelText;
    Ref<Text> combatText;
    Ref<Text> baseTypeText;
    Ref<Text> qualityText;
    Ref<Text> hpText;
    Ref<Text> armorText;
    Ref<Text> descText;
    Ref<Image> qualityIcon;
    std::vector<Ref<SceneObject>> entrueBg;
    std::vector<Ref<Image>> entrieIcon;
    std::vector<Ref<Image>> entrueEffectIcon;
    std::vector<Ref<Text>> entrieName;
    std::vector<Color> qualityColorList;
    std::vector<Ref<TweenAnimation>> tweens;
};

/// The equipment page: the equipped weapons and armour cores rebuilt from the record's strings, the melee weapon, and
/// the player's look on the stage.
class PlayerRank_PlayerWeaponInfo final : public Component {
public:
    void SetInfo(const RankListPlayerInfo* player);
    void OnCloseInfoBtn();
    void LoadItem();
    /// Every slot unselected and at its size.
    void ClearSlots();

    Ref<PopPlayerRankInfo> pop;
    std::vector<Ref<PlayerRankEquipItem>> equipItems;
    Ref<PlayerRankInfo_WeaponInfo> weaponInfo;
    Ref<PlayerRankInfo_ArmorCore> armorInfo;
    Ref<SceneObject> closeInfoBtn;
    Ref<Image> meleeIcon;
    Ref<Image> meleeQualty;
    Ref<SceneObject> meleeSelect;
    Ref<Text> meleeWeaponName;
    Ref<Text> meleeWeaponDesc;
    Ref<Button> meleeBtn;
    Ref<Button> meleeCloseBtn;
    std::vector<std::string> sprites;

    RankListPlayerInfo playerInfo;
    std::vector<Ptr<IItemInfo>> weaponInfos;
    /// Every recreated item with its whole piece, in string order.
    std::vector<std::pair<Ptr<IItemInfo>, std::string>> equipDic;
    std::map<std::string, Ptr<IItemInfo>> subDic;
    Ptr<Skin> skin;

private:
    void OnCreated() override;
    void Decode(const std::string& equipment);
    void FillSlots();
    void FillMelee();
    void OnMeleeBtn();
    void OnRoleLoaded(int request);
    void ShowRole(int request);

    /// Counts the stagings, so that the steps of an earlier one stop.
    int staging_ = 0;
};

/// The info page: VIP level, name, rank-up type, level, rank, play statistics and pictures.
class PlayerRank_PlayerRankInfo final : public Component {
public:
    void SetInfo(const RankListPlayerInfo* player);
    /// Asks for the entry's details and fills the page with them.
    void Init(const RankListInfo& info);

    Ref<Text> nameText;
    Ref<Text> rankType;
    Ref<Text> levelText;
    Ref<Text> roleRank;
    Ref<Text> gameTime;
    Ref<Text> petCount;
    Ref<Text> achievement;
    Ref<Text> fightTime;
    Ref<Text> killMonster;
    Ref<Text> killS;
    Ref<Text> headKill;
    Ref<Text> spikeKill;
    Ref<Text> countinuousKill;
    Ref<Text> towerSuccessCount;
    Ref<Image> vipIcon;
    Ref<Image> icon;
    Ref<Image> frameIcon;
    Ref<SceneObject> effectObj;
    Ref<Image> pendant;
    Ref<Image> bgFrame;
    Ref<Image> bg;
    std::vector<std::string> vipSprites;
    std::vector<std::string> rankUpType;
    std::vector<Color> colors;
    Ref<PopPlayerRankInfo> pop;

    RankListInfo rankListInfo;

private:
    void OnDetails(int request, const RankListPlayerInfo* player);

    TimerSlot timeTask_;
    int request_ = 0;
};

/// A weapon or an armour core in one pane, for a host that hands it the item.
class PlayerRankEquipInfo final : public Component {
public:
    void Init(const Ptr<IItemInfo>& item, const std::string& entrie);
    void Close();

    Ref<Text> nameText;
    Ref<Text> combatText;
    Ref<Text> baseTypeText;
    Ref<Text> qualityText;
    Ref<Text> hpText;
    Ref<Text> armorText;
    Ref<Text> hurdText;
    Ref<Text> fireSpeed;
    Ref<Text> shootRange;
    Ref<Text> fireAccuracy;
    Ref<SceneObject> baseTypeIcon;
    Ref<Image> qualityIcon;
    Ref<Button> closeBtn;
    std::vector<Ref<SceneObject>> weaponObjs;
    std::vector<Ref<SceneObject>> armorObjs;
    std::vector<Ref<SceneObject>> entrueBg;
    std::vector<Ref<Image>> entrieIcon;
    std::vector<Ref<Image>> entrueEffectIcon;
    std::vector<Ref<Text>> entrieText;
    /// By armour-core type and by quality.
    std::vector<std::string> armorTypes;
    std::vector<std::string> qualityTextList;

    bool isOpen = false;

private:
    void OnCreated() override;
};

}  // namespace Game::UI
