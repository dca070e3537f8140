/*
 * Turns the raw fields of a ranking entry into what a row shows: sprites from picture ids, texts
 * from values and places, and the look of a place. The functions keep no state and write to the
 * objects passed in. Rows are refilled with other players, so the styling functions set both the
 * shown and the hidden case.
 */
#include "ui/ranking/rank_pictures.h"

#include <cmath>

#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/type_cast_ex.h"
#include "game/data/config/skin_data.h"
#include "game/progression/player_system.h"
#include "ui/character/ui_cache.h"

namespace Game::UI {

bool ShowHeadPicture(const Ref<Image>& image, int id) {
    if (!image) return false;
    // Id 0 stands for no picture and is not looked up. When no sprite is found the old one stays
    // on the image, which is hidden instead.
    const Ptr<HeadPictureData> row = id != 0 ? PlayerSystem::Instance().GetHeadPictureDataById(id) : nullptr;
    const Ptr<Sprite> sprite = row ? UICache::GetSprite(row->icon) : nullptr;
    if (sprite) image->sprite = sprite;
    GameObjectEx::ShowIfOrHide(image, sprite != nullptr);
    return sprite != nullptr;
}

void ShowRankFrame(const Ref<Image>& frame, const Ref<SceneObject>& effect, int frameId) {
    const bool isEffect = frameId == kEffectFrame;
    GameObjectEx::ShowIfOrHide(effect, isEffect);
    // Without a picture the image is already hidden, so its colour can wait for the next call that
    // finds one.
    if (!ShowHeadPicture(frame, frameId)) return;
    frame->color = isEffect ? Color(0, 0, 0, 0) : Color(1, 1, 1, 1);
}

std::string RoundedValue(const std::string& value) {
    // Rounds up, so "12.1" gives "13"; infinity and NaN become 0 before the cast, which could not
    // hold them.
    const double number = TypeCastEx::ToDouble(Value(value));
    return std::to_string(static_cast<long long>(std::ceil(std::isfinite(number) ? number : 0)));
}

std::string OwnRankText(int rank) {
    return rank < 1 ? ToLocalizationText("uirank25") : std::to_string(rank);
}

float ScrollPlace(int rank, int count) {
    // Place 10 of 100 gives 0.9, the first four places stay at the top, and a place beyond the
    // count is held at 0.
    if (rank <= 4 || count <= 0) return 1;
    return std::max(0.0f, 1 - static_cast<float>(rank) / static_cast<float>(count));
}

void StylePlace(int place, const PlaceStyle& style, const Ref<Image>& bg, const Ref<Text>& rankText,
                const std::array<Ref<SceneObject>, 4>& medals, const Ref<Text>& colored) {
    bg->color = place < 4 ? style.threeColor : style.otherColor;
    GameObjectEx::ShowIfOrHide(rankText, place > 3);
    for (int medal = 0; medal < 3; ++medal)
        GameObjectEx::ShowIfOrHide(medals.at(medal), place == medal + 1);
    GameObjectEx::ShowIfOrHide(medals.at(3), place > 3);
    // Place 2 takes colour index 1. A place below 1 must use index 3 like the rest, because place
    // - 1 would make at() throw.
    const bool isTop = place >= 1 && place <= 3;
    colored->color = style.placeColors.at(isTop ? place - 1 : 3);
}

void SetPlainName(const Ref<Text>& text, const std::string& name) {
    if (!text) return;
    text->SetRichText(false);
    text->SetText(name);
}

}  // namespace Game::UI
