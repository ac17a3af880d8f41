#pragma once
// Prints game events: one JSON object per line with --trace (every event), else a plain line for people,
// without the screen's running commentary (TracePrinter::ShownPlain).
#include <string_view>

#include <nlohmann/json.hpp>

namespace vexaroo::app {

class TracePrinter {
public:
    enum class Style { Json, Plain };
    explicit TracePrinter(Style style) : style_(style) {}
    void Print(const nlohmann::json& event) const;

    // Whether the plain style prints this event. Every change of a shown text (a count-up writes one a
    // frame), every control turning usable as a screen opens and the top bar's echo of the wallet event
    // are for tools reading the trace; a person reading along sees the screens and the wallet instead.
    static bool ShownPlain(std::string_view event) {
        return event != "ui_text" && event != "ui_button" && event != "top_bar";
    }

private:
    Style style_;
};

}  // namespace vexaroo::app
