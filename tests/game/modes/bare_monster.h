#pragma once

#include "game/monsters/frame_monster.h"

namespace Game {

/// A monster of no kind, for what the modes read of a death: its info, and the rows that a test gives it.
class BareMonster final : public FrameMonster {
public:
    void Init(Ptr<FrameMonsterInfo>, Arrived) override {}
    bool ReInit(Ptr<FrameMonsterInfo>) override { return true; }

protected:
    Ptr<FrameMonsterCtrl> InitCtrl() override { return nullptr; }
    Ptr<FrameMonsterSkill> InitSkill() override { return nullptr; }
    Ptr<FrameMonsterRunData> InitRunData() override { return nullptr; }
};

}  // namespace Game
