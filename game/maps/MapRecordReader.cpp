/*
 * Fills the records from the parser's events as they arrive. The handler keeps its place in depth_
 * and key_, collects the current block in record_ and writes numbers through vector_; closing a
 * record's brace appends it to the data. Values under unknown keys are passed over by counting
 * their brackets in skipDepth_. A handler that returns false stops the parser, and Read then gives
 * nothing, not even the records finished so far.
 */
#include "game/maps/MapRecordReader.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

namespace {

using nlohmann::json;

// Every handler answers false on anything the careful reader should look at instead.
class RecordHandler : public nlohmann::json_sax<json> {
public:
    explicit RecordHandler(SaveData& data) : data_(data) {}

    // A null counts as an empty string, so it is accepted for the three text fields and refused
    // for a vector or the list.
    bool null() override { return Text({}); }
    bool boolean(bool) override { return Skipped(); }
    bool number_integer(number_integer_t v) override { return Number(static_cast<double>(v)); }
    bool number_unsigned(number_unsigned_t v) override { return Number(static_cast<double>(v)); }
    bool number_float(number_float_t v, const string_t&) override { return Number(v); }
    bool string(string_t& v) override { return Text(v); }
    bool binary(binary_t&) override { return false; }

    bool start_object(std::size_t) override {
        if (skipDepth_ > 0 || SkippingValue()) return Enter();
        switch (depth_) {
            case 0:
                break;
            case 2:
                if (!inList_) return false;
                // Fresh for each record: the last one was moved away, and fields missing from this
                // one must not carry over.
                record_ = {};
                // No record is left out on this path, so the count so far is the position in the
                // file's list.
                record_.recordIndex = data_.jsonBlocks.size();
                break;
            case 3:
                vector_ = VectorField();
                if (!vector_) return false;
                break;
            default:
                return false;
        }
        ++depth_;
        return true;
    }
    bool end_object() override {
        if (skipDepth_ > 0) return Leave();
        --depth_;
        // The depth is already lowered here: 2 means a record has just closed, 3 a vector.
        if (depth_ == 2) data_.jsonBlocks.push_back(std::move(record_));
        if (depth_ == 3) vector_ = nullptr;
        key_.clear();
        return true;
    }
    bool start_array(std::size_t) override {
        if (skipDepth_ > 0 || SkippingValue()) return Enter();
        // The block list is the one array accepted; an array as the root or under a known record
        // key is refused.
        if (depth_ != 1 || key_ != "jsonBlocks") return false;
        inList_ = true;
        ++depth_;
        return true;
    }
    bool end_array() override {
        if (skipDepth_ > 0) return Leave();
        inList_ = false;
        --depth_;
        key_.clear();
        return true;
    }
    bool key(string_t& k) override {
        // Keys inside a skipped value are ignored, so that key_ changes only at the handler's own
        // level.
        if (skipDepth_ == 0) key_ = k;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    // A key the format does not know: its value, however deep, is passed over.
    bool SkippingValue() const {
        if (depth_ == 1) return key_ != "jsonBlocks";
        if (depth_ == 3) return !IsRecordKey(key_);
        if (depth_ == 4) return !IsVectorKey(key_);
        // At depths 0 and 2 values have no key, so there is nothing unknown to skip.
        return false;
    }
    static bool IsRecordKey(const std::string& k) {
        return k == "objName" || k == "iD" || k == "pos" || k == "rot" || k == "scale" ||
               k == "connectedRbName" || k == "connectedAnchor";
    }
    bool IsVectorKey(const std::string& k) const {
        // A z in a two-part vector such as pos is thus an unknown key: skipped, not refused.
        return k == "x" || k == "y" || (k == "z" && vectorSize_ >= 3) ||
               (k == "w" && vectorSize_ == 4);
    }
    bool Enter() {
        ++skipDepth_;
        return true;
    }
    bool Leave() {
        --skipDepth_;
        return true;
    }
    bool Skipped() const { return skipDepth_ > 0 || SkippingValue(); }

    // Picks the vector that key_ names, with its part count and the range Number enforces. The
    // result points at the first part and Number indexes from there, so x, y, z and w must lie in
    // that order with nothing between them. Null for a text field, which makes an object there a
    // refusal.
    float* VectorField() {
        float limit = JsonBlock::kMaxCoordinate;
        float* first = nullptr;
        if (key_ == "pos") first = &record_.pos.x, vectorSize_ = 2;
        if (key_ == "connectedAnchor") first = &record_.connectedAnchor.x, vectorSize_ = 2;
        if (key_ == "rot")
            first = &record_.rot.x, vectorSize_ = 4, limit = JsonBlock::kMaxQuaternionPart;
        if (key_ == "scale")
            first = &record_.scale.x, vectorSize_ = 3, limit = JsonBlock::kMaxScale;
        limit_ = limit;
        return first;
    }
    bool Number(double v) {
        if (Skipped()) return true;
        if (depth_ != 4 || !vector_) return false;
        // Checked as a double, before the cast to float can round it.
        if (!std::isfinite(v) || std::fabs(v) > limit_) return false;
        // The letters x, y and z give 0, 1 and 2; w comes just before x and would give -1, so it
        // is set to 3.
        int i = key_[0] == 'w' ? 3 : key_[0] - 'x';
        vector_[i] = static_cast<float>(v);
        return true;
    }
    bool Text(const string_t& v) {
        if (Skipped()) return true;
        if (depth_ != 3) return false;
        if (key_ == "objName")
            record_.objName = v;
        else if (key_ == "iD")
            record_.iD = v;
        else if (key_ == "connectedRbName")
            record_.connectedRbName = v;
        else
            return false;
        return true;
    }

    SaveData& data_;
    JsonBlock record_;
    std::string key_;
    // 0 outside the root, 1 in the root, 2 in the list, 3 in a record, 4 in a vector. Skipped
    // values do not change it.
    int depth_ = 0;
    int skipDepth_ = 0;
    bool inList_ = false;
    float* vector_ = nullptr;
    int vectorSize_ = 0;
    float limit_ = 0;
};

}  // namespace

std::optional<SaveData> MapRecordReader::Read(std::string_view text) {
    SaveData data;
    RecordHandler handler(data);
    if (!json::sax_parse(text, &handler)) return std::nullopt;
    return data;
}
