// The analytics installer's part of the service composition: the event log of the root's event manager, over the
// root's build and session, the device's advertising id (masked), the game's data folder and its upload address.

#include "app/root/AM.h"

#include "app/root/AMTestSupport.h"

#include "app/compose/AnalyticsInstaller.h"
#include "app/compose/GameInstaller.h"
#include "app/infrastructure/ServiceComposition.h"

#include "framework/common/HashUtility.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Corvella::App::Testing {
namespace {

class AnalyticsInstallerTest : public AMTest {
protected:
    // The event log the installer hands over for a game with those facts.
    Tillora::EventLogParts EventLogOf(const std::filesystem::path& dataPath, std::optional<std::string> url) {
        GameContext facts;
        facts.DataPath = dataPath;
        facts.EventLogUrl = std::move(url);
        GameInstall install(std::move(facts), {});
        Tillora::ServiceCompositionParts parts;
        MakeAnalyticsInstaller()->AddServiceParts(install, parts);
        EXPECT_TRUE(parts.CreateEventLog);
        return parts.CreateEventLog ? parts.CreateEventLog() : Tillora::EventLogParts{};
    }
};

TEST_F(AnalyticsInstallerTest, TheEventLogIsTheRootsFactsOverTheGamesDataFolderAndItsUploadAddress) {
    BuildInfoValues build;
    build.Release = false;
    build.VersionCode = 24107;
    CreateRoot(nullptr, build);
    struct Case {
        std::optional<std::string> url;
        std::optional<std::string> idfa;
    };
    for (const Case& c : {Case{std::nullopt, std::nullopt}, Case{"http://127.0.0.1:8080/", "ad-id-1"}}) {
        SCOPED_TRACE(c.url.value_or("no address"));
        root->SetIdfa(c.idfa);
        const auto eventLog = EventLogOf("/data/player", c.url);
        EXPECT_EQ(eventLog.Directory, std::filesystem::path("/data/player"));
        EXPECT_EQ(eventLog.Url, c.url) << "no address: nothing is uploaded";
        ASSERT_NE(eventLog.AppInfo, nullptr);
        const auto appFacts = eventLog.AppInfo->Facts();
        EXPECT_EQ(appFacts->SessionId, root->SessionId());
        EXPECT_FALSE(appFacts->IsRelease) << "the root's development build";
        EXPECT_EQ(appFacts->VersionCode, 2410);
        EXPECT_EQ(appFacts->IdfaMasked, HashUtility::GetMd5Hash(c.idfa)) << "the id itself is never given";
    }
}

} // namespace
} // namespace Corvella::App::Testing
