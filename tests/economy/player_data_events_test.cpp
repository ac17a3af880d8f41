/*
 * Exercises the subscriber list behind the top bar's item event: subscribing returns a token,
 * raising calls the listeners in subscription order, and the token takes one off again. Each test
 * collects what its listeners did in a local string or vector, so one comparison checks both the
 * order and the number of calls. The later tests change the list, or raise again, from inside a
 * running listener.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/multicast_action.hpp"
#include "foundation/vocabulary.hpp"

namespace vexaroo {
namespace {

using TopBarEvent = MulticastAction<TypeItem>;

TEST(PlayerDataTopBarEvent, CallsSubscribersInOrderUntilTheyUnsubscribe) {
    TopBarEvent event;
    std::string calls;
    const auto a = event.Subscribe([&](TypeItem) { calls += 'a'; });
    const auto b = event.Subscribe([&](TypeItem) { calls += 'b'; });
    EXPECT_NE(a, b);
    EXPECT_EQ(event.Subscribe(nullptr), 0u);
    EXPECT_EQ(event.Count(), 2u);

    event.Raise(TypeItem::Coin);
    EXPECT_TRUE(event.Unsubscribe(a));
    EXPECT_FALSE(event.Unsubscribe(a));
    // 0 is also what the null callback got above, so it names no listener and removing it reports
    // false.
    EXPECT_FALSE(event.Unsubscribe(0));
    event.Raise(TypeItem::Key);
    // "ab" comes from the first raise, then a lone "b" because a has left.
    EXPECT_EQ(calls, "abb");

    EXPECT_TRUE(event.Unsubscribe(b));
    EXPECT_FALSE(event.HasSubscribers());
    event.Raise(TypeItem::Coin);
    EXPECT_EQ(calls, "abb");
}

// The top bar unsubscribes when it is destroyed, which can happen from inside a wallet change.
TEST(PlayerDataTopBarEvent, ListenersMayChangeTheListWhileItIsRaised) {
    TopBarEvent event;
    std::string calls;
    // The tokens are declared ahead of the lambdas, which capture them by reference and read them
    // during the raise.
    TopBarEvent::Token self = 0, victim = 0, late = 0;
    self = event.Subscribe([&](TypeItem) {
        calls += 's';
        event.Unsubscribe(self);  // destroys the running listener only after the raise
        event.Unsubscribe(victim);
        if (!late) late = event.Subscribe([&](TypeItem) { calls += 'l'; });
    });
    victim = event.Subscribe([&](TypeItem) { calls += 'v'; });
    const auto keeper = event.Subscribe([&](TypeItem) { calls += 'k'; });

    event.Raise(TypeItem::Coin);
    EXPECT_EQ(calls, "sk") << "a removed listener is skipped; a new one waits for the next raise";
    EXPECT_EQ(event.Count(), 2u);
    event.Raise(TypeItem::Coin);
    // The second raise adds "kl": keeper holds its place and late was appended behind it.
    EXPECT_EQ(calls, "skkl");
    EXPECT_TRUE(event.Unsubscribe(keeper));
    EXPECT_TRUE(event.Unsubscribe(late));
}

TEST(PlayerDataTopBarEvent, NestedRaisesAndClearingMidRaiseAreSafe) {
    TopBarEvent event;
    std::vector<TypeItem> seen;
    event.Subscribe([&](TypeItem item) {
        seen.push_back(item);
        // The nested raise carries Key, which matches neither Coin check, so the recursion ends
        // after one level.
        if (item == TypeItem::Coin) event.Raise(TypeItem::Key);
    });
    event.Subscribe([&](TypeItem item) {
        seen.push_back(item);
        if (item == TypeItem::Coin) event.Clear();
    });
    event.Subscribe([&](TypeItem item) { seen.push_back(item); });

    event.Raise(TypeItem::Coin);
    // First listener: Coin, then its nested Key raise reaches all three; the second then clears the list.
    EXPECT_EQ(seen, (std::vector<TypeItem>{TypeItem::Coin, TypeItem::Key, TypeItem::Key, TypeItem::Key,
                                           TypeItem::Coin}));
    EXPECT_FALSE(event.HasSubscribers());
    event.Raise(TypeItem::Coin);
    EXPECT_EQ(seen.size(), 5u);
}

}  // namespace
}  // namespace vexaroo
