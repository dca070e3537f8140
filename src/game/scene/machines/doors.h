#pragma once

// What gates the way through a level: doors, their locks and keys, and doors that carry the role elsewhere. A key and
// its door know each other only through their events.

#include "engine/animation/curve.h"
#include "engine/animation/tween.h"
#include "game/scene/machines/interactive_object.h"

namespace Game {

TORVEX_ENUM(DoorOpenType, Position = 0, Rotation = 1);

/// Opens and closes its moving part by position or rotation, and refuses to open while locked.
class Door : public InteractiveObject {
public:
    InteractiveObjectType interactiveObjectType() const override { return InteractiveObjectType::Door; }
    void Interactive() override;
    void OnBattleRestart() override;

    void On();
    void Off();
    /// Opens by turning to "x_y_z".
    void On(const std::string& angle);
    /// The closed pose at once, and the door shown.
    void OffNow();
    void Lock();
    void Unlock();

    DoorOpenType doorOpenType = DoorOpenType::Position;
    Vector3 onPosition{0};
    Vector3 offPosition{0};
    Vector3 onRotate{0};
    Vector3 offRotate{0};
    float onDuration = 1;
    float offDuration = 1;
    Curve animationCurveOpen = Ease::Linear;
    Curve animationCurveClose = Ease::Linear;
    /// Loops while the door moves.
    std::string sound;

protected:
    void OnReceiveEvent(Ref<IEventer> sender, ResponseID responseID, const std::string& eventType,
                        const std::string& eventID, const std::string& eventArgs) override;
    void DisposeWiring() override;

private:
    bool RefusesLocked() const;
    void Move(Vector3 target, float duration, const Curve& ease, InteractiveState done);

    Ptr<Tween> tweener_;
};

/// The visible lock of a door, which only disappears.
class DoorLock final : public InteractiveObject {
public:
    InteractiveObjectType interactiveObjectType() const override { return InteractiveObjectType::DoorLock; }
    void OnBattleRestart() override;

protected:
    void OnReceiveEvent(Ref<IEventer> sender, ResponseID responseID, const std::string& eventType,
                        const std::string& eventID, const std::string& eventArgs) override;
};

/// A key lying in the level: taking it fires its events, and it vanishes.
class OpenDoorKey final : public InteractiveObject {
public:
    InteractiveObjectType interactiveObjectType() const override { return InteractiveObjectType::OpenDoorKey; }
    void Interactive() override;
    void OnBattleRestart() override;

    /// Shown at the start of a battle.
    bool defaultOn = true;

protected:
    void OnCreated() override;
    bool changeColor() const override { return true; }
    void OnTimeLineStopPlay() override;
};

/// Carries the role to its target.
class TransferDoor final : public InteractiveObject {
public:
    InteractiveObjectType interactiveObjectType() const override { return InteractiveObjectType::TransferDoor; }
    void Interactive() override;

    Ref<SceneObject> targetLocation;
    std::string sound = "bs_r_chuansong";
};

}  // namespace Game
