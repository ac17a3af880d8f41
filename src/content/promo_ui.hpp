#pragma once
// The cross-promotion panel on a screen: three slots in a row at the bottom, under a "MORE GAMES" title.
namespace engine {
class GameObject;
}

namespace vexaroo {

class MoreGamePanel;
struct PromoSettings;

MoreGamePanel& BuildPromoPanel(engine::GameObject& screen, const PromoSettings& settings);

}  // namespace vexaroo
