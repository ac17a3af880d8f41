#pragma once
// Prints game events: one JSON object per line with --trace, else a plain sentence for people.
#include <nlohmann/json.hpp>

namespace vexaroo::app {

class TracePrinter {
public:
    enum class Style { Json, Plain };
    explicit TracePrinter(Style style) : style_(style) {}
    void Print(const nlohmann::json& event) const;

private:
    Style style_;
};

}  // namespace vexaroo::app
