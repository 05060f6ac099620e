// The game booted in process over a configuration whose live-operations data sets (the store, promotions, ads,
// timed rewards, in-level events, challenges and the daily puzzle) come damaged from the server, one data set at
// a time and one kind of damage at a time: unknown keys, values of the wrong type, dates long past or far ahead,
// negative prices and amounts. The start-up must end with every feature in its place (a data set a feature
// cannot read turns that feature off or gives it its defaults, and never costs a later feature its step), a data
// set with only unknown keys added must leave every feature as it was, and no balance may go below zero or, with
// negative amounts, above what the undamaged configuration pays.

#include "RecordedGameSteps.h"
#include "ShippedConfiguration.h"

#include "features/framework/FeatureCollection.h"
#include "features/framework/FeatureInterfaces.h"
#include "framework/json/JsonText.h"
#include "player/record/IPlayer.h"
#include "player/skus/SkuItem.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <typeinfo>
#include <vector>

#if defined(TILLORA_SHIPPED_DIR)

namespace Corvella::App::Testing {
namespace {

namespace fs = std::filesystem;
using Json::JsonValue;

enum class Damage { UnknownKeys, WrongTypes, PastDates, FarFutureDates, NegativeAmounts };

const char* DamageName(Damage damage) {
    switch (damage) {
    case Damage::UnknownKeys:
        return "UnknownKeys";
    case Damage::WrongTypes:
        return "WrongTypes";
    case Damage::PastDates:
        return "PastDates";
    case Damage::FarFutureDates:
        return "FarFutureDates";
    case Damage::NegativeAmounts:
        return "NegativeAmounts";
    }
    return "?";
}

// The data sets of the live-operations features, as the built-in configuration names them, by the part of the
// game they steer.
struct DataSetGroup {
    const char* name;
    std::vector<std::string> files;
};

const std::vector<DataSetGroup>& LiveDataSets() {
    static const std::vector<DataSetGroup> groups = {
        {"Store",
         {"store.json", "store_po.json", "po.json", "pp.json", "bundles.json", "stampCard.json", "piggy_bank.json",
          "vip_benefits.json", "tiles.json", "boostersPurchasing.json", "pregameboosters.json"}},
        {"Promotions",
         {"multiplePromotion.json", "three_po.json", "rolling_puzzle.json", "rolling_shop.json",
          "rollingInnapsChallenge.json", "rollingBanners.json", "inAppBadges.json", "inapps.json"}},
        {"Ads", {"advertisement.json", "noAds.json", "noads_tooltip.json", "lowEcpmRV.json", "adsTracking.json"}},
        {"TimedRewards",
         {"hourly_bonus.json", "daily_bonus.json", "monthly_rewards.json", "dormant_calendar.json", "welcome_back.json",
          "weeklyBonus.json", "welcome_bonus.json", "level_reward.json", "location_reward.json"}},
        {"LevelEvents",
         {"saga.json", "daily_chase.json", "bonus_words.json", "brilliance_points.json", "BubbleGift.json",
          "seasonalQuests.json", "puzzleAdventure.json", "puzzleAdventureCollection.json", "levelRush.json"}},
        {"InLevelRewards",
         {"inGameBoosters.json", "inGameCollectableItems.json", "inGameInstallGift.json", "inGameRVGift.json",
          "inGameReward.json", "endLevelReward.json", "excellentWord.json", "designPoints.json"}},
        {"ChallengesAndDailyPuzzle",
         {"ChallengeCenter.json", "collections.json", "collection_events.json", "wild_cards.json", "dailyword.json"}}};
    return groups;
}

bool LooksLikeDate(const std::string& text) {
    return text.size() >= 10 && std::isdigit(static_cast<unsigned char>(text[0])) &&
           std::isdigit(static_cast<unsigned char>(text[3])) && text[4] == '-' && text[7] == '-';
}

// Unix seconds between 2001 and 2049 (the data sets' start and end times, when they are numbers).
bool LooksLikeUnixSeconds(const JsonValue& value) {
    return value.is_number_integer() && value.get<std::int64_t>() > 1'000'000'000 &&
           value.get<std::int64_t>() < 2'500'000'000;
}

// The keys of a price or an amount in the live data sets (beside the amounts of "skus" lists).
bool IsPriceOrAmount(const std::string& key) {
    static const std::vector<std::string> keys = {"coinCost",        "bundleCoinCost", "bundleCoinCost2",
                                                  "bundleCoinCost3", "bundleAmount",   "bundleAmount2",
                                                  "bundleAmount3",   "Price",          "cp"};
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

void Negate(JsonValue& value) {
    if (value.is_number_integer() && value.get<std::int64_t>() > 0) {
        value = -value.get<std::int64_t>();
    } else if (value.is_number_float() && value.get<double>() > 0) {
        value = -value.get<double>();
    }
}

// Negative prices and amounts: every amount of a "skus" list (pairs of a SKU and its amount) and every price or
// amount field; the ids, switches and segment gates stay as they are.
void NegateAmounts(JsonValue& value) {
    if (value.is_object()) {
        for (auto& [key, child] : value.items()) {
            if (key == "skus" && child.is_array()) {
                for (std::size_t at = 1; at < child.size(); at += 2) {
                    Negate(child[at]);
                }
            } else if (IsPriceOrAmount(key)) {
                Negate(child);
            } else {
                NegateAmounts(child);
            }
        }
    } else if (value.is_array()) {
        for (auto& child : value) {
            NegateAmounts(child);
        }
    }
}

void Apply(JsonValue& value, Damage damage) {
    if (damage == Damage::NegativeAmounts) {
        NegateAmounts(value);
        return;
    }
    if (value.is_object() || value.is_array()) {
        for (auto& child : value) {
            if (damage == Damage::WrongTypes && !child.is_structured()) {
                // A leaf of the other kind: numbers and flags become text, text becomes a number.
                if (child.is_string()) {
                    child = 7;
                } else if (!child.is_null()) {
                    child = child.dump();
                }
            } else {
                Apply(child, damage);
            }
        }
        if (damage == Damage::UnknownKeys && value.is_object()) {
            value["zzUnknownSetting"] = JsonValue::parse(R"({"x": [1, "two", null, {"y": false}], "z": -3})");
            value["qq"] = "unknown";
        }
        return;
    }
    switch (damage) {
    case Damage::PastDates:
    case Damage::FarFutureDates: {
        const bool past = damage == Damage::PastDates;
        if (value.is_string() && LooksLikeDate(value.get<std::string>())) {
            std::string text = value.get<std::string>();
            text.replace(0, 4, past ? "1999" : "2999");
            value = text;
        } else if (LooksLikeUnixSeconds(value)) {
            value = past ? std::int64_t{946'684'800} : std::int64_t{32'503'680'000};
        }
        break;
    }
    default:
        break;
    }
}

// What a boot leaves to compare: each composed feature's class with whether it is on, and the player's balances
// once the lobby has had two seconds of frames.
struct BootResult {
    bool ended = false;
    std::vector<std::pair<std::string, bool>> features;
    std::map<std::uint16_t, std::int64_t> balances;
};

using DamageCase = std::tuple<Damage, std::size_t>;

class DamagedConfigurationBootTest : public ::testing::TestWithParam<DamageCase> {
protected:
    DamagedConfigurationBootTest()
        : root_(fs::temp_directory_path() / ("tillora_damaged_configuration_" + std::to_string(::getpid()) + "_" +
                                             std::string(DamageName(std::get<0>(GetParam()))) + "_" +
                                             LiveDataSets()[std::get<1>(GetParam())].name)) {
        fs::remove_all(root_);
    }
    ~DamagedConfigurationBootTest() override {
        std::error_code error;
        fs::remove_all(root_, error);
    }

    // One start of the game over the shipped configuration with `damaged` (when given) damaged.
    BootResult Boot(const std::string& damaged) {
        const fs::path folder = root_ / (damaged.empty() ? "shipped" : damaged);
        const fs::path shipped = folder / "shipped";
        WriteShippedFolder(shipped, [&](const std::string& fileName, std::string& text) {
            if (fileName != damaged) {
                return;
            }
            JsonValue value = Json::JsonText::Parse(text);
            Apply(value, std::get<0>(GetParam()));
            text = value.dump(2);
        });
        BootResult result;
        auto state = std::make_shared<PlayState>();
        state->ShippedPath = shipped.string();
        auto steps = std::make_shared<RecordedGameSteps>(state);
        RecordedGameBoot boot(folder, steps, state);
        result.ended = state->InitializationEnded && AM::Instance() != nullptr;
        if (!result.ended) {
            return result;
        }
        int frames = 0;
        boot.RunUntil([&frames] { return ++frames > 120; });
        for (const auto& feature : *AM::Instance()->Features()) {
            const auto* info = dynamic_cast<const Features::IFeatureInfo*>(feature.get());
            result.features.emplace_back(typeid(*feature).name(), info != nullptr && info->IsInitializedAndEnabled());
        }
        if (const auto player = AM::Instance()->GetService<Tillora::IPlayer>()) {
            for (const auto& item : player->Inventory().SkuItems()) {
                result.balances[item.Sku] = item.Amount;
            }
        }
        boot.Shutdown();
        return result;
    }

    fs::path root_;
};

TEST_P(DamagedConfigurationBootTest, EachDamagedDataSetLeavesEveryFeatureInPlaceAndNoBalanceBelowZero) {
    const auto [damage, group] = GetParam();
    const BootResult shipped = Boot("");
    ASSERT_TRUE(shipped.ended) << "the shipped configuration starts the game";
    ASSERT_FALSE(shipped.features.empty());
    bool changed = false;
    for (const std::string& dataSet : LiveDataSets()[group].files) {
        SCOPED_TRACE(dataSet + " with " + DamageName(damage));
        const BootResult result = Boot(dataSet);
        ASSERT_TRUE(result.ended) << "the start-up ends";
        ASSERT_EQ(result.features.size(), shipped.features.size()) << "every feature keeps its step";
        for (std::size_t at = 0; at < result.features.size(); ++at) {
            changed = changed || result.features[at].second != shipped.features[at].second;
            EXPECT_EQ(result.features[at].first, shipped.features[at].first);
            if (damage == Damage::UnknownKeys) {
                EXPECT_EQ(result.features[at].second, shipped.features[at].second)
                    << result.features[at].first << " reads past keys it does not know";
            }
        }
        for (const auto& [sku, amount] : result.balances) {
            const auto before = shipped.balances.find(sku);
            const std::int64_t shippedAmount = before == shipped.balances.end() ? 0 : before->second;
            if (amount == Tillora::SkuItem::InfiniteAmount && shippedAmount == amount) {
                continue; // unlimited, as for every new player (the lives)
            }
            EXPECT_GE(amount, 0) << "SKU " << sku;
            if (damage == Damage::NegativeAmounts || damage == Damage::UnknownKeys) {
                EXPECT_LE(amount, shippedAmount) << "SKU " << sku << " pays no more than the shipped configuration";
            }
        }
    }
    if (damage == Damage::WrongTypes) {
        // The damage reaches the readers: a data set of the wrong types turns its feature off.
        EXPECT_TRUE(changed) << "no feature of the group noticed its data set damaged";
    }
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedConfigurationBootTest,
                         ::testing::Combine(::testing::Values(Damage::UnknownKeys, Damage::WrongTypes,
                                                              Damage::PastDates, Damage::FarFutureDates,
                                                              Damage::NegativeAmounts),
                                            ::testing::Range(std::size_t{0}, LiveDataSets().size())),
                         [](const ::testing::TestParamInfo<DamageCase>& info) {
                             return std::string(DamageName(std::get<0>(info.param))) + "_" +
                                    LiveDataSets()[std::get<1>(info.param)].name;
                         });

} // namespace
} // namespace Corvella::App::Testing

#endif
