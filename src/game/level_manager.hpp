#pragma once
// The level scene's result holder; it also picks the level's sky.
#include "engine/core/component.hpp"
#include "foundation/vocabulary.hpp"

namespace vexaroo {

class LevelManager : public engine::Component {
public:
    LevelResult Result = LevelResult::NotDecided;
    // Draws a whole number in [minInclusive, maxExclusive); tests fix it.
    int (*randomRange)(int, int) = nullptr;

    LevelResult CheckGameResult() const { return Result; }
    void EndGame(LevelResult levelResult);
    void Revive() { Result = LevelResult::NotDecided; }
    void StartLevel() { EndGame(LevelResult::Win); }

protected:
    void Awake() override;
};

}  // namespace vexaroo
