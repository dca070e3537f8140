/*
 * Selects the templates that can appear in a battle by the folder in their address, and visits the
 * colliders of their prototypes without instantiating them.
 */
#include "game/support/battle_templates.h"

#include <algorithm>
#include <array>

#include "engine/assets/assets.h"
#include "engine/assets/template.h"
#include "engine/physics/collider.h"

namespace Testing {

using namespace Engine;

bool IsOfTheBattle(std::string_view address) {
    if (address.find('/') == std::string_view::npos) return false;
    return std::ranges::none_of(
        std::array{"ui/", "startup/", "MonoSingleton/", "battle/story/", "battle/timelines/", "devtools/"},
        [&](std::string_view folder) { return address.starts_with(folder); });
}

void ForEachBattleCollider(const std::function<void(const std::string& address, const Collider&)>& visit) {
    for (const AssetFile& file : Assets::List(".xml")) {
        // Other kinds of assets may end in .xml too, so the type is checked before loading. Types
        // are compared by address, which relies on one Type object for each type.
        if (!IsOfTheBattle(file.address) || &Assets::TypeAt(file.address) != &TypeOf<Template>()) continue;
        const Ptr<Template> shipped = Assets::Load<Template>(file.address);
        for (const Ref<Collider>& collider :
             shipped->Prototype().GetComponentsInChildren<Collider>(Search::IncludeInactive)) {
            visit(file.address, *collider);
        }
    }
}

}  // namespace Testing
