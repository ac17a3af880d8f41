#include "economy/ui/shop_preview.hpp"

#include <cmath>
#include <numbers>

#include "economy/data_texture.hpp"
#include "economy/player_data_manager.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"

namespace vexaroo {

void ShopPreviewFigure::Wear(const PlayerDataManager& data) {
    skin_ = data.GetIdEquipSkin(TypeEquipment::SKIN);
    hat_ = data.GetIdEquipSkin(TypeEquipment::HAT);
    skill_ = data.GetIdEquipSkin(TypeEquipment::SKILL);
    Draw(data);
}

void ShopPreviewFigure::Try(const PlayerDataManager& data, TypeEquipment type, int id) {
    switch (type) {
        case TypeEquipment::SKIN: skin_ = id; break;
        case TypeEquipment::HAT: hat_ = id; break;
        case TypeEquipment::SKILL: skill_ = id; break;
        case TypeEquipment::PET: return;  // the pet stands beside the figure, not on it
    }
    Draw(data);
}

void ShopPreviewFigure::Draw(const PlayerDataManager& data) {
    static const DataTexture kNoIcons;
    const DataTexture& icons = data.dataTexture ? *data.dataTexture : kNoIcons;
    // No skin of its own: the runner in its plain outfit, the first skin's look.
    if (engine::Image* body = imgBody.Get()) body->sprite = icons.GetIconSkin(skin_ < 0 ? 0 : skin_);
    if (engine::Image* hat = imgHat.Get()) {
        hat->gameObject().SetActive(hat_ >= 0);
        if (hat_ >= 0) hat->sprite = icons.GetIconHat(hat_);
    }
    if (engine::Image* skill = imgSkill.Get()) skill->sprite = icons.GetIconSkill(skill_);
}

void PetPreviewActions::Restart() {
    time_ = 0;
    action_ = Action::Stand;
    if (auto* rt = gameObject().GetComponent<engine::RectTransform>()) {
        rt->anchoredPosition = {0, 0};
        rt->sizeDelta = {0, 0};
        rt->transform().setLocalEulerAngles({0, 0, 0});
    }
}

void PetPreviewActions::Update() {
    auto* rt = gameObject().GetComponent<engine::RectTransform>();
    if (!rt) return;
    constexpr float kPi = std::numbers::pi_v<float>;
    time_ = std::fmod(time_ + world().time().unscaledDeltaTime(), 4 * kActionSeconds);
    action_ = static_cast<Action>(static_cast<int>(time_ / kActionSeconds) % 4);
    const float u = std::fmod(time_, kActionSeconds) / kActionSeconds;  // 0..1 through the action
    // The pet fills its stand: a change of its size is a change of its shape on the screen.
    engine::Vector2 at{0, 0}, grow{0, 0};
    float turn = 0;
    switch (action_) {
        case Action::Stand: grow.y = kBreath * std::sin(2 * kPi * u); break;
        case Action::Hop: at.y = kHopHeight * std::sin(kPi * u); break;
        // Seen edge-on halfway round: as narrow as a pet turning to face the other way and back.
        case Action::Turn: grow.x = -kTurnWidth * (1 - std::fabs(std::cos(kPi * u))); break;
        case Action::Spin: turn = 360 * u; break;
    }
    rt->anchoredPosition = at;
    rt->sizeDelta = grow;
    rt->transform().setLocalEulerAngles({0, 0, turn});
}

}  // namespace vexaroo
