/*
 * Gives skill tests an engine they step by hand and fake managers that log their hooks to one
 * shared list. ActiveSkill and DisableSkill log and then call the base, so the real switching
 * still happens, while the release and drag hooks only log. A test makes its managers, steps a
 * frame so that they switch off, and then chooses a skill.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/skills/SkillManager.h"
#include "game/skills/SkillManagerBase.h"
#include "game/skills/TagSkillManager.h"

namespace skill_test {

inline constexpr float kFrame = 1 / 60.0f;

// What the fake managers were asked to do, in order.
inline std::vector<std::string>& Calls() {
    // A static inside an inline function is one object for the whole program, so the fakes and the
    // tests see the same list.
    static std::vector<std::string> calls;
    return calls;
}

// A stand-in manager under one of the switch's class names, recording its hooks.
template <class T>
class FakeManager : public SkillManagerBase<T> {
public:
    void ActiveSkill() override {
        Calls().push_back(name() + ".ActiveSkill");
        SkillManagerBase<T>::ActiveSkill();
    }
    void DisableSkill() override {
        Calls().push_back(name() + ".DisableSkill");
        SkillManagerBase<T>::DisableSkill();
    }
    void ReleaseSkill() override { Calls().push_back(name() + ".ReleaseSkill"); }
    void StartDragSkillProcess() override { Calls().push_back(name() + ".StartDrag"); }
    void UpdateDragSkillOnMouseDrag() override { Calls().push_back(name() + ".UpdateDrag"); }
    void ReleaseDragSkill() override { Calls().push_back(name() + ".ReleaseDrag"); }

private:
    // The virtual call gives the name from the derived fake; this-> is needed because the base
    // depends on T.
    std::string name() const { return this->TypeName(); }
};

class FakeRpg : public FakeManager<FakeRpg> {
public:
    const char* TypeName() const override { return "RPGManager"; }
};
class FakeAtomBomb : public FakeManager<FakeAtomBomb> {
public:
    const char* TypeName() const override { return "DropAtomBombManager"; }
};

// A fresh engine and a switch with nothing chosen.
class SkillRig {
protected:
    SkillRig() { Calls().clear(); }

    template <class T>
    T* Manager(SkillType type = SkillType::click, bool disableOnStart = true) {
        engine::GameObject* g = engine::GameObject::Create("manager");
        // The object stays off while its fields are set, so the manager is switched on with its
        // mode already in place.
        g->SetActive(false);
        T* m = g->AddComponent<T>();
        m->skillType = type;
        m->disableOnStart = disableOnStart;
        g->SetActive(true);
        return m;
    }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }
    engine::Input& input() { return engine.input(); }

    // Each rig has its own engine, so objects do not carry over between tests.
    engine::Engine engine;
};

}  // namespace skill_test
