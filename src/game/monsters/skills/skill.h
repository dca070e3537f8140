#pragma once

#include "engine/core/object.h"
#include "game/data/enums/monster_enums.h"

namespace Game {

/// One of a monster's skills. A kind is made by the class name in its row, from the monster, the row and a weight.
class Skill : public Object {
public:
    virtual bool useCondition() { return false; }  // PENDING(Skill)
    void Use() {}                                  // PENDING(Skill)
    void FoodKingUse() {}                          // PENDING(Skill)
    void Break() {}                                // PENDING(Skill)
    void EnterCD() {}                              // PENDING(Skill)
    virtual void Dispose() {}                      // PENDING(Skill)

    int id = 0;
    SkillType type = SkillType::Melee;
    int weight = 0;
    float cd = 0;
    float damageFac = 0;
    float castTime = 0;
    bool canBreak = false;
    bool isUsingSelf = false;
};

}  // namespace Game
