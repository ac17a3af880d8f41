#pragma once
// What can be steered and teleported: the player's runner and the bot.
#include "engine/core/math.hpp"

namespace Talvo::Move {

class IMove {
public:
    virtual ~IMove() = default;
    // The runner moves only while this is true.
    virtual bool canmove() const = 0;
    virtual void setCanmove(bool value) = 0;
    virtual void move(const engine::Vector3& offset) = 0;
    virtual void TelePort(const engine::Vector3& position) = 0;
};

}  // namespace Talvo::Move
