#pragma once

#include <array>
#include <string>
#include <vector>

#include "framework/ui/panels/panel_view.h"
#include "game/data/config/pet_data.h"
#include "game/namespace.h"

namespace Engine {
class Button;
class Image;
class RawImage;
class Text;
class Tween;
class TweenAnimation;
}  // namespace Engine

namespace Torvex {
class Audio;
class TimeTask;
}  // namespace Torvex

namespace Game {

class Pet;
struct RoleSkillData;
struct RoleSkillUpgradData;

namespace UI {
class PetPanelView;
class PlayerPetSkin;
}  // namespace UI

/// The pet screen's pane about the chosen pet: its name, level, state and granted skill, its 3D picture, and the
/// speech bubble that its idles fill with lines of its talk.
class LeftPetInfoShow final : public SubPanelView<UI::PetPanelView> {
public:
    /// The pane while the pet screen is open.
    static inline Ref<LeftPetInfoShow> infoShow;

    void PetInfoUpdate(Ptr<Pet> pet, Ref<UI::PetPanelView> panel, bool isFirst);
    /// Shows the current pet model, reloads the talk and plays the pet's voice.
    void LoadRoleMode();
    /// Shows the current pet model in that skin and binds the preview to it.
    void RefareshSkinShow(const Ptr<PetSkinData>& skin);
    void SetItem(const Ptr<PetSkinData>& skin);
    void SetDesc(const RoleSkillUpgradData& skilUpdata);
    void SetView(Ref<UI::PetPanelView> panel) { view = panel; }
    void InitTalkData(const Ptr<Pet>& pet);
    /// A random line of the shown pet's talk for that idle; empty when it has none, or while a bubble shows.
    std::string GetTalkContent(int index) const;
    /// Shows a line once for each setting of `isShow`.
    void SetPetTalk(const std::string& talk);
    void StopTalk();
    /// The voice of a kind of pet; empty for a kind without one.
    static std::string VoiceOf(PetModel model);
    /// The level and the experience bar, which fills from empty on a newly shown pet and from where it is otherwise.
    void SetLevelShow(const Pet& pet, bool isLevelUp);
    /// Buys the configured experience with demon gold, after a confirmation.
    void OnlevelUpBtn();
    void OnLetGoBtn();
    /// Releases the shown pet, unless it is in battle, exploring or still an egg.
    void LetGo();
    void OnReNameBtn();
    /// Opens the skins of the shown pet's kind, leaving only its model on the stage.
    void OnSkinBtn();
    void OnSkinCloseBtn();
    void OnPetInforBtn();
    void ShowSkillInform();
    void OnParentPanelClose() override;

    Ref<Text> petNameText;
    Ref<Text> petLevelText;
    Ref<Text> skillNameText;
    Ref<Text> skillDescribe;
    Ref<Text> intensifyLevelText;
    Ref<Text> nowStarText;
    Ref<Text> inEggText;
    Ref<Text> petTalkText;
    Ref<SceneObject> talkImage;
    Ref<SceneObject> selecObj;
    Ref<SceneObject> petInEgg;
    Ref<SceneObject> petIsNotInEgg;
    Ref<SceneObject> lockObj;
    Ref<RawImage> rawImage;
    Ref<Image> expFill;
    Ref<Button> leveUpBtn;
    Ref<Button> letGoBtn;
    Ref<Button> reNameBtn;
    Ref<Button> petSkillBtn;
    Ref<Button> petInforBtn;
    Ref<Button> petInforBtn2;
    Ref<Button> teacherBtn;
    Ref<Button> skillCloseBtn;
    Ref<Button> petSkinBtn;
    Ref<Button> petSkinCloseBtn;
    Ref<SceneObject> skinSelectIcon;
    Ref<SceneObject> infoSelectIcon;
    /// The skin list's area.
    Ref<SceneObject> petSkin;
    Ref<UI::PlayerPetSkin> playerPetSkin;
    Ref<Image> petSkillIcon;
    Ref<Image> intensifyBg;
    /// The enhancement badges by level, from level 1.
    std::vector<std::string> intensifySprs;
    std::vector<Ref<Image>> petSkillQualitys;
    /// The state names by `PetState`.
    std::vector<std::string> petStateList;
    Ref<Image> petTypeImage;
    Ref<Text> petTypeText;
    /// The names and the icons of the kinds of pet by `PetType`.
    std::vector<std::string> typeList;
    std::vector<std::string> typeIconList;
    /// The skin list's opening, played backwards as it closes.
    std::vector<Ref<TweenAnimation>> skinAnim;

    Ref<UI::PetPanelView> view;
    Ptr<Pet> petItem;
    Ptr<RoleSkillData> skillData;
    Ptr<PetSkinData> skinData;
    /// Lets the bubble show one more line.
    bool isShow = false;
    /// The information view is open.
    bool isOpenInfo = false;
    Ptr<TimeTask> showTT;

private:
    void OnCreated() override;
    void OnNetChanged(bool isOnline);
    void BuyExp(int price, int exp);
    /// 1 at the kind's top level, 2 at the player's level: what levelling would answer, asked before paying.
    int LevelUpRefusal() const;
    void OnLevelUpResult(int result, int exp);

    /// Switches the cameras of the other pets' models, whose cards show them, off or on.
    void SetOtherPetsCameras(bool isOn) const;

    Ptr<TimeTask> effectTask_;
    Ptr<Tween> tweener_;
    Ptr<TimeTask> skinCloseTask_;
    std::array<std::vector<std::string>, 4> talks_;
    Ptr<Audio> audioSound_;
};

}  // namespace Game
