// The install gift owed at a start, played in the game's executable over a copy of the shipped files that runs it
// for every player (the shipped one runs for none): a new player's save whose install-gift campaign was clicked (the
// popup's button pressed) and whose app is installed before the next start ("--installed-apps") is paid the
// campaign's 100 coins at that start, once: the start after pays nothing more, and the campaign has ended. A start
// killed at any moment of it leaves the payment to the start after, which pays it once.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "SessionScreens.h"
#include "ShippedConfiguration.h"
#include "ShippedLevels.h"

#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#if defined(TILLORA_EXECUTABLE) && defined(TILLORA_SHIPPED_DIR)

namespace Corvella::App::Testing {
namespace {

// resources/configuration/inGameInstallGift.json: 100 coins for "com.example.garden".
constexpr std::int64_t InstallCoins = 100;
constexpr const char* GiftTag = "InGameInstallGift";

Json::JsonValue* InstallGiftEntry(Json::JsonValue& save) {
    Json::JsonValue& features = save["player"]["features"];
    if (features.is_array()) {
        for (auto& feature : features) {
            if (feature.value("f", std::string()) == GiftTag) {
                return &feature;
            }
        }
    }
    return nullptr;
}

Json::JsonValue InstallGiftState(Json::JsonValue save) {
    const Json::JsonValue* entry = InstallGiftEntry(save);
    if (entry == nullptr) {
        return Json::JsonValue();
    }
    std::string text = entry->value("s", std::string());
    std::replace(text.begin(), text.end(), '\'', '"');
    return Json::JsonValue::parse(text, nullptr, false);
}

std::int64_t InstallSavedCoins(const Json::JsonValue& save) {
    return save["player"]["inventory"].value("Coins", std::int64_t{0});
}

class InstallGiftSessionTest : public FarmSession {
protected:
    // The shipped install gift runs for no player: this copy switches it on for every player.
    InstallGiftSessionTest() : FarmSession("install_gift") {
        WriteShippedFolder(shipped_, [](const std::string& file, std::string& text) {
            if (file == "inGameInstallGift.json") {
                Json::JsonValue config = Json::JsonValue::parse(text);
                config["sg"] = 1;
                config["s"] = Json::JsonValue::array({0});
                text = config.dump();
            }
        });
    }

    // A start with the other app installed, up to the lobby, then quit; the save it left.
    Json::JsonValue StartWithTheAppInstalled() {
        auto game = Launch({"--shipped", shipped_.string(), "--installed-apps", "com.example.garden"});
        WaitForLobbyPlaySkippingStories(*game);
        EXPECT_EQ(game->Quit(), 0);
        return ReadSave(SavePath());
    }

    // A new player's first won level, then the campaign marked clicked in the save as the popup's button does
    // (the app not installed yet); the coins the save holds.
    std::int64_t ClickTheGiftInAFirstRun() {
        {
            auto game = Launch({"--shipped", shipped_.string()});
            PlayTheFirstLevelFromTheLobbyAndQuit(*game, levels_->Words(1));
        }
        Json::JsonValue save = ReadSave(SavePath());
        EXPECT_TRUE(save.is_object());
        Json::JsonValue state = InstallGiftState(save);
        EXPECT_TRUE(state.is_object()) << "the campaign runs for every player: " << save["player"]["features"].dump();
        if (!state.is_object()) {
            return 0;
        }
        EXPECT_FALSE(state.value("wc", true));
        state["wc"] = true;
        std::string text = state.dump();
        // The feature states are saved with single quotes.
        std::replace(text.begin(), text.end(), '"', '\'');
        (*InstallGiftEntry(save))["s"] = text;
        WriteSave(SavePath(), save);
        return InstallSavedCoins(save);
    }

    fs::path shipped_ = root_ / "shipped";
};

TEST_F(InstallGiftSessionTest, AClickedGiftWhoseAppIsInstalledIsPaidOnceAtTheNextStart) {
    const std::int64_t before = ClickTheGiftInAFirstRun();

    const Json::JsonValue paid = StartWithTheAppInstalled();
    ASSERT_TRUE(paid.is_object());
    EXPECT_EQ(InstallSavedCoins(paid), before + InstallCoins);
    EXPECT_FALSE(InstallGiftState(paid).is_object()) << "the paid campaign ended";

    const Json::JsonValue again = StartWithTheAppInstalled();
    ASSERT_TRUE(again.is_object());
    EXPECT_EQ(InstallSavedCoins(again), before + InstallCoins) << "paid once";
}

TEST_F(InstallGiftSessionTest, AStartKilledAtAnyMomentOfThePaymentPaysOnceAtTheStartAfter) {
    const std::int64_t before = ClickTheGiftInAFirstRun();
    const fs::path clicked = root_ / "clicked";
    fs::copy(root_ / "data", clicked, fs::copy_options::recursive);
    for (const int milliseconds : {400, 1200, 2500, 5000}) {
        SCOPED_TRACE("killed " + std::to_string(milliseconds) + " ms into the start");
        fs::remove_all(root_ / "data");
        fs::copy(clicked, root_ / "data", fs::copy_options::recursive);
        {
            auto game = Launch({"--shipped", shipped_.string(), "--installed-apps", "com.example.garden"});
            game->Watch(std::chrono::milliseconds(milliseconds));
            game->Kill();
        }
        const Json::JsonValue paid = StartWithTheAppInstalled();
        ASSERT_TRUE(paid.is_object());
        EXPECT_EQ(InstallSavedCoins(paid), before + InstallCoins);
        EXPECT_FALSE(InstallGiftState(paid).is_object());
    }
}

} // namespace
} // namespace Corvella::App::Testing

#endif
