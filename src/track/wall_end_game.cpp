#include "track/wall_end_game.hpp"

#include "economy/ui/force_bar.hpp"
#include "economy/ui/ui_controller.hpp"
#include "engine/physics/collider.hpp"
#include "game/game_manager.hpp"
#include "game/trace.hpp"
#include "track/piece_wall.hpp"

namespace vexaroo {

int WallEndGame::SolidPieceCount(float force) {
    if (force >= 0.8f) return 1;  // a blow past full strength breaks no more than a full one
    if (force >= 0.4f) return 3;
    return 5;
}

void WallEndGame::Block() {
    float force = 1;
    if (GameManager* gm = GameManager::Instance())
        if (gm->uiController)
            if (ForceBar* bar = gm->uiController->forceBar.Get()) force = bar->GetForce();
    Block(force);
}

void WallEndGame::Block(float force) {
    const int n = static_cast<int>(List_WallEndGame.size());
    const int solid = SolidPieceCount(force);
    for (int i = n - solid; i < n; ++i) {
        if (i < 0) continue;  // a wall shorter than the blow needs: every piece is solid
        PieceWall* piece = List_WallEndGame[static_cast<std::size_t>(i)];
        if (piece && piece->collider) piece->collider->isTrigger = false;
    }
    if (Trace::Enabled()) Trace::Event("wall_blocked", {{"force", force}, {"solid", solid}, {"pieces", n}});
}

}  // namespace vexaroo
