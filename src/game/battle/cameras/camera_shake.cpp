/*
 * Displaces and turns its object with Perlin noise while a timer runs down, then restores the rest
 * position and the default settings. Shake only arms the timer and the seed; OnFrame does the
 * moving, so a second call during a shake restarts it.
 */
#include "game/battle/cameras/camera_shake.h"

#include "engine/animation/noise.h"
#include "engine/base/random.h"
#include "engine/core/clock.h"
#include "engine/core/reflection.h"
#include "engine/scene/scene_object.h"

namespace Game {

TORVEX_TYPE(CameraShake, Component, shakeDuration, shakeIntensity, shakeFrequency, shakeRotationIntensity,
            shakeDamping);

void CameraShake::OnCreated() {
    shakeDurationDefault = shakeDuration;
    shakeIntensityDefault = shakeIntensity;
    shakeFrequencyDefault = shakeFrequency;
    shakeRotationIntensityDefault = shakeRotationIntensity;
    shakeDampingDefault = shakeDamping;
}

void CameraShake::OnStarted() {
    // Every offset is measured from this position, so offsets do not add up over the frames.
    shakeStartPosition_ = Owner().LocalPosition();
}

void CameraShake::Shake() {
    isShaking = true;
    shakeSeed_ = Random::Shared().NextFloat();
    shakeTimer_ = shakeDuration;
}

void CameraShake::Shake(float duration, float intensity, float frequency, float rotationIntensity, float damping) {
    Take({duration, intensity, frequency, rotationIntensity, damping});
    Shake();
}

void CameraShake::OnFrame() {
    if (!isShaking) return;
    if (shakeTimer_ <= 0) {
        isShaking = false;
        shakeTimer_ = 0;
        Owner().SetLocalPosition(shakeStartPosition_);
        Take({shakeDurationDefault, shakeIntensityDefault, shakeFrequencyDefault, shakeRotationIntensityDefault,
              shakeDampingDefault});
        return;
    }

    const float phase = static_cast<float>(Clock::Time()) * shakeFrequency;
    // Maps 0..1 to -1..1, so 0.25 becomes -0.5. Each channel reads another track of the noise: 0
    // to 2 move, 3 to 5 give the axis, 6 the angle.
    const auto noise = [&](float channel) { return 2 * PerlinNoise(shakeSeed_ + channel, phase) - 1; };
    const Vector3 axis = Normalized(Vector3(noise(3), noise(4), noise(5)));
    Owner().SetLocalPosition(shakeStartPosition_ + shakeIntensity * Vector3(noise(0), noise(1), noise(2)));
    Owner().SetLocalRotation(AngleAxis(shakeRotationIntensity * noise(6), axis));
    // Damping speeds up the timer and does not fade the strength.
    shakeTimer_ -= Clock::DeltaTime() * shakeDamping;
}

}  // namespace Game
