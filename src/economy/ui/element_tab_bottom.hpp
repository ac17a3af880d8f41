#pragma once
// One page dot under a paged list: lit for the page on screen, dim for the others.
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class Image;
}

namespace vexaroo {

class ElementTabBottom : public engine::Component {
public:
    engine::Handle<engine::Image> imgIcon;
    std::vector<std::string> listSprTab;  // [0] the lit dot, [1] the dim one

    void Setup(bool isActiveTab);
};

}  // namespace vexaroo
