#pragma once
// The UI drawer: after the 3D scene, draws the world's UI model (every visible canvas, back to front)
// with Dear ImGui's background draw list, then the full-screen covers (advert, no network) above it.
// Canvases ordered below zero are backdrops (the level's background picture): they show behind the
// 3D scene, on the pixels it left to the sky, and over nothing else.
// ImGui is used only as a drawing layer: taps reach buttons through the engine's UI input router,
// never through ImGui widgets.
//
// Call order each frame, on the thread that owns the GL context:
//   drawer.ProcessEvent(e) for every SDL event (keeps ImGui's own display and timing state right),
//   world.Step(dt), render the scene, drawer.Draw(world, drawableW, drawableH), swap.
#include <SDL.h>

#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/ui_model.hpp"
#include "platform/ui_fonts.hpp"
#include "platform/ui_overlays.hpp"
#include "platform/ui_sprite_registry.hpp"

struct ImGuiContext;
struct ImDrawData;

namespace engine {
class World;
}

namespace platform {

class UiListPainter;

// The leading items of a collected list that belong to backdrop canvases.
std::size_t BackdropItemCount(const engine::UiDrawList& list);
class TextPainter;

class UiDrawer {
public:
    UiDrawer();
    ~UiDrawer();
    UiDrawer(const UiDrawer&) = delete;
    UiDrawer& operator=(const UiDrawer&) = delete;

    // Starts baking the fonts on a thread of their own (a tenth of what the window's start does before
    // its first frame), before there is a window; Init then takes the baked atlas. Optional.
    void PrepareFonts();
    // Needs the window's GL 3.3 context current. False (and nothing drawn later) when ImGui's renderer
    // cannot start.
    bool Init(SDL_Window* window, SDL_GLContext context);
    void Shutdown();
    bool ready() const { return context_ != nullptr; }

    void ProcessEvent(const SDL_Event& event);
    // Prepare then Submit.
    void Draw(engine::World& world, int drawableWidth, int drawableHeight);
    // Builds the frame's UI without drawing it: true when it would put other pixels on the screen than
    // the frame Submit drew last (a still screen's frames are the same).
    bool Prepare(engine::World& world, int drawableWidth, int drawableHeight);
    // Draws what Prepare built (nothing when it built nothing).
    void Submit();

    // Add painters here for sprite ids the built-ins do not know.
    SpriteRegistry& sprites() { return sprites_; }
    const UiFonts& fonts() const { return fonts_; }

    // The advert cover, drawn until hidden; its close button's rect (model pixels, origin bottom-left)
    // as drawn on the last frame, while it shows.
    void ShowAdvert(AdvertOverlay advert) { advert_ = std::move(advert); }
    void HideAdvert() {
        advert_.reset();
        advertClose_.reset();
    }
    AdvertOverlay* advert() { return advert_ ? &*advert_ : nullptr; }
    std::optional<engine::Rect> advertCloseRect() const { return advertClose_; }

    void ShowNoNetwork(std::string message = "No Internet!") { noNetwork_ = std::move(message); }
    void HideNoNetwork() { noNetwork_.reset(); }

    // The font texture (one channel), once Init has made it.
    unsigned fontTexture() const { return fontTexture_; }

    // What the last frame drew (tests, screenshots' captions).
    const engine::UiDrawList& lastDrawList() const { return list_; }

private:
    bool MakeDeviceObjects();
    static void Describe(const ImDrawData& data, std::vector<unsigned char>& out);

    ImGuiContext* context_ = nullptr;
    unsigned fontTexture_ = 0;
    // Baked by PrepareFonts; outlives the context that shares it.
    std::unique_ptr<ImFontAtlas> atlas_;
    std::future<void> baking_;
    bool platformStarted_ = false;
    bool rendererStarted_ = false;
    SpriteRegistry sprites_;
    UiFonts fonts_;
    engine::UiDrawList list_;
    std::unique_ptr<UiListPainter> painter_;
    std::unique_ptr<TextPainter> overlayText_;
    std::optional<AdvertOverlay> advert_;
    std::optional<engine::Rect> advertClose_;
    std::optional<std::string> noNetwork_;
    // The frame built by Prepare and the one Submit drew last, as the bytes the backend reads.
    std::vector<unsigned char> frameBytes_, submittedBytes_;
    std::uint64_t submittedUploads_ = 0;
    bool prepared_ = false;
    bool submittedOnce_ = false;
};

}  // namespace platform
