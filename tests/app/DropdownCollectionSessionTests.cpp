// The collection event's slot of the level's feature dropdown played in the game's executable, in the terminal, over
// a copy of the shipped files whose three collection data sets are switched on: the second level carries the
// event's items, and its open "[n] Events" list shows "Collection event" with the items found of the level's two
// ("0/2", or "1/2" after the hammer's tip) under the weekly bonus with its letters.

#include "DropdownSession.h"
#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "MainRoadSteps.h"
#include "SessionScreens.h"
#include "ShippedConfiguration.h"
#include "ShippedLevels.h"

#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <string>

#if defined(TILLORA_EXECUTABLE) && defined(TILLORA_SHIPPED_DIR)

namespace Corvella::App::Testing {
namespace {

class DropdownCollectionSessionTest : public FarmSession {
protected:
    DropdownCollectionSessionTest() : FarmSession("dropdown_collection") {
        WriteShippedFolder(shipped_,
                           [](const std::string& file, std::string& text) { TurnTheCollectionsOn(file, text); });
    }

    fs::path shipped_ = root_ / "shipped";
};

// The slot's value when it reads "found/total" (digits on both sides); else empty.
std::string SlotProgress(const std::string& screen, const std::string& caption) {
    const std::string next = DropdownSlotValue(screen, caption);
    const std::size_t slash = next.find('/');
    const auto digits = [](const std::string& part) {
        return !part.empty() && part.find_first_not_of("0123456789") == std::string::npos;
    };
    return slash != std::string::npos && digits(next.substr(0, slash)) && digits(next.substr(slash + 1)) ? next : "";
}

TEST_F(DropdownCollectionSessionTest, TheLevelsEventsListShowTheCollectionEventsSlotWithTheItemsFoundOfTheLevel) {
    auto game = Launch({"--shipped", shipped_.string()});
    const auto words = levels_->Words(1);
    ASSERT_FALSE(words.empty());
    // The first level's words tutorial covers the screen: the second level shows the list.
    ReachTheSecondLevelsEventsButton(*game, words);
    const std::string open =
        OpenTheEventsList(*game, [](const std::string& s) { return !SlotProgress(s, "Collection event").empty(); });
    ASSERT_FALSE(open.empty()) << "the list never showed the event's slot\n" << LastScreen(*game);
    // Of the level's two items none is found by a word yet; the hammer's tip may have smashed a tile holding one.
    const std::string found = SlotProgress(open, "Collection event");
    EXPECT_TRUE(found == "0/2" || found == "1/2") << open;
    EXPECT_EQ(SlotProgress(open, "Weekly bonus").substr(1), "/5") << open;
    ASSERT_EQ(game->Quit(), 0);
}

} // namespace
} // namespace Corvella::App::Testing

#endif
