#pragma once

#include "engine/scene/component.h"
#include "game/data/enums/shop_enums.h"
#include "game/namespace.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace Game {
class ADItem;
struct PlayerAdData;
}  // namespace Game

namespace Game::UI {

/// A merchant row that hands out the reward of one advert placement: free once after each daily reset, and then for a
/// watched advert or an advert card.
class Deal_FreeItem final : public Component {
public:
    ADType aDType = ADType::AD_Main;
    Ref<Button> btn;
    Ref<SceneObject> firstObj;
    Ref<Image> adIcon;
    Ref<Text> adText;
    Ref<Text> getText;

    Ptr<ADItem> adItem;
    Ptr<PlayerAdData> playerAD;
    int watchCount = 0;

    void SetItem();

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnTap();
    void OnAdBtn();
    void GrantByAdvert();
};

}  // namespace Game::UI
