#pragma once

#include "game/scene/pickables/pickable_object.h"

namespace Game {

class MonsterDropObj_Consumables : public PrefabPoolable<MonsterDropObj_Consumables>,
                                   public IPickableObject {};  // PENDING(MonsterDropObj_Consumables)
class MonsterDropObj_Weapon : public PrefabPoolable<MonsterDropObj_Weapon>,
                              public IPickableObject {};  // PENDING(MonsterDropObj_Weapon)
class MonsterDropObj_DealChest : public PrefabPoolable<MonsterDropObj_DealChest>,
                                 public IPickableObject {};  // PENDING(MonsterDropObj_DealChest)
class MonsterDropObj_ArmorCore : public PrefabPoolable<MonsterDropObj_ArmorCore>,
                                 public IPickableObject {};  // PENDING(MonsterDropObj_ArmorCore)
class MonsterDropObj_Material : public PrefabPoolable<MonsterDropObj_Material>,
                                public IPickableObject {};  // PENDING(MonsterDropObj_Material)

}  // namespace Game
