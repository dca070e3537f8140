#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.h"
#include "engine/core/callback.h"
#include "framework/core/pools/prefab_poolable.h"
#include "game/namespace.h"

namespace Engine {
class Button;
class FadeGroup;
class Image;
class Text;
class TweenAnimation;
}  // namespace Engine

namespace Torvex {
class TimeTask;
}

namespace Game {
class EntryInfo;
class IEquipmentInfo;
class IItemInfo;
struct EntryData;
}  // namespace Game

namespace Game::UI {

class NumChange;

/// "name{colon}description": the entry's name and its description filled with the up to four values of `showCount`.
/// Empty for an entry without a row.
std::string EntryLineText(const Ptr<EntryData>& entryData, std::string_view colon);

/// One entry that an item can roll, in the list of all of them.
class EntryPrefab final : public PrefabPoolable<EntryPrefab> {
public:
    static Ref<EntryPrefab> Allocate(const std::string& name);
    void Init(const Ptr<EntryData>& entryData);

    Ref<Text> descText;
    Ref<Image> icon;
    Ref<Image> effectIcon;
};

/// Every entry that an item can roll, one row each.
class ShowEntryAll final : public Component {
public:
    void OnCreated() override;
    void Init(const Ptr<IItemInfo>& itemInfo);

    Ref<Button> closeBtn;
    /// The row template, by name.
    std::string entryPrefab = "EntryPrefab";
    Ref<SceneObject> trans;
    std::vector<Ref<EntryPrefab>> entryPrefabs;

private:
    void LoadPrefab(const std::vector<Ptr<EntryData>>& entries);
};

/// Re-rolls the random entries of a weapon or an armour core: locks, price in recast cards, the old and the new entries
/// side by side, and the choice between them. Nothing is stored before the player keeps a result.
class EntryWashing final : public Component {
public:
    using Lines = std::vector<Ref<Text>>;
    using Icons = std::vector<Ref<Image>>;

    /// True from opening to closing: the backpack keeps the item's pop-up open while its pages switch.
    static inline bool isOpen = false;

    void OnCreated() override;
    void Init(bool isWeapon, const Ptr<IItemInfo>& itemInfo);
    void OnClose();
    void ShowEntry(const std::vector<Ptr<EntryInfo>>& entryList, const Lines& entryText, const Icons& buffIcon,
                   const Icons& buffeffectIcon);

    Lines curEntryTextList;
    Lines curEntryETextList2;
    Icons curBuffIconList;
    Icons curBuffIconList2;
    Icons curBuffEffectIconList;
    Icons curBuffEffectIconList2;
    Lines endEntryTextList;
    Icons endBuffIconList;
    Icons endBuffEffectIconList;
    Ref<Button> btn1;
    Ref<Button> btn2;
    Ref<Button> btn3;
    Ref<Button> btn4;
    Ref<Button> btn5;
    Ref<Button> btn6;
    std::vector<Ref<Button>> btnList;
    std::vector<Ref<Button>> btnList2;
    Icons selectImage;
    Icons selectImage2;
    Icons selectImageList;
    Icons selectImageList2;
    Icons icons;
    Icons icons2;
    std::vector<Ref<FadeGroup>> groups;
    std::vector<Ref<FadeGroup>> groups2;
    std::vector<Ref<FadeGroup>> groups3;
    /// Tinted `normalColor` while nothing is locked here, `disabledColor` after a lock.
    Icons images;
    Color normalColor{1, 1, 1, 1};
    Color disabledColor{0.55f, 0.55f, 0.55f, 1};
    Ref<Text> countText;
    Ref<Text> canLockCount;
    Ref<Text> canLockCount2;
    Ref<NumChange> numChange;
    Ref<Button> changeBtn;
    Ref<Button> endBtn;
    Ref<Button> befoBtn;
    Ref<Button> closeBtn;
    Ref<Button> infoBtn;
    Ref<Button> showAllBtn;
    Ref<SceneObject> befoEntryObj;
    Ref<SceneObject> endEntryObj;
    Ref<SceneObject> endObj;
    Ref<SceneObject> effectObj;
    std::vector<Ref<TweenAnimation>> tweens;
    Ref<ShowEntryAll> entryAll;
    /// Refills the host's body of the item after new entries are kept.
    Callback<void()> onKept;

    bool isWeapon = false;
    Ptr<IEquipmentInfo> weaponInfo;
    Ptr<IEquipmentInfo> armorCoreInfo;
    std::vector<Ptr<EntryInfo>> entryInfos;
    int allCount = 0;
    int defoLockCount = 1;
    std::vector<Ptr<EntryInfo>> selectInfos;
    Ptr<EntryInfo> selectInfo;
    std::vector<Ptr<EntryInfo>> endEntrys;
    int pageIndex = 1;
    int entryCount = 0;
    std::int64_t curSoul = 0;
    float effectTime = 1.5f;

private:
    Ptr<IEquipmentInfo> Item() const { return isWeapon ? weaponInfo : armorCoreInfo; }
    std::int64_t CardCount() const;
    void ShowPrice();
    void ShowLockCount();
    void ShowCurrent(const std::vector<Ptr<EntryInfo>>& entries);
    void SetDefoSelectEntry();
    void SetLockMarks(size_t index, bool isLocked);
    void TintImages(Color color);

    void OnBtn(int index);
    void OnChangeBtn();
    void TryRandomEntry(int code, const std::vector<Ptr<EntryInfo>>& befoEntrys,
                        const std::vector<Ptr<EntryInfo>>& endEntrys);
    void OnEndBtn();
    void OnBefoBtn();
    void OnCloseBtn();
    void OnInfoBtn();
    void OnShowAllBtn();
    void SetBefoEntry(bool isBefo);
    void Ask(std::string_view key, Callback<void()> onYes);

    Ptr<TimeTask> finishTask;
    Ptr<TimeTask> effectTask;
};

}  // namespace Game::UI
