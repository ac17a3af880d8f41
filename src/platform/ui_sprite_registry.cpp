/*
 * Maps a sprite id to a painter and runs it. Registration fills a flat list; Paint drops canvases
 * with nothing to show, finds the longest matching prefix, stores the remainder of the id in the
 * canvas and calls the painter. Empty and unmatched ids go to the two fallback painters, which
 * colour through the canvas tint like the others.
 */
#include "platform/ui_sprite_registry.hpp"

#include <algorithm>
#include <cctype>

#include "platform/ui_paint.hpp"

namespace platform {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (prefix.size() > text.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

}  // namespace

ImU32 SpriteCanvas::Col(const ImVec4& base) const { return ui_paint::Tinted(base, tint); }

void SpriteRegistry::Register(std::string prefix, SpritePainter painter) {
    // Replacing in place keeps size() unchanged. This comparison is exact, letter case included,
    // unlike the one in Find.
    for (Entry& e : entries_)
        if (e.prefix == prefix) {
            e.painter = std::move(painter);
            return;
        }
    entries_.push_back({std::move(prefix), std::move(painter)});
}

// The returned pointer aims into entries_, so a later Register that grows the vector can
// invalidate it. On a miss prefixLength is set to 0.
const SpritePainter* SpriteRegistry::Find(std::string_view id, std::size_t* prefixLength) const {
    const Entry* best = nullptr;
    for (const Entry& e : entries_)
        if (StartsWithNoCase(id, e.prefix) && (!best || e.prefix.size() > best->prefix.size())) best = &e;
    if (prefixLength) *prefixLength = best ? best->prefix.size() : 0;
    return best ? &best->painter : nullptr;
}

void SpriteRegistry::Paint(SpriteCanvas canvas) const {
    // Painters can therefore rely on a draw list and a positive width and height.
    if (!canvas.dl || canvas.width() <= 0 || canvas.height() <= 0 || canvas.tint.w <= 0) return;
    if (canvas.id.empty()) {
        PaintPlainBlock(canvas);
        return;
    }
    std::size_t matched = 0;
    if (const SpritePainter* p = Find(canvas.id, &matched)) {
        canvas.rest = canvas.id.substr(matched);
        // Drops one separator, so prefix "btn" with id "btn_close" leaves "close", the same as a
        // prefix "btn_" would.
        if (!canvas.rest.empty() && canvas.rest.front() == '_') canvas.rest.remove_prefix(1);
        (*p)(canvas);
        return;
    }
    PaintNeutralPanel(canvas);
}

void PaintPlainBlock(const SpriteCanvas& c) {
    // Slightly rounded, but never so much that a thin bar turns into a pill.
    const float rounding = std::min({c.width(), c.height()}) * 0.12f;
    c.dl->AddRectFilled(c.min, c.max, c.Col({1, 1, 1, 1}), std::min(rounding, 10.0f));
}

void PaintNeutralPanel(const SpriteCanvas& c) {
    const float rounding = std::min(std::min(c.width(), c.height()) * 0.2f, 18.0f);
    const float rim = std::clamp(std::min(c.width(), c.height()) * 0.04f, 1.0f, 4.0f);
    ui_paint::RimmedRoundRect(*c.dl, c.min, c.max, rounding, c.Col({0.82f, 0.84f, 0.88f, 1}),
                              c.Col({0.55f, 0.58f, 0.64f, 1}), rim);
}

// A prefix registered twice keeps its last painter, so RegisterSkinColours has to run on the
// finished registry for its skin painters to replace those from RegisterItemIcons.
SpriteRegistry SpriteRegistry::WithBuiltIns() {
    SpriteRegistry r;
    RegisterWidgetSprites(r);
    RegisterItemIcons(r);
    RegisterHeroIcons(r);
    RegisterRuntimePictures(r);
    return r;
}

}  // namespace platform
