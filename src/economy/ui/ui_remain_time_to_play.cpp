/*
 * Rounds the seconds to a clock text and compares it with the text already on the label, so the
 * label itself remembers which second was shown last and decides when the warning fires.
 */
#include "economy/ui/ui_remain_time_to_play.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/sound_manager.hpp"
#include "engine/core/object.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/text.hpp"
#include "foundation/helper.hpp"

namespace vexaroo {
namespace {
constexpr engine::Color kCalm{1, 1, 1, 1};
constexpr engine::Color kHurry{1, 0, 0, 1};
}  // namespace

void UiRemainTimeToPlay::ActiveUI(bool isActive) {
    gameObject().SetActive(isActive);
    if (engine::Text* text = txtTime.Get()) text->color = kCalm;
}

void UiRemainTimeToPlay::SetLayout(float time) {
    timeRemain = std::max(time, 0.0f);
    const long whole = std::lround(timeRemain);
    const std::string shown = Helper::FormatTime(static_cast<int>(whole / 60), static_cast<int>(whole % 60), false);
    engine::Text* text = txtTime.Get();
    if (!text) return;
    // The old text must still be on the label here, so the write comes last. Going 4.6, 4.4, 4.3
    // shows 5, 4, 4, and the last step does not warn again. SetLayout leaves the red in place;
    // ActiveUI is what turns it back.
    if (timeRemain < kWarningSeconds && shown != text->text) Warn(*text);
    text->text = shown;
}

void UiRemainTimeToPlay::Warn(engine::Text& text) {
    text.color = kHurry;
    // A punch still running would leave the label at its swollen size as the next one's rest size.
    punch_.Complete();
    punch_ = engine::tween::PunchScale(text.transform(), {1.2f, 1.2f, 1.2f}, 0.2f, 5, 1.0f);
    Sound().PlaySoundOverTime();
}

}  // namespace vexaroo
