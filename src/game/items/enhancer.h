#pragma once

#include "engine/core/object.h"
#include "game/namespace.h"

namespace Game {

class NeedConsumedItems;

/// What the enhancement pop-up works on: a piece of equipment or a skin.
class IEnhancer {
public:
    virtual int GetEnhanceLevel() const = 0;
    virtual bool IsMaxLevel() const = 0;
    /// The cost of the step to `level`; null when there is no such level.
    virtual Ptr<NeedConsumedItems> GetEnhanceNeedItems(int level) const = 0;
    /// 1 for success. Each kind has its own codes for a refusal.
    virtual int TryEnhance(bool isUpdateProperty) = 0;
    virtual void TryEnhanceMax() = 0;

protected:
    ~IEnhancer() = default;
};

}  // namespace Game
