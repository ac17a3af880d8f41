#pragma once
// A broken rule in designer data, named so a designer can find and fix it without reading code.
#include <string>
#include <vector>

namespace vexaroo {

struct ContentError {
    std::string file;   // relative to the data folder, e.g. "levels.json"
    std::string field;  // JSON path, e.g. "normal[3].numberPlayer"
    std::string value;  // the offending value as written (or "missing")
    std::string rule;   // what the value must be
    std::string text;   // a message already written in this form by another loader
    std::string ToString() const { return text.empty() ? file + ": " + field + " = " + value + ": " + rule : text; }
};

// Collects every error of a load, so a designer sees them all at once.
class ContentErrors {
public:
    void Add(std::string file, std::string field, std::string value, std::string rule) {
        errors_.push_back({std::move(file), std::move(field), std::move(value), std::move(rule), {}});
    }
    void AddMessage(std::string message) { errors_.push_back({{}, {}, {}, {}, std::move(message)}); }
    bool empty() const { return errors_.empty(); }
    std::size_t size() const { return errors_.size(); }
    const std::vector<ContentError>& all() const { return errors_; }
    const ContentError& first() const { return errors_.front(); }

private:
    std::vector<ContentError> errors_;
};

}  // namespace vexaroo
