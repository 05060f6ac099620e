// The end-level reward played in the game's executable, in the terminal, over a copy of the shipped files whose
// segments put every player into the end-level reward's segment (376): a new player's first won level pays the
// built-in campaign's 30 coins on top of what the same level pays over the shipped files, once, and the save holds
// the coins with the campaign's count (two payments left, the level of this one).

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

// resources/configuration/endLevelReward.json: 30 coins, three times.
constexpr std::int64_t EndLevelCoins = 30;

// The saved state of the feature `tag`; a null value when there is none.
Json::JsonValue SavedFeatureState(const Json::JsonValue& save, const std::string& tag) {
    const Json::JsonValue& features = save["player"]["features"];
    if (features.is_array()) {
        for (const auto& feature : features) {
            if (feature.value("f", std::string()) == tag) {
                std::string text = feature.value("s", std::string());
                std::replace(text.begin(), text.end(), '\'', '"');
                return Json::JsonValue::parse(text, nullptr, false);
            }
        }
    }
    return Json::JsonValue();
}

std::int64_t SavedCoins(const Json::JsonValue& save) {
    return save["player"]["inventory"].value("Coins", std::int64_t{0});
}

class InLevelRewardsSessionTest : public FarmSession {
protected:
    InLevelRewardsSessionTest() : FarmSession("inlevel_rewards") {
        WriteShippedFolder(shipped_, [](const std::string& file, std::string& text) {
            if (file == "segments.json") {
                Json::JsonValue config = Json::JsonValue::parse(text);
                Json::JsonValue everyone = Json::JsonValue::object();
                everyone["id"] = 376;
                everyone["n"] = "End-level reward";
                everyone["p"] = 0;
                everyone["vmin"] = 0;
                everyone["vmax"] = 0;
                everyone["e"] = "true";
                config["segments"].push_back(everyone);
                text = config.dump();
            }
        });
    }

    // A new player's first level won and left for the lobby, the game quit; the save it left.
    Json::JsonValue WinTheFirstLevel(const std::vector<std::string>& extra) {
        auto game = Launch(extra);
        PlayTheFirstLevelFromTheLobbyAndQuit(*game, levels_->Words(1));
        return ReadSave(SavePath());
    }

    fs::path shipped_ = root_ / "shipped";
};

TEST_F(InLevelRewardsSessionTest, TheFirstWonLevelPaysTheEndLevelRewardOnceWithItsCount) {
    const Json::JsonValue shipped = WinTheFirstLevel({});
    ASSERT_TRUE(shipped.is_object());
    // No player is in its shipped segment: the campaign's count is kept whole.
    const Json::JsonValue untouched = SavedFeatureState(shipped, "EndLevelReward");
    EXPECT_TRUE(untouched.is_null() || untouched.value("cap", 0) == 3) << untouched.dump();
    fs::remove_all(root_ / "data");
    fs::remove_all(root_ / "cache");

    const Json::JsonValue rewarded = WinTheFirstLevel({"--shipped", shipped_.string()});
    ASSERT_TRUE(rewarded.is_object());
    EXPECT_EQ(SavedCoins(rewarded), SavedCoins(shipped) + EndLevelCoins);
    const Json::JsonValue count = SavedFeatureState(rewarded, "EndLevelReward");
    ASSERT_TRUE(count.is_object()) << rewarded["player"]["features"].dump();
    EXPECT_EQ(count.value("cid", 0), 1);
    EXPECT_EQ(count.value("cap", 0), 2);
    EXPECT_EQ(count.value("lcl", -1), count.value("l", -2)) << "paid at the level of its first consultation";
}

} // namespace
} // namespace Corvella::App::Testing

#endif
