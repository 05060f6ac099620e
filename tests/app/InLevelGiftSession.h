#pragma once

// The level's flying gifts over a configuration archive of the test's own: the shipped video gift (for every player,
// a 20 s balloon 5 s into a level, 20 coins for the balloon and 40 for the double gift, both at an ad value of 0)
// with no gaps between videos, the balloon alone when asked; or the shipped install gift (at once into a session)
// without the video gift. A new player's first level is played over the copy without ad fill, the gift comes in the
// second level.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "MainRoadSteps.h"
#include "SessionScreens.h"
#include "ShippedConfiguration.h"
#include "ShippedLevels.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#if defined(TILLORA_EXECUTABLE) && defined(TILLORA_SHIPPED_DIR)

namespace Corvella::App::Testing {

inline constexpr std::int64_t BalloonCoins = 20;
inline constexpr std::int64_t DoubleGiftCoins = 40;
// resources/configuration/inGameInstallGift.json: 100 coins for "com.example.garden".
inline constexpr std::int64_t InstallGiftCoins = 100;
inline constexpr const char* GiftAdMark = "Ad \xC2\xB7 ";

enum class LevelGift { DoubleGift, Balloon, Install };

inline bool ShowsTheGiftVideo(const std::string& screen) {
    return Contains(screen, GiftAdMark) && Contains(screen, "Reward in ") && !ButtonNumber(screen, "Close").empty();
}

// The house banner writes the same mark: the video is the one that counts down to its reward.
inline bool ShowsAVideo(const std::string& screen) {
    return Contains(screen, "Reward in ") || Contains(screen, "Reward earned");
}

inline bool ShowsTheDoubleGift(const std::string& screen) {
    return Contains(screen, "RvGiftX2Popup") && Contains(screen, "Double gift") &&
           Contains(screen, "+" + std::to_string(DoubleGiftCoins) + " Coins") && !ButtonNumber(screen, "Watch").empty();
}

inline bool ShowsTheBalloon(const std::string& screen) {
    return Contains(screen, "\nGift\n") && !ButtonNumber(screen, "Watch").empty() && !Contains(screen, "RvGiftX2Popup");
}

inline Json::JsonValue GiftReward(std::int64_t coins, bool asPopup) {
    return Json::JsonValue{{"ecpm", 0},
                           {"sx2ap", asPopup},
                           {"cbd", 3},
                           {"rw", Json::JsonValue{{"skus", Json::JsonValue::array({1, coins})}}}};
}

class InLevelGiftSession : public FarmSession {
protected:
    explicit InLevelGiftSession(const std::string& tag) : FarmSession(tag) {}

    void WriteConfiguration(LevelGift gift) {
        WriteShippedFolder(shipped_, [gift](const std::string& file, std::string& text) {
            if (file == "advertisement.json") {
                RemoveTheGapsBetweenVideos(text);
            } else if (file == "lowEcpmRV.json") {
                // No low-value offer campaign: the house video's value would have it take the video's place.
                Json::JsonValue offers = Json::JsonValue::parse(text);
                offers["c"] = Json::JsonValue::array();
                text = offers.dump();
            } else if (file == "segments.json") {
                // Segment 924 once, and none for the install gift: the video gift would be tried before it.
                LeaveTheVideoGiftOut(text);
                if (gift != LevelGift::Install) {
                    Json::JsonValue segments = Json::JsonValue::parse(text);
                    segments["segments"].push_back(
                        {{"id", 924}, {"n", "Video gift"}, {"p", 0}, {"vmin", 0}, {"vmax", 0}, {"e", "true"}});
                    text = segments.dump();
                }
            } else if (file == "inGameRVGift.json") {
                Json::JsonValue config = Json::JsonValue::parse(text);
                Json::JsonValue& campaign = config["c"][0];
                campaign["adls"] = 5;
                campaign["adrs"] = 20;
                Json::JsonValue rewards = Json::JsonValue::array({GiftReward(BalloonCoins, false)});
                if (gift == LevelGift::DoubleGift) {
                    rewards.push_back(GiftReward(DoubleGiftCoins, true));
                }
                campaign["items"][0]["r"] = rewards;
                text = config.dump();
            } else if (file == "inGameInstallGift.json" && gift != LevelGift::Install) {
                // No install gift: its flight ending in the first level counts as a hidden balloon, which holds
                // the next balloon back for five minutes.
                Json::JsonValue config = Json::JsonValue::parse(text);
                config["c"] = Json::JsonValue::array();
                text = config.dump();
            } else if (file == "inGameInstallGift.json") {
                Json::JsonValue config = Json::JsonValue::parse(text);
                config["sg"] = 1;
                config["s"] = Json::JsonValue::array({0});
                config["c"][0]["dbs"] = 0;
                // The first level's install gift (no ad fill there, so its turn) leaves no 30 minutes' gap.
                config["c"][0]["dbn"] = 0;
                config["c"][0]["adrs"] = 20;
                text = config.dump();
            }
        });
    }

    // `fill`: the ad SDK's fill (the house inventory: a video is ready for the gift).
    std::unique_ptr<GameProcess> LaunchOwn(const std::string& fill = "house") {
        return Launch({"--shipped", shipped_.string(), "--ads-fill", fill});
    }

    // A new player's first level won over the copy without ad fill; the coins saved.
    std::int64_t WinTheFirstLevel() {
        {
            auto game = Launch({"--shipped", shipped_.string()});
            PlayTheFirstLevelFromTheLobbyAndQuit(*game, levels_->Words(1));
        }
        return SavedCoins();
    }

    std::int64_t SavedCoins() const { return SavedBalances(ReadSave(SavePath())).coins; }

    // From the lobby into the second level.
    void EnterTheSecondLevel(GameProcess& game) {
        WaitForLobbyPlaySkippingStories(game);
        PlayFromLobby(game);
        WaitForTheLevel(game, 2);
    }

    // The video watched to its end and closed.
    void WatchTheVideo(GameProcess& game, const std::string& watch) {
        game.Type(watch);
        game.WaitForScreen("the gift's video", ShowsTheGiftVideo);
        const std::string ad = game.WaitForText("Reward earned");
        game.Type(ButtonNumber(ad, "Close"));
    }

    // The video closed before its reward.
    void CloseTheVideoEarly(GameProcess& game, const std::string& watch) {
        game.Type(watch);
        const std::string ad = game.WaitForScreen("the gift's video", ShowsTheGiftVideo);
        game.Type(ButtonNumber(ad, "Close"));
        game.WaitForScreen("the video gone", [](const std::string& s) { return !ShowsAVideo(s); });
    }

    fs::path shipped_ = root_ / "shipped";
};

} // namespace Corvella::App::Testing

#endif
