// The privacy consent as a player meets it: inside the consent region the first start asks with the consent
// form over the loading screen, the answer is kept for the next start and reaches the cloud client's analytics;
// outside it (the default) nothing is asked, and the ads' first loads already run (and find no fill).

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"

#include <gtest/gtest.h>

#include <string>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

constexpr const char* ConsentRegion = "--consent-region";

bool ShowsConsentForm(const std::string& screen) {
    return Contains(screen, "Privacy\n") && Contains(screen, "[1] Consent\n") &&
           Contains(screen, "[2] Do not consent\n");
}

class ConsentSessionTest : public FarmSession {
protected:
    ConsentSessionTest() : FarmSession("consent") {}

    bool Logged(const std::string& line) const { return LogText().find(line) != std::string::npos; }
};

TEST_F(ConsentSessionTest, InsideTheRegionTheFirstStartAsksWithTheFormAndTheAnswerIsKeptForTheNextStart) {
    {
        auto game = Launch({ConsentRegion});
        const std::string form = game->WaitForScreen("the consent form", ShowsConsentForm);
        ASSERT_FALSE(form.empty());
        game->Type("Consent");
        EXPECT_FALSE(WaitForLobbyPlaySkippingStories(*game).empty());
        EXPECT_EQ(game->Quit(), 0);
        const std::string log = LogText();
        EXPECT_TRUE(Logged("[ConsentManager] Consent status: Obtained\n")) << log;
        EXPECT_TRUE(Logged("[ConsentManager] CanRequestAds: True\n")) << log;
        EXPECT_TRUE(Logged("Analytics consent: analytics storage granted, ad storage granted, ad user data granted, "
                           "ad personalization granted"))
            << log;
    }
    auto again = Launch({ConsentRegion});
    EXPECT_FALSE(WaitForLobbyPlaySkippingStories(*again).empty());
    EXPECT_EQ(again->Output().find("Do not consent"), std::string::npos) << "no form on the next start";
    EXPECT_EQ(again->Quit(), 0);
    EXPECT_TRUE(Logged("[ConsentManager] Consent status: Obtained\n")) << LogText();
}

TEST_F(ConsentSessionTest, DoNotConsentIsObtainedTooAndDeniesTheCloudClientsAnalytics) {
    auto game = Launch({ConsentRegion});
    ASSERT_FALSE(game->WaitForScreen("the consent form", ShowsConsentForm).empty());
    game->Type("2");
    EXPECT_FALSE(WaitForLobbyPlaySkippingStories(*game).empty());
    EXPECT_EQ(game->Quit(), 0);
    const std::string log = LogText();
    EXPECT_TRUE(Logged("[ConsentManager] Consent status: Obtained\n")) << log;
    EXPECT_TRUE(Logged("Analytics consent: analytics storage denied, ad storage denied, ad user data denied, ad "
                       "personalization denied"))
        << log;
}

TEST_F(ConsentSessionTest, OutsideTheRegionNothingIsAskedAndTheFirstRewardedVideoLoadFindsNoFill) {
    auto game = Launch();
    EXPECT_FALSE(WaitForLobbyPlaySkippingStories(*game).empty());
    EXPECT_EQ(game->Output().find("Do not consent"), std::string::npos);
    EXPECT_EQ(game->Quit(), 0);
    const std::string log = LogText();
    EXPECT_TRUE(Logged("[ConsentManager] Consent status: NotRequired\n")) << log;
    EXPECT_TRUE(Logged("[ConsentManager] Consent form is not available, probably personalized ads are disabled.\n"))
        << log;
    EXPECT_TRUE(Logged("Analytics consent: analytics storage granted")) << log;
    // The analytics event of the failed load ("ad_error") is a Debug line, below the log's level: the ads'
    // own entry of the same load stands for it.
    EXPECT_TRUE(Logged("] RewardedVideo Default load failed (1): No fill (204)\n")) << log;
}

TEST_F(ConsentSessionTest, TheRegionFlagIsListed) {
    GameProcess help({"--help"});
    EXPECT_EQ(help.WaitForExit(), 0);
    EXPECT_NE(help.Output().find("--consent-region"), std::string::npos) << help.Output();
}

} // namespace
} // namespace Corvella::App::Testing

#endif
