// Address templates: base address and path, absolute addresses, the four placeholders, and percent-encoding
// of the player's own values.

#include "player/state/PlayerTestSupport.h"

#include "features/framework/UrlResolver.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

// Application information with a platform and a version tag.
std::shared_ptr<FakeAppInfo> TaggedAppInfo() {
    auto appInfo = std::make_shared<FakeAppInfo>();
    appInfo->platformTag = "android";
    appInfo->versionTag = "v140";
    return appInfo;
}

TEST(UrlResolver, FillsPathsAndPlaceholders) {
    auto player = MakeTestPlayer(std::make_shared<ManualClock>(TestNow()));
    player->SetLanguage("pt-BR");
    // The space, the slash and the ampersand would each change the meaning of an address, so they
    // must come out as %20, %2F and %26.
    player->SetUserId("user 1/&x", "user 1/&x");
    Features::UrlResolver resolver(TaggedAppInfo(), player, "https://cdn.test/{platform}/{uid}");
    // The domain gains its closing slash but keeps its placeholders; they are filled when a path
    // is resolved.
    EXPECT_EQ(resolver.Domain(), "https://cdn.test/{platform}/{uid}/");
    struct Case {
        std::string path, address;
    };
    // A leading slash in the path is not doubled after the base. An absolute address drops the
    // base, and its own "?" and "=" stay as written, since just the inserted values are encoded.
    // An empty path gives an empty result, not the base.
    for (const Case& c :
         {Case{"/levels/{lang}/x.json", "https://cdn.test/android/user%201%2F%26x/levels/pt-BR/x.json"},
          Case{"a/{version}", "https://cdn.test/android/user%201%2F%26x/a/v140"},
          Case{"http://other/{uid}?v={version}", "http://other/user%201%2F%26x?v=v140"}, Case{"", ""}}) {
        EXPECT_EQ(resolver.Resolve(c.path), c.address) << c.path;
    }
}

TEST(UrlResolver, BaseWithItsSlashIsKept) {
    auto player = MakeTestPlayer(std::make_shared<ManualClock>(TestNow()));
    Features::UrlResolver resolver(TaggedAppInfo(), player, "https://cdn.test/");
    // A base that ends in a slash gets no second one.
    EXPECT_EQ(resolver.Domain(), "https://cdn.test/");
    EXPECT_THROW(Features::UrlResolver(nullptr, player, "x"), ArgumentNullException);
}

} // namespace
} // namespace Corvella::Tillora::Testing
