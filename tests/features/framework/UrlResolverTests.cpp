// Address templates: base address and path, absolute addresses, the four placeholders, and percent-encoding
// of the player's own values.

#include "player/state/PlayerTestSupport.h"

#include "features/framework/UrlResolver.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

// Application information with a platform and a version tag.
class TaggedAppInfo final : public IAppInfo {
public:
    std::string UserTag() const override { return {}; }
    std::string VersionTag() const override { return "v140"; }
    std::string PlatformTag() const override { return "android"; }
    std::string WordDefinitionsUrl() const override { return {}; }
    std::string AssetsUrl() const override { return {}; }
    std::string CredentialsUrl() const override { return {}; }
    std::string ServicesUrl() const override { return {}; }
    std::string FirebaseUsersDatabaseUrl() const override { return {}; }
    std::string FirebaseUsersShardDatabaseUrl() const override { return {}; }
    std::string FirebaseGiftsDatabaseUrl() const override { return {}; }
    std::string FirebaseInternalDatabaseUrl() const override { return {}; }

    std::string LoadingFunnelId() const override { return "loading"; }
    std::string GameFunnelId() const override { return "game"; }
    std::optional<std::string> GameModeId() const override { return std::nullopt; }
    std::string SessionId() const override { return "session"; }
    std::string PlatformName() const override { return "android"; }
    std::optional<std::string> Idfa() const override { return std::nullopt; }
    std::string VersionStr() const override { return versionStr; }
    std::int32_t VersionCode() const override { return versionCode; }
    bool IsInitialized() const override { return true; }
    bool IsRelease() const override { return false; }
    bool IsDegradedMode() const override { return false; }
    bool IsAdvertisingTrackingEnabled() const override { return true; }
    bool IsInLevel() const override { return false; }

    std::string versionStr = "1.40.2";
    std::int32_t versionCode = 14002;
};

TEST(UrlResolver, FillsPathsAndPlaceholders) {
    auto player = MakeTestPlayer(std::make_shared<ManualClock>(TestNow()));
    player->SetLanguage("pt-BR");
    player->SetUserId("user 1/&x", "user 1/&x");
    Features::UrlResolver resolver(std::make_shared<TaggedAppInfo>(), player, "https://cdn.test/{platform}/{uid}");
    EXPECT_EQ(resolver.Domain(), "https://cdn.test/{platform}/{uid}/");
    struct Case {
        std::string path, address;
    };
    for (const Case& c : {Case{"/levels/{lang}/x.json", "https://cdn.test/android/user%201%2F%26x/levels/pt-BR/x.json"},
                          Case{"a/{version}", "https://cdn.test/android/user%201%2F%26x/a/v140"},
                          Case{"http://other/{uid}?v={version}", "http://other/user%201%2F%26x?v=v140"},
                          Case{"", ""}}) {
        EXPECT_EQ(resolver.Resolve(c.path), c.address) << c.path;
    }
}

TEST(UrlResolver, BaseWithItsSlashIsKept) {
    auto player = MakeTestPlayer(std::make_shared<ManualClock>(TestNow()));
    Features::UrlResolver resolver(std::make_shared<TaggedAppInfo>(), player, "https://cdn.test/");
    EXPECT_EQ(resolver.Domain(), "https://cdn.test/");
    EXPECT_THROW(Features::UrlResolver(nullptr, player, "x"), ArgumentNullException);
}

} // namespace
} // namespace Corvella::Tillora::Testing
