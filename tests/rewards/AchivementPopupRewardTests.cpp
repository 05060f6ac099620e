/*
 * Checks the reading of reward popup settings: a shipped asset survives a round trip, damaged JSON
 * is refused with an InvalidDataException that names the problem, and a folder lookup gives no
 * value for unusable names or files.
 */
#include "rewards/AchivementPopupReward_SO.h"

#include "framework/core/Exceptions.h"
#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace Corvella::Tillora {
namespace {

TEST(AchivementPopupRewardTest, TheBuiltInAssetReadsAndWritesBack) {
    FolderRewardPopupSettings settings(TILLORA_RESOURCES_DIR);
    const auto lantern = settings.Load("old_lantern");
    ASSERT_TRUE(lantern.has_value());
    EXPECT_EQ(lantern->id, "old_lantern");
    EXPECT_EQ(lantern->reward, SkuId::Coins);
    EXPECT_EQ(lantern->rewardAmount, 50);
    EXPECT_FALSE(lantern->headerText.empty());
    // Compares whole objects, so a field that Write leaves out or Read changes is noticed even if
    // the checks above do not name it.
    EXPECT_EQ(AchivementPopupReward_SO::Read(AchivementPopupReward_SO::Write(*lantern)), *lantern);
}

TEST(AchivementPopupRewardTest, DamagedAssetsAreRefusedWithTheirProblem) {
    struct Case {
        const char* json;
        const char* problem;
    };
    const Case cases[] = {
        {"not json", "not JSON"},
        {"[1]", "an object is expected"},
        {R"({"reward": "Coins"})", "\"id\" is missing"},
        {R"({"id": "a", "reward": "Gold bars"})", "unknown reward SKU"},
        {R"({"id": "a", "reward": 1})", "is not a SKU name"},
        {R"({"id": "a", "reward": "Coins", "rewardAmount": -5})", "from 0"},
        {R"({"id": "a", "reward": "Coins", "rewardAmount": 1.5})", "from 0"},
        {R"({"id": "a", "reward": "Coins", "headerText": 3})", "\"headerText\" is not a text"},
    };
    // Each input has one fault, so the reported problem can be tied to it; -5 and 1.5 share a text
    // because the amount must be a whole number from 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            AchivementPopupReward_SO::Read(c.json);
            // Reached when Read returns normally; it records the failure and goes on with the next
            // case.
            ADD_FAILURE() << "read";
        } catch (const InvalidDataException& error) {
            EXPECT_NE(std::string(error.what()).find(c.problem), std::string::npos) << error.what();
        }
    }
}

TEST(AchivementPopupRewardTest, NamesThatLeaveTheFolderOrDamagedFilesAreMissing) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    const auto root = std::filesystem::temp_directory_path() / ("reward_settings_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "RewardPopupSettings");
    // This file lies one level above the settings folder and is complete, with an id equal to the
    // requested name "../secret". Its content therefore gives no reason for refusal, and an empty
    // result must come from the name. The temporary stream closes at the end of the statement, so
    // the text is on disk before Load runs.
    std::ofstream(root / "secret.json") << R"({"id": "../secret", "reward": "Coins", "rewardAmount": 1})";
    std::ofstream(root / "RewardPopupSettings" / "broken.json") << "{";
    FolderRewardPopupSettings settings(root);
    for (const char* name : {"", "../secret", "..", "a/b", "a\\b", "broken", "absent"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(settings.Load(name).has_value());
    }
    std::filesystem::remove_all(root);
}

} // namespace
} // namespace Corvella::Tillora
