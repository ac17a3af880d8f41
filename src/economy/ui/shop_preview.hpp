#pragma once
// The shop's preview, drawn on the screen: the runner in the skin, hat and skill it wears (or is trying
// on), and the preview pet going through its action cycle beside it.
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "foundation/vocabulary.hpp"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace vexaroo {

class PlayerDataManager;

class ShopPreviewFigure : public engine::Component {
public:
    // ---- Designer-set -------------------------------------------------------------------------------
    engine::Handle<engine::Image> imgBody;   // the skin
    engine::Handle<engine::Image> imgHat;    // over the head; hidden without a hat
    engine::Handle<engine::Image> imgSkill;  // the skill's badge

    // What the player has equipped.
    void Wear(const PlayerDataManager& data);
    // An item tried on: shown until the next Wear.
    void Try(const PlayerDataManager& data, TypeEquipment type, int id);

    int skin() const { return skin_; }
    int hat() const { return hat_; }
    int skill() const { return skill_; }

private:
    void Draw(const PlayerDataManager& data);
    int skin_ = -1, hat_ = -1, skill_ = 0;
};

// The preview pet's action cycle, on real (unscaled) time so it plays on while the game's time is held:
// it stands, hops, turns round and spins, each for kActionSeconds, then starts again.
class PetPreviewActions : public engine::Component {
public:
    enum class Action { Stand, Hop, Turn, Spin };
    static constexpr float kActionSeconds = 1.2f;
    static constexpr float kHopHeight = 60;   // layout units
    static constexpr float kBreath = 8;       // how much taller it stands at the top of a breath
    static constexpr float kTurnWidth = 200;  // how much narrower it is seen edge-on

    Action action() const { return action_; }
    // Back to the start of the cycle (a pet shown again starts standing).
    void Restart();

protected:
    void OnEnable() override { Restart(); }
    void Update() override;

private:
    float time_ = 0;
    Action action_ = Action::Stand;
};

}  // namespace vexaroo
