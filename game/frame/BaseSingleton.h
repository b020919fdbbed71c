#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/FieldReader.h"

// Base of the scene managers. The last one created becomes `instance()`, without complaint:
// a reloaded scene's new manager simply takes over. The reference empties when its object
// is destroyed.
template <class T>
class BaseSingleton : public engine::Behaviour {
public:
    static T* instance() { return instance_.get(); }

    // Set in the scene: the manager's object switches itself off in its first frame.
    bool disableOnStart = false;

    void Awake() override {
        instance_ = static_cast<T*>(this);
        InitOnAwakeFuction();
    }

    void Start() override {
        if (disableOnStart) gameObject()->SetActive(false);
        InitOnStartFuction();
    }

    void Read(const engine::Json& fields, engine::TemplateContext& ctx) {
        engine::FieldReader(fields, ctx).Read("disableOnStart", disableOnStart);
    }

protected:
    virtual void InitOnAwakeFuction() {}
    // Runs even when disableOnStart has just switched the object off.
    virtual void InitOnStartFuction() {}

private:
    static inline engine::Ref<T> instance_;
};
