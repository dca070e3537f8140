/*
 * Starts tweens that take one property of a widget to a target value. A plain member goes through
 * Field; one nested in another, or behind accessors, needs a pair of lambdas to read and write it.
 */
#include "engine/animation/widget_tweens.h"

#include "engine/canvas/image.h"

namespace Engine::Tweens {

Ptr<ValueTween<float>> Fade(Ref<FadeGroup> group, float alpha, float duration) {
    return Field(*group, &FadeGroup::alpha, alpha, duration);
}

Ptr<ValueTween<float>> Fade(Ref<Graphic> graphic, float alpha, float duration) {
    // No single member pointer reaches color.a. Both lambdas copy the Ref, since the parameter is
    // gone once this returns.
    return ValueTween<float>::Start(
        &*graphic, [=] { return graphic->color.a; }, [=](float value) { graphic->color.a = value; }, alpha, duration);
}

Ptr<ValueTween<Color>> Tint(Ref<Graphic> graphic, Color to, float duration) {
    return Field(*graphic, &Graphic::color, to, duration);
}

Ptr<ValueTween<float>> Fill(Ref<Image> image, float amount, float duration) {
    // Only the target is clamped: 1.5 ends at 1, -0.2 at 0.
    return Field(*image, &Image::fillAmount, Clamp01(amount), duration);
}

Ptr<ValueTween<Vector2>> AnchoredMove(Ref<UIRect> rect, Vector2 to, float duration) {
    return ValueTween<Vector2>::Start(
        &*rect, [=] { return rect->AnchoredPosition(); }, [=](Vector2 value) { rect->SetAnchoredPosition(value); }, to,
        duration);
}

Ptr<ValueTween<Vector2>> Resize(Ref<UIRect> rect, Vector2 to, float duration) {
    // Each step goes through SetSizeDelta rather than writing a field directly.
    return ValueTween<Vector2>::Start(
        &*rect, [=] { return rect->SizeDelta(); }, [=](Vector2 value) { rect->SetSizeDelta(value); }, to, duration);
}

}  // namespace Engine::Tweens
