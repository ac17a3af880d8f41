/*
 * Swaps the dot's sprite, leaving the old one when the list has none for that state.
 */
#include "economy/ui/element_tab_bottom.hpp"

#include "engine/ui/image.hpp"

namespace vexaroo {

void ElementTabBottom::Setup(bool isActiveTab) {
    engine::Image* icon = imgIcon.Get();
    const std::size_t look = isActiveTab ? 0 : 1;
    if (icon && look < listSprTab.size()) icon->sprite = listSprTab[look];
}

}  // namespace vexaroo
