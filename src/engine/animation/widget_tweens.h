#pragma once

#include "engine/animation/tweens.h"

namespace Engine {

class FadeGroup;
class Graphic;
class Image;
class UIRect;

namespace Tweens {

Ptr<ValueTween<float>> Fade(Ref<FadeGroup> group, float alpha, float duration);
/// Only the alpha of its colour.
Ptr<ValueTween<float>> Fade(Ref<Graphic> graphic, float alpha, float duration);
Ptr<ValueTween<Color>> Tint(Ref<Graphic> graphic, Color to, float duration);
Ptr<ValueTween<float>> Fill(Ref<Image> image, float amount, float duration);

Ptr<ValueTween<Vector2>> AnchoredMove(Ref<UIRect> rect, Vector2 to, float duration);
/// The size delta.
Ptr<ValueTween<Vector2>> Resize(Ref<UIRect> rect, Vector2 to, float duration);

}  // namespace Tweens
}  // namespace Engine
