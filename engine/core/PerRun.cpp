#include "engine/core/PerRun.h"

namespace engine {
namespace {
// A plain pointer, so the list outlives every value in it whatever order statics die in.
constinit PerRunValue* gFirst = nullptr;
}  // namespace

PerRunValue::PerRunValue() : next_(gFirst) {
    gFirst = this;
}

PerRunValue::~PerRunValue() {
    for (PerRunValue** p = &gFirst; *p; p = &(*p)->next_)
        if (*p == this) {
            *p = next_;
            return;
        }
}

void PerRunValue::ResetAll() {
    for (PerRunValue* v = gFirst; v; v = v->next_) v->Reset();
}

}  // namespace engine
