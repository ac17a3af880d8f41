// Hero pickups on the track are told apart by shape and by icon, not by colour alone: each power has
// its own silhouette, and the icon above the pickup names the glyph the screens use for that power.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "content/game_content.hpp"
#include "content/scene_kit.hpp"
#include "content/scene_list.hpp"
#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/world.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/game_controller.hpp"
#include "track/map_controll.hpp"

namespace vexaroo {
namespace {

using Shape = std::vector<std::tuple<int, int, int, int, int, int, int>>;

// Rounds to steps of one twentieth, so tiny float differences do not make equal parts look
// different: 0.5 and 0.51 both become 10. Whole numbers also let shapes be sorted and compared
// exactly.
int Q(float v) { return static_cast<int>(std::lround(v * 20.0f)); }

// What a pickup looks like apart from its colours: each drawn part's mesh, place and size. The icon is
// left out: it is checked on its own.
void Collect(const engine::Transform& t, const engine::Vector3& offset, Shape& out, const engine::MeshRenderer*& icon) {
    // Walks the children and never the root's own renderer. Places are sums of local positions,
    // with a parent's scale and rotation left out: a part at y 1 under a parent at y 2 is recorded
    // at y 3, which Q turns into 60.
    for (const engine::Transform* c : t.children()) {
        const engine::Vector3 at = offset + c->localPosition();
        if (const auto* r = c->gameObject().GetComponent<engine::MeshRenderer>()) {
            // A billboard is taken as the icon. The continue also skips whatever hangs below it,
            // and if there were several, the last one visited would win.
            if (r->billboard) {
                icon = r;
                continue;
            }
            const engine::Vector3 s = c->localScale();
            out.emplace_back(static_cast<int>(r->mesh), Q(at.x), Q(at.y), Q(at.z), Q(s.x), Q(s.y), Q(s.z));
        }
        Collect(*c, at, out, icon);
    }
}

struct Look {
    Shape shape;
    std::string icon;
};

Look Read(const engine::GameObject& pickup) {
    Look look;
    const engine::MeshRenderer* icon = nullptr;
    Collect(pickup.transform(), {0, 0, 0}, look.shape, icon);
    // Sorting makes the order in which the parts were added irrelevant, so two pickups match when
    // they hold the same parts.
    std::sort(look.shape.begin(), look.shape.end());
    // Without a billboard or a material the name stays empty, so the caller's comparison fails
    // with a message instead of a null access.
    if (icon && icon->sharedMaterial()) look.icon = icon->sharedMaterial()->mainTexture();
    return look;
}

TEST(HeroPickupLook, EachPowerHasItsOwnSilhouetteAndEveryFormTheIconOfItsPower) {
    struct Case {
        TypeHuman form;
        const char* icon;
    };
    // Fifteen forms share seven icons; five of them climb, for instance. Forms with the same icon
    // are expected to have the same shape.
    const Case cases[] = {
        {TypeHuman::Spider_Man1, "hero_climb"}, {TypeHuman::Aquaman, "hero_swim"},
        {TypeHuman::Hulk, "hero_punch"},        {TypeHuman::Spider_Man, "hero_climb"},
        {TypeHuman::Spider_Man2, "hero_climb"}, {TypeHuman::Super_Man, "hero_fly"},
        {TypeHuman::Bat_Man, "hero_rope"},      {TypeHuman::Frozen_Man, "hero_freeze"},
        {TypeHuman::Spider_Man3, "hero_climb"}, {TypeHuman::Iron_Man, "hero_fly"},
        {TypeHuman::Rock_Man, "hero_punch"},    {TypeHuman::Thor, "hero_hammer"},
        {TypeHuman::Black_Panther, "hero_climb"}, {TypeHuman::Doctor_Strange, "hero_fly"},
        {TypeHuman::King_Shark, "hero_swim"},
    };
    engine::World world;
    std::map<std::string, Shape> shapeOfIcon;
    for (const Case& c : cases) {
        engine::GameObject& pickup = world.CreateObject("Pickup");
        scene_kit::BuildHeroPickupLook(pickup, c.form, {0.5f, 0.5f, 0.5f, 1});
        const Look look = Read(pickup);
        EXPECT_EQ(look.icon, c.icon) << static_cast<int>(c.form);
        // The first form of each icon stores its shape and later ones are compared with it:
        // Aquaman stores the swim shape, and King_Shark is checked against it.
        auto [it, fresh] = shapeOfIcon.emplace(look.icon, look.shape);
        if (!fresh) {
            EXPECT_EQ(it->second, look.shape) << "forms of one power share their silhouette";
        }
    }
    ASSERT_EQ(shapeOfIcon.size(), 7u);
    // Starting b after a compares each pair once, 21 comparisons for seven icons.
    for (auto a = shapeOfIcon.begin(); a != shapeOfIcon.end(); ++a)
        for (auto b = std::next(a); b != shapeOfIcon.end(); ++b)
            EXPECT_NE(a->second, b->second) << a->first << " and " << b->first << " look alike";
}

// A slot holds every form and shows one; the others are drawn only once shown.
TEST(HeroPickupLook, EveryShownPickupOnABuiltTrackCarriesItsFormsIconAndAHiddenOneGetsItsOwnWhenShown) {
    ContentErrors errors;
    auto content = LoadGameContent(DefaultDataDir(), errors);
    ASSERT_TRUE(content);
    const DataGame& data = content->dataGame;
    // Seeded before the build so that random choices drawn from this generator repeat from run to
    // run.
    engine::Random::InitState(3);
    engine::World world;
    {
        // The inner block ends the construction scope before the first Step runs.
        engine::World::ConstructionScope scope(world);
        BuildLevelScene(world, content->levels.normal.front(), *content);
    }
    world.Step(0.02f);
    GameController* controller = world.FindObjectOfType<GameController>();
    ASSERT_TRUE(controller);
    // A tag's position in TagHuman is the number of its form, so the tag at index 3 stands for the
    // TypeHuman of value 3. The expected icon therefore comes from the tag and not from what was
    // drawn.
    auto iconOfForm = [&](const engine::GameObject& hero) {
        const auto form = std::find(data.TagHuman.begin(), data.TagHuman.end(), hero.tag());
        EXPECT_NE(form, data.TagHuman.end()) << hero.tag();
        const auto value = static_cast<TypeHuman>(form - data.TagHuman.begin());
        return std::string(scene_kit::PowerIconId(scene_kit::PowerOfForm(value)));
    };
    int shown = 0;
    std::vector<engine::GameObject*> hidden;
    for (MapControll* map : controller->map) {
        if (!map || !map->LootParent) continue;
        // Two levels down from LootParent: its children are the slots, and the children of a slot
        // are the pickups, one of them shown.
        for (const engine::Transform* slot : map->LootParent->transform().children())
            for (const engine::Transform* hero : slot->children()) {
                engine::GameObject& pickup = hero->gameObject();
                // Looks at the pickup's own flag, whatever the state of its parents.
                if (pickup.activeSelf()) {
                    EXPECT_EQ(Read(pickup).icon, iconOfForm(pickup)) << pickup.tag();
                    ++shown;
                } else {
                    EXPECT_TRUE(pickup.transform().children().empty()) << pickup.tag() << " is drawn unseen";
                    hidden.push_back(&pickup);
                }
            }
    }
    // Guards against a pass on an empty track, where the loops would check nothing. The next check
    // must stop the test, since front() and back() need an element.
    EXPECT_GT(shown, 0);
    ASSERT_FALSE(hidden.empty());
    for (engine::GameObject* pickup : {hidden.front(), hidden.back()}) {
        // The icon is read straight after this call with no Step between, so showing a pickup must
        // build its look at once.
        pickup->SetActive(true);
        EXPECT_EQ(Read(*pickup).icon, iconOfForm(*pickup)) << pickup->tag();
        const std::size_t parts = pickup->transform().children().size();
        // Hiding and showing again must leave the number of children as it was; a look built on
        // each showing would double it.
        pickup->SetActive(false);
        pickup->SetActive(true);
        EXPECT_EQ(pickup->transform().children().size(), parts) << "shown again, drawn once";
    }
}

}  // namespace
}  // namespace vexaroo
