#pragma once
// Uniform picks that skip given numbers or elements. Each draws one engine random integer in
// [0, count of what is left). Nothing left to draw from is the caller's error: std::invalid_argument.
#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/core/random.hpp"

namespace vexaroo::random_picks {

template <class T>
const T& PickOne(const std::vector<T>& pool) {
    if (pool.empty()) throw std::invalid_argument("random pick from an empty remainder");
    return pool[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(pool.size())))];
}

template <class T>
void RemoveFirst(std::vector<T>& from, const T& element) {
    auto it = std::find(from.begin(), from.end(), element);
    if (it != from.end()) from.erase(it);
}

// A random element of `list` after removing one occurrence of each element of `listIgnore`.
template <class T>
T WithIgnoreList(const std::vector<T>& list, const std::vector<T>& listIgnore) {
    std::vector<T> left = list;
    for (const T& ignored : listIgnore) RemoveFirst(left, ignored);
    return PickOne(left);
}

// A random element of `list` after removing one occurrence of `element`.
template <class T>
T WithIgnoreElement(const std::vector<T>& list, const T& element) {
    std::vector<T> left = list;
    RemoveFirst(left, element);
    return PickOne(left);
}

// A random number of 0..max-1 other than numberIgnore.
inline int Ignore1Number(int max, int numberIgnore) {
    const bool skips = numberIgnore >= 0 && numberIgnore < max;
    const int count = max - (skips ? 1 : 0);
    if (count <= 0) throw std::invalid_argument("random pick from an empty remainder");
    // The k-th number of the remainder, without building it.
    const int k = engine::Random::Range(0, count);
    return skips && k >= numberIgnore ? k + 1 : k;
}

// A random number of 0..max-1 that is not in listIgnore.
inline int IgnoreListNumber(int max, const std::vector<int>& listIgnore) {
    std::vector<int> left;
    for (int n = 0; n < max; ++n)
        if (std::find(listIgnore.begin(), listIgnore.end(), n) == listIgnore.end()) left.push_back(n);
    return PickOne(left);
}

}  // namespace vexaroo::random_picks
