// The game on a device whose network is down ("--offline"): nothing is sent, every request fails as over a dropped
// network (an unresolvable address), and what needs the connection says so (the cloud sign-in is skipped for want
// of one); the level is played, won and saved as online. The next start without the flag is online again (no
// request fails for want of a network) and finds the level and balances the offline run saved.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelSessions.h"
#include "SessionScreens.h"
#include "ShippedLevels.h"

#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <string>

#if defined(TILLORA_EXECUTABLE) && defined(TILLORA_SHIPPED_DIR)

namespace Corvella::App::Testing {
namespace {

constexpr const char* SignInSkipped = "Sign-in skipped because internet connection is not available";
constexpr const char* NoNetworkFailure = "Could not resolve host:";

class OfflineSessionTest : public FarmSession {
protected:
    OfflineSessionTest() : FarmSession("offline") {}

    struct Saved {
        std::int64_t coins = -1;
        std::string level;
    };
    Saved ReadSaved() const {
        const Json::JsonValue save = ReadSave(SavePath());
        if (!save.is_object() || !save.contains("player")) {
            return {};
        }
        return {save["player"]["inventory"].value("Coins", std::int64_t{-1}),
                save["player"]["vars"].value("level", std::string())};
    }
};

TEST_F(OfflineSessionTest, AGameWonOfflineIsSavedAndTheNextStartIsOnlineWithTheSameLevelAndBalances) {
    {
        auto game = Launch({"--offline"});
        WinTheFirstLevel(*game, *levels_);
    }
    const std::string offlineLog = LogText();
    EXPECT_NE(offlineLog.find(SignInSkipped), std::string::npos) << "the sign-in needs the connection";
    EXPECT_NE(offlineLog.find(NoNetworkFailure), std::string::npos) << "requests fail as over a dropped network";
    EXPECT_EQ(offlineLog.find("Couldn't connect to server"), std::string::npos) << "no request left the machine";
    const Saved won = ReadSaved();
    EXPECT_EQ(won.level, "1") << "the won level is saved offline";
    ASSERT_GT(won.coins, 0) << "the level's coins are saved offline";

    {
        auto game = Launch();
        const std::string lobby = WaitForLobbyPlay(*game);
        EXPECT_TRUE(Contains(lobby, "Level 2\n")) << lobby;
        EXPECT_EQ(CounterOf(lobby, "Coins"), won.coins) << lobby;
        EXPECT_EQ(game->Quit(), 0);
    }
    const std::string onlineLog = LogText();
    EXPECT_EQ(onlineLog.find(SignInSkipped), std::string::npos) << "the flag holds for its own run only";
    EXPECT_EQ(onlineLog.find(NoNetworkFailure), std::string::npos) << onlineLog.substr(0, 2000);
    const Saved after = ReadSaved();
    EXPECT_EQ(after.level, won.level);
    EXPECT_EQ(after.coins, won.coins);
}

} // namespace
} // namespace Corvella::App::Testing

#endif
