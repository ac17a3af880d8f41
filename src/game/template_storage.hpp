#pragma once
// The scene-wide store of sky materials, ground textures, background pictures and pet templates.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/prefab.hpp"

namespace engine {
class Material;
}

namespace vexaroo {

class TemplateStorage : public engine::Component {
public:
    static TemplateStorage* Instance() { return instance_.Get(); }

    std::vector<std::shared_ptr<engine::Material>> skyboxes;
    std::vector<std::string> textures_map;  // ground texture ids; the track builder uses the first three
    std::vector<std::string> BG;            // background picture sprite ids
    std::vector<engine::PrefabRef> Pets;    // pet templates by pet id

protected:
    void Awake() override { instance_ = handleAs<TemplateStorage>(); }
    void OnDestroy() override {
        if (instance_.Get() == this) instance_.Reset();
    }

private:
    static inline engine::Handle<TemplateStorage> instance_;
};

}  // namespace vexaroo
