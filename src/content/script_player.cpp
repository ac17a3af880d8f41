/*
 * Plays an input script against the running game, turning its steps into pointer, key and other
 * input events and waiting on what the UI shows. Play loads a script and resets the progress; each
 * Poll then carries on from the current step and runs on until one needs another frame. The step
 * index, the frames waited and the phase within a step carry that progress from one Poll to the
 * next. A step that outlasts the frame limit fails the script, which then stays stopped until the
 * next Play.
 */
#include "content/script_player.hpp"

#include <string_view>

#include "economy/ui/ui_canvas.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_model.hpp"
#include "foundation/type_name.hpp"
#include "game/trace.hpp"

namespace vexaroo {
namespace {

using K = ScriptStep::Kind;

// Empty pieces are dropped, so "A//B/" gives A and B, and "/" gives nothing. The results are views
// into the path, which must outlive them.
std::vector<std::string_view> Segments(std::string_view path) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (end > start) out.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// The object's own name and its parents' end with the segments.
bool EndsWithPath(engine::GameObject& obj, const std::vector<std::string_view>& segments) {
    // Walks upwards from the object while reading the segments backwards. "Popup/Close" matches a
    // Close whose direct parent is Popup, whatever stands above Popup. A path longer than the
    // chain of parents runs into null and does not match.
    engine::Transform* t = &obj.transform();
    for (auto it = segments.rbegin(); it != segments.rend(); ++it) {
        if (!t || t->gameObject().name() != *it) return false;
        t = t->parent();
    }
    return true;
}

// An object without a Selectable is never usable. Being covered by something else is not looked at
// here; FindTappable adds that test.
bool Usable(engine::GameObject& obj) {
    auto* control = obj.GetComponent<engine::Selectable>();
    return obj.activeInHierarchy() && control && control->IsInteractable();
}

// A script may name a screen by its object or by its class: typeid on the dereferenced pointer
// gives the actual screen type, not UICanvas.
bool ScreenShown(engine::World& world, std::string_view name) {
    for (UICanvas* screen : world.FindObjectsOfType<UICanvas>())
        if (screen->IsShow() && (screen->gameObject().name() == name || ShortTypeName(typeid(*screen)) == name))
            return true;
    return false;
}

}  // namespace

std::vector<engine::GameObject*> ScriptPlayer::FindElements(engine::World& world, const std::string& path) {
    std::vector<engine::GameObject*> out;
    const auto segments = Segments(path);
    // Without this an empty path would match every element, since EndsWithPath has nothing to
    // compare and returns true.
    if (segments.empty()) return out;
    for (engine::RectTransform* rt : world.FindObjectsOfType<engine::RectTransform>(true))
        if (EndsWithPath(rt->gameObject(), segments)) out.push_back(&rt->gameObject());
    return out;
}

// Several elements may share a path, so it goes on past those that are disabled or covered and
// returns the first that a tap at its centre would reach.
engine::Selectable* ScriptPlayer::FindTappable(engine::World& world, const std::string& path) {
    for (engine::GameObject* obj : FindElements(world, path)) {
        if (!Usable(*obj)) continue;
        auto* control = obj->GetComponent<engine::Selectable>();
        const engine::Vector2 centre = obj->GetComponent<engine::RectTransform>()->ComputeRect().center();
        // Covered by a popup or a backdrop: a finger there would not reach it.
        if (engine::ui::HitTest(world, centre).selectable == control) return control;
    }
    return nullptr;
}

// The limit goes back to its default too, so a Limit step in one script does not carry over into
// the next.
void ScriptPlayer::Play(InputScript script) {
    script_ = std::move(script);
    index_ = 0;
    waited_ = phase_ = 0;
    limit_ = kDefaultLimitFrames;
    failed_ = false;
    error_.clear();
}

void ScriptPlayer::Poll(engine::Input& input) {
    scripted_.Poll(input);
    if (script_ && !failed_) Run(input);
}

// Clearing both counters gives the next step its full limit and starts it at its first phase. The
// limit itself stays.
void ScriptPlayer::Next() {
    ++index_;
    waited_ = phase_ = 0;
}

// Reads the step at index_, so it must be called before Next, or the message would name the wrong
// step.
void ScriptPlayer::Fail(const std::string& reason) {
    const ScriptStep& s = script_->steps[index_];
    failed_ = true;
    error_ = script_->file + ":" + std::to_string(s.line) + ": '" + s.text + "': " + reason;
    Trace::Event("script_failed", {{"line", s.line}, {"step", s.text}, {"reason", reason}});
}

// Counts a frame as well as testing, so a step may call it once per Poll at most. With a limit of
// 3 the first three calls return false and the fourth returns true.
bool ScriptPlayer::OverLimit() { return ++waited_ > limit_; }

void ScriptPlayer::Run(engine::Input& in) {
    auto limitText = [this] { return " within " + std::to_string(limit_) + " frames"; };
    // In this loop continue moves to the next step within the same frame, and return gives the
    // frame up until the next Poll.
    while (index_ < script_->steps.size()) {
        const ScriptStep& s = script_->steps[index_];
        switch (s.kind) {
            case K::Event:
                in.PushEvent(s.event);
                Next();
                continue;
            case K::Limit:
                limit_ = s.frames;
                Next();
                continue;
            case K::Background:
            case K::Foreground: {
                const bool paused = s.kind == K::Background;
                Trace::Event("application", {{"foreground", !paused}});
                world_.SetApplicationPaused(paused);
                Next();
                continue;
            }
            case K::Wait:
                // A wait of 3 returns on three Polls and the next step runs on the fourth. A wait
                // of 0 costs no frame and falls through to the next step at once. The reference s
                // still means this step after Next, which only moves the index.
                if (++waited_ >= s.frames) {
                    Next();
                    if (s.frames == 0) continue;
                }
                return;
            case K::WaitScreen:
                if (ScreenShown(world_, s.name)) {
                    Next();
                    continue;
                }
                if (OverLimit()) Fail("the screen " + s.name + " was not shown" + limitText());
                return;
            case K::WaitUsable:
            case K::WaitUnusable: {
                const auto found = FindElements(world_, s.name);
                bool usable = false;
                for (engine::GameObject* obj : found) usable = usable || Usable(*obj);
                // At least one element must exist even when waiting for unusable, so a misspelt
                // name runs into the limit instead of passing at once. One usable match makes the
                // whole path usable.
                if (!found.empty() && usable == (s.kind == K::WaitUsable)) {
                    Next();
                    continue;
                }
                if (OverLimit())
                    Fail(found.empty() ? "there is no element " + s.name
                                       : s.name + (s.kind == K::WaitUsable ? " did not become usable"
                                                                           : " did not become unusable") +
                                             limitText());
                return;
            }
            case K::TapPath:
            case K::TapAt:
                // A tap takes two frames: press in phase 0, lift in phase 1. The position is kept
                // in at_, so the lift lands where the press did even if the control has moved.
                if (phase_ == 0) {
                    if (s.kind == K::TapPath) {
                        engine::Selectable* control = FindTappable(world_, s.name);
                        if (!control) {
                            if (OverLimit())
                                Fail(FindElements(world_, s.name).empty()
                                         ? "there is no element " + s.name
                                         : s.name + " was not shown and clickable" + limitText());
                            return;
                        }
                        pressed_ = control;
                        at_ = control->gameObject().GetComponent<engine::RectTransform>()->ComputeRect().center();
                    } else {
                        at_ = s.from;
                    }
                    in.PushPointerDown(0, at_);
                    phase_ = 1;
                    return;
                }
                // Lifted before the check below, so the pointer is not left down when the tap has
                // to start over.
                in.PushPointerUp(0, at_);
                // Something came over the control between press and lift (a loading cover, a popup):
                // the lift clicked nothing, so the tap starts over once the control is clickable again.
                if (s.kind == K::TapPath && FindTappable(world_, s.name) != pressed_) {
                    // Only the phase is reset; frames already spent waiting for the control still
                    // count towards the limit.
                    phase_ = 0;
                    return;
                }
                Next();
                return;
            case K::KeyPress:
                // Pushed as down on the first frame and as up on the second, so the game sees the
                // key held for a frame.
                in.PushKey(static_cast<engine::KeyCode>(s.event.id), phase_ == 0);
                if (phase_++ == 0) return;
                Next();
                return;
            case K::Drag: {
                if (phase_ == 0) {
                    in.PushPointerDown(0, s.from);
                } else if (phase_ <= s.frames) {
                    // With 4 frames the moves fall at 0.25, 0.5, 0.75 and 1 of the way, and press
                    // and lift take a frame each, six in all. With 0 frames this branch is
                    // skipped, so nothing is divided by zero.
                    const float t = static_cast<float>(phase_) / static_cast<float>(s.frames);
                    in.PushPointerMove(0, s.from + (s.to - s.from) * t);
                } else {
                    in.PushPointerUp(0, s.to);
                    Next();
                    return;
                }
                ++phase_;
                return;
            }
        }
    }
}

}  // namespace vexaroo
