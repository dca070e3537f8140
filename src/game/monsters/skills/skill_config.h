#pragma once

#include <string>
#include <vector>

#include "engine/animation/curve.h"
#include "engine/scene/scene_object.h"
#include "game/namespace.h"

namespace Game {

/// How one skill looks and sounds on one model. The model's template lists them.
struct SkillConfig {
    int id = 0;  // MonsterSkillData id
    Ref<SceneObject> castTrans;
    std::string castEffect;
    std::string castAnim;
    std::string castAudio;
    Ref<SceneObject> releaseTrans;
    std::string releaseEffect;
    std::string releaseAnim;
    std::string releaseAudio;
    std::string completeAnim;
    Curve speedCurve;
    std::vector<Ref<SceneObject>> otherTrans;
    std::vector<std::string> otherAudio;
};

}  // namespace Game
