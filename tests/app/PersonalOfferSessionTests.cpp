// The personal offers played in a terminal over a copy of the shipped files that puts every player in the offers'
// segment (51) and holds a personal-offer page: a player past level 12 with 10 coins who taps a booster the coins
// cannot pay gets the store for lack of coins and, queued behind it, the out-of-coins offer popup with its time and
// contents.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "LevelSessions.h"
#include "MainRoadSteps.h"
#include "SessionScreens.h"
#include "ShippedConfiguration.h"
#include "ShippedLevels.h"

#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

// The offer's option on the copy's personal-offer page: group 103, which the built-in offer 1 sells, on one of the
// products the game registers with the store (a product it does not register is refused by the purchase manager).
constexpr const char* OfferPage = R"({"id": 120, "s": 0, "pt": 2, "n": "Personal offers", "ppo": [
  {"id": 12001, "gid": 103, "o": 1, "s": 0, "n": "Coin rescue", "up": 2.99, "pandroid": "com.pellimorepob.3",
   "pt": 0, "ii": "coins_medium", "b": {"skus": [1, 1200, 12, 1]}}]})";

void AddTheOfferSegmentAndPage(const std::string& file, std::string& text) {
    if (file == "segments.json") {
        Json::JsonValue config = Json::JsonValue::parse(text);
        config["segments"].push_back(
            Json::JsonValue::parse(R"({"id": 51, "n": "Personal offers", "p": 0, "vmin": 0, "vmax": 0, "e": "true"})"));
        text = config.dump();
    } else if (file == "pp.json") {
        Json::JsonValue config = Json::JsonValue::parse(text);
        config["pages"].push_back(Json::JsonValue::parse(OfferPage));
        text = config.dump();
    }
}

// "tap <row> <column>" of the board's first hidden cell.
std::string OfferTapFirstHidden(const std::string& board) {
    std::istringstream rows(board);
    std::string row;
    for (std::size_t r = 1; std::getline(rows, row); ++r) {
        for (std::size_t i = 0; i < row.size(); i += 2) {
            if (row[i] == '_') {
                return "tap " + std::to_string(r) + " " + std::to_string(i / 2 + 1);
            }
        }
    }
    return {};
}

bool ShowsTheOffer(const std::string& screen) {
    return Contains(screen, "+ PersonalOfferPopup\n") && Contains(screen, "Coin rescue\n") &&
           Contains(screen, "] Buy $2.99\n");
}

class PersonalOfferSessionTest : public FarmSession {
protected:
    PersonalOfferSessionTest() : FarmSession("personal_offer") {
        WriteShippedFolder(shipped_, AddTheOfferSegmentAndPage);
    }

    std::unique_ptr<GameProcess> LaunchOverTheCopy(std::vector<std::string> extra = {}) {
        extra.insert(extra.begin(), {"--shipped", shipped_.string()});
        return Launch(extra);
    }

    // A player whose last won level is 12, with 10 coins.
    void SaveAtLevelTwelveWithTenCoins() {
        WinTheFirstLevel(*LaunchOverTheCopy(), *levels_);
        Json::JsonValue save = ReadSave(SavePath());
        ASSERT_TRUE(save.is_object());
        save["player"]["inventory"]["Coins"] = 10;
        save["player"]["vars"]["level"] = "12";
        WriteSave(SavePath(), save);
    }

    // On level 13, the hammers held are spent, and a hammer the 10 coins cannot pay is tapped: the offer popup.
    std::string TapABoosterTheCoinsCannotPay(GameProcess& game) {
        WaitForLobbyPlaySkippingStories(game);
        PlayFromLobby(game);
        std::string level = WaitForTheLevel(game, 13);
        for (int owned = 2; owned > 0; --owned) {
            if (!Contains(level, "] Hammer " + std::to_string(owned) + "\n")) {
                continue;
            }
            const std::ptrdiff_t hidden = HiddenCells(BoardOf(level));
            const std::string board = BoardOf(level);
            game.Type("Hammer");
            game.WaitForText("Tap a tile to smash it open.");
            game.Type(OfferTapFirstHidden(board));
            const std::string next = owned > 1 ? "] Hammer " + std::to_string(owned - 1) + "\n" : " coins\n";
            level = game.WaitForScreen("a hammer spent", [hidden, &next](const std::string& s) {
                return HiddenCells(BoardOf(s)) < hidden && !Contains(s, "Tap a tile to smash it open.") &&
                       Contains(s, next);
            });
        }
        EXPECT_TRUE(Contains(level, " coins\n")) << "the hammer is sold for coins now\n" << level;
        game.Type("Hammer");
        // The store opens at once for lack of coins; the offer queued behind it shows once it is closed.
        const std::string store = game.WaitForScreen("the store or the offer", [](const std::string& s) {
            return ShowsTheOffer(s) || Contains(s, "You don't have enough coins");
        });
        if (ShowsTheOffer(store)) {
            return store;
        }
        game.Type(ButtonNumber(store, "Close"));
        return game.WaitForScreen("the personal offer", ShowsTheOffer);
    }

    fs::path shipped_ = root_ / "shipped";
};

TEST_F(PersonalOfferSessionTest, ABoosterTheCoinsCannotPayQueuesTheOfferPopupWithItsTimeAndContents) {
    SaveAtLevelTwelveWithTenCoins();
    auto game = LaunchOverTheCopy();
    const std::string offer = TapABoosterTheCoinsCannotPay(*game);
    // Its time left (of an hour), its contents and its buy button.
    EXPECT_TRUE(std::regex_search(offer, std::regex(R"(\n *5[0-9]m( [0-9]+s)?\n)"))) << offer;
    EXPECT_TRUE(Contains(offer, "Ant x1\n")) << offer;
    game->Type(ButtonNumber(offer, "Close"));
    const std::string level = game->WaitForScreen("the level without the offer", [](const std::string& s) {
        return Contains(s, "Level 13\n") && ShowsLevelBoard(s) && !ShowsTheOffer(s);
    });
    EXPECT_EQ(CounterOf(level, "Coins"), 10) << level;
    EXPECT_EQ(game->Quit(), 0);
}

} // namespace
} // namespace Corvella::App::Testing

#endif
