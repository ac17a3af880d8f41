#pragma once
// Full-screen covers the UI model has no screen for: the simulated network's advert, and the message
// shown while the game has no connection. Drawn above every canvas.
#include <imgui.h>

#include <optional>
#include <string>

#include "engine/ui/rect.hpp"
#include "platform/ui_screen_map.hpp"

namespace platform {

class UiFonts;
class TextPainter;

struct AdvertOverlay {
    std::string title = "Advertisement";
    std::string message;           // a line under the title ("Watch to get your reward")
    float secondsLeft = 0;         // the countdown; the close button shows once it reaches 0
    float totalSeconds = 0;        // for the countdown ring (0: no ring)
    bool closable = true;          // some adverts cannot be closed before the end
};

// Returns the close button's rect in the model's screen (pixels, origin bottom-left) when it is shown,
// so the caller can route a tap there to the advert.
std::optional<engine::Rect> DrawAdvertOverlay(ImDrawList& dl, const UiFonts& fonts, TextPainter& text,
                                              const ScreenMap& map, ImVec2 display, const AdvertOverlay& ad);

// A dimmed screen with a card: a struck-out signal glyph over the message ("No Internet!").
// The simulated banner advert along the bottom edge, where a phone's banner sits (50 of the 360
// points a phone is wide, full width), so the screens are seen with the space it really takes.
void DrawBannerStrip(ImDrawList& dl, const UiFonts& fonts, TextPainter& text, ImVec2 display);

void DrawNoNetworkMessage(ImDrawList& dl, const UiFonts& fonts, TextPainter& text, ImVec2 display,
                          const std::string& message);

}  // namespace platform
