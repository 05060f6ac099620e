#include "app/infrastructure/DeploymentSettings.h"

#include "support/BuildPaths.h"
#include "support/ScratchFolder.h"

#include "framework/core/Exceptions.h"
#include "framework/logging/RecordingLoggerTarget.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Corvella::Tillora {
namespace {

TEST(DeploymentSettingsTest, TheShippedFileHoldsEveryAccountAsAPlaceholder) {
    auto [factory, log] = Logging::RecordingLoggerTarget::CreateFactory();
    const DeploymentSettings settings = DeploymentSettings::Load(
        std::filesystem::path(TILLORA_RESOURCES_DIR) / DeploymentSettings::FileName, *factory->CreateLogger("App"));
    EXPECT_EQ(log->Count(), 0u);
    for (const std::string* value :
         {&settings.AttributionApiKey, &settings.AttributionApiSecret, &settings.GoogleServerClientId,
          &settings.PlayGamesWebClientId, &settings.Ads.PrebidAppId, &settings.Ads.RewardedVideoPrebidSlotId,
          &settings.Ads.InterstitialPrebidSlotId, &settings.Ads.BannerPrebidSlotId,
          &settings.Ads.DefaultInterstitialAdUnitId, &settings.AccountSignatureKey}) {
        EXPECT_FALSE(value->empty());
    }
    EXPECT_EQ(settings.AttributionApiSecret.size(), 32u);
    EXPECT_EQ(settings.Ads.DefaultInterstitialAdUnitId.size(), 16u);
    EXPECT_EQ(settings.AccountSignatureKey.size(), 10u);
}

TEST(DeploymentSettingsTest, MissingMembersAreEmptyAndMembersOfTheWrongKindAreRefused) {
    const DeploymentSettings partial = DeploymentSettings::Parse(R"({"oauth": {"serverClientId": "id"}, "ads": null})");
    EXPECT_EQ(partial.GoogleServerClientId, "id");
    EXPECT_TRUE(partial.AttributionApiKey.empty());
    for (const char* text : {"", "[]", "{", R"({"ads": []})", R"({"attribution": {"apiKey": 5}})",
                             R"({"account": {"signatureKey": []}})", "\"text\""}) {
        EXPECT_THROW(DeploymentSettings::Parse(text), FormatException) << text;
    }
}

TEST(DeploymentSettingsTest, AMissingOrDamagedFileIsLoggedWithoutItsContentAndGivesEmptySettings) {
    Corvella::Testing::ScratchFolder folder;
    Corvella::Testing::WriteBytes(folder / "bad.json",
                                  R"({"attribution": {"apiKey": "secret_key_1234", "apiSecret": 1}})");
    auto [factory, log] = Logging::RecordingLoggerTarget::CreateFactory();
    auto logger = factory->CreateLogger("App");
    EXPECT_TRUE(DeploymentSettings::Load(folder / "missing.json", *logger).AttributionApiKey.empty());
    EXPECT_TRUE(DeploymentSettings::Load(folder / "bad.json", *logger).AttributionApiKey.empty());
    ASSERT_EQ(log->Count(), 2u);
    for (const std::string& message : log->Messages()) {
        EXPECT_EQ(message.find("secret_key_1234"), std::string::npos);
    }
}

} // namespace
} // namespace Corvella::Tillora
