// The stand-in's authentication: only tokens signed with the project's secret and credentials the device
// issued sign a user in.

#include "platform/cloud/CloudAuth.h"
#include "platform/cloud/CloudMessaging.h"
#include "platform/cloud/CustomTokens.h"

#include <gtest/gtest.h>

namespace Corvella::Cloud {
namespace {

constexpr const char* Secret = "project-secret";

TEST(CloudAuth, SignsInWithACustomTokenOfTheProjectAndRefusesAnyOther) {
    CloudAuth auth(Secret);
    const auto user = auth.SignInWithCustomTokenAsync(CustomTokens::Issue(Secret, "device-1")).Result();
    EXPECT_EQ(user.UserId, "device-1");
    EXPECT_EQ(auth.CurrentUser()->UserId, "device-1");

    std::string tampered = CustomTokens::Issue(Secret, "device-1");
    tampered.back() = tampered.back() == '0' ? '1' : '0';
    const std::string forged = CustomTokens::Issue("other-secret", "admin");
    const std::string renamed = "61646d696e" + tampered.substr(tampered.find('.'));
    for (const auto& token : {tampered, forged, renamed, std::string("garbage"), std::string()}) {
        const auto attempt = auth.SignInWithCustomTokenAsync(token);
        EXPECT_TRUE(attempt.IsFaulted()) << token;
    }
    EXPECT_EQ(auth.CurrentUser()->UserId, "device-1");
    EXPECT_TRUE(CloudAuth("").SignInWithCustomTokenAsync(CustomTokens::Issue(Secret, "x")).IsFaulted());
}

TEST(CloudAuth, SignsInWithARegisteredProviderCredentialOnly) {
    CloudAuth auth(Secret);
    auth.AddProviderAccount(AuthCredential::Google("google-id-token"), "g-user");
    EXPECT_EQ(auth.SignInWithCredentialAsync(AuthCredential::Google("google-id-token")).Result().UserId, "g-user");
    EXPECT_EQ(auth.CurrentUser()->ProviderId, AuthProviders::Google);
    // The same secret under another provider is not that account.
    EXPECT_TRUE(auth.SignInWithCredentialAsync(AuthCredential::PlayGames("google-id-token")).IsFaulted());
    EXPECT_TRUE(auth.SignInWithCredentialAsync(AuthCredential::Google("unknown")).IsFaulted());
}

TEST(CloudAuth, IssuesVerifiableIdTokensAndANewOneOnAForcedRefresh) {
    CloudAuth auth(Secret);
    EXPECT_TRUE(auth.GetIdTokenAsync(false).IsFaulted());
    auth.SignInWithCustomTokenAsync(CustomTokens::Issue(Secret, "u1")).Result();
    const std::string first = auth.GetIdTokenAsync(false).Result();
    EXPECT_EQ(auth.GetIdTokenAsync(false).Result(), first);
    const std::string refreshed = auth.GetIdTokenAsync(true).Result();
    EXPECT_NE(refreshed, first);
    std::string userId;
    ASSERT_TRUE(auth.VerifyIdToken(refreshed, userId));
    EXPECT_EQ(userId, "u1");
    EXPECT_FALSE(CloudAuth("other").VerifyIdToken(refreshed, userId));

    auth.SignOut();
    EXPECT_FALSE(auth.CurrentUser().has_value());
    auth.SetFailure("service unavailable");
    EXPECT_TRUE(auth.SignInWithCustomTokenAsync(CustomTokens::Issue(Secret, "u1")).IsFaulted());
}

TEST(CloudMessaging, KeepsWhatArrivesBeforeTheFirstListenerForIt) {
    CloudMessaging messaging;
    messaging.DeliverToken("early-token");
    messaging.DeliverMessage({"m1", "sender", true, std::nullopt});
    std::vector<std::string> heard;
    auto tokens = messaging.SubscribeTokenReceived([&](const std::string& token) { heard.push_back(token); });
    auto messages = messaging.SubscribeMessageReceived([&](const PushMessage& m) { heard.push_back(m.MessageId); });
    messaging.DeliverToken("new-token");
    messaging.DeliverMessage({"m2", "sender", false, std::map<std::string, std::string>{{"k", "v"}}});
    EXPECT_EQ(heard, (std::vector<std::string>{"early-token", "m1", "new-token", "m2"}));
    tokens.Dispose();
    messaging.DeliverToken("unheard");
    EXPECT_EQ(heard.size(), 4u);
}

} // namespace
} // namespace Corvella::Cloud
