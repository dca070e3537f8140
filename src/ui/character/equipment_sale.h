#pragma once

#include <string>
#include <string_view>

#include "engine/base/math.h"
#include "engine/core/callback.h"
#include "engine/core/object.h"
#include "game/namespace.h"

namespace Game {
class IEquipmentInfo;
class IItemInfo;
struct DismantleYield;
}  // namespace Game

namespace Game::UI {

/// Where the coin of a sale starts its flight to the wallet: after a confirmation, or at once.
struct SaleFlyStarts {
    Vector2 confirmed;
    Vector2 direct;
};

/// The currencies that a dismantling gives back; what is missing, 0 or no number counts as 0.
struct DismantleCurrencies {
    int soul = 0;
    int gold = 0;
    int mithril = 0;
};
DismantleCurrencies CurrenciesOf(const DismantleYield& yield);

/// Sells `count` units and flies the sale's coin from `start` on the player's screen.
void SellAndFly(const Ptr<IItemInfo>& item, int count, Vector2 start);
/// Asks the question of `key` with the price, and runs `onYes` when the player confirms.
void AskBeforeSale(std::string_view key, const std::string& price, const Action& onYes);

/// The sell button of a weapon's or an armour core's detail. Once enhancing is open it dismantles, after the player has
/// seen and confirmed the yield; before that it sells one piece.
void SellOrDismantle(const Ptr<IEquipmentInfo>& item, const SaleFlyStarts& fly);

/// Sells one piece. Gear of Purple or better that the player cannot wear yet is only sold after a question.
void SellEquipment(const Ptr<IEquipmentInfo>& item, const SaleFlyStarts& fly);

/// Shows what the piece would give back, and on confirmation takes it and grants the yield.
void DismantleEquipment(const Ptr<IEquipmentInfo>& item);

}  // namespace Game::UI
