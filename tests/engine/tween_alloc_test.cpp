// Running tweens allocate nothing per frame. Counted through the address sanitizer's allocation hooks
// (the tests run under it), so no global operator new has to be replaced in the shared test binary.
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>

#include "engine/core/world.hpp"
#include "engine/tween/tweens.hpp"

#if defined(__SANITIZE_ADDRESS__)
// Declared by hand; a return value of 0 means the pair of hooks was not installed.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                                          void (*free_hook)(const volatile void*));
#endif

namespace {

using engine::LoopType;
namespace tween = engine::tween;

// Atomic because the hook runs on whichever thread happens to allocate. It counts the whole
// process from installation on, so only the difference between two readings means anything.
std::atomic<long> allocations{0};

bool StartCountingAllocations() {
#if defined(__SANITIZE_ADDRESS__)
    // The function-local static installs the hooks once per process, however often this is called.
    // The lambdas capture nothing, which lets them convert to the plain function pointers the
    // runtime takes. Frees are ignored: an allocation that is freed again in the same frame still
    // counts.
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(
                                      [](const volatile void*, std::size_t) { ++allocations; },
                                      [](const volatile void*) {}) != 0;
    return installed;
#else
    return false;
#endif
}

TEST(TweenAllocations, AFrameOfRunningTweensAllocatesNothing) {
    if (!StartCountingAllocations()) GTEST_SKIP() << "allocation hooks need the address sanitizer";
    engine::World world;
    int updates = 0;
    // Four endless tweens on each of 50 objects. With a finite loop count they would end during
    // the 2.1 s driven below, and the later frames would measure an idle manager.
    for (int i = 0; i < 50; ++i) {
        engine::Transform& t = world.CreateObject("o").transform();
        tween::MoveTo(t, {1, 2, 3}, 0.5f).SetLoops(-1, LoopType::Yoyo).OnUpdate([&updates, i] { updates += i; });
        tween::Rotate(t, {0, 90, 0}, 0.3f).SetLoops(-1, LoopType::Restart).SetUpdate(engine::Clock::Unscaled);
        tween::PunchScale(t, {1, 1, 1}, 0.4f).SetLoops(-1);
        tween::Sequence(t.gameObject())
            .Append(tween::LocalMoveY(t, 1.0f, 0.2f))
            .AppendCallback([&updates] { ++updates; })
            .SetLoops(-1, LoopType::Yoyo);
    }
    engine::TweenManager& tweens = world.tweens();
    for (int i = 0; i < 5; ++i) tweens.Update(0.02f, 0.02f);  // merged and started: storage in place

    // Read only after the warm-up frames, so what creation and first start allocate stays out of
    // the count. The 100 frames cover 2 s, enough for the 0.5 s move to turn round four times and
    // the 0.2 s sequence ten times, so loop changes are measured as well.
    const long before = allocations.load();
    for (int i = 0; i < 100; ++i) tweens.Update(0.02f, 0.02f);
    EXPECT_EQ(allocations.load() - before, 0);
    // Guards against an empty pass: tweens that never ran would allocate nothing too.
    EXPECT_GT(updates, 0);
}

TEST(TweenAllocations, HandlesOutliveTheirWorldHarmlessly) {
    engine::TweenHandle h;
    {
        engine::World world;
        h = tween::MoveX(world.CreateObject("o").transform(), 1.0f, 1.0f);
        world.Step(0.02f);
        EXPECT_TRUE(h.IsActive());
    }
    EXPECT_FALSE(h.IsActive());
    // The world and its manager are gone here, so the chained calls must notice the dead handle
    // and do nothing; reaching the end without a crash is the check.
    h.SetEase(engine::Ease::Linear).Kill(true);
}

}  // namespace
