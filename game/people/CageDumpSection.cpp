// The state dump's view of cages and seats: which cages still hold, who is caged, who sits.

#include "game/people/CageDumpSection.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/frame/StateDump.h"
#include "game/people/CageBase.h"
#include "game/people/HumanControl.h"
#include "game/people/HumanInChair.h"
#include "game/people/ICageOccupant.h"

namespace {

// Without a running engine the list stays empty, so both sections report zeros instead of failing.
template <class T>
std::vector<T*> AllInScene() {
    std::vector<T*> found;
    if (engine::Engine* e = engine::Engine::Current())
        for (const auto& root : e->roots())
            for (T* t : root->template GetComponentsInChildren<T>(true)) found.push_back(t);
    return found;
}

// The first two numbers count cages, the last two count occupants. One closed cage with three
// people inside and one open cage with two let out give total 2, holding 1, caged 3, released 2.
nlohmann::ordered_json Cages() {
    int total = 0, holding = 0, caged = 0, released = 0;
    for (CageBase* cage : AllInScene<CageBase>()) {
        ++total;
        holding += cage->holds();
        for (ICageOccupant* o : cage->occupants()) (o->IsInCage() ? caged : released) += 1;
    }
    return {{"total", total}, {"holding", holding}, {"caged", caged}, {"released", released}};
}

// A seat without a human still adds to the total but never to the hurt. Hurt counts humans whose
// lastTimeGetDame has left kNever, whether they still sit or not.
nlohmann::ordered_json Seats() {
    int total = 0, seated = 0, hurt = 0;
    for (HumanInChair* seat : AllInScene<HumanInChair>()) {
        ++total;
        seated += seat->IsSeated();
        if (const HumanControl* h = seat->human.get())
            hurt += h->lastTimeGetDame != HumanControl::kNever;
    }
    return {{"total", total}, {"seated", seated}, {"hurt", hurt}};
}

}  // namespace

void AddCageDumpSections() {
    StateDump::AddSection("cages", Cages);
    StateDump::AddSection("seats", Seats);
}
