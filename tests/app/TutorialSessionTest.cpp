// The story tutorials played in a terminal: a new player's farm shows its first tutorial script once, through
// the tutorial controller over the farm's tutorial list, and records it as watched.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "SessionScreens.h"

#include <gtest/gtest.h>

#include <string>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

class TutorialSessionTest : public FarmSession {
protected:
    TutorialSessionTest() : FarmSession("tutorials") {}
};

constexpr const char* FirstTutorialLine = "Welcome to Venice! Every task you finish brings it back to life.";

TEST_F(TutorialSessionTest, ANewPlayersFarmShowsItsFirstTutorialOnceAndRecordsIt) {
    {
        auto game = Launch();
        const std::string story = game->WaitForText(FirstTutorialLine);
        ASSERT_TRUE(ShowsStory(story)) << story;
        // The screen shown stays until something changes: the story is skipped from it.
        game->Type("Skip");
        WaitForLobbyPlaySkippingStories(*game);
        EXPECT_EQ(game->Quit(), 0);
    }
    const std::string log = LogText();
    EXPECT_TRUE(Contains(log, "RunTutorial : running tutorial - FirstTutorial_Venice")) << log;
    const Json::JsonValue save = ReadSave(SavePath());
    ASSERT_TRUE(save.is_object());
    EXPECT_TRUE(Contains(save.dump(), "FirstTutorial_Venice")) << "the tutorial is recorded as watched\n"
                                                               << save.dump();

    // Watched: the next start goes straight to the farm.
    auto again = Launch();
    const std::string farm = WaitForLobbyPlay(*again);
    EXPECT_FALSE(Contains(farm, FirstTutorialLine)) << farm;
    EXPECT_EQ(again->Quit(), 0);
}

} // namespace
} // namespace Corvella::App::Testing

#endif
