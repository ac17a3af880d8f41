// The equipment shop in the running game, through taps on its cells: buying with coins, unlocking by
// videos, using and removing, the not-enough-gold note, and the runner dressed in the lobby afterwards.
#include "loop_fixture.hpp"

#include "economy/data_shop.hpp"
#include "economy/ui/lucky_wheel.hpp"
#include "economy/ui/shop_character.hpp"
#include "economy/ui/shop_preview.hpp"
#include "economy/data_texture.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "economy/ui/ui_main_lobby.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/scroll_view_paged.hpp"

namespace vexaroo::looptest {
namespace {

// Helpers that work the shop as a player would: open it from the lobby, pick a tab, turn to an
// item's page and press a button on its cell. Calls need that order, since a cell can be pressed
// only when its tab and page are showing.
class ShopTest : public LoopTest {
protected:
    ShopCharacter& shop() { return *ui().shopCharater; }
    void OpenShop() {
        TapButton(*ui().uiMainLobby->btnSkin);
        ASSERT_TRUE(shop().IsShow());
    }
    void OpenTab(TypeEquipment type) {
        // Contents and top tabs are parallel lists, so the content at index i is opened by the tab
        // at index i. If no content has the wanted type nothing is tapped, and the check below
        // reports it.
        for (std::size_t i = 0; i < shop().listContents.size(); ++i)
            if (shop().listContents[i]->type == type) TapButton(*shop().listTabsTop[i]->btnTab);
        ASSERT_EQ(shop().listContents[static_cast<std::size_t>(shop().activeTab())]->type, type);
    }
    // The cell of an item, on its tab's shown page (the page is turned to it first).
    ItemSkinShop& Cell(TypeEquipment type, int id) {
        TabEquipmentCharacter* tab = shop().TabOf(type);
        for (std::size_t i = 0; i < tab->listItems.size(); ++i) {
            ItemSkinShop* cell = tab->listItems[i].Get();
            // Inactive cells are passed over even if their item id matches, so the cell returned
            // is one the shop is using.
            if (cell->gameObject().activeSelf() && cell->dataShop.idSkin == id) {
                // Cells are spread evenly over the pages, so the page follows from the position in
                // the list, not from the item id. With 12 cells on 2 pages there are 6 to a page,
                // and position 7 is on page 1, counting from 0.
                const int perPage = static_cast<int>(tab->listItems.size() / tab->listPageItems.size());
                tab->scrollViewController->GoToPage(static_cast<int>(i) / perPage, false);
                Frames(1);
                return *cell;
            }
        }
        // Throwing makes the test fail with the id in its message, where a missing cell would
        // otherwise have no reference to return.
        throw std::runtime_error("no cell for item " + std::to_string(id));
    }
    // The button list is indexed by the enum's value, so its order must match TypeButtonBehavior.
    // The answer is also false when a parent is hidden, so the item's tab has to be open first.
    bool Offers(ItemSkinShop& cell, TypeButtonBehavior b) {
        return cell.listBtnBehavior[static_cast<std::size_t>(b)]->gameObject().activeInHierarchy();
    }
    void Press(ItemSkinShop& cell, TypeButtonBehavior b) {
        TapButton(*cell.listBtnBehavior[static_cast<std::size_t>(b)]);
    }
    const DataShop& Item(TypeEquipment type, int id) { return *gm().playerDataManager->dataShopSkin->Find(type, id); }
};

TEST_F(ShopTest, BuyingASkinTakesItsPriceStoresItAndTheRunnerWearsItInTheLobbyAndTheRace) {
    Boot();
    const int price = Item(TypeEquipment::SKIN, 3).numberCoinUnlock;
    // Spending down to 0 shows that a balance equal to the price is enough; the next test covers
    // one coin less.
    gm().profile().AddGold(price, "test");  // exactly the price
    OpenShop();
    ItemSkinShop& cell = Cell(TypeEquipment::SKIN, 3);
    ASSERT_TRUE(Offers(cell, TypeButtonBehavior::UNLOCK_BY_COIN));
    ASSERT_TRUE(Offers(cell, TypeButtonBehavior::UNLOCK_BY_VIDEO));
    EXPECT_EQ(TextOf(cell.txtCoin), std::to_string(price));
    EXPECT_EQ(TextOf(cell.txtVideo), "0/3");
    Press(cell, TypeButtonBehavior::UNLOCK_BY_COIN);
    EXPECT_EQ(gm().profile().GetGold(), 0);
    EXPECT_TRUE(data().GetUnlockSkin(TypeEquipment::SKIN, 3));
    // Buying also equips the item, so the cell goes straight to REMOVE with no USE step in
    // between.
    EXPECT_EQ(data().GetIdEquipSkin(TypeEquipment::SKIN), 3);
    EXPECT_TRUE(Offers(cell, TypeButtonBehavior::REMOVE));
    EXPECT_FALSE(Offers(cell, TypeButtonBehavior::UNLOCK_BY_COIN));
    EXPECT_FALSE(Offers(cell, TypeButtonBehavior::UNLOCK_BY_VIDEO));
    ASSERT_EQ(Events("purchase").size(), 1u);
    EXPECT_EQ(Events("purchase")[0].value("price", 0), price);
    TapButton(*shop().gameObject().transform().Find("BtnClose")->gameObject().GetComponent<engine::Button>());
    EXPECT_FALSE(shop().IsShow());
    // The runner standing in the lobby already wears the new skin, before a race starts. The same
    // check after TapPlay shows that starting the race does not reset it.
    EXPECT_EQ(static_cast<int>(gm().CurrentLevelManager()->player->type_owner), 3);
    TapPlay();
    Seconds(1);
    EXPECT_EQ(static_cast<int>(gm().CurrentLevelManager()->player->type_owner), 3);
}

TEST_F(ShopTest, TooFewCoinsShowTheNoteAndChangeNothing) {
    Boot();
    const int price = Item(TypeEquipment::PET, 0).numberCoinUnlock;
    // One coin short is the largest balance that must still be refused.
    gm().profile().AddGold(price - 1, "test");
    OpenShop();
    OpenTab(TypeEquipment::PET);
    ItemSkinShop& cell = Cell(TypeEquipment::PET, 0);
    Press(cell, TypeButtonBehavior::UNLOCK_BY_COIN);
    EXPECT_TRUE(shop().objNotEnoughtGold->activeInHierarchy());
    EXPECT_EQ(gm().profile().GetGold(), price - 1);
    EXPECT_FALSE(data().GetUnlockSkin(TypeEquipment::PET, 0));
    EXPECT_TRUE(Events("purchase").empty());
}

TEST_F(ShopTest, AnItemNeedingThreeVideosCountsThemAndIsOwnedAndWornAtTheThird) {
    Boot();
    OpenShop();
    for (int watched = 1; watched <= 3; ++watched) {
        // The cell is looked up afresh on each pass, which also turns the tab back to its page
        // before the press.
        ItemSkinShop& cell = Cell(TypeEquipment::SKIN, 3);
        Press(cell, TypeButtonBehavior::UNLOCK_BY_VIDEO);
        videos.WatchToTheEnd();
        Frames(2);
        EXPECT_EQ(data().GetNumberWatchVideoSkin(TypeEquipment::SKIN, 3), watched);
        // After the third video the item is owned, so the counter is checked only for 1/3 and 2/3.
        if (watched < 3) {
            EXPECT_EQ(TextOf(Cell(TypeEquipment::SKIN, 3).txtVideo), std::to_string(watched) + "/3");
        }
    }
    EXPECT_TRUE(data().GetUnlockSkin(TypeEquipment::SKIN, 3));
    EXPECT_EQ(data().GetIdEquipSkin(TypeEquipment::SKIN), 3);
    EXPECT_EQ(videos.placements, (std::vector<std::string>{"video_shop_skin", "video_shop_skin", "video_shop_skin"}));
}

// Fails on the literal rule (buying a skill re-initialised only its own cell): skill 0's cell kept its
// REMOVE, and pressing it put skill 0 back on, taking off the skill just bought.
TEST_F(ShopTest, BuyingASkillLeavesNoStaleRemoveOnTheSkillWornBefore) {
    Boot();
    gm().profile().AddGold(Item(TypeEquipment::SKILL, 1).numberCoinUnlock, "test");
    OpenShop();
    OpenTab(TypeEquipment::SKILL);
    // Skill 0 is worn without the test unlocking it, unlike hats, where a new player wears none.
    ASSERT_TRUE(Offers(Cell(TypeEquipment::SKILL, 0), TypeButtonBehavior::REMOVE));
    Press(Cell(TypeEquipment::SKILL, 1), TypeButtonBehavior::UNLOCK_BY_COIN);
    EXPECT_EQ(data().GetIdEquipSkin(TypeEquipment::SKILL), 1);
    EXPECT_FALSE(Offers(Cell(TypeEquipment::SKILL, 0), TypeButtonBehavior::REMOVE));
    EXPECT_TRUE(Offers(Cell(TypeEquipment::SKILL, 0), TypeButtonBehavior::USE));
    // Removing a skill puts the first one back on, never nothing.
    Press(Cell(TypeEquipment::SKILL, 1), TypeButtonBehavior::REMOVE);
    EXPECT_EQ(data().GetIdEquipSkin(TypeEquipment::SKILL), 0);
}

// Fails on the literal rule (the skill reload addressed content tab 3): a layout with only the skin and
// pet tabs indexed past its list.
TEST_F(ShopTest, ReloadingAKindWithoutATabIsSkipped) {
    Boot();
    // Both lists are cut together because they are matched by index. What remains has no tab for
    // skills or hats.
    shop().listContents.resize(2);
    shop().listTabsTop.resize(2);
    OpenShop();
    // Getting past these two calls is the main check: with no tab to reload they must return
    // without indexing the shortened lists.
    shop().ReloadLayoutShopSkill();
    shop().ReloadLayoutShopHat();
    EXPECT_EQ(shop().TabOf(TypeEquipment::SKILL), nullptr);
}

TEST_F(ShopTest, UsingAndRemovingAnOwnedItemEquipsAndUnequipsIt) {
    Boot();
    data().SetUnlockSkin(TypeEquipment::HAT, 0);
    data().SetUnlockSkin(TypeEquipment::HAT, 1);  // equips hat 1
    OpenShop();
    OpenTab(TypeEquipment::HAT);
    EXPECT_TRUE(Offers(Cell(TypeEquipment::HAT, 1), TypeButtonBehavior::REMOVE));
    Press(Cell(TypeEquipment::HAT, 0), TypeButtonBehavior::USE);
    EXPECT_EQ(data().GetIdEquipSkin(TypeEquipment::HAT), 0);
    // One hat is worn at a time, so using hat 0 turns the cell of hat 1 from REMOVE back to USE.
    EXPECT_TRUE(Offers(Cell(TypeEquipment::HAT, 1), TypeButtonBehavior::USE));
    Press(Cell(TypeEquipment::HAT, 0), TypeButtonBehavior::REMOVE);
    // -1 stands for nothing worn. Hats can be taken off entirely, whereas removing a skill falls
    // back to skill 0.
    EXPECT_EQ(data().GetIdEquipSkin(TypeEquipment::HAT), -1);
    // A wheel-only item sends the player to the wheel.
    Press(Cell(TypeEquipment::HAT, 8), TypeButtonBehavior::SPIN);
    EXPECT_FALSE(shop().IsShow());
    EXPECT_TRUE(ui().luckeyWheel->IsShow());
}

// The preview: the figure wears what is equipped, tries on a tapped item until the shop is shown again,
// and the preview pet goes through its action cycle (on real time) beside it.
TEST_F(ShopTest, ThePreviewWearsTheEquippedItemsTriesOnATappedOneAndThePetGoesThroughItsActions) {
    Boot();
    // Unlocking an item here also equips it, so skin 3 and pet 0 are what the preview should show
    // when the shop opens.
    data().SetUnlockSkin(TypeEquipment::SKIN, 3);
    data().SetUnlockSkin(TypeEquipment::PET, 0);
    OpenShop();
    ShopPreviewFigure& figure = *shop().previewFigure;
    const DataTexture& icons = *data().dataTexture;
    EXPECT_EQ(figure.imgBody->sprite, icons.GetIconSkin(3));
    EXPECT_FALSE(figure.imgHat->gameObject().activeSelf());  // no hat yet
    TapButton(*Cell(TypeEquipment::SKIN, 4).btnView);
    EXPECT_EQ(figure.imgBody->sprite, icons.GetIconSkin(4));
    OpenTab(TypeEquipment::HAT);
    // Taken from the shop's own list, so the test does not depend on a particular hat id.
    const int hat = data().dataShopSkin->listDataShopHats.front().idSkin;
    TapButton(*Cell(TypeEquipment::HAT, hat).btnView);
    EXPECT_TRUE(figure.imgHat->gameObject().activeSelf());
    EXPECT_EQ(figure.imgHat->sprite, icons.GetIconHat(hat));
    EXPECT_EQ(data().GetIdEquipSkin(TypeEquipment::SKIN), 3);  // trying on buys nothing
    // Trying on lasts as long as the shop stays open. Closing and opening it must bring back skin
    // 3 and no hat, the equipped state.
    shop().OnBackPressed();
    Frames(2);
    OpenShop();
    EXPECT_EQ(figure.imgBody->sprite, icons.GetIconSkin(3));
    EXPECT_FALSE(figure.imgHat->gameObject().activeSelf());

    engine::GameObject* pet = shop().currentPet.Get();
    ASSERT_NE(pet, nullptr);
    auto* actions = pet->GetComponent<PetPreviewActions>();
    ASSERT_NE(actions, nullptr);
    auto* rt = pet->GetComponent<engine::RectTransform>();
    // The rectangle at rest is the yardstick for the hop's height and the turn's width below, so
    // it must be taken before time moves on.
    const engine::Rect standing = rt->ComputeRect();
    struct Step {
        float at;  // seconds into the cycle
        PetPreviewActions::Action action;
    };
    // This point is taken as the start of the cycle, so frames stepped between reopening the shop
    // and the loop would shift the samples.
    float now = 0;
    for (const Step& s : {Step{0.6f, PetPreviewActions::Action::Stand}, Step{1.8f, PetPreviewActions::Action::Hop},
                          Step{3.0f, PetPreviewActions::Action::Turn}, Step{4.2f, PetPreviewActions::Action::Spin},
                          Step{5.4f, PetPreviewActions::Action::Stand}}) {
        // Step times count from the start, while Seconds waits relative to now, so only the
        // difference is waited: 1.8 - 0.6 = 1.2 s. The fifth sample, at 5.4 s, finds Stand again,
        // so the cycle has wrapped.
        Seconds(s.at - now);
        now = s.at;
        EXPECT_EQ(actions->action(), s.action) << s.at << " s";
        const engine::Rect r = rt->ComputeRect();
        // The action's name alone would not prove that the pet moves, so each one is also checked
        // by its effect on the transform: more than 20 units higher, less than half as wide, or
        // tilted more than 30 degrees.
        if (s.action == PetPreviewActions::Action::Hop) { EXPECT_GT(r.y, standing.y + 20) << "in the air"; }
        if (s.action == PetPreviewActions::Action::Turn) { EXPECT_LT(r.width, standing.width * 0.5f) << "edge-on"; }
        if (s.action == PetPreviewActions::Action::Spin) {
            EXPECT_GT(std::fabs(pet->transform().localEulerAngles().z), 30.0f) << "turning round";
        }
    }
}

}  // namespace
}  // namespace vexaroo::looptest
