/*
 * Declares a pooled card whose sprite names, texts and colours come from the template, while the
 * level it shows is kept in a few runtime fields beside them. Cards are taken with Allocate and
 * given back through DoRecycle, so one object may show different levels over its life.
 */
#pragma once

#include <vector>

#include "engine/base/color.h"
#include "framework/core/pools/prefab_poolable.h"
#include "game/data/enums/level_enums.h"
#include "game/items/item_show.h"
#include "game/namespace.h"

namespace Engine {
// Names are enough here because the members hold these types through Ref and Ptr. A source file
// that uses their members must include the full headers.
class Button;
class Image;
class Text;
class Tween;
}  // namespace Engine

namespace Game {
struct ChapterData;
class LevelInfoInBattle;
struct LevelData;
}  // namespace Game

namespace Game::UI {

class ExpItemPrefab;
class RewardList;

/// A lord-challenge level as a card: its difficulty, whether it is open, and what it pays.
class LordChallengePrefab final : public PrefabPoolable<LordChallengePrefab> {
public:
    static constexpr char kPoolName[] = "LordChallengePrefab";

    // Without an argument the name is kPoolName; a caller may pass another one.
    static Ref<LordChallengePrefab> Allocate(std::string_view name = kPoolName);
    bool DoRecycle() override;

    void Unlock();
    void Lock();
    void SetModeIcon(HardMode mode);
    void SetBig();
    void SetSmall();
    void ToBig();
    void ToSmall();
    void SetRewardList(const LevelData& levelData);
    void SetRewardPrefab();
    void SetExpItem();
    void OnBtn() {}

    // Set on the template.
    std::string easyName;
    std::string normalName;
    std::string hardName;
    std::string easy;
    std::string normal;
    std::string hard;
    Color easyColor;
    Color normalColor;
    Color hardColor;
    Color unlockTextColor;
    Color unlockTitleColor;
    Color lockTextColor;
    Color unlockColor;
    Color lockColor;
    /// The lock's sprite for each difficulty.
    std::vector<std::string> sprites;
    float smallScale = 0.75f;
    Ref<Text> modeText;
    Ref<Image> modeIcon;
    Ref<SceneObject> modeObj;
    Ref<Image> icon;
    Ref<SceneObject> lockIcon;
    Ref<Image> unLockIcon;
    Ref<SceneObject> lockImage;
    Ref<Text> nameText;
    Ref<Text> titleText;
    Ref<Button> btn;
    Ref<RewardList> itemTrans;
    Ref<ExpItemPrefab> expItem;

    // State of the level now shown. A fresh card starts locked, with both pointers empty until a
    // level is given.
    Ptr<ChapterData> chapterData;
    bool isUnlock = false;
    Ptr<LevelInfoInBattle> levelInfoInBattle;
    ItemShows itemShows;
    ItemShows dropItemShow;

protected:
    void OnCreated() override;

private:
    void ScaleTo(float scale);

    // Held as members so that a tween stays reachable after the call that started it.
    Ptr<Tween> smallTween_;
    Ptr<Tween> bigTween_;
};

}  // namespace Game::UI
