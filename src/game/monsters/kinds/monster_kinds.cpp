/*
 * Gives each monster kind without behaviour of its own an empty, final subclass of GameMonster,
 * then registers it with the engine's reflection under that base. Creation by name is the way in:
 * the model's name picks the registered type, and the object made runs on what GameMonster
 * supplies. The two lists work as a pair, so a kind needs both its class and its TORVEX_TYPE line.
 */
#include "engine/core/reflection.h"
#include "game/monsters/kinds/spider.h"

// Every kind of monster is made by its model's name. These differ only in their rows, templates and trees.

namespace Game {

// The class name doubles as the lookup key, so renaming one cuts it off from the models that bear
// the old name. A kind that needs its own control or run data overrides InitCtrl and InitRunData
// instead of staying empty, as Mammon does.
class TankDeal final : public GameMonster {};
class SpiderDeal final : public GameMonster {};
class YoungDeal final : public GameMonster {};
class Zombie final : public GameMonster {};
class HellHunter final : public GameMonster {};
class GiantSlime final : public GameMonster {};
class SwallowDeal final : public GameMonster {};
class Slime1 final : public GameMonster {};
class Slime2 final : public GameMonster {};
class Zombie2 final : public GameMonster {};
class Tentacle final : public GameMonster {};
class YoungDeal2 final : public GameMonster {};
class Asmodeus final : public GameMonster {};
class Zombie3 final : public GameMonster {};
class Zombie4 final : public GameMonster {};
class Zombie5 final : public GameMonster {};
class Zombie6 final : public GameMonster {};
class Zombie7 final : public GameMonster {};
class Duckweed final : public GameMonster {};
class Succubus final : public GameMonster {};
class ZombieArmed final : public GameMonster {};
class Raider final : public GameMonster {};
class Slime1Black final : public GameMonster {};
class Slime2Black final : public GameMonster {};
class GiantSlimeBlack final : public GameMonster {};
class Centurion final : public GameMonster {};
class CorruptChief final : public GameMonster {};
class ShieldDeal final : public GameMonster {};
class Buster final : public GameMonster {};
class Slime1Red final : public GameMonster {};
class Slime2Red final : public GameMonster {};
class GiantSlimeRed final : public GameMonster {};
class CorruptWarrior final : public GameMonster {};

// Spider's class comes from spider.h, so other code can name it as a C++ type. The rest are
// defined only here, yet in the open Game namespace, so a second, different class of the same name
// elsewhere in Game would break the one-definition rule.
TORVEX_TYPE(Spider, GameMonster);
TORVEX_TYPE(TankDeal, GameMonster);
TORVEX_TYPE(SpiderDeal, GameMonster);
TORVEX_TYPE(YoungDeal, GameMonster);
TORVEX_TYPE(Zombie, GameMonster);
TORVEX_TYPE(HellHunter, GameMonster);
TORVEX_TYPE(GiantSlime, GameMonster);
TORVEX_TYPE(SwallowDeal, GameMonster);
TORVEX_TYPE(Slime1, GameMonster);
TORVEX_TYPE(Slime2, GameMonster);
TORVEX_TYPE(Zombie2, GameMonster);
TORVEX_TYPE(Tentacle, GameMonster);
TORVEX_TYPE(YoungDeal2, GameMonster);
TORVEX_TYPE(Asmodeus, GameMonster);
TORVEX_TYPE(Zombie3, GameMonster);
TORVEX_TYPE(Zombie4, GameMonster);
TORVEX_TYPE(Zombie5, GameMonster);
TORVEX_TYPE(Zombie6, GameMonster);
TORVEX_TYPE(Zombie7, GameMonster);
TORVEX_TYPE(Duckweed, GameMonster);
TORVEX_TYPE(Succubus, GameMonster);
TORVEX_TYPE(ZombieArmed, GameMonster);
TORVEX_TYPE(Raider, GameMonster);
TORVEX_TYPE(Slime1Black, GameMonster);
TORVEX_TYPE(Slime2Black, GameMonster);
TORVEX_TYPE(GiantSlimeBlack, GameMonster);
TORVEX_TYPE(Centurion, GameMonster);
TORVEX_TYPE(CorruptChief, GameMonster);
TORVEX_TYPE(ShieldDeal, GameMonster);
TORVEX_TYPE(Buster, GameMonster);
TORVEX_TYPE(Slime1Red, GameMonster);
TORVEX_TYPE(Slime2Red, GameMonster);
TORVEX_TYPE(GiantSlimeRed, GameMonster);
TORVEX_TYPE(CorruptWarrior, GameMonster);

}  // namespace Game
