#include "engine/ui/UiJson.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine::uijson {

void ReportBadField(std::string_view key, const Json& value) {
    Log::Warning("interface field '" + std::string(key) + "' has a bad value " + value.dump() +
                 "; kept the default");
}

namespace {

bool FiniteNumber(const Json& v) {
    return v.is_number() && std::isfinite(v.get<double>());
}

}  // namespace

void Read(const Json& fields, std::string_view key, float* out) {
    auto it = fields.find(key);
    if (it == fields.end()) return;
    if (FiniteNumber(*it))
        *out = it->get<float>();
    else
        ReportBadField(key, *it);
}

void Read(const Json& fields, std::string_view key, int* out) {
    auto it = fields.find(key);
    if (it == fields.end()) return;
    if (it->is_number_integer())
        *out = it->get<int>();
    else
        ReportBadField(key, *it);
}

void Read(const Json& fields, std::string_view key, bool* out) {
    auto it = fields.find(key);
    if (it == fields.end()) return;
    if (it->is_boolean())
        *out = it->get<bool>();
    else
        ReportBadField(key, *it);
}

void Read(const Json& fields, std::string_view key, std::string* out) {
    auto it = fields.find(key);
    if (it == fields.end()) return;
    if (it->is_string())
        *out = it->get<std::string>();
    else
        ReportBadField(key, *it);
}

void Read(const Json& fields, std::string_view key, Vec2* out) {
    auto it = fields.find(key);
    if (it == fields.end()) return;
    if (it->is_array() && it->size() == 2 && FiniteNumber((*it)[0]) && FiniteNumber((*it)[1]))
        *out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    else
        ReportBadField(key, *it);
}

void Read(const Json& fields, std::string_view key, Color* out) {
    auto it = fields.find(key);
    if (it == fields.end()) return;
    if (it->is_string() && Color::FromHtml(it->get<std::string>(), out)) return;
    if (it->is_array() && (it->size() == 3 || it->size() == 4)) {
        float c[4] = {1, 1, 1, 1};
        bool ok = true;
        for (size_t i = 0; i < it->size(); ++i) {
            ok = ok && FiniteNumber((*it)[i]);
            if (ok) c[i] = Clamp01((*it)[i].get<float>());
        }
        if (ok) {
            *out = {c[0], c[1], c[2], c[3]};
            return;
        }
    }
    ReportBadField(key, *it);
}

void ReadPath(const Json& fields, std::string_view key, TemplateContext& ctx,
              std::function<void(GameObject&)> found) {
    auto it = fields.find(key);
    if (it == fields.end()) return;
    if (!it->is_string()) {
        ReportBadField(key, *it);
        return;
    }
    ctx.Defer(
        [&ctx, path = it->get<std::string>(), key = std::string(key), found = std::move(found)] {
            if (GameObject* g = ctx.FindByPath(path))
                found(*g);
            else
                Log::Warning("interface field '" + key + "': no object at path '" + path + "'");
        });
}

}  // namespace engine::uijson
