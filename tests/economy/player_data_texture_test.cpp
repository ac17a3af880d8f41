/*
 * Checks how a DataTexture turns an index into a sprite name. An index outside its list gives an
 * empty string, with -1 for a skill as the exception, and a list absent from the JSON stays empty.
 * Three tests share one small catalogue and the last parses its own data.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "economy/data_texture.hpp"

namespace vexaroo {
namespace {

DataTexture Catalogue() {
    DataTexture t;
    t.ListIconHats = {"hat0", "hat1"};
    t.ListIconSkins = {"skin0"};
    t.ListIconPets = {"pet0", "pet1", "pet2"};
    t.ListIconSkills = {"skill0", "skill1"};
    t.ListIconSprKey = {"key_lit", "key_empty"};
    return t;
}

TEST(PlayerDataTexture, ItemIconsByIdWithNoSpriteBeyondTheList) {
    const DataTexture t = Catalogue();
    EXPECT_EQ(t.GetIconHat(1), "hat1");
    EXPECT_EQ(t.GetIconHat(2), "");
    EXPECT_EQ(t.GetIconSkin(0), "skin0");
    EXPECT_EQ(t.GetIconSkin(1), "");
    EXPECT_EQ(t.GetIconPet(2), "pet2");
    EXPECT_EQ(t.GetIconPet(-1), "") << "no pet equipped shows nothing";
    EXPECT_EQ(t.GetIconHat(-1), "");
}

TEST(PlayerDataTexture, NoSkillShowsTheFirstSkill) {
    const DataTexture t = Catalogue();
    // For skills -1 falls back to the first entry, but only if there is one: the empty catalogue
    // below still gives no sprite, and so does -2.
    EXPECT_EQ(t.GetIconSkill(-1), "skill0");
    EXPECT_EQ(t.GetIconSkill(1), "skill1");
    EXPECT_EQ(t.GetIconSkill(2), "");
    EXPECT_EQ(t.GetIconSkill(-2), "");
    EXPECT_EQ(DataTexture{}.GetIconSkill(-1), "");
}

TEST(PlayerDataTexture, KeyIconIsLitOrEmpty) {
    const DataTexture t = Catalogue();
    EXPECT_EQ(t.GetIconKey(true), "key_lit");
    EXPECT_EQ(t.GetIconKey(false), "key_empty");
    // With a single sprite there is no second entry for the unlit key, so the answer must be
    // empty.
    DataTexture oneKey;
    oneKey.ListIconSprKey = {"key_lit"};
    EXPECT_EQ(oneKey.GetIconKey(false), "");
}

TEST(PlayerDataTexture, DesignerDataLoadsWithMissingListsEmpty) {
    const auto t = nlohmann::json::parse(R"({"ListIconHats":["h"],"IconCoin":"coin"})").get<DataTexture>();
    EXPECT_EQ(t.GetIconHat(0), "h");
    EXPECT_EQ(t.IconCoin, "coin");
    EXPECT_TRUE(t.ListIconSprKey.empty());
}

}  // namespace
}  // namespace vexaroo
