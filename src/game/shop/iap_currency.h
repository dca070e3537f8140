#pragma once

#include "game/shop/iap.h"

namespace Game {

/// Gold or soul fragments, doubled on the first purchase when the row says so.
class Iap_Currency final : public Iap {
public:
    void OnBuySuccess() override;

    int arg1 = 0;
    float arg2 = 0;
    int arg3 = 0;
    /// The amount.
    int arg4 = 0;
    /// The first purchase gives twice the amount.
    bool arg5 = false;
    /// Soul fragments rather than gold.
    bool arg6 = false;

private:
    void ReadArgs() override;
};

}  // namespace Game
