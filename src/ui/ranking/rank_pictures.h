#pragma once

#include <array>
#include <string>

#include "engine/base/color.h"

#include "engine/core/object.h"
#include "game/namespace.h"

namespace Engine {
class Image;
class SceneObject;
class Text;
}  // namespace Engine

namespace Game {
struct RankListInfo;
}

namespace Game::UI {

/// The head frame drawn by an effect of its own in place of its picture.
inline constexpr int kEffectFrame = 64;

/// Sets the picture of the head-picture row on the image and shows it; false, with the image hidden, without a row.
bool ShowHeadPicture(const Ref<Image>& image, int id);
/// A frame of a ranked player: its picture, or the effect object for the effect frame. Every call sets the effect and
/// the colour again, since rows are reused.
void ShowRankFrame(const Ref<Image>& frame, const Ref<SceneObject>& effect, int frameId);
/// The ranked value as a whole number, rounded up; text that is no number reads as 0.
std::string RoundedValue(const std::string& value);
/// The own place: the "not ranked" text below 1, else the number.
std::string OwnRankText(int rank);
/// Where the list's scroll bar stands for a place, 1 being the top.
float ScrollPlace(int rank, int count);
/// How a leaderboard row shows its place: the first three by medal and colour, the others by number.
struct PlaceStyle {
    Color threeColor;
    Color otherColor;
    /// For places 1, 2 and 3, then for the rest.
    std::array<Color, 4> placeColors;
};
/// Styles a row for its place; `colored` is the text that takes the place's colour.
void StylePlace(int place, const PlaceStyle& style, const Ref<Image>& bg, const Ref<Text>& rankText,
                const std::array<Ref<SceneObject>, 4>& medals, const Ref<Text>& colored);
/// A player's name as plain text, whatever markup it holds.
void SetPlainName(const Ref<Text>& text, const std::string& name);

}  // namespace Game::UI
