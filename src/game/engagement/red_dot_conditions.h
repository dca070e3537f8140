#pragma once

#include "game/engagement/red_dots/wz_red_dot_obj.h"

namespace Game {

struct PlayerCacheData;

// The badges whose flags other systems raise. The flags live for the run only and start false.

/// The badges of the three ways to rank up; a rank-up clears the three flags.
class RedDotUpGrade1 final : public WzRedDotObj {
public:
    bool IsRed() override;
    void OnClick(RedDotItem& redDotItem) override;

    static inline bool isWatched = false;
};

class RedDotUpGrade2 final : public WzRedDotObj {
public:
    bool IsRed() override;
    void OnClick(RedDotItem& redDotItem) override;

    static inline bool isWatched = false;
};

class RedDotUpGrade3 final : public WzRedDotObj {
public:
    bool IsRed() override;
    void OnClick(RedDotItem& redDotItem) override;

    static inline bool isWatched = false;
};

class RedDotDivineSkill final : public WzRedDotObj {
public:
    bool IsRed() override;
    void OnClick(RedDotItem& redDotItem) override;

    /// The divine skills have just become available.
    static inline bool isFunctionUnlock = false;
    /// A new tree has opened since the player last looked.
    static inline bool isTreeUnlock = false;
};

class RedDotSavingPot final : public WzRedDotObj {
public:
    bool IsRed() override;
    void OnClick(RedDotItem& redDotItem) override;

    /// The saving pot has just become available.
    static inline bool isUnlockWatch = false;
    /// The pot is full.
    static inline bool isFullWatch = false;
};

class RedDotRankList final : public WzRedDotObj {
public:
    bool IsRed() override;
    void OnClick(RedDotItem& redDotItem) override;

    /// The ranking has just become available.
    static inline bool isPassShow = false;

private:
    /// The ranking's notice row while its unlock is unseen.
    static Ptr<PlayerCacheData> UnseenRankRow();
};

}  // namespace Game
