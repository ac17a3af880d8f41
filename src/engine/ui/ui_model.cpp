/*
 * Answers what lies under a point and what must be drawn, using one shared tree walk for both.
 * WalkCanvas starts from a root canvas's rect and group state, and WalkNode passes both down,
 * narrowing them at each RectTransform and CanvasGroup. HitTest keeps the last graphic that
 * matches, while CollectDrawList appends each visible one, so taps and drawing agree on what is in
 * front. Layout is worked out anew on each walk, in canvas units, and scaled to pixels only for
 * the draw items.
 */
#include "engine/ui/ui_model.hpp"

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

Button* UiHit::button() const { return dynamic_cast<Button*>(selectable); }

namespace ui {
namespace {

struct NodeState {
    Rect rect;  // canvas units
    GroupState group;
};

// Depth first, parents before children, earlier siblings before later: back to front.
template <class Visit>
void WalkNode(GameObject& obj, const NodeState& parent, bool isRoot, Visit& visit) {
    // Returning here cuts off the whole subtree, not just this object.
    if (!obj.activeInHierarchy()) return;
    NodeState state = parent;
    // WalkCanvas has already supplied the root's own rect and group state; applying them again
    // would, for example, multiply the group's alpha in twice.
    if (!isRoot) {
        if (const auto* rt = obj.GetComponent<RectTransform>()) state.rect = rt->RectIn(parent.rect);
        if (const auto* g = obj.GetComponent<CanvasGroup>()) state.group = state.group.With(*g);
    }
    visit(obj, state);
    for (Transform* child : obj.transform().children()) WalkNode(child->gameObject(), state, false, visit);
}

template <class Visit>
void WalkCanvas(Canvas& canvas, Visit& visit) {
    const NodeState root{canvas.localRect(), EffectiveGroupState(canvas.gameObject())};
    WalkNode(canvas.gameObject(), root, true, visit);
}

// Nested canvases are left out because the walk of their root reaches their objects; listing them
// too would visit those objects twice.
bool IsRootCanvasOf(const Canvas& c, const World& world) {
    return &c.world() == &world && c.isActiveAndEnabled() && c.isRootCanvas();
}

}  // namespace

UiHit HitTest(World& world, Vector2 screenPoint) {
    Graphic* best = nullptr;
    int bestOrder = 0;
    for (Canvas* canvas : Canvas::Enabled()) {
        if (!IsRootCanvasOf(*canvas, world)) continue;
        // Later canvases win ties, as they draw later.
        if (best && canvas->sortingOrder < bestOrder) continue;
        // The walk works in canvas units: at a scale of 2, the screen point (200, 100) becomes
        // (100, 50).
        const Vector2 local = screenPoint / canvas->scaleFactor();
        Graphic* top = nullptr;
        auto visit = [&](GameObject& obj, const NodeState& state) {
            if (!state.group.blocksRaycasts || state.group.alpha <= 0) return;
            Graphic* g = obj.GetComponent<Graphic>();
            // Each match overwrites the one before, so the frontmost remains. The graphic's own
            // colour alpha is not looked at: a fully transparent one still catches taps, though
            // CollectDrawList leaves it out.
            if (g && g->raycastTarget && g->isActiveAndEnabled() && state.rect.Contains(local)) top = g;
        };
        WalkCanvas(*canvas, visit);
        // A canvas with no match keeps the best found so far, so taps fall through its empty
        // areas.
        if (top) {
            best = top;
            bestOrder = canvas->sortingOrder;
        }
    }
    UiHit hit;
    hit.graphic = best;
    if (best) {
        Selectable* s = best->gameObject().GetComponentInParent<Selectable>();
        // A control that is switched off leaves selectable null but graphic set, so the tap is
        // taken without acting.
        if (s && s->IsInteractable()) hit.selectable = s;
    }
    return hit;
}

bool ClickAt(World& world, Vector2 screenPoint) {
    const UiHit hit = HitTest(world, screenPoint);
    return hit.selectable && hit.selectable->Click();
}

Button* FindButton(Transform& root, std::string_view path) {
    Transform* t = path.empty() ? &root : root.Find(path);
    return t ? t->gameObject().GetComponent<Button>() : nullptr;
}

Button* FindButton(World& world, std::string_view path) {
    const std::size_t slash = path.find('/');
    GameObject* root = world.Find(path.substr(0, slash));
    if (!root) return nullptr;
    // "Canvas/Panel/Play" looks up the root "Canvas" and then "Panel/Play" below it. Without a
    // slash the remaining path is empty, which means the button on the root itself.
    return FindButton(root->transform(), slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1));
}

void CollectDrawList(World& world, UiDrawList& out) {
    out.items.clear();
    auto& canvases = out.canvasScratch;
    canvases.clear();
    for (Canvas* c : Canvas::Enabled())
        if (IsRootCanvasOf(*c, world)) canvases.push_back(c);
    // Insertion sort: stable, allocation-free, and there are only a handful of canvases.
    for (std::size_t i = 1; i < canvases.size(); ++i)
        for (std::size_t j = i; j > 0 && canvases[j - 1]->sortingOrder > canvases[j]->sortingOrder; --j)
            std::swap(canvases[j - 1], canvases[j]);

    for (Canvas* canvas : canvases) {
        const float scale = canvas->scaleFactor();
        const int order = canvas->sortingOrder;
        auto visit = [&](GameObject& obj, const NodeState& state) {
            const Graphic* g = obj.GetComponent<Graphic>();
            if (!g || !g->isActiveAndEnabled()) return;
            Color color = g->color;
            // Group alpha fades the graphic's own: 0.5 under a group at 0.5 is drawn at 0.25, and
            // at 0 the graphic is not listed.
            color.a *= state.group.alpha;
            if (color.a <= 0) return;
            UiDrawItem& item = out.items.emplace_back();
            item = UiDrawItem{};
            item.graphic = g;
            item.rect = state.rect.Scaled(scale);
            item.color = color;
            item.sortingOrder = order;
            // Called last, so each kind of graphic fills in its own fields on top of the shared
            // ones.
            g->Describe(item, scale);
        };
        WalkCanvas(*canvas, visit);
    }
}

GameObject& CreateCanvas(World& world, std::string name, int sortingOrder) {
    GameObject& obj = world.CreateObject(std::move(name));
    obj.AddComponent<RectTransform>().Stretch();
    obj.AddComponent<Canvas>().sortingOrder = sortingOrder;
    return obj;
}

GameObject& CreateElement(GameObject& parent, std::string name) {
    GameObject& obj = parent.world().CreateObject(std::move(name), &parent.transform());
    obj.AddComponent<RectTransform>();
    return obj;
}

}  // namespace ui
}  // namespace engine
