// The collection popup's "Apply": each refusal spends no card and adds no copy (among them the press that comes
// after the popup left the use-wild-card mode, which used to spend a card on nothing); an apply spends one card and
// adds one copy of the selected item in one change of the player record, the album's state stored with it.

#include "challenges/collections/views/CollectionsWildCardApply.h"

#include "challenges/collections/CollectionsTestSupport.h"

#include "player/skus/SkuId.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {
namespace {

using Result = CollectionsWildCardApply::Result;

struct ApplyWorld {
    explicit ApplyWorld(std::int64_t cards = 2) {
        // Item 1 is complete (1 of 1), item 3 has 0 of 2.
        world.player->Features().SetValue("Collections", R"({"cs":[{"cid":1,"tsa":1709000000,"ic":[1,1]}]})");
        world.Start();
        SetBalance(*world.player, SkuId::CollectionWildCard, cards);
        changes = world.player->Changed().Subscribe([this] { ++changed; });
    }
    Result Apply(std::int32_t item, bool mode) {
        return CollectionsWildCardApply::TryApply(world.player, *world.album, *world.Collection(1), item, mode,
                                                  world.MakeFunnel("CollectionPopup"));
    }
    std::int32_t Copies(std::int32_t item) const { return world.Collection(1)->FindItem(item)->CollectedCount(); }

    CollectionsWorld world;
    EventSubscription changes;
    int changed = 0;
};

TEST(CollectionsWildCardApply, ARefusedPressSpendsNothing) {
    struct Case {
        const char* name;
        std::int64_t cards;
        std::int32_t item;
        bool mode;
        Result result;
    };
    for (const auto& c :
         {Case{"the mode already left", 2, 3, false, Result::NotInMode},
          Case{"no item selected", 2, 0, true, Result::NoSelection},
          Case{"an item of another collection", 2, 99, true, Result::NoSelection},
          Case{"a complete item", 2, 1, true, Result::ItemComplete}, Case{"no card", 0, 3, true, Result::NoCard}}) {
        ApplyWorld w(c.cards);
        EXPECT_EQ(w.Apply(c.item, c.mode), c.result) << c.name;
        EXPECT_EQ(w.world.Amount(SkuId::CollectionWildCard), c.cards) << c.name;
        EXPECT_EQ(w.Copies(3), 0) << c.name;
        EXPECT_EQ(w.changed, 0) << c.name;
    }
}

TEST(CollectionsWildCardApply, AnApplySpendsOneCardForOneCopyInOneChange) {
    ApplyWorld w;
    EXPECT_EQ(w.Apply(3, true), Result::Applied);
    EXPECT_EQ(w.world.Amount(SkuId::CollectionWildCard), 1);
    EXPECT_EQ(w.Copies(3), 1);
    EXPECT_EQ(w.changed, 1) << "the card and the copy reach the record together";
    EXPECT_NE(w.world.Stored(*w.world.album).find("3,1"), std::string::npos) << "the copy is in the stored state";

    // The popup leaves the mode after an apply: a second press while the button shrinks spends nothing.
    EXPECT_EQ(w.Apply(3, false), Result::NotInMode);
    EXPECT_EQ(w.world.Amount(SkuId::CollectionWildCard), 1);
    EXPECT_EQ(w.Copies(3), 1);
}

} // namespace
} // namespace Corvella::Tillora::Testing
