/*
 * Converts between map records and their JSON text. Parse offers the text to MapRecordReader first
 * and builds a JSON document only when that refuses, to tell a broken file from one with a few bad
 * records. The document is parsed strictly, then once more with non-finite numbers turned to null.
 * CountRecords goes straight to the document, since it needs only the length of the list.
 */
#include "game/maps/SaveData.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/maps/MapRecordReader.h"

namespace {

using nlohmann::json;

// Letters count too, so that -Infinity or 1e999 is taken as one token; true and null are also
// caught, but pass through unchanged.
bool IsNumberChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.';
}

// NaN, Infinity and numbers beyond a double, which a strict parser refuses for the whole
// file, become null: the record holding one then fails its own check alone.
bool IsNonFiniteToken(std::string_view token) {
    std::string_view t = token;
    if (!t.empty() && (t.front() == '-' || t.front() == '+')) t.remove_prefix(1);
    if (t.empty()) return false;
    if (std::isalpha(static_cast<unsigned char>(t.front()))) {
        std::string lower;
        for (char c : t) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return lower == "nan" || lower == "inf" || lower == "infinity";
    }
    if (!std::isdigit(static_cast<unsigned char>(t.front()))) return false;
    // Only an exponent or a run of hundreds of digits can pass a double's range.
    if (t.find_first_of("eE") == std::string_view::npos && t.size() < 300) return false;
    // Overflow gives infinity, so 1e999 is caught, while 1e-999 becomes 0 and is kept. The copy
    // supplies the closing zero that strtod needs.
    return std::isinf(std::strtod(std::string(t).c_str(), nullptr));
}

// Copies the text, replacing only tokens outside strings: {"x":NaN} becomes {"x":null}, while a
// block named "NaN" keeps its name.
std::string NullNonFiniteNumbers(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool inString = false;
    for (size_t i = 0; i < text.size();) {
        char c = text[i];
        if (inString) {
            out += c;
            // An escaped character is copied together with its backslash, so that \" does not end
            // the string.
            if (c == '\\' && i + 1 < text.size())
                out += text[++i];
            else if (c == '"')
                inString = false;
            ++i;
        } else if (c == '"') {
            inString = true;
            out += c;
            ++i;
        } else if (IsNumberChar(c)) {
            size_t end = i;
            while (end < text.size() && IsNumberChar(text[end])) ++end;
            std::string_view token = text.substr(i, end - i);
            out += IsNonFiniteToken(token) ? std::string_view("null") : token;
            i = end;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

// Strictly first: only a file that fails gets the slower pass that tolerates non-finite numbers.
json ParseTolerantly(std::string_view text) {
    // With false as the last argument a syntax error gives a discarded value instead of an
    // exception.
    json root = json::parse(text, nullptr, false);
    return root.is_discarded() ? json::parse(NullNonFiniteNumbers(text), nullptr, false) : root;
}

}  // namespace

std::string SaveData::ToJson() const {
    std::string out = "{\"jsonBlocks\":[";
    // The comma goes before every record but the first, so an empty map gives {"jsonBlocks":[]}.
    for (size_t i = 0; i < jsonBlocks.size(); ++i) {
        if (i) out += ',';
        jsonBlocks[i].AppendJson(out);
    }
    out += "]}";
    return out;
}

std::optional<SaveData> SaveData::Parse(std::string_view text, std::string_view source) {
    if (auto data = MapRecordReader::Read(text)) return data;
    std::string where(source);
    json root = ParseTolerantly(text);
    if (root.is_discarded() || !root.is_object()) {
        engine::Log::Error(where + ": not a map file (no JSON object); nothing loaded");
        return std::nullopt;
    }
    SaveData data;
    auto blocks = root.find("jsonBlocks");
    // A missing or null list is an empty map, not a failure. The difference matters to callers:
    // SaveMapManager moves a file aside when it gets nullopt.
    if (blocks == root.end() || blocks->is_null()) return data;
    if (!blocks->is_array()) {
        engine::Log::Error(where + ": \"jsonBlocks\" is not a list; nothing loaded");
        return std::nullopt;
    }
    data.jsonBlocks.reserve(blocks->size());
    for (size_t i = 0; i < blocks->size(); ++i) {
        std::string problem;
        if (auto block = JsonBlock::FromJson((*blocks)[i], &problem)) {
            // The place in the file, not in the result: if record 1 of three is skipped, the last
            // one sits at position 1 but keeps index 2.
            block->recordIndex = i;
            data.jsonBlocks.push_back(std::move(*block));
            continue;
        }
        std::string name;
        const json& record = (*blocks)[i];
        // The key is tested first, because [] on a const object requires the key to exist.
        if (record.is_object() && record.contains("objName") && record["objName"].is_string())
            name = " (\"" + record["objName"].get<std::string>() + "\")";
        engine::Log::Error(where + ": record " + std::to_string(i) + name + " " + problem +
                           "; skipped");
    }
    return data;
}

size_t SaveData::CountRecords(std::string_view text) {
    json root = ParseTolerantly(text);
    if (root.is_discarded() || !root.is_object()) return 0;
    auto blocks = root.find("jsonBlocks");
    // Records are not checked one by one, so a bad one is counted without a log line.
    return blocks != root.end() && blocks->is_array() ? blocks->size() : 0;
}
