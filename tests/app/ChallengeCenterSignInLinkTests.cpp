// A challenge's sign-in link in the game: it runs the sign-in of its mode on the root's cloud sign-in service
// (Apple for "SignInWithApple", Google for the other two), and does nothing, logged, where the root has none, as on
// the desktop.

#include "root/AMTestSupport.h"

#include "app/compose/ChallengeCtaActions.h"
#include "app/compose/GameInstaller.h"

#include "backend/cloud/ISignInApi.h"
#include "challenges/center/ChallengeCenterDeeplinkResolver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Corvella::App::Testing {
namespace {

// The cloud sign-in service: which sign-ins were asked for.
class SignInLinkService final : public Cloud::ISignInApi {
public:
    Event<ISignInApi&, const Cloud::SignInCompletedEventArgs&>& SignInCompleted() override { return completed_; }
    bool IsAppleUser() const override { return false; }
    bool IsGoogleUser() const override { return false; }
    bool IsSignedIn() const override { return false; }
    Task<Cloud::SignInResultPtr> AuthenticateAsync(CancellationToken) override { return Asked("auto"); }
    Task<Cloud::SignInResultPtr> SignInAppleAsync(CancellationToken) override { return Asked("apple"); }
    Task<Cloud::SignInResultPtr> SignInGoogleAsync(CancellationToken) override { return Asked("google"); }

    std::vector<std::string> asked;

private:
    Task<Cloud::SignInResultPtr> Asked(const std::string& which) {
        asked.push_back(which);
        return Task<Cloud::SignInResultPtr>::FromResult(nullptr);
    }
    Event<ISignInApi&, const Cloud::SignInCompletedEventArgs&> completed_;
};

class ChallengeSignInLinkTest : public AMTest {
protected:
    // The link run by a resolver with the game's actions; whether it read.
    bool Follow(const std::string& link) {
        GameInstall install(GameContext{}, {});
        Tillora::ChallengeCenterDeeplinkResolver resolver(MakeChallengeCtaActions(install), nullptr);
        std::string type;
        std::string value;
        const bool read = resolver.TryInvoke(link, "ChallengeCenter", type, value);
        Step();
        return read;
    }
};

TEST_F(ChallengeSignInLinkTest, EachSignInLinkRunsItsModesSignInOnTheRootsService) {
    CreateRoot();
    auto service = std::make_shared<SignInLinkService>();
    root->Register<Cloud::ISignInApi>(service);
    struct Case {
        const char* type;
        const char* asked;
    };
    for (const Case& c :
         {Case{"SignInWithApple", "apple"}, Case{"SignInWithGoogle", "google"}, Case{"ConnectGoogleOrIos", "google"}}) {
        service->asked.clear();
        ASSERT_TRUE(Follow(std::string("tillora://cta_type=") + c.type + "&cta_value=1")) << c.type;
        EXPECT_EQ(service->asked, std::vector<std::string>{c.asked}) << c.type;
    }
}

TEST_F(ChallengeSignInLinkTest, WithoutASignInServiceTheLinkReadsAndDoesNothing) {
    CreateRoot();
    EXPECT_TRUE(Follow("tillora://cta_type=SignInWithGoogle&cta_value=1"));
}

} // namespace
} // namespace Corvella::App::Testing
