#pragma once
// Random picks offered by the runners and the track segments. The defaults do the work; implementers
// only inherit.
#include <vector>

#include "foundation/random_picks.hpp"

namespace Talvo::Random {

template <class T>
class IRandom {
public:
    virtual ~IRandom() = default;

    virtual T RandomListWithIgnoreList(const std::vector<T>& list, const std::vector<T>& listIgnore) {
        return vexaroo::random_picks::WithIgnoreList(list, listIgnore);
    }
    virtual T RandomListWithIgnoreElement(const std::vector<T>& list, const T& element) {
        return vexaroo::random_picks::WithIgnoreElement(list, element);
    }
    virtual int RandomIgnore1Number(int Max, int numberIgnore) {
        return vexaroo::random_picks::Ignore1Number(Max, numberIgnore);
    }
    virtual int RandomIgnoreListNumber(int Max, const std::vector<int>& list_ignore) {
        return vexaroo::random_picks::IgnoreListNumber(Max, list_ignore);
    }
};

}  // namespace Talvo::Random
