// The root's handlers that live under a feature, on a real messenger.

#include "app/root/AMFeatureMessageHandlers.h"

#include "features/framework/product/FlowMessages.h"
#include "framework/app/MessengerExtensions.h"
#include "framework/app/StrongReferenceMessenger.h"
#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::App {
namespace {

// A feature as its own type (the recipient of its handler).
struct Feature {
    std::string name;
};

// A message of the game the root does not name (the VIP subscription's start).
struct SubscriptionStarted {};

// Gives each feature its own recipient object on one real messenger and turns callbacks into
// journal entries, so a test can compare what ran and in which order. The callbacks read piggy and
// giftsEnabled when they are called, so a test may change them between messages without
// registering again.
class AMMessageFeatureHandlersTest : public ::testing::Test {
protected:
    // Returns a fresh set of sources that a test can trim, by clearing a feature, before it builds
    // the handlers. IsDailyChaseLevel is left unset, and a level's end then still credits the
    // piggy. The lambdas capture this, so handlers built from them must not be used after the
    // fixture is gone.
    AMFeatureMessageSources Sources() {
        AMFeatureMessageSources sources;
        sources.Messenger = messenger;
        sources.PiggyBankFeature = piggyFeature;
        sources.TryGetPiggy = [this] { return piggy; };
        sources.SetPiggyPending = [this] { journal.push_back("piggy pending"); };
        sources.AddPiggyCoinsPerLevel = [this](std::shared_ptr<const Funnel> funnel) {
            // The entry ends in the funnel's id, in nothing when the funnel has no id, and in "-"
            // when there is no funnel.
            journal.push_back("piggy coins " + (funnel ? funnel->Id().value_or("") : std::string("-")));
        };
        sources.LevelRushFeature = rushFeature;
        sources.LevelRushLevelCompleted = [this](std::shared_ptr<const Funnel> funnel) {
            journal.push_back("rush " + (funnel ? funnel->Id().value_or("") : std::string("-")));
        };
        sources.SagaFeature = sagaFeature;
        sources.StartNewSagaCampaign = [this] { journal.push_back("saga campaign"); };
        sources.RegisterVipSubscriptionStarted = [](IMessenger& m, void* recipient, std::function<void()> handler) {
            // The message's type index is the key that this registration, the unregistration below
            // and SubscriptionStart have to share. The handler's two untyped arguments are dropped
            // because the callback takes none.
            m.Register(MessageRegistration{std::type_index(typeid(SubscriptionStarted)), std::type_index(typeid(void)),
                                           recipient, nullptr, [handler](void*, void*) { handler(); }},
                       {});
        };
        sources.UnregisterVipSubscriptionStarted = [](IMessenger& m, void* recipient) {
            m.Unregister(std::type_index(typeid(SubscriptionStarted)), recipient, {});
        };
        sources.Post = [this](std::function<void()> call) {
            // The call is stored instead of run, which lets a test tell work done during the
            // dispatch from work put off until after it.
            journal.push_back("posted");
            posted.push_back(std::move(call));
        };
        sources.GiftsFeature = giftsFeature;
        sources.GiftsInitializedAndEnabled = [this] { return giftsEnabled; };
        sources.RefreshGifts = [this] { journal.push_back("gifts refreshed"); };
        return sources;
    }

    // The funnel id "f-7" set here is what the journal entries for a level's end finish with.
    void LevelCompleted() {
        MessengerExtensions::Send(*messenger,
                                  Tillora::LevelCompletedMessage(3, "L3", Funnel::CreateExplicit("f-7", "", "", "")));
    }
    void SubscriptionStart() {
        SubscriptionStarted message;
        // The envelope points at the local message, so handlers can use it only while Send is
        // running.
        messenger->Send(MessageEnvelope{std::type_index(typeid(SubscriptionStarted)), &message,
                                        [](const void*) { return std::string("SubscriptionStarted"); }},
                        {});
    }

    std::shared_ptr<StrongReferenceMessenger> messenger = std::make_shared<StrongReferenceMessenger>();
    std::shared_ptr<Feature> piggyFeature = std::make_shared<Feature>(Feature{"piggy"});
    // The fixture holds this reference itself, so resetting it shows whether the handlers hold
    // another one.
    std::shared_ptr<Feature> rushFeature = std::make_shared<Feature>(Feature{"rush"});
    std::shared_ptr<Feature> sagaFeature = std::make_shared<Feature>(Feature{"saga"});
    std::shared_ptr<Feature> giftsFeature = std::make_shared<Feature>(Feature{"gifts"});
    std::optional<AMPiggyBank> piggy;
    bool giftsEnabled = true;
    std::vector<std::string> journal;
    // Calls in the order they were posted; they run only when a test calls them.
    std::vector<std::function<void()>> posted;
};

// One registration serves the four bank states, since the bank is fetched again for each message.
// Only a full bank whose LastSeenCoins has reached Capacity is marked as pending: at 99 of 100 the
// coins still go through the crediting call, at 100 of 100 they do not.
TEST_F(AMMessageFeatureHandlersTest, ALevelsEndFillsThePiggyOrMarksAFullSeenBankForTheLobby) {
    const struct {
        const char* name;
        std::optional<AMPiggyBank> piggy;
        const char* expected;
    } cases[] = {
        {"no bank", std::nullopt, nullptr},
        {"filling", AMPiggyBank{.IsFull = false, .LastSeenCoins = 0, .Capacity = 100}, "piggy coins f-7"},
        {"full, coins unseen", AMPiggyBank{.IsFull = true, .LastSeenCoins = 99, .Capacity = 100}, "piggy coins f-7"},
        {"full and seen", AMPiggyBank{.IsFull = true, .LastSeenCoins = 100, .Capacity = 100}, "piggy pending"},
    };
    AMFeatureMessageSources sources = Sources();
    // Level rush and gifts also react to a level's end, so they are taken out to leave the piggy's
    // entry alone in the journal.
    sources.LevelRushFeature = nullptr;
    sources.GiftsFeature = nullptr;
    AMFeatureMessageHandlers handlers(std::move(sources));
    handlers.Register();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        piggy = c.piggy;
        LevelCompleted();
        // A null expectation means that the journal has to stay empty.
        EXPECT_EQ(journal, c.expected ? std::vector<std::string>{c.expected} : std::vector<std::string>{});
    }
}

TEST_F(AMMessageFeatureHandlersTest, ADailyChaseLevelsEndLeavesThePiggyToTheChasesRewardPopup) {
    bool chase = true;
    AMFeatureMessageSources sources = Sources();
    sources.LevelRushFeature = nullptr;
    sources.GiftsFeature = nullptr;
    // Captured by reference, so changing chase further down alters the answer for the next message
    // without a new registration.
    sources.IsDailyChaseLevel = [&chase] { return chase; };
    // Copied, not moved, because the same sources are used again for the direct credit below.
    AMFeatureMessageHandlers handlers(sources);
    handlers.Register();
    piggy = AMPiggyBank{.IsFull = false, .LastSeenCoins = 0, .Capacity = 100};
    LevelCompleted();
    EXPECT_TRUE(journal.empty()) << "the popup credits the chase level";
    // The direct credit does not ask about the chase: chase is still true here, yet the coins are
    // added, under the funnel passed in.
    AMFeatureMessageHandlers::CreditPiggyForLevel(sources, Funnel::CreateExplicit("f-dc", "", "", ""));
    EXPECT_EQ(journal, std::vector<std::string>{"piggy coins f-dc"}) << "the popup's credit, once";
    journal.clear();
    chase = false;
    LevelCompleted();
    EXPECT_EQ(journal, std::vector<std::string>{"piggy coins f-7"});
}

TEST_F(AMMessageFeatureHandlersTest, EachHandlerRunsUnderItsFeatureUntilDisposed) {
    piggy = AMPiggyBank{.IsFull = false, .LastSeenCoins = 0, .Capacity = 100};
    AMFeatureMessageHandlers handlers(Sources());
    handlers.Register();
    EXPECT_TRUE(messenger->IsRegistered(typeid(Tillora::LevelCompletedMessage), piggyFeature.get(), {}));
    EXPECT_TRUE(messenger->IsRegistered(typeid(Tillora::LevelCompletedMessage), rushFeature.get(), {}));
    EXPECT_TRUE(messenger->IsRegistered(typeid(Tillora::LevelCompletedMessage), giftsFeature.get(), {}));
    EXPECT_TRUE(messenger->IsRegistered(typeid(SubscriptionStarted), sagaFeature.get(), {}));

    LevelCompleted();
    // The comparison is ordered, so piggy, rush and gifts have to run in this sequence.
    EXPECT_EQ(journal, (std::vector<std::string>{"piggy coins f-7", "rush f-7", "gifts refreshed"}));
    journal.clear();
    // The gifts handler stays registered; the flag is asked for at each level's end and only holds
    // back the refresh.
    giftsEnabled = false;
    LevelCompleted();
    EXPECT_EQ(journal, (std::vector<std::string>{"piggy coins f-7", "rush f-7"})) << "gifts not enabled";

    journal.clear();
    SubscriptionStart();
    // The journal has no "saga campaign" yet, which shows that the handler only posts the start
    // and does not make it inside the messenger's dispatch.
    EXPECT_EQ(journal, std::vector<std::string>{"posted"}) << "the campaign starts after the dispatch";
    ASSERT_EQ(posted.size(), 1u);
    posted.front()();
    EXPECT_EQ(journal, (std::vector<std::string>{"posted", "saga campaign"}));

    // Disposing has to remove both the typed level registrations and the one made through
    // RegisterVipSubscriptionStarted, so both messages are sent again afterwards.
    handlers.Dispose();
    journal.clear();
    LevelCompleted();
    SubscriptionStart();
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(messenger->IsRegistered(typeid(Tillora::LevelCompletedMessage), piggyFeature.get(), {}));
    EXPECT_FALSE(messenger->IsRegistered(typeid(SubscriptionStarted), sagaFeature.get(), {}));
}

TEST_F(AMMessageFeatureHandlersTest, MissingFeaturesRegisterNothingAndTheHandlersKeepNoFeatureAlive) {
    AMFeatureMessageSources sources = Sources();
    sources.PiggyBankFeature = nullptr;
    sources.SagaFeature = nullptr;
    // Moved in so that the local sources keep no reference to the features, which would hold
    // rushFeature alive in the check below.
    AMFeatureMessageHandlers handlers(std::move(sources));
    handlers.Register();
    LevelCompleted();
    SubscriptionStart();
    // Without a saga feature as recipient the subscription's start is not heard at all, so there
    // is no "posted" entry either.
    EXPECT_EQ(journal, (std::vector<std::string>{"rush f-7", "gifts refreshed"}));

    const std::weak_ptr<Feature> rush = rushFeature;
    rushFeature.reset();
    EXPECT_TRUE(rush.expired());
}

// A recipient can have only one handler for a message type. The test takes that place for the
// piggy feature first, so Register throws instead of replacing the handler.
TEST_F(AMMessageFeatureHandlersTest, AFeatureAlreadyHearingTheLevelsEndMakesTheRegistrationFail) {
    MessengerExtensions::Register<Tillora::LevelCompletedMessage>(*messenger, *piggyFeature,
                                                                  [](Feature&, Tillora::LevelCompletedMessage&) {});
    AMFeatureMessageHandlers handlers(Sources());
    EXPECT_THROW(handlers.Register(), InvalidOperationException);
    // Members are destroyed in reverse order of declaration, so the feature goes before the
    // messenger. The test's own registration is removed while its recipient still exists.
    MessengerExtensions::UnregisterAll(*messenger, *piggyFeature);
}

} // namespace
} // namespace Corvella::App
