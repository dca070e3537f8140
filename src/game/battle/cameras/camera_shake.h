#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "game/namespace.h"

namespace Game {

struct CameraShakeSettings {
    float shakeDuration = 0.5f;
    float shakeIntensity = 0.1f;
    float shakeFrequency = 10;
    /// In degrees.
    float shakeRotationIntensity = 0.1f;
    /// At 2 it lasts half its duration.
    float shakeDamping = 1;
};

/// Shakes its object with smooth noise. After each shake it has the settings again that it was created with.
class CameraShake final : public Component, public CameraShakeSettings {
public:
    void Init(const CameraShake& other) { Take(other); }
    void Shake();
    void Shake(float duration, float intensity, float frequency, float rotationIntensity, float damping);

    bool isShaking = false;

    // The settings that it returns to after each shake: those it was created with.
    float shakeDurationDefault = 0.5f;
    float shakeIntensityDefault = 0.1f;
    float shakeFrequencyDefault = 10;
    float shakeRotationIntensityDefault = 0.1f;
    float shakeDampingDefault = 1;

private:
    void OnCreated() override;
    void OnStarted() override;
    void OnFrame() override;
    void Take(const CameraShakeSettings& settings) { CameraShakeSettings::operator=(settings); }

    Vector3 shakeStartPosition_;
    float shakeSeed_ = 0;
    float shakeTimer_ = 0;
};

}  // namespace Game
