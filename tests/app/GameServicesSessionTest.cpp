// The game opened with a link from the command line ("--deeplink URL"), as a person opens it with a gift
// link: the log file shows the link arriving with its gift tokens masked, and the tokens are nowhere in it.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"

#include <gtest/gtest.h>

#include <string>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

class GameServicesSessionTest : public FarmSession {
protected:
    GameServicesSessionTest() : FarmSession("services") {}
};

TEST_F(GameServicesSessionTest, AGiftLinkOnTheCommandLineArrivesMaskedInTheLog) {
    auto game = Launch({"--deeplink", "tillora://gift?data=GIFTTOKEN&from=mail&_p=PASSTOKEN"});
    EXPECT_FALSE(WaitForLobbyPlaySkippingStories(*game).empty());
    EXPECT_EQ(game->Quit(), 0);
    const std::string log = LogText();
    EXPECT_NE(log.find("[Deeplinks] Deepling received: tillora://gift?data=***&from=mail&_p=***\n"), std::string::npos)
        << log;
    EXPECT_EQ(log.find("GIFTTOKEN"), std::string::npos);
    EXPECT_EQ(log.find("PASSTOKEN"), std::string::npos);
}

TEST_F(GameServicesSessionTest, TheLinkFlagIsListedAndAMissingLinkIsRefused) {
    {
        GameProcess help({"--help"});
        EXPECT_EQ(help.WaitForExit(), 0);
        EXPECT_NE(help.Output().find("--deeplink URL"), std::string::npos) << help.Output();
    }
    GameProcess refused({"--deeplink"});
    EXPECT_EQ(refused.WaitForExit(), 2);
    EXPECT_NE(refused.Errors().find("--deeplink needs the link to open the game with"), std::string::npos)
        << refused.Errors();
}

} // namespace
} // namespace Corvella::App::Testing

#endif
