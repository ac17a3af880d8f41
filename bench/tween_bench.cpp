// A frame of 1000 running tweens: the per-frame cost of the tween step (no allocation once running).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/world.hpp"
#include "engine/tween/tweens.hpp"

namespace {

void BM_TweenStep1000(benchmark::State& state) {
    engine::World world;
    std::vector<engine::GameObject*> objects;
    for (int i = 0; i < 1000; ++i) {
        engine::GameObject& o = world.CreateObject("t");
        engine::tween::MoveTo(o.transform(), {1, 2, 3}, 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
        objects.push_back(&o);
    }
    engine::TweenManager& tweens = world.tweens();
    tweens.Update(0.016f, 0.016f);  // merge the pending ones
    for (auto _ : state) tweens.Update(0.016f, 0.016f);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_TweenStep1000);

}  // namespace
