// The challenges' call-to-action links: how a link parses, which action its type runs and whether the source
// popup closes, what a popup, link or install link from remote configuration may open, and the share addresses.

#include "ChallengeCenterTestSupport.h"

#include "challenges/center/ChallengeCenterDeeplinkResolver.h"
#include "framework/common/UriExtensions.h"
#include "framework/core/Task.h"
#include "framework/json/JsonText.h"
#include "support/BuildPaths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The fixture runs links through a resolver whose actions are recorded as texts and whose log goes
// to the fake feature. The resolver's initializer uses both, so feature and actions must stay
// declared before it. The counter hidden tells how often a source popup was asked to close; it
// adds up within a test unless the test sets it back to 0.
class DeeplinkResolverTest : public ::testing::Test {
protected:
    // The outputs are emptied first, so a value left over from an earlier link can't satisfy a
    // later check.
    bool Invoke(const std::string& link) {
        type.clear();
        value.clear();
        return resolver.TryInvoke(link, "ChallengeCenter", type, value, [this] { ++hidden; });
    }

    ChallengeFeatureFake feature;
    std::shared_ptr<RecordingCtaActions> actions = std::make_shared<RecordingCtaActions>();
    ChallengeCenterDeeplinkResolver resolver{actions, feature.logger};
    std::string type;
    std::string value;
    int hidden = 0;
};

TEST_F(DeeplinkResolverTest, ParsesItsTwoKeysInAnyCaseAndDecodesTheirValues) {
    struct Case {
        const char* link;
        bool parsed;
        const char* type;
        const char* value;
    };
    // Keys match in any case, a repeated key takes its last value, and empty segments are passed
    // over. A segment with a second "=", such as "cta_value=a=b", gives no value. Both values must
    // be non-empty for the link to parse, but whatever was read before that verdict stays
    // readable.
    const std::vector<Case> table = {
        {"tillora://cta_type=OpenPopup&cta_value=store", true, "OpenPopup", "store"},
        {"tillora://CTA_TYPE=Vistara&Cta_Value=1", true, "Vistara", "1"},
        {"tillora://cta_type=Link&cta_value=https%3A%2F%2Fwww.tillora.example%2Fa%20b", true, "Link",
         "https://www.tillora.example/a b"},
        {"tillora://cta_type=PlayLevel&cta_value=1&cta_type=Vistara", true, "Vistara", "1"},
        {"tillora://x=1&&cta_type=PlayLevel&cta_value=1", true, "PlayLevel", "1"},
        {"tillora://cta_type=PlayLevel&cta_value=a=b", false, "PlayLevel", ""},
        {"tillora://cta_type=&cta_value=1", false, "", "1"},
        {"tillora://cta_type=PlayLevel", false, "PlayLevel", ""},
        {"", false, "", ""},
    };
    for (const Case& c : table) {
        // One resolver reads all rows, so it must forget the previous link: the row before the
        // empty link leaves "PlayLevel" behind, and the empty link must still show two empty
        // values.
        EXPECT_EQ(resolver.TryParseDeeplink(c.link), c.parsed) << c.link;
        EXPECT_EQ(resolver.CtaType(), c.type) << c.link;
        EXPECT_EQ(resolver.CtaValue(), c.value) << c.link;
    }
}

TEST_F(DeeplinkResolverTest, EachTypeRunsItsActionAndClosesTheSourcePopupWhenItLeavesIt) {
    struct Case {
        const char* type;
        const char* action;
        int hides;
    };
    // The room has to be available for its row in the table; the end of the test takes it away
    // again.
    actions->seasonalRoom = true;
    const std::vector<Case> table = {
        {"PlayLevel", "level", 1},
        {"DailyChase", "daily chase", 1},
        {"OpenSeasonalRoom", "seasonal room", 1},
        {"SignInWithApple", "sign in 2", 1},
        {"SignInWithGoogle", "sign in 4", 1},
        {"ConnectGoogleOrIos", "sign in 4", 1},
        {"RewardVideoAds", "video", 0},
        {"Vistara", "farm", 1},
        {"EnableNotifications", "notification settings", 0},
        {"OpenPopup", "popup 193 from ChallengeCenter", 1},
    };
    for (const Case& c : table) {
        actions->done.clear();
        hidden = 0;
        // The type is compared through std::string because comparing two char pointers would
        // compare addresses, not text. The popup type gets 193, a popup it may open, and the other
        // types get a plain "1".
        const std::string link = std::string("tillora://cta_type=") + c.type +
                                 "&cta_value=" + (c.type == std::string("OpenPopup") ? "193" : "1");
        ASSERT_TRUE(Invoke(link)) << c.type;
        EXPECT_EQ(type, c.type);
        // Matching the whole list also proves that no second action ran for the link.
        EXPECT_THAT(actions->done, ElementsAre(c.action)) << c.type;
        EXPECT_EQ(hidden, c.hides) << c.type;
        ASSERT_TRUE(resolver.Funnel());
        // The trigger's first letter is the Cyrillic one, the bytes D0 A1, followed by a Latin
        // "TA". A trigger typed on a Latin keyboard looks the same and does not match.
        EXPECT_EQ(resolver.Funnel()->Trigger(), std::optional<std::string>("\xD0\xA1TA")) << "a Latin C";
    }
    // A type in another case is no type: the link still counts as read.
    actions->done.clear();
    // The keys of a link ignore case but the type does not: "link" is not "Link". The result says
    // that the link could be read, not that something was done.
    EXPECT_TRUE(Invoke("tillora://cta_type=link&cta_value=https://www.tillora.example"));
    EXPECT_TRUE(actions->done.empty());
    // No seasonal room: the popup stays.
    actions->seasonalRoom = false;
    hidden = 0;
    // The link is read, so the result is true, but the popup closes only if the room really
    // opened.
    EXPECT_TRUE(Invoke("tillora://cta_type=OpenSeasonalRoom&cta_value=1"));
    EXPECT_EQ(hidden, 0);
}

TEST_F(DeeplinkResolverTest, APopupLinkOpensOnlyThePopupsAChallengeLeadsTo) {
    struct Case {
        const char* value;
        const char* opened;
    };
    // A popup may be given by name or by number, so "store" and "3" both open popup 3. Names are
    // matched with their case, which refuses "Store". The value 99999999999 does not fit a 32-bit
    // integer, and "%20" decodes to a single space, which is not empty and so passes the parser
    // before it is refused here.
    const std::vector<Case> table = {
        {"store", "popup 3 from ChallengeCenter"},
        {"3", "popup 3 from ChallengeCenter"},
        {"piggy_bank2_popup", "popup 179 from ChallengeCenter"},
        {"169", "popup 169 from ChallengeCenter"},
        {"vip_subscription_offer_popup", "popup 197 from ChallengeCenter"},
        {"Store", nullptr},
        {"12", nullptr}, // a popup no challenge leads to
        {"settings_popup", nullptr},
        {"99999999999", nullptr},
        {"%20", nullptr},
    };
    for (const Case& c : table) {
        actions->done.clear();
        hidden = 0;
        // Even a refused popup gives true. A caller learns of the refusal from the log and from
        // the source popup staying open, not from the result.
        ASSERT_TRUE(Invoke(std::string("tillora://cta_type=OpenPopup&cta_value=") + c.value)) << c.value;
        if (c.opened) {
            EXPECT_THAT(actions->done, ElementsAre(c.opened)) << c.value;
            EXPECT_EQ(hidden, 1);
        } else {
            EXPECT_TRUE(actions->done.empty()) << c.value;
            EXPECT_EQ(hidden, 0) << c.value << " closed the source popup";
        }
    }
    EXPECT_THAT(feature.Messages(), ::testing::Contains(HasSubstr("ChallengeCenter Invalid CTA value 'Store'")));
}

TEST_F(DeeplinkResolverTest, ALinkCarriesThePlayersIdsOnlyToTheGamesOwnHosts) {
    struct Case {
        const char* link;
        const char* opened;
    };
    // For the game's own host {uid} becomes "user-1"; upper case and the port 443 make no
    // difference. For any other host in the table the link still opens, with the placeholders
    // emptied. Text before an "@" is user information, so the host of that row is elsewhere.test,
    // and a host that merely begins with the game's name is a foreign one too.
    const std::vector<Case> table = {
        {"https://www.tillora.example/help?u={uid}", "url https://www.tillora.example/help?u=user-1"},
        {"https://WWW.Tillora.Example:443/help?u={uid}", "url https://WWW.Tillora.Example:443/help?u=user-1"},
        {"https://elsewhere.test/track?u={uid}&g={gaid}", "url https://elsewhere.test/track?u=&g="},
        {"https://www.tillora.example@elsewhere.test/?u={uid}", "url https://www.tillora.example@elsewhere.test/?u="},
        {"https://www.tillora.example.elsewhere.test/?u={uid}", "url https://www.tillora.example.elsewhere.test/?u="},
        {"http://social.test/follow", "url http://social.test/follow"},
        {"javascript:alert(1)", nullptr},
        {"file:///etc/passwd", nullptr},
        {"intent://x", nullptr},
        // A web scheme without a host after it is no address.
        {"https:%2", nullptr},
        {"https:evil.test", nullptr},
        {"https://", nullptr},
    };
    for (const Case& c : table) {
        actions->done.clear();
        // The address is escaped because its own "&" and "=" would otherwise be taken for the
        // link's separators. Escaping also turns the "%" of "https:%2" into "%25", so the resolver
        // gets that broken address exactly as written in the table.
        ASSERT_TRUE(Invoke(std::string("tillora://cta_type=Link&cta_value=") + UriExtensions::EscapeDataString(c.link)))
            << c.link;
        if (c.opened) {
            EXPECT_THAT(actions->done, ElementsAre(c.opened)) << c.link;
        } else {
            EXPECT_TRUE(actions->done.empty()) << c.link;
        }
        // A web link keeps the source popup open whether it was opened or refused. The counter is
        // not set back between rows, so one close would fail every later row as well.
        EXPECT_EQ(hidden, 0);
    }
    // The log tells the two outcomes apart: a foreign link opened with its placeholders emptied,
    // and an address that was not opened.
    EXPECT_THAT(feature.Messages(), ::testing::Contains(HasSubstr("without the player's values")));
    EXPECT_THAT(feature.Messages(), ::testing::Contains(HasSubstr("refused")));
}

TEST_F(DeeplinkResolverTest, AnInstallLinkOpensOnlyAStorePageOfTwoParts) {
    struct Case {
        const char* value;
        const char* opened;
    };
    // The value is split at its commas and must give exactly two parts, of which the first is the
    // address to open. The last row has two parts but a host that is not the store's, so the
    // number of parts alone is not enough.
    const std::vector<Case> table = {
        {"https://store.tillora.example/app/other,other", "url https://store.tillora.example/app/other"},
        {"https://store.tillora.example/app/other,other,more", nullptr},
        {"https://store.tillora.example/app/other", nullptr},
        {"https://elsewhere.test/app,other", nullptr},
    };
    for (const Case& c : table) {
        actions->done.clear();
        // These values go in unescaped, which works because none of them contains "&", "=" or "%".
        ASSERT_TRUE(Invoke(std::string("tillora://cta_type=InstallLink&cta_value=") + c.value)) << c.value;
        if (c.opened) {
            EXPECT_THAT(actions->done, ElementsAre(c.opened)) << c.value;
        } else {
            EXPECT_TRUE(actions->done.empty()) << c.value;
        }
    }
}

TEST_F(DeeplinkResolverTest, SharesEncodeTheInviteLinkWithItsAmpersandsAndSpaces) {
    struct Case {
        const char* type;
        const char* url;
    };
    const std::string encoded = "https%3A%2F%2Fplay.tillora.example%2Fi%3Fa%3D1%26b%3Dtwo%20words%26c%3D";
    const std::vector<Case> table = {
        {"ShareMessenger", "fb-messenger://share/?link="},
        {"ShareTwitter", "twitter://post?message="},
    };
    for (const Case& c : table) {
        actions->done.clear();
        ASSERT_TRUE(Invoke(std::string("tillora://cta_type=") + c.type + "&cta_value=1"));
        ASSERT_EQ(actions->done.size(), 2u) << c.type;
        // The channel is not derived from the type's name: ShareMessenger reports "facebook".
        const std::string channel = c.type == std::string("ShareMessenger") ? "facebook" : "twitter";
        // The address is opened first and the share reported second, both with the same channel.
        EXPECT_EQ(actions->done[0], "url " + std::string(c.url) + encoded + channel) << c.type;
        EXPECT_EQ(actions->done[1], "shared " + channel);
    }
    actions->done.clear();
    ASSERT_TRUE(Invoke("tillora://cta_type=ShareSms&cta_value=1"));
    ASSERT_FALSE(actions->done.empty());
    EXPECT_THAT(actions->done[0], HasSubstr("url sms:?body=Help%20me%20solve"));
    // The line break between the text and the invite is encoded as well, as %0A between two
    // encoded spaces.
    EXPECT_THAT(actions->done[0], HasSubstr("%20%0A%20" + encoded + "sms"));
    // The search starts at 4 to step over the recorder's own prefix "url ", whose space at index 3
    // is expected.
    EXPECT_EQ(actions->done[0].find(' ', 4), std::string::npos) << "a space left in the address";
    actions->done.clear();
    ASSERT_TRUE(Invoke("tillora://cta_type=ShareWhatsApp&cta_value=1"));
    EXPECT_THAT(actions->done.front(), HasSubstr("url whatsapp://send?text=Tillora%0AHelp"));
    actions->done.clear();
    ASSERT_TRUE(Invoke("tillora://cta_type=ShareEmail&cta_value=1"));
    ASSERT_EQ(actions->done.size(), 2u);
    // The mail text carries the invite unencoded, with real line breaks around it, unlike the
    // shares above that put it into an address.
    EXPECT_THAT(actions->done[0], HasSubstr("\nhttps://play.tillora.example/i?a=1&b=two words&c=email\n\n"));
    // The counter was never set back in this test, so 0 here covers all the share types above.
    EXPECT_EQ(hidden, 0);
}

TEST_F(DeeplinkResolverTest, WithoutActionsALinkStillReads) {
    // This resolver has neither actions nor a logger, and the calls below pass no callback for
    // closing a popup, so reading a link must not depend on any of them.
    ChallengeCenterDeeplinkResolver bare;
    std::string t;
    std::string v;
    EXPECT_TRUE(bare.TryInvoke("tillora://cta_type=ShareSms&cta_value=1", "ChallengeCenter", t, v));
    EXPECT_EQ(t, "ShareSms");
    // The outputs still hold "ShareSms" and "1" from the call before, so the check that follows
    // shows that a failed read clears them.
    EXPECT_FALSE(bare.TryInvoke("tillora://nothing", "ChallengeCenter", t, v));
    EXPECT_TRUE(t.empty() && v.empty());
}

#ifdef TILLORA_RESOURCES_DIR
// A link of the built-in challenges that does not parse makes its challenge's button do nothing.
TEST(ShippedChallengeLinks, EveryLinkOfTheBuiltInChallengesParses) {
    std::ifstream file(std::filesystem::path(TILLORA_RESOURCES_DIR) / "configuration" / "ChallengeCenter.json");
    ASSERT_TRUE(file) << "no built-in challenge center configuration";
    std::stringstream text;
    text << file.rdbuf();
    // The last argument turns exceptions off: broken JSON comes back as a discarded value, which
    // the next check reports as an ordinary test failure.
    const Json::JsonValue configuration = Json::JsonValue::parse(text.str(), nullptr, false);
    ASSERT_FALSE(configuration.is_discarded());
    std::vector<std::string> links;
    // The lambda calls itself to walk nested objects and arrays, so it needs a named std::function
    // type; a variable declared with auto could not be used in its own initializer.
    const std::function<void(const Json::JsonValue&)> collect = [&](const Json::JsonValue& value) {
        if (value.is_object()) {
            for (auto it = value.begin(); it != value.end(); ++it) {
                if (it.key() == "ctaurl" && it->is_string()) {
                    links.push_back(it->get<std::string>());
                }
                collect(*it);
            }
        } else if (value.is_array()) {
            for (const auto& item : value) {
                collect(item);
            }
        }
    };
    collect(configuration);
    // Without this check a configuration with no links, or with a renamed key, would pass because
    // the loop below has nothing to test.
    ASSERT_FALSE(links.empty());
    ChallengeCenterDeeplinkResolver resolver;
    for (const std::string& link : links) {
        // EXPECT rather than ASSERT lets the loop go on after a failure, so one run names all the
        // links that do not parse.
        EXPECT_TRUE(resolver.TryParseDeeplink(link)) << link;
    }
}
#endif

} // namespace
} // namespace Corvella::Tillora
