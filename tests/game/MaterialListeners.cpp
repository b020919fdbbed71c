// The listening twins of the block classes that MaterialWorld::Place builds.
#include "game/world/BrickBlockNode.h"
#include "game/world/BrickWallNode.h"
#include "game/world/Can.h"
#include "game/world/ClothesBasketNode.h"
#include "game/world/ConcretePillarNode.h"
#include "game/world/Container.h"
#include "game/world/FilingCabinetNode.h"
#include "game/world/Gas.h"
#include "game/world/GlassNode.h"
#include "game/world/NotCrackAndBrockenNoPartsNode.h"
#include "game/world/OvenNode.h"
#include "game/world/Petro.h"
#include "game/world/RefrigeratorNode.h"
#include "game/world/RubberNode.h"
#include "game/world/SteelCanBrockenNode.h"
#include "game/world/SteelNode.h"
#include "game/world/StoneWallNode.h"
#include "game/world/TVNode.h"
#include "game/world/WallPaintingsNode.h"
#include "game/world/WashingMachineNode.h"
#include "game/world/WoodenBed.h"
#include "game/world/WoodenCabinet.h"
#include "game/world/WoodenChairs.h"
#include "game/world/WoodenDoor.h"
#include "game/world/WoodenObject.h"
#include "game/world/WoodenPolesNode.h"
#include "game/world/WoodenStair.h"
#include "game/world/WoodenTable.h"
#include "game/world/WoodenWallNode.h"
#include "tests/game/MaterialTestKit.h"

namespace material_test {

// T has to be a bare class name, because ## pastes it into a new identifier and #T turns it into
// text. LISTENING(Can) makes the alias HeardCan for Heard<Can> and registers it as "HeardCan". The
// alias gives the template type a name without angle brackets. The registered text must stay
// "Heard" plus the class name, since Place writes exactly that into a template's type before
// building the block.
#define LISTENING(T)           \
    using Heard##T = Heard<T>; \
    ENGINE_REGISTER_COMPONENT(Heard##T, "Heard" #T)

// A class needs a line here before Place can build a block of it, whether the class comes from the
// template or from asClass. WoodenObject is here for the second way: a test puts it on a cabinet's
// template.
LISTENING(BrickBlockNode)
LISTENING(BrickWallNode)
LISTENING(Can)
LISTENING(ClothesBasketNode)
LISTENING(ConcretePillarNode)
LISTENING(Container)
LISTENING(FilingCabinetNode)
LISTENING(Gas)
LISTENING(GlassNode)
LISTENING(NotCrackAndBrockenNoPartsNode)
LISTENING(OvenNode)
LISTENING(Petro)
LISTENING(RefrigeratorNode)
LISTENING(RubberNode)
LISTENING(SteelCanBrockenNode)
LISTENING(SteelNode)
LISTENING(StoneWallNode)
LISTENING(TVNode)
LISTENING(WallPaintingsNode)
LISTENING(WashingMachineNode)
LISTENING(WoodenBed)
LISTENING(WoodenCabinet)
LISTENING(WoodenChairs)
LISTENING(WoodenDoor)
LISTENING(WoodenObject)
LISTENING(WoodenPolesNode)
LISTENING(WoodenStair)
LISTENING(WoodenTable)
LISTENING(WoodenWallNode)

}  // namespace material_test
