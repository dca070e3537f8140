#pragma once

#include "engine/animation/curve.h"
#include "engine/render/billboards.h"

namespace Engine {

/// A number that is drawn anew for each particle. Written "2" or "1..3".
struct Variation {
    static std::optional<Variation> Parse(std::string_view text);
    std::string ToString() const;

    float least = 0;
    float most = 0;
};

/// Where particles are born and which way they leave.
///   Cone    within `radius` of the object, up to `spread` degrees off its up axis: at 180, in all directions
///   Circle  on a level ring of `radius`, outwards
///   Box     anywhere in `area`, up to `spread` degrees off the up axis
TORVEX_ENUM(EmitterShape, Cone, Circle, Box);

/// A burst or a stream of billboards. It draws on a random stream of its own, so no effect changes the game's course.
class ParticleSystem final : public BillboardRenderer {
public:
    /// Seconds of one round: the burst comes at its start, and the stream lasts throughout.
    float duration = 1;
    bool loop = false;
    float delay = 0;
    int burst = 0;
    /// Particles a second.
    float rate = 0;
    /// No more are born while this many live.
    int maxParticles = 200;
    bool playOnShow = true;
    bool ignoreTimeScale = false;

    EmitterShape emitter = EmitterShape::Cone;
    float radius = 0;
    float spread = 180;
    Vector3 area{1};
    /// Whether particles stay behind when the object moves on.
    bool worldSpace = false;
    /// When false, only the scale of its own object counts.
    bool scalesWithParents = true;

    Variation lifetime{1, 1};
    Variation speed;
    Variation size{1, 1};
    /// Degrees a second. A particle that spins starts at a random angle.
    Variation spin;
    /// Downwards in the world, in units a second squared.
    float gravity = 0;
    /// How fast a particle slows: at 1 it keeps about a third of its speed after a second.
    float drag = 0;
    /// Draws a particle out along the way it covers in this many seconds.
    float stretch = 0;
    Color startColor;
    /// What the colour turns into over a particle's life.
    std::optional<Color> endColor;
    /// Factors over a particle's life, from 0 to 1.
    std::optional<Curve> sizeOverLife;
    Curve alphaOverLife{{{0, 1}, {0.5f, 0.8f}, {1, 0}}};

    /// Starts a new round unless it is still emitting. Hiding it stops it and removes its particles.
    void Play();
    /// The living particles see out their lives.
    void Stop() { isEmitting_ = false; }
    void Clear() { particles_.clear(); }
    /// Takes it back to the start of its round.
    void Rewind();
    /// Moves it on by hand, besides what the frames do.
    void Simulate(float seconds);

    bool IsPlaying() const { return isEmitting_ || !particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    /// Fills `billboards` with the particles as they are now. Every drawn frame does so.
    void PrepareToDraw() override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        Color color;
        float size;
        float angle;
        float spin;
        float lifetime;
        float age = 0;
    };

    void OnLateFrame() override;

    void Age(float seconds);
    void EmitFor(float seconds);
    void Emit(int count);
    /// In the object's own space.
    Ray PickStart() const;
    Vector3 Scale() const;
    Matrix4 EmitterMatrix() const;

    std::vector<Particle> particles_;
    /// Seconds since `Play`, the delay included.
    double time_ = 0;
    float streamOwed_ = 0;
    bool isEmitting_ = false;
};

}  // namespace Engine
