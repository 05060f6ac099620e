// The configuration asset, its selection, and the event data of content loads.

#include "features/config/AppConfig.h"
#include "features/config/LoadContentEventArgs.h"

#include "platform/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

namespace Corvella {
namespace {

// Checks the defaults, tag switches and text of a configuration asset, how one asset becomes the
// current one, and how load events report a cancellation. An AppConfig gets its values from an
// AppConfigValues at creation, and AppConfig::Current() gives the asset held by the selected
// AppConfigInfo. That selection is shared state, so the info test expects it empty before its
// infos exist and again after they are gone.
TEST(AppConfigTest, ANewAssetStartsOnStagingAndTheTagsNeedTheirSwitch) {
    const auto config = Engine::ScriptableObject::CreateInstance<AppConfig>();
    EXPECT_EQ(config->ServicesUrl(), AppConfigValues::StagingServicesUrl);
    EXPECT_EQ(config->AssetsUrl(), AppConfigValues::StagingContentUrl);
    // Credentials and word definitions use the production host even in a new asset, whose services
    // and assets addresses are the staging ones.
    EXPECT_EQ(config->CredentialsUrl(),
              std::string(AppConfigValues::ProductionServicesUrl) + "authenticator/api/anoncredential/");
    EXPECT_EQ(config->WordDefinitionsUrl(),
              std::string(AppConfigValues::ProductionServicesUrl) + "dictionary/api/define/");
    EXPECT_NE(config->FirebaseUsersShardDatabaseUrl().find("{0}"), std::string::npos);

    AppConfigValues values;
    values.versionTag = "1.40";
    values.platformTag = "Android";
    // Both tags are filled but their switches are off, so they read as empty. The asset made next
    // differs in the two switches alone.
    const auto off = Engine::ScriptableObject::CreateInstance<AppConfig>(values);
    EXPECT_EQ(off->VersionTag(), "");
    EXPECT_EQ(off->PlatformTag(), "");
    values.overrideVersionTag = true;
    values.overridePlatformTag = true;
    const auto on = Engine::ScriptableObject::CreateInstance<AppConfig>(values);
    EXPECT_EQ(on->VersionTag(), "1.40");
    EXPECT_EQ(on->PlatformTag(), "Android");
}

TEST(AppConfigTest, TextIsTheTagOrTheAssetsName) {
    auto config = Engine::ScriptableObject::CreateInstance<AppConfig>();
    config->SetName("ProductionConfig");
    EXPECT_EQ(config->ToString(), "ProductionConfig");
    AppConfigValues values;
    values.tag = "prod";
    EXPECT_EQ(Engine::ScriptableObject::CreateInstance<AppConfig>(values)->ToString(), "prod");
}

TEST(AppConfigInfoTest, TheFirstEnabledInfoSelectsTheCurrentConfiguration) {
    auto log = std::make_shared<Engine::Testing::CapturingLogHandler>();
    Engine::LogHandlerScope scope(log);
    EXPECT_EQ(AppConfig::Current(), nullptr);
    AppConfigValues values;
    values.tag = "staging";
    const auto staging = Engine::ScriptableObject::CreateInstance<AppConfig>(values);
    {
        const auto info = Engine::ScriptableObject::CreateInstance<AppConfigInfo>(staging);
        // Made while the first info is alive, so it must not take over. Its null configuration
        // would show up in Current() if it did.
        const auto second = Engine::ScriptableObject::CreateInstance<AppConfigInfo>(nullptr);
        EXPECT_EQ(AppConfigInfo::Instance(), info.get());
        EXPECT_EQ(AppConfig::Current(), staging.get());

        values.tag = "prod";
        const auto production = Engine::ScriptableObject::CreateInstance<AppConfig>(values);
        info->SetAppConfig(production);
        EXPECT_EQ(AppConfig::Current(), production.get());
        EXPECT_TRUE(log->Contains(Engine::LogType::Log, "SetAppConfig(configTag=prod)"));

        // A number is not a configuration: the call logs one error and the production asset stays
        // selected.
        info->SetAppConfig(1);
        EXPECT_EQ(AppConfig::Current(), production.get());
        EXPECT_EQ(log->Count(Engine::LogType::Error), 1u);
    }
    // Both infos ended with the block above, and the selection goes with them.
    EXPECT_EQ(AppConfigInfo::Instance(), nullptr);
}

TEST(LoadContentEventArgsTest, ACancellationErrorMarksTheLoadCancelled) {
    const LoadContentCompletedEventArgs done(3, "Farm", 1.5f);
    EXPECT_FALSE(done.Cancelled());
    EXPECT_EQ(done.Error(), nullptr);
    EXPECT_EQ(done.LoadTime, 1.5f);
    const LoadContentCompletedEventArgs cancelled(3, "Farm", std::make_exception_ptr(TaskCanceledException()), 0.2f);
    EXPECT_TRUE(cancelled.Cancelled());
    // An error alone does not mean cancelled; its type decides. TaskCanceledException sets the
    // flag, IOException leaves it unset.
    const LoadContentCompletedEventArgs failed(3, "Farm", std::make_exception_ptr(IOException("disk")), 0.2f);
    EXPECT_FALSE(failed.Cancelled());
    EXPECT_NE(failed.Error(), nullptr);
    // Here the flag is passed in directly, so a load can count as cancelled without carrying an
    // error.
    const LoadContentCompletedEventArgs given(4, "Character", nullptr, true, 0.0f);
    EXPECT_TRUE(given.Cancelled());
    EXPECT_EQ(given.Tag, "Character");
}

} // namespace
} // namespace Corvella
