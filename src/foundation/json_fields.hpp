#pragma once
// The one way every loader reads JSON, designer data and saved or downloaded documents alike.
//
// Every fault is one message in one wording, the file, the field (a JSON path such as
// "normal[3].numberPlayer"), the value as written and the rule it breaks:
//
//   levels.json: normal[3].numberTrap = 400: must be a whole number from 0 to 50
//
// A document is refused before it is parsed when it nests deeper than a loader can walk (copies and
// dumps of a JSON value recurse, so 100k nested lists would overflow the stack). A field read answers
// whether the value was taken: a refused value leaves the out parameter alone, so the checks that come
// after can leave a field that was already refused out of their work. Nothing here throws.
#include <concepts>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

namespace vexaroo {

// Designer files nest five deep today; saved and downloaded documents less.
inline constexpr int kMaxJsonDepth = 32;

struct DataFault {
    std::string file;   // as the loader names it, e.g. "levels.json" or a path
    std::string field;  // JSON path, "(file)" for the document as a whole
    std::string value;  // as written, cut short; "missing" when absent
    std::string rule;   // what the value must be
    std::string ToString() const { return file + ": " + field + " = " + value + ": " + rule; }
};

// Every fault of a load, so a designer sees them all at once.
class DataFaults {
public:
    void Add(std::string file, std::string field, std::string value, std::string rule) {
        Add(DataFault{std::move(file), std::move(field), std::move(value), std::move(rule)});
    }
    void Add(DataFault fault);
    // Whether a fault names this field of this file or a part of it ("ListTrap" when "ListTrap[1][2]"
    // was refused): a check built on a refused value would report something that is not there, or spend
    // time on a value no game will see.
    bool Refused(std::string_view file, std::string_view field) const {
        std::string key(file);
        key += '\n';
        key += field;
        return refused_.contains(key);
    }
    bool empty() const { return faults_.empty(); }
    std::size_t size() const { return faults_.size(); }
    const std::vector<DataFault>& all() const { return faults_; }
    const DataFault& first() const { return faults_.front(); }
    std::vector<std::string> Messages() const;

private:
    std::vector<DataFault> faults_;
    std::unordered_set<std::string> refused_;
};

// How deep a JSON text nests (brackets and braces outside strings), counted without parsing it.
int JsonNesting(std::string_view text);

// The document in text, or nothing with one "(file)" fault: not JSON, or nested deeper than maxDepth.
std::optional<nlohmann::json> ParseJsonDocument(std::string_view text, std::string_view file, DataFaults& faults,
                                                int maxDepth = kMaxJsonDepth);
// The same for a file on disk; a missing file is a fault only when required.
std::optional<nlohmann::json> ReadJsonFile(const std::string& path, std::string_view file, DataFaults& faults,
                                           bool required = true, int maxDepth = kMaxJsonDepth);

// A value as a message shows it: its JSON text, cut short so a misplaced object does not drown the line.
std::string ShownValue(const nlohmann::json& value);
// A number as a designer writes it: 4 rather than 4.000000.
std::string ShownNumber(double value);
// "a[3]" and "a.b": the parts of a field's path.
std::string FieldAt(std::string_view path, std::size_t index);
std::string FieldOf(std::string_view path, std::string_view key);

enum class Need { Optional, Required };

// Reads the fields of one file. path arguments name the object being read ("" for the root); the
// field in a message is path.key.
class JsonFields {
public:
    JsonFields(std::string file, DataFaults& faults) : file_(std::move(file)), faults_(faults) {}

    const std::string& file() const { return file_; }
    DataFaults& faults() { return faults_; }

    void Fault(std::string_view field, std::string value, std::string_view rule);
    // The value as a JSON value (shown cut short); a template so a quoted text is never taken for one.
    template <class J>
        requires std::same_as<J, nlohmann::json>
    void Fault(std::string_view field, const J& value, std::string_view rule) {
        Fault(field, ShownValue(value), rule);
    }

    // The member, or null (a fault when required).
    const nlohmann::json* Member(const nlohmann::json& obj, std::string_view key, std::string_view path, Need need);
    // The member when it is an object / a list of at most maxItems entries, else null with a fault.
    const nlohmann::json* Object(const nlohmann::json& obj, std::string_view key, std::string_view path,
                                 Need need = Need::Required);
    const nlohmann::json* List(const nlohmann::json& obj, std::string_view key, std::string_view path,
                               std::size_t maxItems, Need need = Need::Required);

    // Scalars, range included in the rule. True when out took the value.
    bool Int(const nlohmann::json& obj, std::string_view key, std::string_view path, int& out, long long min,
             long long max, Need need = Need::Required);
    bool Number(const nlohmann::json& obj, std::string_view key, std::string_view path, float& out, double min,
                double max, Need need = Need::Required);
    bool Number(const nlohmann::json& obj, std::string_view key, std::string_view path, double& out, double min,
                double max, Need need = Need::Required);
    bool Bool(const nlohmann::json& obj, std::string_view key, std::string_view path, bool& out,
              Need need = Need::Required);
    bool Text(const nlohmann::json& obj, std::string_view key, std::string_view path, std::string& out,
              Need need = Need::Required, std::size_t maxLength = 200);

    // The same checks on a value already in hand (list entries); field names it in a message.
    bool IntValue(const nlohmann::json& v, std::string_view field, int& out, long long min, long long max);
    bool NumberValue(const nlohmann::json& v, std::string_view field, double& out, double min, double max);
    bool NumberValue(const nlohmann::json& v, std::string_view field, float& out, double min, double max);
    bool TextValue(const nlohmann::json& v, std::string_view field, std::string& out, std::size_t maxLength = 200);
    // count numbers, each from min to max: [x, y, z] and the like.
    bool Numbers(const nlohmann::json& v, std::string_view field, std::size_t count, float* out, double min,
                 double max, std::string_view shape);

private:
    std::string file_;
    DataFaults& faults_;
};

// The rules in the wording the reader uses, for loaders that check a value themselves.
std::string WholeNumberRule(long long min, long long max);
std::string NumberRule(double min, double max);

}  // namespace vexaroo
