/*
 * Emits, moves and draws short-lived billboards. Each late frame a playing system first ages the
 * particles it has and then adds new ones, so a newborn is not moved until the next step.
 * Particles live either in the world or in the object's own space: in the world the emitter's
 * matrix is applied once, at birth, and otherwise whenever they are drawn, so what `Emit` has
 * scaled must not be scaled again in `PrepareToDraw`. When emission ends, the living particles go
 * on ageing, and `IsPlaying` holds until the last is gone.
 */
#include "engine/animation/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/base/number_text.h"
#include "engine/base/random.h"
#include "engine/core/clock.h"
#include "engine/core/reflection.h"
#include "engine/scene/scene_object.h"

namespace Engine {
namespace {

// Keeps the divisions by the round's length in `EmitFor` away from zero: a `duration` of 0 counts
// as 0.01 seconds.
constexpr float kShortestRound = 0.01f;

// Shared by all particle systems, so what one of them draws depends on the draws that others made
// before it.
Random stream(1);

float Pick(float least, float most) {
    return stream.Range(least, most);
}

float Pick(Variation variation) {
    return Pick(variation.least, variation.most);
}

/// Evenly over the cap of the sphere that reaches `spread` degrees from straight up; from 180 on, the whole sphere.
Vector3 PickDirection(float spread) {
    constexpr float kWholeSphere = 180;
    // Equal slices of height cover equal areas of a sphere, so an even height gives an even
    // direction. At a spread of 90 the height lies between 0 and 1; at 0 it is 1, which is
    // straight up.
    const float height = Pick(std::cos(std::clamp(spread, 0.0f, kWholeSphere) * kDegToRad), 1);
    const float width = std::sqrt(std::max(0.0f, 1 - height * height));
    const float heading = Pick(0, 2 * kPi);
    return {width * std::cos(heading), height, width * std::sin(heading)};
}

}  // namespace

TORVEX_TYPE(ParticleSystem, BillboardRenderer, duration, loop, delay, burst, rate, maxParticles, playOnShow,
            ignoreTimeScale, emitter, radius, spread, area, worldSpace, scalesWithParents, lifetime, speed, size, spin,
            gravity, drag, stretch, startColor, endColor, sizeOverLife, alphaOverLife);

std::optional<Variation> Variation::Parse(std::string_view text) {
    const size_t dots = text.find("..");
    const std::optional<float> least = ParseFloat(text.substr(0, dots));
    const std::optional<float> most = dots == std::string_view::npos ? least : ParseFloat(text.substr(dots + 2));
    // The difference is infinite or NaN if either end is, and also if the ends are too far apart
    // for a float, so one test refuses all of these.
    if (!least || !most || !std::isfinite(*most - *least)) return std::nullopt;
    return Variation{*least, *most};
}

std::string Variation::ToString() const {
    return NumberText(least) + ".." + NumberText(most);
}

void ParticleSystem::Play() {
    if (isEmitting_) return;

    Rewind();
    isEmitting_ = true;
}

void ParticleSystem::Rewind() {
    time_ = 0;
    streamOwed_ = 0;
}

void ParticleSystem::Simulate(float seconds) {
    // Written so that NaN is refused along with zero and negative steps.
    if (!(seconds > 0)) return;

    Age(seconds);
    if (isEmitting_) EmitFor(seconds);
}

void ParticleSystem::OnEnabled() {
    BillboardRenderer::OnEnabled();
    if (playOnShow) Play();
}

void ParticleSystem::OnDisabled() {
    BillboardRenderer::OnDisabled();
    Stop();
    Clear();
    billboards.clear();
}

void ParticleSystem::OnLateFrame() {
    if (IsPlaying()) Simulate(ignoreTimeScale ? Clock::UnscaledDeltaTime() : Clock::DeltaTime());
}

void ParticleSystem::Age(float seconds) {
    const Vector3 down = worldSpace ? -kUp * Scale().x : Owner().DirectionToLocal(-kUp);
    const Vector3 fall = down * (gravity * seconds);
    // The exponential makes the slowing independent of the step: at drag 1 two half seconds leave
    // 0.61 * 0.61, about 0.37 of the speed, as one whole second does.
    const float slowing = std::exp(-drag * seconds);
    for (Particle& particle : particles_) {
        particle.age += seconds;
        particle.velocity = particle.velocity * slowing + fall;
        particle.position += particle.velocity * seconds;
        particle.angle += particle.spin * seconds;
    }
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

void ParticleSystem::EmitFor(float seconds) {
    const double round = std::max(duration, kShortestRound);
    const double from = std::max(0.0, time_ - delay);
    time_ += seconds;
    const double to = loop ? time_ - delay : std::min(time_ - delay, round);
    if (to > from) {
        // A round begins where the quotient passes a whole number. With a looping round of 1, the
        // step from 0 to 0.5 lifts the ceiling from 0 to 1 and bursts, 0.5 to 1 leaves it at 1,
        // and 1 to 1.5 bursts again.
        const bool startsARound = std::ceil(to / round) > std::ceil(from / round);
        streamOwed_ += rate * static_cast<float>(to - from);
        // Only whole particles are born and the fraction is carried on: at a rate of 10, steps of
        // 0.25 seconds owe 2.5 and give 2, then owe 3 and give 3.
        const float streamed = std::floor(streamOwed_);
        streamOwed_ -= streamed;
        Emit((startsARound ? burst : 0) + static_cast<int>(std::min(streamed, static_cast<float>(maxParticles))));
    }
    if (!loop && to >= round) isEmitting_ = false;
}

void ParticleSystem::Emit(int count) {
    count = std::min(count, maxParticles - ParticleCount());
    if (count <= 0) return;

    const Matrix4 toSpace = worldSpace ? EmitterMatrix() : Matrix4();
    const float scale = worldSpace ? std::abs(Scale().x) : 1;
    for (; count > 0; --count) {
        const Ray start = PickStart();
        const float turning = Pick(spin);
        particles_.push_back({
            .position = toSpace * Vector4(start.origin, 1),
            .velocity = toSpace * Vector4(start.direction * Pick(speed), 0),
            .color = startColor,
            .size = Pick(size) * scale,
            .angle = turning == 0 ? 0 : Pick(0, 360),
            .spin = turning,
            .lifetime = Pick(lifetime),
        });
    }
}

Ray ParticleSystem::PickStart() const {
    if (emitter == EmitterShape::Circle) {
        const Vector3 outward = AngleAxis(Pick(0, 360), kUp) * kForward;
        return {outward * radius, outward};
    }
    const Vector3 direction = PickDirection(spread);
    if (emitter == EmitterShape::Box) {
        return {area * Vector3{Pick(-0.5f, 0.5f), Pick(-0.5f, 0.5f), Pick(-0.5f, 0.5f)}, direction};
    }
    return {direction * Pick(0, radius), direction};
}

Vector3 ParticleSystem::Scale() const {
    return scalesWithParents ? Owner().WorldScale() : Owner().LocalScale();
}

Matrix4 ParticleSystem::EmitterMatrix() const {
    return PlacementMatrix(Owner().Position(), Owner().Rotation(), Scale());
}

void ParticleSystem::PrepareToDraw() {
    billboards.clear();
    if (particles_.empty()) return;

    const Matrix4 toWorld = worldSpace ? Matrix4() : EmitterMatrix();
    const float scale = worldSpace ? 1 : std::abs(Scale().x);
    for (const Particle& particle : particles_) {
        const float life = InverseLerp(0, particle.lifetime, particle.age);
        const Color tint = endColor ? Lerp(particle.color, *endColor, life) : particle.color;
        billboards.push_back({
            .position = toWorld * Vector4(particle.position, 1),
            .size = Vector2(particle.size * scale * (sizeOverLife ? sizeOverLife->Evaluate(life) : 1)),
            .rotation = particle.angle,
            .color = tint.WithAlpha(tint.a * Clamp01(alphaOverLife.Evaluate(life))),
            .stretch = toWorld * Vector4(particle.velocity * stretch, 0),
        });
    }
}

}  // namespace Engine
