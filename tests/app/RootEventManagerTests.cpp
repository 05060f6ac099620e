// What the game's parts send their analytics through: the root's event manager, reached at each call, with what was
// sent before it existed handed over first.

#include "app/root/AM.h"

#include "app/root/AMTestSupport.h"

#include "app/RootEventManager.h"

#include "analytics/RecordingAnalyticsProvider.h"
#include "analytics/app/CVEventManager.h"
#include "backend/cloud/IAnalyticsInfo.h"
#include "backend/settings/DictionaryKeyValueStorage.h"
#include "framework/app/StrongReferenceMessenger.h"
#include "platform/attribution/AttributionSdk.h"
#include "player/state/PlayerTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <typeindex>
#include <vector>

namespace Corvella::App::Testing {
namespace {

// The tests run a RootEventManager against a root that has no CVEventManager at first.
// RegisterRootManager adds one later, and the shared recording provider shows what reached it and
// in what order.
class RootEventManagerTest : public AMTest {
protected:
    // The events are stamped with the test's clock.
    RootEventManagerTest() { Analytics::AnalyticsEvent::SetClock(clock); }
    // The clock is set through a static call, so without this reset it would stay in place for
    // events made after the fixture is gone.
    ~RootEventManagerTest() override { Analytics::AnalyticsEvent::SetClock(nullptr); }

    // The root's event manager over a recording cloud destination, registered as the services' step 13 does.
    std::shared_ptr<Tillora::Infrastructure::CVEventManager> RegisterRootManager() {
        Tillora::Infrastructure::CVEventManager::Options options;
        options.Messenger = std::make_shared<StrongReferenceMessenger>();
        // Only the address is passed, so the fixture keeps the sdk as a member instead of a local
        // of this method.
        options.AttributionSdk = &sdk;
        // The services come out of the root, so CreateRoot has to run before this method.
        auto manager = std::make_shared<Tillora::Infrastructure::CVEventManager>(
            Tillora::Testing::MakeTestPlayer(clock), root->GetService<IAppInfo>(),
            root->GetService<Cloud::IAnalyticsInfo>(), std::make_shared<DictionaryKeyValueStorage>(), cloud,
            root->LoggerFactory(), nullptr, std::move(options));
        root->Register<Tillora::Infrastructure::CVEventManager>(manager);
        return manager;
    }

    std::vector<std::string> CloudEventNames() const {
        std::vector<std::string> names;
        for (const auto& recorded : cloud->Events()) {
            names.push_back(recorded.Name);
        }
        return names;
    }

    std::shared_ptr<Analytics::RecordingAnalyticsProvider> cloud =
        std::make_shared<Analytics::RecordingAnalyticsProvider>();
    Attribution::AttributionSdk sdk;
};

TEST_F(RootEventManagerTest, WhatComesBeforeTheRootsManagerIsHandedToItFirstWithItsIdsAndTimes) {
    CreateRoot();
    RootEventManager events;
    const std::string firstName = "config_fetched";
    // Kept as an object so that its id and time can be compared with what the provider records
    // after the hand-over.
    const Analytics::AnalyticsEvent first(firstName, {});
    events.LogEvent(first);
    clock->Advance(std::chrono::seconds(3));
    events.LogEvent("app_errors", {{"code", std::int64_t{8}}});
    events.SetUserProperty("farm_name", std::string("Venice"));
    events.UpdatePlayerData();
    // Only the two logged events count; the user property and the player data update add nothing.
    EXPECT_EQ(events.HeldEventCount(), 2u);

    const auto manager = RegisterRootManager();
    // Clearing after registration keeps the exact list below free of anything recorded so far. It
    // also shows that the held events arrive with the next LogEvent, not at registration.
    cloud->Clear();
    clock->Advance(std::chrono::seconds(3));
    events.LogEvent("session", {});
    EXPECT_EQ(CloudEventNames(), (std::vector<std::string>{"config_fetched", "app_errors", "session"}));
    EXPECT_EQ(events.HeldEventCount(), 0u);
    const auto recorded = cloud->Events();
    ASSERT_EQ(recorded.size(), 3u);
    EXPECT_EQ(recorded[0].Xguid, first.Xguid()) << "the id it was made with";
    EXPECT_EQ(recorded[0].Timestamp, first.Timestamp()) << "and its time";
    // The clock stood at 3 s for "app_errors" and at 6 s for "session". Stamping held events at
    // delivery would make both 6 s and fail this strict comparison.
    EXPECT_LT(recorded[1].Timestamp, recorded[2].Timestamp);
    ASSERT_EQ(recorded[1].Parameters.size(), 1u) << "with its parameters";
    EXPECT_EQ(recorded[1].Parameters[0].ToString(), "8");
    for (const std::string& text : cloud->UserPropertyTexts()) {
        EXPECT_NE(text, "farm_name=Venice") << "a property before the manager is not kept";
    }

    events.SetUserProperty("farm_name", std::string("Villa"));
    EXPECT_EQ(cloud->UserPropertyTexts().back(), "farm_name=Villa");
    // The services end: the manager goes, and nothing sent after it waits for another.
    manager->Dispose();
    // The key is the same concrete type the manager was registered under.
    root->Unregister(std::type_index(typeid(Tillora::Infrastructure::CVEventManager)));
    events.LogEvent("after_the_services", {});
    // The same call was held before the first manager existed, when the count reached 2; once one
    // has come and gone, the count stays at 0.
    EXPECT_EQ(events.HeldEventCount(), 0u);
}

} // namespace
} // namespace Corvella::App::Testing
