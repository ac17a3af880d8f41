#pragma once
// A "+1" that rises from the player's runner for every coin it takes during the race, in gold, fading
// as it goes (a handful of texts reused in turn). Listens to the wallet: a coin change while the race
// runs is a coin taken on the track; other changes (rewards, the shop) happen on screens and pop nothing.
#include <array>
#include <cstdint>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class Text;
}

namespace vexaroo {

class PlayerDataManager;

class UiCoinPop : public engine::Component {
public:
    static constexpr std::size_t kPops = 4;
    // ---- Designer-set -------------------------------------------------------------------------------
    std::array<engine::Handle<engine::Text>, kPops> texts;  // hidden until used
    float seconds = 0.7f;  // how long one rises (scaled game time: a pause holds it)
    float rise = 160;      // canvas units it climbs

    // A pop of +amount over the player's runner now.
    void Pop(int amount);
    int shown() const;

protected:
    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;  // after the camera moved: the pops stay over the runner

private:
    struct Live {
        float left = 0;
    };
    std::array<Live, kPops> live_{};
    std::size_t next_ = 0;
    engine::Handle<PlayerDataManager> data_;
    std::uint64_t subscription_ = 0;
    int gold_ = 0;
};

}  // namespace vexaroo
