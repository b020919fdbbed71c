/*
 * Expands family templates into one flat JSON list of sprites, ordered by family, then member,
 * then part. Params checks the keys of families and members, while the substitution itself walks
 * the raw JSON of each part. A Substitution serves a single member and records the variables its
 * parts look up, so the check for unused ones has to come after the last part.
 */
#include "Families.h"

#include <set>

#include "Params.h"

namespace assetgen {

using nlohmann::json;

namespace {

// Its four characters are what apply() cuts off with substr(4), so the two must change together.
constexpr const char* kSplice = "...$";

class Substitution {
public:
    Substitution(const json& vars, std::string where) : vars_(vars), where_(std::move(where)) {}

    json apply(const json& value) {
        if (value.is_string()) {
            const std::string& s = value.get_ref<const std::string&>();
            // Only a whole string can be a variable: "a$b" and a lone "$" stay as they are. The
            // value keeps its JSON type and is not expanded again, so a "$" inside it is plain
            // text.
            if (s.size() > 1 && s[0] == '$') return lookup(s.substr(1));
            return value;
        }
        if (value.is_object()) {
            json out = json::object();
            for (const auto& [key, item] : value.items()) out[key] = apply(item);
            return out;
        }
        if (value.is_array()) {
            json out = json::array();
            for (const json& item : value) {
                // Splicing works only on list elements, since it yields any number of them: with
                // hair set to [1, 2], ["a", "...$hair"] becomes ["a", 1, 2], and an empty list
                // adds nothing.
                if (item.is_string() && item.get_ref<const std::string&>().starts_with(kSplice)) {
                    std::string name = item.get<std::string>().substr(4);
                    const json& list = lookup(name);
                    if (!list.is_array())
                        throw RecipeError(where_ + ": \"" + name + "\" must be a list to splice");
                    for (const json& element : list) out.push_back(element);
                } else {
                    out.push_back(apply(item));
                }
            }
            return out;
        }
        return value;
    }

    // A value nobody asks for is most likely a misspelt name.
    void checkAllUsed() const {
        for (const auto& [name, value] : vars_.items())
            if (!used_.contains(name))
                throw RecipeError(where_ + ": \"" + name + "\" is used by no part");
    }

private:
    const json& lookup(const std::string& name) {
        auto it = vars_.find(name);
        if (it == vars_.end()) throw RecipeError(where_ + ": has no value for \"$" + name + "\"");
        used_.insert(name);
        return *it;
    }

    // Held by reference, so the variables must outlive this object.
    const json& vars_;
    std::string where_;
    std::set<std::string> used_;
};

}  // namespace

json expandFamilies(const json& families, const std::string& where) {
    if (!families.is_array()) throw RecipeError(where + ": \"families\" must be a list");
    json sprites = json::array();
    for (size_t f = 0; f < families.size(); ++f) {
        Params family(families[f], where + ": family " + std::to_string(f + 1));
        std::string folder = family.text("folder");
        bool mirror = family.flag("mirror", false);
        std::vector<Params> parts = family.children("parts", "part");
        std::vector<Params> members = family.children("members", "member");
        if (parts.empty()) family.failKey("parts", "must list at least one part");
        if (members.empty()) family.failKey("members", "must list at least one member");
        family.finish();
        for (const Params& member : members) {
            std::string name = member.text("name");
            // Stands in for a member without "vars"; a part that uses a variable then fails in
            // lookup().
            static const json kNoVars = json::object();
            const json& vars = member.has("vars") ? member.raw("vars") : kNoVars;
            if (!vars.is_object()) member.failKey("vars", "must be an object");
            member.finish();
            Substitution substitution(vars, member.where() + " \"" + name + "\"");
            for (size_t p = 0; p < parts.size(); ++p) {
                const json& part = families[f]["parts"][p];
                std::string partName = parts[p].text("name");
                json sprite = substitution.apply(part);
                // The name moves into the path: "Texture/People", "Skin01" and "Head" give
                // "Texture/People/Skin01/Head".
                sprite.erase("name");
                sprite["path"] = folder + "/" + name + "/" + partName;
                // Written only when true, so a part's own "mirror" key survives otherwise.
                if (mirror) sprite["mirror"] = true;
                sprites.push_back(std::move(sprite));
            }
            substitution.checkAllUsed();
        }
    }
    return sprites;
}

}  // namespace assetgen
