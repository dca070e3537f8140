/*
 * Translates between the place texts of level files and vectors or poses.
 */
#include "game/battle/level/level_text.h"

#include "engine/core/format.h"
#include "framework/core/text/string_ex.h"

namespace Game::LevelText {

Vector3 ToVector(std::string_view text) {
    return Vector3(StringEx::ToVector(text, '_'));
}

std::string FromVector(Vector3 vector) {
    return Format("{0}_{1}_{2}", vector.x, vector.y, vector.z);
}

Pose ToPose(std::string_view text) {
    // The underscore parts the rows and "#" the numbers in them: "1#0#-3_0#90#0" gives position
    // (1, 0, -3) and angles (0, 90, 0).
    const Matrix4 rows = StringEx::ToMatrix4x4(text, '_', '#');
    return {StringEx::ToPostion(rows), StringEx::ToRotation(rows)};
}

}  // namespace Game::LevelText
