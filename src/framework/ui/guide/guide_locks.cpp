/*
 * Shows, hides, greys out and re-enables widgets as guides progress. GuideButtonCtrl checks one
 * guide when it is created or enabled, and after that reacts to the names of steps. UIItemLocker
 * applies a default once and then follows a list of rules, each matched by the kind of event and
 * its text. Both listen to the signals of GuideMgr; lockers are subscribed through InitPanel,
 * which also reaches inactive objects.
 */
#include "framework/ui/guide/guide_locks.h"

#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/reflection.h"
#include "framework/core/text/type_cast_ex.h"

namespace Torvex {

TORVEX_TYPE(GuideButtonCtrl, Component, guideId, unlockStartStep, unlockStopStep, hideStep, state, lockImage,
            isEnableCheck);
TORVEX_STRUCT(UIItemLockerDefaultConfig, defaultState, unLockCondition, args);
TORVEX_STRUCT(UIItemLockerConfig, guideOper, args, doSomething);
TORVEX_TYPE(UIItemLocker, Component, defaultConfig, uIItemLockerConfigs, lockImage, unLockColor);

namespace {

constexpr Color kGrey{169 / 255.0f, 169 / 255.0f, 169 / 255.0f};

void SetInteractable(SceneObject& object, bool isInteractable) {
    if (const Ref<Button> button = object.GetComponent<Button>()) button->interactable = isInteractable;
}

void PaintTexts(SceneObject& object, Color color) {
    for (const Ref<Text>& text : object.GetComponentsInChildren<Text>()) {
        // Unlike the images in SetColor, the texts take over the alpha of the given colour too.
        text->color = color;
    }
}

}  // namespace

void GuideButtonCtrl::OnCreated() {
    GuideMgr::onGuidStepStart.Add(Bind(this, &GuideButtonCtrl::OnGuidStepStart));
    GuideMgr::onGuidSetpStop.Add(Bind(this, &GuideButtonCtrl::OnGuidSetpStop));
    if (!isEnableCheck) Check();
}

void GuideButtonCtrl::OnEnabled() {
    if (isEnableCheck) Check();
}

void GuideButtonCtrl::Check() {
    if (IsPassGuide()) {
        Open();
        if (lockImage) lockImage->SetActive(false);
    } else if (state == GuideButtonState::Hide) {
        Owner().SetActive(false);
    } else {
        Shut();
        if (lockImage) lockImage->SetActive(true);
    }
}

void GuideButtonCtrl::Open() {
    // Only the Lock state ever greys the widget, so only there is a colour to restore.
    if (state == GuideButtonState::Lock) SetColor(kWhite);
    SetInteractable(Owner(), true);
    Owner().SetActive(true);
}

void GuideButtonCtrl::Shut() {
    SetInteractable(Owner(), false);
    state == GuideButtonState::Lock ? SetColor(kGrey) : Owner().SetActive(false);
}

void GuideButtonCtrl::OnGuidStepStart(const std::string& obj, GuideStepType) {
    // Step fields that are not filled in are empty too, so a step without a name would match them.
    if (obj.empty()) return;
    if (obj == unlockStartStep) Open();
    // Tested last, so a step named in both fields leaves the widget shut.
    if (obj == hideStep) Shut();
}

void GuideButtonCtrl::OnGuidSetpStop(const std::string& obj, GuideStepType) {
    if (obj.empty() || obj != unlockStopStep) return;
    SetInteractable(Owner(), true);
    Owner().SetActive(true);
}

void GuideButtonCtrl::SetColor(Color color) {
    for (const Ref<Image>& image : Owner().GetComponentsInChildren<Image>()) {
        image->color = color.WithAlpha(image->color.a);
    }
    PaintTexts(Owner(), color);
}

bool UIItemLockerDefaultConfig::IsUnLock() const {
    // With the condition OnGuidStop and args "12", this holds once guide 12 is done. A condition
    // of another value counts as met.
    return unLockCondition != UnLockCondition::OnGuidStop || GuideMgr::IsGuideDone(ToInt(args));
}

void UIItemLocker::InitPanel(Ref<SceneObject> root) {
    for (const Ref<UIItemLocker>& locker : root->GetComponentsInChildren<UIItemLocker>(Search::IncludeInactive)) {
        locker->Init();
    }
}

void UIItemLocker::Init() {
    // A second call, as for a root nested in another, would otherwise subscribe again and handle
    // each event twice.
    if (std::exchange(isBound_, true)) return;

    const auto onGuide = [this](GuideOper oper) {
        // Ids become text so that guides and steps share one comparison. Guide 12 arrives as "12",
        // and a rule written "012" does not match it.
        return Bind(this, [this, oper](int id) { OnGuideChanged(oper, std::to_string(id)); });
    };
    const auto onStep = [this](GuideOper oper) {
        return Bind(this, [this, oper](const std::string& name, GuideStepType) { OnGuideChanged(oper, name); });
    };
    GuideMgr::onGuidStart.Add(onGuide(GuideOper::OnGuidStart));
    GuideMgr::onGuidStop.Add(onGuide(GuideOper::OnGuidStop));
    GuideMgr::onGuidStepStart.Add(onStep(GuideOper::OnGuidStepStart));
    GuideMgr::onGuidSetpStop.Add(onStep(GuideOper::OnGuidStepStop));
}

void UIItemLocker::OnCreated() {
    // An event may have been applied before the object was first shown; the default must not
    // overwrite it.
    if (isDoSomething_) return;

    if (defaultConfig.IsUnLock()) {
        DoSomething(GuideOperDoSomething::UnLock);
        DoSomething(GuideOperDoSomething::Show);
    } else {
        DoSomething(defaultConfig.defaultState);
    }
}

void UIItemLocker::OnGuideChanged(GuideOper guideOper, const std::string& args) {
    // The loop does not end at the first match. All matching rules apply in list order, so Lock
    // followed by Show gives a visible, locked widget.
    for (const UIItemLockerConfig& config : uIItemLockerConfigs) {
        if (config.guideOper != guideOper || config.args != args) continue;

        // Set first: showing the object may create the locker, which would then apply its default.
        isDoSomething_ = true;
        DoSomething(config.doSomething);
    }
}

void UIItemLocker::DoSomething(GuideOperDoSomething doSomething) {
    using enum GuideOperDoSomething;
    // Visibility and lock are independent: Show leaves a locked widget grey, and UnLock does not
    // bring back a hidden one.
    if (doSomething == Show || doSomething == Hide) {
        Owner().SetActive(doSomething == Show);
    } else {
        SetLocked(doSomething == Lock);
    }
}

void UIItemLocker::CollectImages() {
    for (const Ref<Image>& image : Owner().GetComponentsInChildren<Image>()) {
        images_.emplace_back(image, image->color);
    }
}

void UIItemLocker::SetLocked(bool isLocked) {
    // The colours must be collected before the first painting, or grey would be remembered as an
    // image's own colour.
    if (images_.empty()) CollectImages();

    SetInteractable(Owner(), !isLocked);
    if (lockImage) lockImage->SetActive(isLocked);
    for (const auto& [image, ownColor] : images_) {
        // Images may have been destroyed since they were collected. Locking keeps the present
        // alpha, while unlocking restores the remembered colour, alpha included.
        if (image) image->color = isLocked ? kGrey.WithAlpha(image->color.a) : ownColor;
    }
    PaintTexts(Owner(), isLocked ? kGrey : unLockColor);
}

}  // namespace Torvex
