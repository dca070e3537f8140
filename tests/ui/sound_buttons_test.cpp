#include <gmock/gmock.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/assets/template.h"
#include "engine/audio/audio_source.h"
#include "engine/canvas/controls/button.h"
#include "engine/core/type.h"
#include "support/expected_errors.h"
#include "support/test_assets.h"

namespace Game {
namespace {

using namespace Engine;

/// The buttons whose handlers play an interface click themselves: a `SoundButton` on one would click twice.
struct OwnClick {
    std::string_view address;
    std::string_view button;
};
constexpr OwnClick kOwnClicks[] = {
    {"ui/items/DropItemPrefab.xml", "btn"},
    {"ui/levels/BattleLevelNode.xml", "btn"},
    {"ui/guides/GuidePanelCommon.xml", "sureBtn"},
    {"ui/guides/GuidePanelPop.xml", "sureBtn"},
    {"ui/character/Player.xml", "dnaBtn"},
    // A sound of their own at the tap: an equip, a reroll, a refusal, a reveal, a drop, a skin's voice.
    {"ui/character/Player.xml", "meleeBtn"},
    {"ui/character/PlayerEquipBox.xml", "btn"},
    {"ui/character/ArmorCoreDetail.xml", "equipBtn"},
    {"ui/character/WeaponDetail.xml", "equipBtn"},
    {"ui/character/EntryWashing.xml", "changeBtn"},
    {"ui/character/Pet.xml", "seekBtn"},
    {"ui/character/Pet.xml", "upBtn"},
    {"ui/character/Pet.xml", "soulBtn"},
    {"ui/shop/Mall.xml", "goOnBtn"},
    {"ui/shop/MallEqupChest.xml", "goOnBtn"},
    {"ui/shop/GiftPrefab.xml", "btn"},
    {"ui/shop/GiftPrefabLarge.xml", "btn"},
    {"ui/summary/SkinFragmentPrefab.xml", "btn"},
    {"ui/summary/Summary.xml", "meleeBtn"},
    {"ui/summary/SkinPrefab.xml", "curBtn"},
    {"ui/pets/ExploringlyPrefab.xml", "lockBtn"},
    {"ui/levels/LevelChose.xml", "rewardShowBtn"},
    {"ui/levels/LevelChose.xml", "getBtn"},
    {"ui/levels/LevelChose.xml", "conquerBtn"},
    {"ui/progression/DivineSkillItem.xml", "btn"},
    {"ui/progression/DivineSkill.xml", "goldBtn"},
    {"ui/character/PopEnhance.xml", "btn"},
    {"ui/shop/PopHigherPriceShow.xml", "buyBtn"},
    {"ui/shop/PopGoodsInfoShow.xml", "useSoulBuy"},
    {"ui/shop/PopBuyItem.xml", "firstBtn"},
    {"ui/shop/PopOpenBackChest.xml", "firstBtn"},
};

bool ClicksByItself(std::string_view address, std::string_view button) {
    for (const OwnClick& own : kOwnClicks) {
        if (own.address == address && own.button == button) return true;
    }
    return false;
}

struct Clicking {
    std::string path;
    std::string name;
    bool isButton = false;
};

void CollectClicking(const SceneObject& object, const Type& soundButton, std::vector<Clicking>& found) {
    if (object.GetComponent(soundButton)) {
        found.push_back({object.Path(), object.Name(), static_cast<bool>(object.GetComponent<Button>())});
    }
    for (const Ref<SceneObject>& child : object.Children()) {
        CollectClicking(*child, soundButton, found);
    }
}

// Over every shipped template: a click sound stands on a button, on none of the battle's screens, and on none whose
// handler plays a click of its own.
TEST(SoundButtons, EachStandsOnAButtonOutsideTheBattleThatClicksNoOtherWay) {
    Testing::MountContent();
    const Type* soundButton = Type::Find("Game.SoundButton");
    ASSERT_TRUE(soundButton);

    size_t clicking = 0;
    for (const AssetFile& file : Assets::List(".xml")) {
        // A part is checked where it is used, with what its users fill in.
        const bool isScreenTemplate = file.address.starts_with("ui/") &&
                                      &Assets::TypeAt(file.address) == &TypeOf<Template>() &&
                                      !Testing::IsTemplatePart(file.ReadBytes());
        if (!isScreenTemplate) continue;
        SCOPED_TRACE(file.address);
        std::vector<Clicking> found;
        CollectClicking(Assets::Load<Template>(file.address)->Prototype(), *soundButton, found);
        for (const Clicking& button : found) {
            EXPECT_TRUE(button.isButton) << button.path << " is no button";
            EXPECT_FALSE(file.address.starts_with("ui/battle/")) << button.path << " is the battle's";
            EXPECT_FALSE(ClicksByItself(file.address, button.name)) << button.path << " would click twice";
        }
        clicking += found.size();
    }
    EXPECT_GT(clicking, 450U);
}

// A sound component on an object without what it plays through names that object, and the object stays whole.
TEST(SoundButtons, OneOnAnObjectWithoutItsButtonOrSourceIsReportedAndLeftIdle) {
    Testing::ExpectedErrors errors;
    const Ref<SceneObject> object = Template::FromText(
                                        "<Widget name='Plain'><Component type='SoundButton' soundName='ui_click'/>"
                                        "<Component type='UISoundItem'/></Widget>")
                                        ->Instantiate();
    ASSERT_TRUE(object);
    EXPECT_THAT(errors.Take(), testing::UnorderedElementsAre(testing::HasSubstr("ui_click stands on Plain"),
                                                             testing::HasSubstr("sound on Plain has no audio")));
    EXPECT_FALSE(object->GetComponent<Button>());
    EXPECT_FALSE(object->GetComponent<AudioSource>());
}

}  // namespace
}  // namespace Game
