/*
 * Builds the ready-made tweens and launches each on the object it changes, or on the owner of its
 * callback. Plain changes of a value go through ValueTween, with a getter and a setter made from
 * member functions of the object. Paths, spins and shakes go through ScriptedTween, whose begin
 * function runs at the first step after the delay, reads the object's state then, and returns the
 * function that places the object for a given progress.
 */
#include "engine/animation/tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/base/random.h"
#include "engine/scene/scene_object.h"

namespace Engine::Tweens {
namespace {

/// A tween that reads what it needs at its start, and gives back the function that applies its progress.
class ScriptedTween final : public Tween {
public:
    using Applier = std::function<void(float)>;

    static Ptr<Tween> Start(const Object& target, float duration, std::function<Applier()> begin) {
        const Ptr<Tween> tween = New<ScriptedTween>(duration, std::move(begin));
        Launch(tween, &target);
        return tween;
    }

    ScriptedTween(float duration, std::function<Applier()> begin) : Tween(duration), begin_(std::move(begin)) {}

private:
    // Runs before the first Apply, since the base class applies nothing to this tween until it has
    // begun; apply_ is empty up to then.
    void Begin() override { apply_ = begin_(); }
    void Apply(float progress) override { apply_(progress); }

    std::function<Applier()> begin_;
    Applier apply_;
};

class Polyline {
public:
    // Keeps one distance for each point, measured from the start along the way, so the list never
    // decreases. With points at 0, 3 and 10 on a line, the distances are 0, 3 and 10.
    Polyline(Vector3 start, const std::vector<Vector3>& points) : points_{start}, distances_{0} {
        for (const Vector3& point : points) {
            distances_.push_back(distances_.back() + glm::distance(points_.back(), point));
            points_.push_back(point);
        }
    }

    Vector3 At(float fraction) const {
        const float distance = Clamp01(fraction) * distances_.back();
        // Finds the first point strictly farther along. As the first distance is 0, `next` is at
        // least 1, and points that coincide are skipped, so the stretch used has a length. In the
        // example above, fraction 0.5 is distance 5: `next` is 2, and the result lies 2/7 of the
        // way from 3 to 10.
        const size_t next = std::ranges::upper_bound(distances_, distance) - distances_.begin();
        // Reached at the very end, and also when the whole way has no length.
        if (next == points_.size()) return points_.back();
        return Lerp(points_[next - 1], points_[next], InverseLerp(distances_[next - 1], distances_[next], distance));
    }

private:
    std::vector<Vector3> points_;
    std::vector<float> distances_;
};

/// The offsets of a shake, evenly spaced in time, from zero to zero.
class Jolts {
public:
    Jolts(float duration, const ShakeSettings& settings) : offsets_{Vector3(0)} {
        Random& random = Random::Shared();
        const auto stray = [&] { return random.Range(-settings.randomness, settings.randomness); };
        // The number of stretches between offsets. A duration of 0.5 with a vibrato of 10 gives 5
        // stretches: four jolts, with a zero offset before and after them. The minimum of 2 leaves
        // room for one jolt.
        const int count = std::max(2, static_cast<int>(duration * static_cast<float>(settings.vibrato)));

        float heading = random.Range(0.0f, 360.0f);
        for (int jolt = 0; jolt < count - 1; ++jolt) {
            // Each jolt goes roughly opposite to the last, which makes it swing across the centre.
            heading += 180 + stray();
            const Vector3 direction = AngleAxis(stray(), kUp) * AngleAxis(heading, kForward) * kRight;
            // With a count of 5, the four jolts have the factors 1, 0.8, 0.6 and 0.4.
            const float fading = settings.fadeOut ? 1 - static_cast<float>(jolt) / static_cast<float>(count) : 1;
            offsets_.push_back(direction * settings.strength * fading);
        }
        offsets_.emplace_back(0);
    }

    Vector3 At(float fraction) const {
        const float place = Clamp01(fraction) * static_cast<float>(offsets_.size() - 1);
        // Capped so that index + 1 exists at fraction 1. There are at least three offsets, so the
        // subtraction cannot wrap.
        const size_t index = std::min(static_cast<size_t>(place), offsets_.size() - 2);
        return Lerp(offsets_[index], offsets_[index + 1], Evaluate(Ease::OutQuad, place - static_cast<float>(index)));
    }

private:
    std::vector<Vector3> offsets_;
};

// The getter and the setter must be of the same space, or the object would jump at the first step.
template <class T>
Ptr<ValueTween<T>> OfPlacement(Ref<SceneObject> object, T (SceneObject::*get)() const, void (SceneObject::*set)(T),
                               T to, float duration) {
    return ValueTween<T>::Start(
        &*object, [=] { return (*object.*get)(); }, [=](T value) { (*object.*set)(value); }, to, duration);
}

enum class Space { World, Local };

Ptr<ValueTween<float>> AlongAxis(Ref<SceneObject> object, Space space, int axis, float to, float duration) {
    const auto get = space == Space::World ? &SceneObject::Position : &SceneObject::LocalPosition;
    const auto set = space == Space::World ? &SceneObject::SetPosition : &SceneObject::SetLocalPosition;
    const auto setAxis = [=](float value) {
        // Read anew at each step, so tweens of different axes can run on one object at once.
        Vector3 position = (*object.*get)();
        position[axis] = value;
        (*object.*set)(position);
    };
    return ValueTween<float>::Start(&*object, [=] { return (*object.*get)()[axis]; }, setAxis, to, duration);
}

}  // namespace

void Kill(Ptr<Tween>& tween, bool complete) {
    // The variable is emptied first, so a completion callback can store a new tween in it without
    // losing it.
    if (const Ptr<Tween> killed = std::exchange(tween, nullptr)) killed->Kill(complete);
}

Ptr<ValueTween<float>> Float(float from, float to, float duration, Callback<void(float)> set) {
    return ValueTween<float>::Start(set.Owner(), [from] { return from; }, set, to, duration);
}

Ptr<ValueTween<Vector3>> Move(Ref<SceneObject> object, Vector3 to, float duration) {
    return OfPlacement(object, &SceneObject::Position, &SceneObject::SetPosition, to, duration);
}

Ptr<ValueTween<Vector3>> LocalMove(Ref<SceneObject> object, Vector3 to, float duration) {
    return OfPlacement(object, &SceneObject::LocalPosition, &SceneObject::SetLocalPosition, to, duration);
}

Ptr<ValueTween<float>> MoveX(Ref<SceneObject> object, float to, float duration) {
    return AlongAxis(object, Space::World, 0, to, duration);
}

Ptr<ValueTween<float>> MoveY(Ref<SceneObject> object, float to, float duration) {
    return AlongAxis(object, Space::World, 1, to, duration);
}

Ptr<ValueTween<float>> MoveZ(Ref<SceneObject> object, float to, float duration) {
    return AlongAxis(object, Space::World, 2, to, duration);
}

Ptr<ValueTween<float>> LocalMoveX(Ref<SceneObject> object, float to, float duration) {
    return AlongAxis(object, Space::Local, 0, to, duration);
}

Ptr<ValueTween<float>> LocalMoveY(Ref<SceneObject> object, float to, float duration) {
    return AlongAxis(object, Space::Local, 1, to, duration);
}

Ptr<ValueTween<float>> LocalMoveZ(Ref<SceneObject> object, float to, float duration) {
    return AlongAxis(object, Space::Local, 2, to, duration);
}

Ptr<Tween> Path(Ref<SceneObject> object, std::vector<Vector3> points, float duration) {
    // The polyline is built when the tween begins, so it starts where the object is after the
    // delay.
    return ScriptedTween::Start(*object, duration, [object, points = std::move(points)] {
        return [object, way = Polyline(object->Position(), points)](float t) { object->SetPosition(way.At(t)); };
    });
}

Ptr<ValueTween<Vector3>> Scale(Ref<SceneObject> object, Vector3 to, float duration) {
    return OfPlacement(object, &SceneObject::LocalScale, &SceneObject::SetLocalScale, to, duration);
}

Ptr<ValueTween<Vector3>> Scale(Ref<SceneObject> object, float to, float duration) {
    return Scale(object, Vector3(to), duration);
}

Ptr<ValueTween<Quaternion>> Rotate(Ref<SceneObject> object, Quaternion to, float duration) {
    return OfPlacement(object, &SceneObject::Rotation, &SceneObject::SetRotation, to, duration);
}

Ptr<ValueTween<Quaternion>> Rotate(Ref<SceneObject> object, Vector3 to, float duration) {
    // A quaternion does not hold whole turns: 360 degrees about one axis gives no motion here,
    // whereas Spin makes the turn.
    return Rotate(object, FromEuler(to), duration);
}

Ptr<ValueTween<Quaternion>> LocalRotate(Ref<SceneObject> object, Quaternion to, float duration) {
    return OfPlacement(object, &SceneObject::LocalRotation, &SceneObject::SetLocalRotation, to, duration);
}

Ptr<ValueTween<Quaternion>> LocalRotate(Ref<SceneObject> object, Vector3 to, float duration) {
    return LocalRotate(object, FromEuler(to), duration);
}

Ptr<Tween> Spin(Ref<SceneObject> object, Vector3 degrees, float duration) {
    // Scales the angles and not a quaternion: 720 degrees at progress 0.25 is a real half turn.
    // Each step goes from the stored start, so no error builds up.
    return ScriptedTween::Start(*object, duration, [=] {
        return
            [=, start = object->LocalRotation()](float t) { object->SetLocalRotation(start * FromEuler(degrees * t)); };
    });
}

Ptr<Tween> ShakePosition(Ref<SceneObject> object, float duration, const ShakeSettings& settings) {
    // Copies the settings, because this runs later, when the caller's may be gone. The jolts are
    // drawn once, so further loops repeat them.
    const auto begin = [=] {
        return [object, start = object->LocalPosition(), jolts = Jolts(duration, settings)](float t) {
            object->SetLocalPosition(start + jolts.At(t));
        };
    };
    // Linear, because Jolts::At already eases each stretch; another curve would make the jolts
    // uneven in time.
    return ScriptedTween::Start(*object, duration, begin)->SetEase(Ease::Linear);
}

Ptr<Tween> ShakeRotation(Ref<SceneObject> object, float duration, const ShakeSettings& settings) {
    const auto begin = [=] {
        return [object, start = object->LocalRotation(), jolts = Jolts(duration, settings)](float t) {
            // The offset is read as Euler angles, so the strength is in degrees here.
            object->SetLocalRotation(start * FromEuler(jolts.At(t)));
        };
    };
    return ScriptedTween::Start(*object, duration, begin)->SetEase(Ease::Linear);
}

}  // namespace Engine::Tweens
