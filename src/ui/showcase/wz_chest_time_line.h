#pragma once

#include <vector>

#include "framework/resources/animation/time_line_object.h"
#include "game/data/enums/item_enums.h"
#include "game/data/enums/shop_enums.h"
#include "game/namespace.h"

namespace Engine {
class Camera;
class ParticleSystem;
class RawImage;
}  // namespace Engine

namespace Game {

struct DealChestData;

/// One object of the chest timeline: a chest model or a glow, whose effects start whenever it is shown, at once or
/// after its delay.
class WzChestTimeLine_Item final : public Component {
public:
    /// The chest kind that it belongs to, for the author.
    DealChestType dealChestType = DealChestType::Normal;
    Quality quality = Quality::Gray;
    std::vector<Ref<ParticleSystem>> effects;
    /// Seconds before the effects start; 0 or less starts them at once.
    float delay = 0;
    Ptr<TimeTask> tt;

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void PlayEffects();
};

/// The chest models of one chapter, one of each quality for each kind.
struct WzChestTimeLineMode {
    int chapter = 0;
    std::vector<Ref<WzChestTimeLine_Item>> coreModes;
    std::vector<Ref<WzChestTimeLine_Item>> weaponModes;

    void ShowMode() const;
    void HideMode() const;
};

/// The opening of a merchant chest, played with the chest's row: it shows the model of the chest's chapter, kind and
/// quality and the glow of its quality, and hides all of them again when it stops, so that the pooled object starts
/// clean. The stage draws through its camera into `chestImage`, over the pop-up that plays it.
class WzChestTimeLine final : public TimeLineObject {
public:
    std::string timeLineType() const override;

    std::vector<WzChestTimeLineMode> wzChestTimeLineModes;
    /// The glow of chests up to Purple.
    std::vector<Ref<WzChestTimeLine_Item>> ziEffects;
    /// The glow of Orange and Red chests.
    std::vector<Ref<WzChestTimeLine_Item>> chengEffects;
    Ref<Camera> chestCamera;
    Ref<RawImage> chestImage;

protected:
    void OnPlay(const Args& args) override;
    void OnStop(TimelineDirector& director) override;

private:
    using TimeLineObject::OnPlay;

    void ShowMode(const Ptr<DealChestData>& info);
    void ShowEffect(const Ptr<DealChestData>& info);
};

}  // namespace Game
