// The piggy bank played in the game's executable, in the terminal: a new player's first lobby reads no coins (the
// welcome bonus holds boosters only); each won level adds the built-in first piggy's 100 coins to the
// saved "PiggyBank" state, up to its capacity of 500, and a sixth level adds nothing more; the debug console reads
// "Piggy 500/500".

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelCompletedSession.h"
#include "LevelRoad.h"
#include "SavedPiggy.h"
#include "SessionScreens.h"
#include "ShippedLevels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>

#if defined(TILLORA_EXECUTABLE)

namespace Corvella::App::Testing {
namespace {

// resources/configuration/piggy_bank.json: the first piggy holds up to 500 coins, 100 a won level.
constexpr std::int64_t PiggyPerLevel = 100;
constexpr std::int64_t PiggyCapacity = 500;

class PiggyBankSessionTest : public FarmSession {
protected:
    PiggyBankSessionTest() : FarmSession("piggy_bank") {}

    // The log's lines of the piggy bank.
    std::string PiggyLog() const {
        std::string lines;
        const std::string log = LogText();
        std::size_t start = 0;
        while (start < log.size()) {
            const std::size_t end = std::min(log.find('\n', start), log.size());
            const std::string line = log.substr(start, end - start);
            if (line.find("Piggy") != std::string::npos) {
                lines += line + "\n";
            }
            start = end + 1;
        }
        return lines;
    }

    // The save file's piggy once it holds `coins` (the won level's save comes as the game gets to it); what it
    // holds after a generous wait otherwise.
    std::optional<std::pair<std::int64_t, std::int64_t>> WaitForSavedPiggy(std::int64_t coins) const {
        std::optional<std::pair<std::int64_t, std::int64_t>> piggy;
        for (int attempt = 0; attempt < 300; ++attempt) {
            piggy = SavedPiggy(ReadSave(SavePath()));
            if (piggy && piggy->first == coins) {
                return piggy;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return piggy;
    }
};

TEST_F(PiggyBankSessionTest, EachWonLevelFillsThePiggyByOneHundredUpToItsCapacityAndTheSaveHoldsIt) {
    {
        auto game = Launch();
        const std::string first = WaitForLobbyPlaySkippingStories(*game);
        // A new player holds no coins: the welcome bonus pays boosters only.
        EXPECT_EQ(CounterOf(first, "Coins"), 0) << first;
        for (std::int32_t level = 1; level <= 6; ++level) {
            SCOPED_TRACE(level);
            if (level > 1) {
                WaitForLobbyPlaySkippingStories(*game);
            }
            PlayFromLobby(*game);
            WinShippedLevel(*game, *levels_, level);
            game->WaitForScreen("the end of the level", [](const std::string& s) {
                return ShowsWonLevelReward(s) || ShowsLevelCompletedPopup(s);
            });
            const std::int64_t expected = std::min<std::int64_t>(PiggyPerLevel * level, PiggyCapacity);
            const auto piggy = WaitForSavedPiggy(expected);
            ASSERT_TRUE(piggy.has_value())
                << "no saved piggy bank: " << ReadSave(SavePath())["player"]["features"].dump() << "\n"
                << PiggyLog();
            EXPECT_EQ(piggy->first, expected);
            EXPECT_EQ(piggy->second, PiggyCapacity);
            if (level < 6) {
                WaitForTheWonLevelRewardToClose(*game);
            }
            if (level == 5) {
                EndTheTasksTutorial(*game);
            }
        }
        EXPECT_EQ(game->Quit(), 0);
    }
    EXPECT_EQ(SavedPiggy(ReadSave(SavePath())), (std::pair<std::int64_t, std::int64_t>{PiggyCapacity, PiggyCapacity}))
        << "the sixth level added nothing";

    auto game = Launch({"--debug"});
    const std::string lobby = WaitForLobbyPlaySkippingStories(*game);
    const std::string line = game->WaitForScreen("the piggy on the debug console",
                                                 [](const std::string& s) { return Contains(s, "Piggy 500/500\n"); });
    EXPECT_FALSE(line.empty()) << lobby;
    EXPECT_EQ(game->Quit(), 0);
}

} // namespace
} // namespace Corvella::App::Testing

#endif
