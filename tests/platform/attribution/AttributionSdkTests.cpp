/*
 * Checks the attribution SDK by the texts of the calls it records and the console lines it writes
 * for them. An SDK object is made inactive, given its settings and then activated, and it starts
 * on its first frame. Calls made before the start are recorded ahead of the start line, so the
 * expected lists show the real order of events. Static test controls can hold, release or fail the
 * start and resolve a deep link.
 */
#include "platform/attribution/AttributionSdk.h"

#include "platform/engine/EngineTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Corvella::Attribution {
namespace {

using ::testing::ElementsAre;

class AttributionSdkTest : public Engine::Testing::EngineTest {
protected:
    // Holding or failing a start is set through static calls and not on one SDK object, so it
    // could reach the next test. The destructor clears it even when an assertion ended the test
    // early.
    ~AttributionSdkTest() override { AttributionSdkTesting::Reset(); }

    // The SDK as the game makes it: an inactive object, the settings, then the activation.
    AttributionSdk& Make() {
        Engine::GameObject* object = Engine::GameObject::Create("SingularSDKObject");
        object->SetActive(false);
        auto* sdk = object->AddComponent<AttributionSdk>();
        sdk->SetCredentials("placeholder_key_0123abcd", "0123456789abcdef0123456789abcdef");
        // These three settings come back in the recorded start line, as logging=True,
        // session_timeout=1200 and att_wait=120.
        sdk->SetLogging(true);
        sdk->SetSessionTimeoutSeconds(1200);
        sdk->SetWaitForTrackingAuthorizationSeconds(120);
        object->SetActive(true);
        return *sdk;
    }

    std::vector<std::string> ConsoleLines() const {
        std::vector<std::string> lines;
        for (const auto& line : log->Lines()) {
            lines.push_back(line.text);
        }
        return lines;
    }
};

// Keeps the links it is given in order, so a test can tell which arrived while it was set.
class LinkHandler final : public IAttributionLinkHandler {
public:
    void OnLinkResolved(const std::string& link) override { links.push_back(link); }
    std::vector<std::string> links;
};

TEST_F(AttributionSdkTest, EveryCallIsRecordedInOrderAsOneConsoleLineAndTheStartWaitsForAFrame) {
    AttributionSdk& sdk = Make();
    // Made before the first frame, so this call stands ahead of the start line in the record.
    sdk.SetCustomUserId("u-1");
    EXPECT_FALSE(sdk.IsStarted()) << "the SDK starts at its first frame";
    Frame();
    EXPECT_TRUE(sdk.IsStarted());

    sdk.SetGlobalProperty("app_version", "1.2.0", true);
    // Without the override flag an existing value stays and the call returns false. The attempt is
    // recorded all the same, which is why the list below has two global_property lines but the
    // stored value is still 1.2.0.
    EXPECT_FALSE(sdk.SetGlobalProperty("app_version", "9", false));
    sdk.Event("session_started");
    AttributionMap amount;
    amount["amount"] = std::int64_t{300};
    sdk.Event("coins_spent_300", amount);
    sdk.EventWithArgs("level_up", {"level", "3"});
    AttributionMap transaction;
    transaction["transaction_id"] = std::string("t-1");
    sdk.InAppPurchase("purchase_successful", {"com.x.coins", "t-1"}, transaction, false);
    sdk.UnsetCustomUserId();

    EXPECT_THAT(sdk.CallTexts(),
                ElementsAre("custom_user_id u-1", "start logging=True session_timeout=1200 att_wait=120",
                            "global_property app_version=1.2.0 override=True",
                            "global_property app_version=9 override=False", "session_started",
                            "coins_spent_300 {amount=300}", "level_up [level, 3]",
                            "purchase purchase_successful com.x.coins {transaction_id=t-1} restored=False",
                            "custom_user_id unset"));
    EXPECT_EQ(sdk.GlobalProperties().find("app_version")->second, "1.2.0");
    EXPECT_FALSE(sdk.CustomUserId().has_value());
    const auto lines = ConsoleLines();
    // One console line per recorded call, in the same order. Index 4 is therefore the fifth call,
    // session_started.
    ASSERT_EQ(lines.size(), sdk.Calls().size());
    EXPECT_EQ(lines[4], "Attribution session_started");
    // No console line may show even the beginning of either credential.
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("placeholder_key"), std::string::npos) << line;
        EXPECT_EQ(line.find("0123456789abcdef"), std::string::npos) << line;
    }
}

TEST_F(AttributionSdkTest, AHeldStartWaitsForItsReleaseAndAFailedOneTakesNoMoreCalls) {
    // The hold is set before the object is made, because otherwise its first frame would start it.
    AttributionSdkTesting::HoldStart();
    AttributionSdk& held = Make();
    // One frame is normally enough to start. Three without a start show that the hold is what
    // stops it.
    Frames(3);
    EXPECT_FALSE(held.IsStarted());
    held.Event("queued");
    AttributionSdkTesting::ReleaseStart(held);
    EXPECT_TRUE(held.IsStarted());
    // The event was recorded while the start was held, and the start line is added on release, so
    // it comes second.
    EXPECT_THAT(held.CallTexts(), ElementsAre("queued", "start logging=True session_timeout=1200 att_wait=120"));

    // Also set before the object is made, so that its first frame meets the failure. Unlike calls
    // made during a hold, those after a failure leave no record, and start_failed stays the one
    // entry.
    AttributionSdkTesting::FailStart("no network");
    AttributionSdk& failed = Make();
    Frame();
    failed.Event("dropped");
    failed.SetCustomUserId("u-2");
    EXPECT_TRUE(failed.IsFailed());
    EXPECT_FALSE(failed.IsStarted());
    EXPECT_THAT(failed.CallTexts(), ElementsAre("start_failed no network"));
}

TEST_F(AttributionSdkTest, AResolvedDeepLinkReachesTheLinkHandler) {
    AttributionSdk& sdk = Make();
    LinkHandler handler;
    sdk.SetLinkHandler(&handler);
    AttributionSdkTesting::ResolveDeepLink(sdk, "tillora://open?src=mistplay_install");
    // The SDK is given a plain pointer to a local object, so the handler is removed before that
    // object goes out of scope. The link resolved after this is still recorded but reaches no
    // handler.
    sdk.SetLinkHandler(nullptr);
    AttributionSdkTesting::ResolveDeepLink(sdk, "tillora://later");

    EXPECT_THAT(handler.links, ElementsAre("tillora://open?src=mistplay_install"));
    // No frame runs in this test, so the list has no start line.
    EXPECT_THAT(sdk.CallTexts(), ElementsAre("link_handler set", "link_resolved tillora://open?src=mistplay_install",
                                             "link_handler removed", "link_resolved tillora://later"));
}

} // namespace
} // namespace Corvella::Attribution
