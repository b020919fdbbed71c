/*
 * Gathers the calls that add the subsystems' sections to the state dump into one function, so code
 * that wants the full dump depends on this single entry point and not on the separate section
 * headers.
 */
#include "app/DumpSections.h"

#include "game/ads/AdsDumpSection.h"
#include "game/frame/PoolDumpSection.h"
#include "game/maps/editor/EditorDumpSection.h"
#include "game/people/CageDumpSection.h"
#include "game/people/PeopleDumpSection.h"
#include "game/people/VehicleDumpSection.h"
#include "game/skills/ExplosionDumpSections.h"
#include "game/skills/nature/NatureDumpSections.h"
#include "game/skills/nature/SupernaturalDumpSections.h"
#include "game/skills/nature/TeleportDumpSection.h"
#include "game/skills/nature/VinesDumpSection.h"
#include "game/ui/AudioDumpSection.h"
#include "game/ui/MenuDumpSection.h"
#include "game/ui/TutorialDumpSection.h"
#include "game/world/ApplianceDumpSection.h"
#include "game/world/WorldDumpSections.h"

// The calls run from top to bottom, so moving one moves its sections in the dump. The include
// order has no such effect.
void AddDumpSections() {
    AddAdsDumpSection();
    AddPoolDumpSection();
    AddEditorDumpSection();
    AddPeopleDumpSection();
    AddVehicleDumpSection();
    AddCageDumpSections();
    AddExplosionDumpSections();
    AddNatureDumpSections();
    AddSupernaturalDumpSections();
    AddTeleportDumpSection();
    AddVinesDumpSection();
    AddAudioDumpSection();
    AddMenuDumpSection();
    AddTutorialDumpSection();
    AddApplianceDumpSection();
    AddWorldDumpSections();
}
