#include "platform/ui_drawer.hpp"

#include "services/ads/sim_ad_network.hpp"

#include <epoxy/gl.h>

#include <cstdint>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "platform/ui_list_painter.hpp"
#include "platform/ui_text_painter.hpp"

namespace platform {
namespace {

// The 3D scene has already been drawn when the UI is, so a backdrop cannot simply go first. Instead it
// is pushed to the far plane and depth-tested against the scene: it lands only on pixels the scene
// left empty, which is exactly what drawing it first would have shown.
void BeginBehindScene(const ImDrawList*, const ImDrawCmd*) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDepthRange(1.0, 1.0);
}

void EndBehindScene(const ImDrawList*, const ImDrawCmd*) {
    glDepthRange(0.0, 1.0);
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
}

}  // namespace

std::size_t BackdropItemCount(const engine::UiDrawList& list) {
    std::size_t n = 0;
    while (n < list.items.size() && list.items[n].sortingOrder < 0) ++n;
    return n;
}

UiDrawer::UiDrawer() : sprites_(SpriteRegistry::WithBuiltIns()) {}

UiDrawer::~UiDrawer() {
    if (baking_.valid()) baking_.wait();  // it writes fonts_ and atlas_
    Shutdown();
}

void UiDrawer::PrepareFonts() {
    if (context_ || atlas_) return;
    atlas_ = std::make_unique<ImFontAtlas>();
    // No ImGui context exists yet, so nothing else touches ImGui's state meanwhile; Init waits for it.
    baking_ = std::async(std::launch::async, [this] {
        fonts_.Load(*atlas_);
        unsigned char* pixels = nullptr;
        int width = 0, height = 0;
        atlas_->GetTexDataAsAlpha8(&pixels, &width, &height);  // what Init uploads
    });
}

bool UiDrawer::Init(SDL_Window* window, SDL_GLContext glContext) {
    if (context_) return true;
    if (baking_.valid()) baking_.get();
    if (!window || !glContext) return false;
    // A backend started again on the atlas of an earlier one: its font files were let go after that
    // first frame, so they are loaded anew for this backend's bake.
    if (atlas_ && atlas_->ConfigData.empty() && !atlas_->TexPixelsAlpha8 && !atlas_->TexPixelsRGBA32) {
        atlas_->Clear();
        fonts_.Load(*atlas_);
    }
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext(atlas_.get());
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing of ImGui's is saved: it has no windows of ours to remember
    io.LogFilename = nullptr;
    // The game owns the cursor and the keyboard; ImGui only draws.
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    if (!atlas_) fonts_.Load(*io.Fonts);
    platformStarted_ = ImGui_ImplSDL2_InitForOpenGL(window, glContext);
    rendererStarted_ = platformStarted_ && ImGui_ImplOpenGL3_Init("#version 330 core") && MakeDeviceObjects();
    if (!rendererStarted_) {
        Shutdown();
        if (previous) ImGui::SetCurrentContext(previous);
        return false;
    }
    painter_ = std::make_unique<UiListPainter>(sprites_, fonts_);
    overlayText_ = std::make_unique<TextPainter>();
    return true;
}

// The GL backend would upload the atlas as RGBA, four bytes a pixel for what is one byte of coverage
// (8 MB of a software GL's memory for our bakes, and as much again for the copy it converts from). So
// the backend makes its device objects while it looks at a one-pixel atlas, and the font texture is
// ours: one channel, read as white with that coverage as alpha, exactly what the RGBA one held.
bool UiDrawer::MakeDeviceObjects() {
    ImGuiIO& io = ImGui::GetIO();
    ImFontAtlas* fonts = io.Fonts;
    unsigned char* alpha = nullptr;
    int width = 0, height = 0;
    fonts->GetTexDataAsAlpha8(&alpha, &width, &height);
    if (!alpha) return false;

    ImFontAtlas stand;
    stand.TexWidth = stand.TexHeight = 1;
    stand.TexPixelsRGBA32 = static_cast<unsigned int*>(IM_ALLOC(4));
    *stand.TexPixelsRGBA32 = 0xFFFFFFFFu;
    io.Fonts = &stand;
    const bool made = ImGui_ImplOpenGL3_CreateDeviceObjects();
    io.Fonts = fonts;
    if (!made) return false;

    GLint lastTexture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &lastTexture);
    glGenTextures(1, &fontTexture_);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, alpha);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(lastTexture));
    fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(fontTexture_)));
    return true;
}

void UiDrawer::Shutdown() {
    if (!context_) return;
    ImGui::SetCurrentContext(context_);
    if (fontTexture_) {
        glDeleteTextures(1, &fontTexture_);
        fontTexture_ = 0;
        ImGui::GetIO().Fonts->SetTexID(nullptr);
    }
    if (rendererStarted_) ImGui_ImplOpenGL3_Shutdown();
    if (platformStarted_) ImGui_ImplSDL2_Shutdown();
    rendererStarted_ = platformStarted_ = false;
    ImGui::DestroyContext(context_);
    context_ = nullptr;
    painter_.reset();
    overlayText_.reset();
}

void UiDrawer::ProcessEvent(const SDL_Event& event) {
    if (!context_) return;
    ImGui::SetCurrentContext(context_);
    ImGui_ImplSDL2_ProcessEvent(&event);
}

void UiDrawer::Draw(engine::World& world, int drawableWidth, int drawableHeight) {
    Prepare(world, drawableWidth, drawableHeight);
    Submit();
}

namespace {

template <class T>
void Append(std::vector<unsigned char>& out, const T* data, std::size_t count) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    out.insert(out.end(), bytes, bytes + count * sizeof(T));
}

}  // namespace

// Everything the GL backend reads from the draw data, as bytes: two frames with the same bytes (and no
// picture uploaded in between) put the same pixels on the screen.
void UiDrawer::Describe(const ImDrawData& data, std::vector<unsigned char>& out) {
    out.clear();
    Append(out, &data.DisplayPos, 1);
    Append(out, &data.DisplaySize, 1);
    Append(out, &data.FramebufferScale, 1);
    Append(out, &data.CmdListsCount, 1);
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        Append(out, list.VtxBuffer.Data, static_cast<std::size_t>(list.VtxBuffer.Size));
        Append(out, list.IdxBuffer.Data, static_cast<std::size_t>(list.IdxBuffer.Size));
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            Append(out, &cmd.ClipRect, 1);
            Append(out, &cmd.TextureId, 1);
            Append(out, &cmd.VtxOffset, 1);
            Append(out, &cmd.IdxOffset, 1);
            Append(out, &cmd.ElemCount, 1);
            Append(out, &cmd.UserCallback, 1);
            Append(out, &cmd.UserCallbackData, 1);
        }
    }
}

bool UiDrawer::Prepare(engine::World& world, int drawableWidth, int drawableHeight) {
    prepared_ = false;
    if (!context_ || drawableWidth <= 0 || drawableHeight <= 0) return false;
    ImGui::SetCurrentContext(context_);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    if (io.DisplaySize.x <= 0 || io.DisplaySize.y <= 0) {
        // A window SDL reports no size for (hidden on some drivers): draw in drawable pixels.
        io.DisplaySize = ImVec2(static_cast<float>(drawableWidth), static_cast<float>(drawableHeight));
        io.DisplayFramebufferScale = ImVec2(1, 1);
    }
    ImGui::NewFrame();

    ImDrawList& dl = *ImGui::GetBackgroundDrawList();
    const ScreenMap map = ScreenMap::Between(world.input().screenSize(), io.DisplaySize);
    engine::ui::CollectDrawList(world, list_);
    const std::size_t behind = BackdropItemCount(list_);
    if (behind > 0) {
        dl.AddCallback(BeginBehindScene, nullptr);
        for (std::size_t i = 0; i < behind; ++i) painter_->PaintItem(dl, list_.items[i], map);
        dl.AddCallback(EndBehindScene, nullptr);
    }
    for (std::size_t i = behind; i < list_.items.size(); ++i) painter_->PaintItem(dl, list_.items[i], map);

    advertClose_.reset();
    if (const vexaroo::SimAdNetwork* ads = vexaroo::SimAdNetwork::Instance()) {
        const vexaroo::SimBannerView* view = ads->bannerView();
        if (ads->bannerVisible() || (view && view->loaded && view->visible))
            DrawBannerStrip(dl, fonts_, *overlayText_, io.DisplaySize);
    }
    if (noNetwork_) DrawNoNetworkMessage(dl, fonts_, *overlayText_, io.DisplaySize, *noNetwork_);
    if (advert_) advertClose_ = DrawAdvertOverlay(dl, fonts_, *overlayText_, map, io.DisplaySize, *advert_);

    ImGui::Render();
    prepared_ = true;
    Describe(*ImGui::GetDrawData(), frameBytes_);
    const std::uint64_t uploads = RuntimePictureUploads();
    const bool changed = !submittedOnce_ || uploads != submittedUploads_ || frameBytes_ != submittedBytes_;
    submittedUploads_ = uploads;
    return changed;
}

void UiDrawer::Submit() {
    if (!prepared_) return;
    prepared_ = false;
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    submittedBytes_.swap(frameBytes_);
    submittedOnce_ = true;
    // The font texture was made at Init: the atlas's own copy of its pixels is no longer read. A later
    // backend start bakes them again.
    if (io.Fonts->TexID && (io.Fonts->TexPixelsAlpha8 || io.Fonts->TexPixelsRGBA32)) io.Fonts->ClearTexData();
    // Nor are the font files it holds (one copy per baked size, read only by a bake). A later backend
    // start on this atlas loads them again (Init).
    if (io.Fonts->TexID && !io.Fonts->ConfigData.empty()) io.Fonts->ClearInputData();
}

}  // namespace platform
