#pragma once

#include <type_traits>
#include <vector>

#include "engine/animation/tween.h"

namespace Engine {

class SceneObject;

/// A random jolting that ends where it began.
struct ShakeSettings {
    /// How far it goes along, or turns about, each axis.
    Vector3 strength{1};
    /// Jolts a second.
    int vibrato = 10;
    /// By how many degrees a jolt may miss the opposite of the last.
    float randomness = 90;
    bool fadeOut = true;
};

/// Starts tweens. Those of widgets are in "engine/animation/widget_tweens.h".
namespace Tweens {

/// Kills the tween if there is one, and forgets it.
void Kill(Ptr<Tween>& tween, bool complete = false);

/// Hands each value to `set`, and dies with the owner of that callback.
Ptr<ValueTween<float>> Float(float from, float to, float duration, Callback<void(float)> set);

/// Changes a field of an object: `Tweens::Field(*fog, &Atmosphere::fogStart, 20, 1.5f)`.
template <class Class, class T>
Ptr<ValueTween<T>> Field(std::type_identity_t<Class>& object, T Class::* field, std::type_identity_t<T> to,
                         float duration) {
    T* const value = &(object.*field);
    return ValueTween<T>::Start(&object, [value] { return *value; }, [value](T next) { *value = next; }, to, duration);
}

Ptr<ValueTween<Vector3>> Move(Ref<SceneObject> object, Vector3 to, float duration);
Ptr<ValueTween<Vector3>> LocalMove(Ref<SceneObject> object, Vector3 to, float duration);
// These leave the other two axes to others.
Ptr<ValueTween<float>> MoveX(Ref<SceneObject> object, float to, float duration);
Ptr<ValueTween<float>> MoveY(Ref<SceneObject> object, float to, float duration);
Ptr<ValueTween<float>> MoveZ(Ref<SceneObject> object, float to, float duration);
Ptr<ValueTween<float>> LocalMoveX(Ref<SceneObject> object, float to, float duration);
Ptr<ValueTween<float>> LocalMoveY(Ref<SceneObject> object, float to, float duration);
Ptr<ValueTween<float>> LocalMoveZ(Ref<SceneObject> object, float to, float duration);
/// From where it is through the world points in straight lines; the ease acts on the whole way.
Ptr<Tween> Path(Ref<SceneObject> object, std::vector<Vector3> points, float duration);

Ptr<ValueTween<Vector3>> Scale(Ref<SceneObject> object, Vector3 to, float duration);
Ptr<ValueTween<Vector3>> Scale(Ref<SceneObject> object, float to, float duration);

// By the shortest way. A vector holds Euler angles.
Ptr<ValueTween<Quaternion>> Rotate(Ref<SceneObject> object, Quaternion to, float duration);
Ptr<ValueTween<Quaternion>> Rotate(Ref<SceneObject> object, Vector3 to, float duration);
Ptr<ValueTween<Quaternion>> LocalRotate(Ref<SceneObject> object, Quaternion to, float duration);
Ptr<ValueTween<Quaternion>> LocalRotate(Ref<SceneObject> object, Vector3 to, float duration);
/// Turns it about its own axes by any angles, whole turns included.
Ptr<Tween> Spin(Ref<SceneObject> object, Vector3 degrees, float duration);

Ptr<Tween> ShakePosition(Ref<SceneObject> object, float duration, const ShakeSettings& settings);
Ptr<Tween> ShakeRotation(Ref<SceneObject> object, float duration, const ShakeSettings& settings);

}  // namespace Tweens
}  // namespace Engine
