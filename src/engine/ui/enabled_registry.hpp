#pragma once
// The enabled components of one kind across every world, in the order they were enabled. Lets the UI
// find its canvases each frame without scanning (or allocating) over all components. Main thread only.
#include <algorithm>
#include <vector>

namespace engine::ui_detail {

template <class T>
class EnabledRegistry {
public:
    static std::vector<T*>& Items() {
        static std::vector<T*> items;
        return items;
    }
    static void Add(T* item) {
        auto& v = Items();
        if (std::find(v.begin(), v.end(), item) == v.end()) v.push_back(item);
    }
    static void Remove(T* item) {
        auto& v = Items();
        v.erase(std::remove(v.begin(), v.end(), item), v.end());
    }
};

}  // namespace engine::ui_detail
