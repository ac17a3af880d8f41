/*
 * Builds interface elements in layers. Pinned and Stretched create an object and set its
 * rectangle, AddImage and AddText put one component on an object, and Label, MakeButton and
 * FillBar combine these. The combined helpers return the component a caller is likely to change
 * later, not the object that carries it.
 */
#include "economy/ui/ui_build_kit.hpp"

#include "engine/core/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_model.hpp"

namespace vexaroo::uikit {

engine::GameObject& Pinned(engine::GameObject& parent, std::string name, const Place& place) {
    engine::GameObject& obj = engine::ui::CreateElement(parent, std::move(name));
    auto* rt = obj.GetComponent<engine::RectTransform>();
    // With both anchors on one point the element does not stretch with its parent, so sizeDelta is
    // its full size. Anchor (0.5, 1) with offset (0, -80) puts it 80 units below the middle of the
    // top edge.
    rt->anchorMin = rt->anchorMax = place.anchor;
    rt->anchoredPosition = place.offset;
    rt->sizeDelta = place.size;
    return obj;
}

engine::GameObject& Stretched(engine::GameObject& parent, std::string name, float margin) {
    engine::GameObject& obj = engine::ui::CreateElement(parent, std::move(name));
    obj.GetComponent<engine::RectTransform>()->Stretch(margin, margin, margin, margin);
    return obj;
}

engine::Image& AddImage(engine::GameObject& obj, std::string_view sprite, engine::Color color) {
    auto& image = obj.AddComponent<engine::Image>();
    image.sprite = sprite;
    image.color = color;
    return image;
}

engine::Text& AddText(engine::GameObject& obj, std::string_view text, float fontSize) {
    auto& label = obj.AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = fontSize;
    // Labels never catch taps themselves: the control under them (or nothing) does.
    label.raycastTarget = false;
    return label;
}

engine::Text& Label(engine::GameObject& parent, std::string name, const Place& place, std::string_view text,
                    float fontSize) {
    return AddText(Pinned(parent, std::move(name), place), text, fontSize);
}

engine::Button& MakeButton(engine::GameObject& parent, std::string name, const Place& place,
                           std::string_view sprite, std::string_view caption) {
    engine::GameObject& obj = Pinned(parent, std::move(name), place);
    AddImage(obj, sprite);
    auto& button = obj.AddComponent<engine::Button>();
    // The text size follows the button's height: a button 100 units high gets a caption of size
    // 40.
    if (!caption.empty()) AddText(Stretched(obj, "Text"), caption, place.size.y * 0.4f);
    return button;
}

engine::Image& FillBar(engine::GameObject& parent, std::string name, const Place& place, std::string_view frame,
                       std::string_view fill, float amount) {
    engine::GameObject& obj = Pinned(parent, std::move(name), place);
    AddImage(obj, frame).raycastTarget = false;
    // The margin of 6 leaves the frame visible around the fill: a 200 by 40 bar has a fill area of
    // 188 by 28.
    engine::Image& bar = AddImage(Stretched(obj, "Fill", 6), fill);
    bar.raycastTarget = false;
    bar.type = engine::ImageType::Filled;
    bar.fillMethod = engine::FillMethod::Horizontal;
    bar.setFillAmount(amount);
    return bar;
}

}  // namespace vexaroo::uikit
