#pragma once
// The breakable wall behind the boxing ring. The knocked-out boss flies into it: the pieces left as
// triggers break as the boss passes, the solid ones stop it. The weaker the finishing blow, the more
// pieces are solid, so a poor blow breaks less of the wall.
//
// Pieces are in designer order, nearest the ring first: the solid ones are always the farthest.
#include <vector>

#include "engine/core/component.hpp"

namespace vexaroo {

class PieceWall;

class WallEndGame : public engine::Component {
public:
    std::vector<PieceWall*> List_WallEndGame;  // children of the wall

    // Makes the pieces that the current finishing force cannot break solid (the force bar's reading).
    void Block();
    void Block(float force);

    // How many of the farthest pieces a blow of this force meets as solid: 1, 3 or 5.
    static int SolidPieceCount(float force);
};

}  // namespace vexaroo
