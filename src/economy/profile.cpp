/*
 * Carries out a coin or key change as one fixed sequence: read the stored balance, add with
 * clamping, store, trace, then notify. Since the notice comes last, a listener that reads the
 * balance back finds the new one.
 */
#include "economy/profile.hpp"

#include <cstdint>
#include <limits>
#include <string>

#include "economy/player_data_manager.hpp"
#include "game/trace.hpp"

namespace vexaroo {
namespace {

int ClampedSum(int balance, int amount) {
    // Summed in 64 bits because int overflow is undefined: 2147483647 + 1 becomes 2147483648 here
    // and is cut back to 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(balance) + amount;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

void TraceWallet(const char* item, int amount, int balance, std::string_view source) {
    if (!Trace::Enabled()) return;
    Trace::Event("wallet", {{"item", item}, {"amount", amount}, {"balance", balance}, {"source", std::string(source)}});
}

}  // namespace

Profile::Profile(PlayerDataManager& data) : data_(data) {
    constexpr int kFirstSkill = 0;
    if (!data_.GetUnlockSkin(TypeEquipment::SKILL, kFirstSkill)) data_.SetUnlockSkin(TypeEquipment::SKILL, kFirstSkill);
    // Unlocking above already equips, so this matters for a store that holds skill 0 as unlocked
    // but has nothing equipped.
    if (data_.GetIdEquipSkin(TypeEquipment::SKILL) == -1) data_.SetIdEquipSkin(TypeEquipment::SKILL, kFirstSkill);
}

int Profile::GetGold() const { return data_.GetGold(); }
int Profile::GetKey() const { return data_.GetKey(); }

void Profile::AddGold(int amount, std::string_view source) {
    const int balance = ClampedSum(data_.GetGold(), amount);
    data_.SetGold(balance);
    TraceWallet("Coin", amount, balance, source);
    if (data_.actionUITop.HasSubscribers()) data_.actionUITop.Raise(TypeItem::Coin);
}

void Profile::AddKey(int amount, std::string_view source) {
    const int balance = ClampedSum(data_.GetKey(), amount);
    data_.SetKey(balance);
    TraceWallet("Key", amount, balance, source);
    // Spending passes -1 and so raises nothing, unlike a coin purchase.
    if (amount == 1 && data_.actionUITop.HasSubscribers()) data_.actionUITop.Raise(TypeItem::Key);
}

}  // namespace vexaroo
