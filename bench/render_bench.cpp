// Frame time of the 3D renderer on a level-sized scene (about 400 primitives, a striped track, a few
// particle effects) in a 540 x 960 window under SDL's offscreen driver, which on a machine without a
// GPU means Mesa's software rasteriser. Reports frames a second and frame time percentiles.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/media/particles.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "platform/desktop_window.hpp"
#include "platform/renderer.hpp"

namespace {

using engine::Color;
using engine::PrimitiveMesh;
using engine::Vector3;

std::shared_ptr<engine::Material> Paint(Color c, const char* texture = "") {
    auto m = std::make_shared<engine::Material>("Bench");
    m->setColor(c);
    if (*texture) m->setMainTexture(texture);
    return m;
}

void Add(engine::World& w, PrimitiveMesh mesh, Vector3 at, Vector3 scale, const std::shared_ptr<engine::Material>& m) {
    auto& o = w.CreateObject("Piece");
    o.transform().setPosition(at);
    o.transform().setLocalScale(scale);
    auto& r = o.AddComponent<engine::MeshRenderer>();
    r.mesh = mesh;
    r.setSharedMaterial(m);
}

// A track 200 units long seen from behind and above the runner, as in a race.
void BuildLevel(engine::World& w) {
    auto& eye = w.CreateObject("Main Camera");
    eye.setTag("MainCamera");
    eye.transform().setPosition({0, 7, -9});
    eye.transform().setEulerAngles({25, 0, 0});
    eye.AddComponent<engine::Camera>().backgroundColor = {0.45f, 0.7f, 0.95f, 1};
    w.CreateObject("Sun").transform().setEulerAngles({50, -30, 0});
    w.Find("Sun")->AddComponent<engine::Light>();

    const auto ground = Paint({0.55f, 0.8f, 0.45f, 1}, "ground_stripes");
    const auto wall = Paint({0.8f, 0.4f, 0.25f, 1});
    const auto coin = Paint({1.0f, 0.85f, 0.1f, 1});
    const auto runner = Paint({0.2f, 0.45f, 0.95f, 1});
    const auto pad = Paint({0.3f, 0.95f, 0.6f, 1});
    const auto water = Paint({0.2f, 0.5f, 0.9f, 0.6f});
    for (int s = 0; s < 20; ++s) Add(w, PrimitiveMesh::Plane, {0, 0, s * 10.0f}, {0.8f, 1, 1}, ground);
    for (int i = 0; i < 160; ++i)  // side walls and breakable bricks
        Add(w, PrimitiveMesh::Box, {(i % 2 ? 4.5f : -4.5f), 0.5f, static_cast<float>(i / 2) * 2.5f}, {0.8f, 1, 2.3f},
            wall);
    for (int i = 0; i < 150; ++i)
        Add(w, PrimitiveMesh::Sphere, {static_cast<float>(i % 3 - 1) * 2, 0.7f, 3.0f + static_cast<float>(i) * 1.3f},
            {0.6f, 0.6f, 0.6f}, coin);
    for (int i = 0; i < 30; ++i)
        Add(w, PrimitiveMesh::Capsule, {static_cast<float>(i % 5 - 2) * 1.5f, 1, 8.0f + static_cast<float>(i) * 6},
            {1, 1, 1}, runner);
    for (int i = 0; i < 30; ++i)
        Add(w, PrimitiveMesh::Cylinder, {static_cast<float>(i % 3 - 1) * 2, 0.05f, 5.0f + static_cast<float>(i) * 6},
            {1.2f, 0.05f, 1.2f}, pad);
    for (int i = 0; i < 10; ++i)
        Add(w, PrimitiveMesh::Box, {0, 0.1f, 20.0f + static_cast<float>(i) * 18}, {8, 0.2f, 4}, water);
    for (int i = 0; i < 4; ++i) {
        auto& fx = w.CreateObject("Sparks " + std::to_string(i));
        fx.transform().setPosition({static_cast<float>(i) - 1.5f, 1, 4.0f + static_cast<float>(i) * 3});
        fx.AddComponent<engine::ParticleSystem>().Play();
    }
}

struct Bench {
    vexaroo::platform::DesktopWindow window;
    vexaroo::platform::Renderer renderer;
    engine::World world;
    int width = 0, height = 0;
    std::string error;

    Bench() {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        vexaroo::platform::WindowOptions options;
        options.vsync = false;
        if (!window.Open(options, error) || !renderer.Init(error)) return;
        window.DrawableSize(width, height);
        BuildLevel(world);
        world.Step(1.0f / 60);
    }
    bool ready() const { return renderer.ready(); }
};

Bench& Shared() {
    static Bench bench;
    return bench;
}

void ReportPercentiles(benchmark::State& state, std::vector<double>& ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * static_cast<double>(ms.size())))]; };
    double sum = 0;
    for (double m : ms) sum += m;
    state.counters["fps"] = 1000.0 * static_cast<double>(ms.size()) / sum;
    state.counters["p50_ms"] = at(0.50);
    state.counters["p95_ms"] = at(0.95);
    state.counters["p99_ms"] = at(0.99);
}

// One whole frame as the window draws it: gather, upload, draw, and wait until the pixels exist.
void BM_RenderLevelFrame(benchmark::State& state) {
    Bench& b = Shared();
    if (!b.ready()) {
        state.SkipWithError(("no OpenGL window: " + b.error).c_str());
        return;
    }
    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        b.renderer.Render(b.world, b.width, b.height);
        glFinish();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["instances"] = b.renderer.lastStats().instances;
    state.counters["draw_calls"] = b.renderer.lastStats().drawCalls;
    ReportPercentiles(state, ms);
}
BENCHMARK(BM_RenderLevelFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The CPU half alone: walking the world into instance batches.
void BM_GatherLevel(benchmark::State& state) {
    Bench& b = Shared();
    if (!b.ready()) {
        state.SkipWithError(("no OpenGL window: " + b.error).c_str());
        return;
    }
    vexaroo::platform::SceneGather gather;
    const engine::Camera* camera = engine::Camera::main(b.world);
    for (auto _ : state) {
        gather.Gather(b.world, *camera);
        benchmark::DoNotOptimize(gather.batches().data());
    }
    state.counters["instances"] = gather.instanceCount();
}
BENCHMARK(BM_GatherLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
