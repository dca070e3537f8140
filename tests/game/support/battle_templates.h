#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Engine {
class Collider;
}

namespace Testing {

/// Whether the template at `address` may stand in a battle: the screens, the stories' stages, the developers' test
/// scenes and the settings at the top are left out.
bool IsOfTheBattle(std::string_view address);

/// Calls `visit` with every collider, active or not, of every shipped template that may stand in a battle, and the
/// address of its template. The content must be mounted.
void ForEachBattleCollider(const std::function<void(const std::string& address, const Engine::Collider&)>& visit);

}  // namespace Testing
