#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

// Base of the in-game interface. Unlike the managers there must be only one: a second object
// logs an error and stays inert, its hooks never called.
template <class T>
class BaseUI : public engine::Behaviour {
public:
    static T* instance() { return instance_.get(); }

    void Awake() override {
        if (instance_) {
            engine::Log::Error("have 2 instance is Create: " + gameObject()->name());
            return;
        }
        instance_ = static_cast<T*>(this);
        GetUIComponents();
        SetUIEvents();
    }

protected:
    // Find the child controls.
    virtual void GetUIComponents() {}
    // Bind the controls' events.
    virtual void SetUIEvents() {}

private:
    static inline engine::Ref<T> instance_;
};
