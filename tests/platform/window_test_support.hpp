#pragma once
// A tiny scene for the desktop front end's tests: a main camera looking along +z at a red box, one
// directional light, and an offscreen GL window (SDL's offscreen driver, software OpenGL) to draw in.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "platform/desktop_window.hpp"

namespace vexaroo::testing_support {

inline constexpr engine::Color kSky{0.1f, 0.6f, 0.2f, 1.0f};
inline constexpr engine::Color kRed{0.9f, 0.05f, 0.05f, 1.0f};

struct TinyScene {
    engine::World world;
    engine::Camera* camera = nullptr;
    engine::MeshRenderer* box = nullptr;

    TinyScene() {
        auto& eye = world.CreateObject("Main Camera");
        eye.setTag("MainCamera");
        eye.transform().setPosition({0, 0, -5});
        camera = &eye.AddComponent<engine::Camera>();
        camera->backgroundColor = kSky;
        camera->clearFlags = engine::CameraClearFlags::SolidColor;

        auto& sun = world.CreateObject("Sun");
        sun.transform().setEulerAngles({50, -30, 0});
        sun.AddComponent<engine::Light>();

        box = &AddPrimitive(engine::PrimitiveMesh::Box, {0, 0, 0}, kRed);
    }

    engine::MeshRenderer& AddPrimitive(engine::PrimitiveMesh mesh, engine::Vector3 at, engine::Color color) {
        auto& o = world.CreateObject("Primitive");
        o.transform().setPosition(at);
        auto& r = o.AddComponent<engine::MeshRenderer>();
        r.mesh = mesh;
        auto material = std::make_shared<engine::Material>("Surface");
        material->setColor(color);
        r.setSharedMaterial(material);
        return r;
    }
};

// Points SDL at the offscreen driver and silent audio before anything starts SDL.
// Mesa's EGL loads its software driver while it probes devices and unloads it again; what the driver
// allocated at load time is then reported as a leak from an unknown module. Pinning the driver in
// memory keeps those allocations reachable, so the leak check stays meaningful for our own code.
inline void UseOffscreenDrivers() {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    static void* pinned = ::dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE);
    (void)pinned;
}

// A fixture with an open offscreen window; tests skip on a machine that offers no GL 3.3 context.
class OffscreenWindowTest : public ::testing::Test {
protected:
    platform::DesktopWindow window;

    void SetUp() override {
        UseOffscreenDrivers();
        std::string error;
        platform::WindowOptions options;
        options.vsync = false;
        if (!window.Open(options, error)) GTEST_SKIP() << "no OpenGL context here: " << error;
    }
};

}  // namespace vexaroo::testing_support
