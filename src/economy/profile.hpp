#pragma once
// The wallet: every coin and key change of the game passes through here, so the top bar hears of it and
// the trace shows where each change came from. Holds no balance of its own; the store is the truth.
#include <string_view>

namespace vexaroo {

class PlayerDataManager;

class Profile {
public:
    // Made by the game manager when the master scene starts, before any screen opens. A fresh install
    // gets the first skill owned and equipped here.
    explicit Profile(PlayerDataManager& data);

    int GetGold() const;
    int GetKey() const;

    // `amount` may be negative (a purchase passes minus the price); callers check the balance first, the
    // wallet enforces no bound (other than clamping to int, so a runaway sum cannot wrap). `source` names
    // where the change comes from ("gift_box", ...) for the trace only; nothing of it is stored.
    // Every coin change tells the top bar.
    void AddGold(int amount, std::string_view source);
    // Tells the top bar only when exactly one key is added.
    void AddKey(int amount, std::string_view source);

private:
    PlayerDataManager& data_;
};

}  // namespace vexaroo
