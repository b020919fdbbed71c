/*
 * Reads alignments and object references from template fields, putting off each path lookup until
 * the context runs its deferred work.
 */
#include "engine/ui/UiJson.h"

#include "engine/resources/TemplateFields.h"

namespace engine::uijson {

void ReadAlignment(const Json& fields, std::string_view key, Alignment* out, TemplateContext& ctx) {
    using A = Alignment;
    // A missing key leaves *out unchanged.
    ReadEnum(fields, key,
             {{"UpperLeft", A::UpperLeft},
              {"UpperCenter", A::UpperCenter},
              {"UpperRight", A::UpperRight},
              {"MiddleLeft", A::MiddleLeft},
              {"MiddleCenter", A::MiddleCenter},
              {"MiddleRight", A::MiddleRight},
              {"LowerLeft", A::LowerLeft},
              {"LowerCenter", A::LowerCenter},
              {"LowerRight", A::LowerRight}},
             out, ctx);
}

void ReadPath(const Json& fields, std::string_view key, TemplateContext& ctx,
              std::function<void(GameObject&)> found) {
    std::string path;
    if (!ReadField(fields, key, &path, ctx)) return;
    // Remembered now because the context's current object may be a different one when the deferred
    // lookup runs.
    GameObject* reader = ctx.current();
    // The key is copied into a string, as the view's characters may be gone by then; the context
    // is held by reference and must outlive the call.
    ctx.Defer([&ctx, path, reader, field = std::string(key), found = std::move(found)] {
        if (GameObject* g = ctx.FindByPath(path)) {
            found(*g);
            return;
        }
        // The report is made with the reading object as current, and the previous one is put back
        // for later deferred work.
        GameObject* now = ctx.current();
        ctx.SetCurrent(reader);
        ctx.Report("field '" + field + "' names '" + path + "', which is not in the template");
        ctx.SetCurrent(now);
    });
}

}  // namespace engine::uijson
