#pragma once
// The shipped designer data, loaded once, and small helpers to read what a made segment shows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/game_content.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "game/data_game.hpp"
#include "track/map_controll.hpp"

namespace vexaroo::track_testing {

inline std::shared_ptr<GameContent> ShippedContent() {
    static std::shared_ptr<GameContent> content = [] {
        ContentErrors errors;
        auto loaded = LoadGameContent(DefaultDataDir(), errors);
        for (const ContentError& e : errors.all()) ADD_FAILURE() << e.ToString();
        return loaded;
    }();
    return content;
}

// The form a slot shows: the value whose tag its one active child carries; -1 when none or several show.
inline int ShownForm(const MapControll& map, int slot, const DataGame& data) {
    engine::Transform* s = map.LootParent->transform().FindChild(slot);
    if (!s) return -1;
    int form = -1;
    for (engine::Transform* child : s->children()) {
        if (!child->gameObject().activeSelf()) continue;
        if (form != -1) return -1;
        for (std::size_t i = 0; i < data.TagHuman.size(); ++i)
            if (child->gameObject().CompareTag(data.TagHuman[i])) form = static_cast<int>(i);
    }
    return form;
}

inline bool Passes(const DataGame& data, int trapKind, int form) {
    const auto& list = data.ListTrap.at(static_cast<std::size_t>(trapKind));
    return std::find(list.begin(), list.end(), form) != list.end();
}

}  // namespace vexaroo::track_testing
