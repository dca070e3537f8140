#include "engine/core/reflection.h"
#include "framework/resources/shield_words.h"
#include "ui/character/wz_message.h"

namespace Game {

/// The word filter of the game's input fields, which tells the player why the text was masked.
class WzShieldWord final : public ShieldWord {
    void OnValueChangedSuccess() override { WzMessage::ShowMsgById("exw07", 1); }
};

TORVEX_TYPE(WzShieldWord, ShieldWord);

}  // namespace Game
