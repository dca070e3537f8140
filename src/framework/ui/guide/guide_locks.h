#pragma once

// Components that tie ordinary widgets to the progress of the tutorial.

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/scene/scene_object.h"
#include "framework/ui/guide/guide_mgr.h"

namespace Engine {
class Image;
}

namespace Torvex {

/// Hears the steps of every guide, on behalf of the component `T` of its object.
template <class T>
class GuideUI : public Component {
protected:
    void OnCreated() override {
        view = Owner().template GetComponent<T>();
        Init();
    }

    virtual void Init() {
        GuideMgr::onGuidStepStart.Add(Bind(this, &GuideUI::OnGuidStepStart));
        GuideMgr::onGuidSetpStop.Add(Bind(this, &GuideUI::OnGuidSetpStop));
    }

    virtual void OnGuidStepStart(const std::string& name, GuideStepType kind) = 0;
    virtual void OnGuidSetpStop(const std::string& name, GuideStepType kind) = 0;

    Ref<T> view;
};

TORVEX_ENUM(GuideButtonState, Hide = 0, Lock = 1);

/// Hides or locks the button of its object until a guide is done, except between certain steps.
class GuideButtonCtrl final : public Component {
public:
    void Check();
    bool IsPassGuide() const { return GuideMgr::IsGuideDone(guideId); }
    /// Images keep their alpha.
    void SetColor(Color color);

    int guideId = 0;
    std::string unlockStartStep;
    std::string unlockStopStep;
    std::string hideStep;
    GuideButtonState state = GuideButtonState::Hide;
    Ref<SceneObject> lockImage;
    /// Checks at every showing, and not only when it is created.
    bool isEnableCheck = false;

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnGuidStepStart(const std::string& obj, GuideStepType stepType);
    void OnGuidSetpStop(const std::string& obj, GuideStepType stepType);
    void Open();
    void Shut();
};

TORVEX_ENUM(GuideOper, OnGuidStart = 0, OnGuidStop = 1, OnGuidStepStart = 2, OnGuidStepStop = 3);
TORVEX_ENUM(GuideOperDoSomething, Show = 0, Hide = 1, UnLock = 2, Lock = 3);
TORVEX_ENUM(UnLockCondition, OnGuidStop = 0);

struct UIItemLockerDefaultConfig {
    bool IsUnLock() const;

    /// What holds until the condition does.
    GuideOperDoSomething defaultState = GuideOperDoSomething::Show;
    UnLockCondition unLockCondition = UnLockCondition::OnGuidStop;
    /// The guide's id.
    std::string args;
};

struct UIItemLockerConfig {
    GuideOper guideOper = GuideOper::OnGuidStart;
    /// A guide's id or a step's name.
    std::string args;
    GuideOperDoSomething doSomething = GuideOperDoSomething::Show;
};

/// Shows, hides, locks or unlocks its object as guides and their steps start and stop, even while it is hidden.
class UIItemLocker final : public Component {
public:
    /// Binds every locker on and below `root`. A screen calls it once.
    static void InitPanel(Ref<SceneObject> root);

    void Init();
    void DoSomething(GuideOperDoSomething doSomething);
    void OnGuideChanged(GuideOper guideOper, const std::string& args);

    UIItemLockerDefaultConfig defaultConfig;
    std::vector<UIItemLockerConfig> uIItemLockerConfigs;
    Ref<SceneObject> lockImage;
    /// Of the texts.
    Color unLockColor;

private:
    void OnCreated() override;
    void CollectImages();
    void SetLocked(bool isLocked);

    /// Each with its own colour.
    std::vector<std::pair<Ref<Image>, Color>> images_;
    bool isBound_ = false;
    bool isDoSomething_ = false;
};

}  // namespace Torvex
