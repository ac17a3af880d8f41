/*
 * Turns JSON text into range-checked values and records every refusal as a fault with its file,
 * field path, shown value and broken rule. Text passes a nesting check before the parser sees it.
 * The field readers then find a member through Member, test its type and limits, and write the
 * output only when it passes, so a default set by the caller survives a missing or refused field.
 * Refusals are collected rather than thrown, which lets one run report many of them.
 */
#include "foundation/json_fields.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>

namespace vexaroo {

using nlohmann::json;

void DataFaults::Add(DataFault fault) {
    // The field and every path that holds it: "a[1].b" marks "a", "a[1]" and "a[1].b".
    const std::string& field = fault.field;
    // For "a[1].b" the cuts fall at 1, 4 and the end, 6. The i > 0 test keeps a leading separator
    // from marking an empty path; an empty field marks just that empty path.
    for (std::size_t i = 0; i <= field.size(); ++i)
        if (i == field.size() || ((field[i] == '.' || field[i] == '[') && i > 0))
            refused_.insert(fault.file + '\n' + field.substr(0, i));
    // This comes last because `field` refers into the fault, and moving it earlier would leave the
    // loop reading a moved-from string.
    faults_.push_back(std::move(fault));
}

std::vector<std::string> DataFaults::Messages() const {
    std::vector<std::string> out;
    out.reserve(faults_.size());
    for (const DataFault& f : faults_) out.push_back(f.ToString());
    return out;
}

// Counts bracket depth without parsing, so a text nested too deeply is refused before any document
// is built. Both bracket kinds share one counter and mismatches are left to the parser.
// {"a":[1,{"b":2}]} gives 3.
int JsonNesting(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            // A backslash covers exactly one following character, so an escaped quote does not end
            // the string and brackets after it are still not counted.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The depth > 0 test below keeps stray closing brackets from pushing the count under
            // zero and hiding later nesting: "][[" still gives 2.
            if (++depth > deepest) deepest = depth;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

std::optional<json> ParseJsonDocument(std::string_view text, std::string_view file, DataFaults& faults, int maxDepth) {
    const int depth = JsonNesting(text);
    if (depth > maxDepth) {
        faults.Add(std::string(file), "(file)", "nested " + std::to_string(depth) + " deep",
                   "must nest at most " + std::to_string(maxDepth) + " lists and objects deep");
        return std::nullopt;
    }
    // With exceptions switched off, a failed parse gives a discarded value instead of throwing.
    json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) {
        // Parse again for the parser's own account of where and why (numbers too big for a double too).
        std::string why = "unparsable";
        try {
            [[maybe_unused]] const json again = json::parse(text.begin(), text.end());
        } catch (const json::parse_error& e) {
            why += " at byte " + std::to_string(e.byte);
        } catch (const json::exception& e) {
            // A number past a double ("number overflow parsing '1e400'") and the like.
            why = e.what();
            // The library puts a bracketed tag in front of its messages; the text after "] " is
            // what the fault shows.
            if (auto cut = why.find("] "); cut != std::string::npos) why = why.substr(cut + 2);
            if (why.size() > 80) why = why.substr(0, 80) + "...";
        }
        faults.Add(std::string(file), "(file)", why, "must be valid JSON");
        return std::nullopt;
    }
    return doc;
}

std::optional<json> ReadJsonFile(const std::string& path, std::string_view file, DataFaults& faults, bool required,
                                 int maxDepth) {
    // Binary mode keeps the bytes as stored, so the byte position in a parse fault matches the
    // file.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // An absent optional file gives an empty result with no fault, while a malformed one is
        // reported even when optional.
        if (required) faults.Add(std::string(file), "(file)", "missing", "must be a readable file");
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseJsonDocument(text.str(), file, faults, maxDepth);
}

std::string ShownValue(const json& value) {
    // The replace handler swaps invalid UTF-8 for a replacement character; the default handler
    // would throw while a fault is being described.
    std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
    constexpr std::size_t kMax = 60;
    if (text.size() > kMax) text = text.substr(0, kMax) + "...";
    return text;
}

std::string ShownNumber(double value) {
    // Whole values print without a fraction or exponent: 250.0 shows as "250", 0.25 as "0.25". The
    // finite and size tests come before the cast so that it cannot overflow.
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", value);  // the precision of the floats the game keeps
    return buf;
}

std::string FieldAt(std::string_view path, std::size_t index) {
    return std::string(path) + "[" + std::to_string(index) + "]";
}

std::string FieldOf(std::string_view path, std::string_view key) {
    // A root field gets no leading dot: "" and "gold" give "gold", while "shop[2]" and "price"
    // give "shop[2].price".
    if (path.empty()) return std::string(key);
    std::string out(path);
    out += '.';
    out += key;
    return out;
}

std::string WholeNumberRule(long long min, long long max) {
    return "must be a whole number from " + std::to_string(min) + " to " + std::to_string(max);
}

std::string NumberRule(double min, double max) {
    return "must be a number from " + ShownNumber(min) + " to " + ShownNumber(max);
}

void JsonFields::Fault(std::string_view field, std::string value, std::string_view rule) {
    faults_.Add(file_, std::string(field), std::move(value), std::string(rule));
}

const json* JsonFields::Member(const json& obj, std::string_view key, std::string_view path, Need need) {
    // A parent that is not an object gives null without a fault, even for a required member; only
    // a key absent from a real object is reported.
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(key);
    if (it == obj.end()) {
        if (need == Need::Required) Fault(FieldOf(path, key), std::string("missing"), "is required");
        return nullptr;
    }
    // The pointer refers into the caller's document and is good only while that document lives
    // unchanged.
    return &*it;
}

const json* JsonFields::Object(const json& obj, std::string_view key, std::string_view path, Need need) {
    const json* v = Member(obj, key, path, need);
    // A member written as null is present, not missing, so it is refused here even when optional.
    if (v && !v->is_object()) {
        Fault(FieldOf(path, key), *v, "must be an object");
        return nullptr;
    }
    return v;
}

const json* JsonFields::List(const json& obj, std::string_view key, std::string_view path, std::size_t maxItems,
                             Need need) {
    const json* v = Member(obj, key, path, need);
    if (!v) return nullptr;
    if (!v->is_array()) {
        Fault(FieldOf(path, key), *v, "must be a list");
        return nullptr;
    }
    // A list that is too long is refused whole rather than cut to the limit.
    if (v->size() > maxItems) {
        Fault(FieldOf(path, key), std::to_string(v->size()) + " entries",
              "must hold at most " + std::to_string(maxItems) + " entries");
        return nullptr;
    }
    return v;
}

bool JsonFields::IntValue(const json& v, std::string_view field, int& out, long long min, long long max) {
    // An int keeps what the game uses; wider bounds would not fit.
    if (min < std::numeric_limits<int>::min()) min = std::numeric_limits<int>::min();
    if (max > std::numeric_limits<int>::max()) max = std::numeric_limits<int>::max();
    bool ok = false;
    long long value = 0;
    // The parser stores non-negative integers as unsigned. They are compared before conversion
    // because a value above the signed 64-bit range would turn negative.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        ok = u <= static_cast<std::uint64_t>(max);
        value = ok ? static_cast<long long>(u) : 0;
        ok = ok && value >= min;
    } else if (v.is_number_integer()) {
        value = v.get<std::int64_t>();
        ok = value >= min && value <= max;
    }
    // A number written as 3.0 is a floating-point value in the document and takes neither branch,
    // so it is refused like any other type.
    if (!ok) {
        Fault(field, v, WholeNumberRule(min, max));
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

bool JsonFields::NumberValue(const json& v, std::string_view field, double& out, double min, double max) {
    const double value = v.is_number() ? v.get<double>() : std::numeric_limits<double>::quiet_NaN();
    if (!(value >= min && value <= max)) {  // NaN, infinities and other types fail here
        Fault(field, v, NumberRule(min, max));
        return false;
    }
    out = value;
    return true;
}

bool JsonFields::NumberValue(const json& v, std::string_view field, float& out, double min, double max) {
    // Bounds beyond a float would let a cast overflow.
    const double limit = std::numeric_limits<float>::max();
    double value = 0;
    // The value goes to a local double first, so `out` keeps its old value on refusal. A fault
    // shows the narrowed bounds.
    if (!NumberValue(v, field, value, std::max(min, -limit), std::min(max, limit))) return false;
    out = static_cast<float>(value);
    return true;
}

bool JsonFields::TextValue(const json& v, std::string_view field, std::string& out, std::size_t maxLength) {
    if (!v.is_string()) {
        Fault(field, v, "must be a text");
        return false;
    }
    const auto& text = v.get_ref<const std::string&>();
    if (text.size() > maxLength) {
        Fault(field, v, "must be a text of at most " + std::to_string(maxLength) + " characters");
        return false;
    }
    out = text;
    return true;
}

bool JsonFields::Numbers(const json& v, std::string_view field, std::size_t count, float* out, double min, double max,
                         std::string_view shape) {
    // All elements are checked before the first is written, so `out` is never half filled. It must
    // have room for `count` floats, and the bounds must lie within a float's range.
    bool ok = v.is_array() && v.size() == count;
    for (std::size_t i = 0; ok && i < count; ++i)
        ok = v[i].is_number() && v[i].get<double>() >= min && v[i].get<double>() <= max;
    if (!ok) {
        // substr(8) drops the "must be " that NumberRule starts with, so bounds 0 and 1 end the
        // text with "each a number from 0 to 1". Changing that opening means changing the 8.
        Fault(field, v, "must be " + std::string(shape) + ", each " + NumberRule(min, max).substr(8));
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) out[i] = static_cast<float>(v[i].get<double>());
    return true;
}

bool JsonFields::Int(const json& obj, std::string_view key, std::string_view path, int& out, long long min,
                     long long max, Need need) {
    const json* v = Member(obj, key, path, need);
    // False covers both an absent member and a refused one; an absent optional member adds no
    // fault.
    return v && IntValue(*v, FieldOf(path, key), out, min, max);
}

bool JsonFields::Number(const json& obj, std::string_view key, std::string_view path, float& out, double min,
                        double max, Need need) {
    const json* v = Member(obj, key, path, need);
    return v && NumberValue(*v, FieldOf(path, key), out, min, max);
}

bool JsonFields::Number(const json& obj, std::string_view key, std::string_view path, double& out, double min,
                        double max, Need need) {
    const json* v = Member(obj, key, path, need);
    return v && NumberValue(*v, FieldOf(path, key), out, min, max);
}

bool JsonFields::Bool(const json& obj, std::string_view key, std::string_view path, bool& out, Need need) {
    const json* v = Member(obj, key, path, need);
    if (!v) return false;
    // There is no conversion: 0, 1 and "true" are all refused.
    if (!v->is_boolean()) {
        Fault(FieldOf(path, key), *v, "must be true or false");
        return false;
    }
    out = v->get<bool>();
    return true;
}

bool JsonFields::Text(const json& obj, std::string_view key, std::string_view path, std::string& out, Need need,
                      std::size_t maxLength) {
    const json* v = Member(obj, key, path, need);
    // An empty text counts as a value and overwrites `out`, unlike an absent member.
    return v && TextValue(*v, FieldOf(path, key), out, maxLength);
}

}  // namespace vexaroo
