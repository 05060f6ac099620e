// The personal offers' placement rows (which trigger each placement asks, with or without purchasing, and what it
// queues at which priority) and the offer action: the popup's in-data, the outcome of its closing with the
// presentation it queues and "PersonalOfferClosed".

#include "store/actions/StoreActionTestSupport.h"
#include "store/features/PersonalOfferWorld.h"

#include "store/actions/PersonalOfferAction.h"

#include "framework/common/TypeNames.h"
#include "placements/PlacementActionQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace Corvella::Tillora::Testing {
namespace {

using Strings = std::vector<std::string>;
using Trigger = PersonalOfferTrigger;

// The rows fill the fields by position, so a field added in the middle would shift the values
// after it. The last field is left out by every row and therefore keeps its default of true.
struct PersonalOfferRow {
    const char* placement;
    // The configured offer's trigger (argument 40).
    Trigger trigger;
    // Handed to the placement as its integer argument. For "TrailProgress" it is the progress
    // asked for: 40 meets the configured 40 and brings the offer, 50 brings nothing.
    std::int32_t intParam = 0;
    bool purchasing = true;
    bool dailyChase = false;
    bool piggyFull = false;
    // The offer is made current before the placement runs (by its own trigger).
    bool current = false;
    // The queue after the listener, around "marker" (priority 0) and "low" (-1) queued before it; "Offer" is the
    // offer's action, "Store" the store fallback.
    Strings queue;
    // The row opens the store and shows the message at "OutOfCoins" itself.
    bool storeOnOutOfCoins = true;
};

// The address is looked up first, because "marker", "low" and "Store" are all journal actions that
// their type couldn't tell apart. What is left is named by its dynamic type, which is how
// "PurchasingUnavailableAction" gets into the rows. The action must not be null.
std::string PersonalOfferRowName(const UiActionPtr& action, const std::map<const void*, std::string>& named) {
    if (const auto found = named.find(action.get()); found != named.end()) {
        return found->second;
    }
    if (std::dynamic_pointer_cast<PersonalOfferAction>(action)) {
        return "Offer";
    }
    return TypeNames::ShortName(typeid(*action));
}

TEST(PersonalOfferActionRows, EachPlacementAsksItsTriggerAndQueuesAtItsPriority) {
    // The position tells the priority. "Offer" before "marker" was queued above 0; between
    // "marker" and "low" it was queued at 0, behind what was there already; after "low" it was
    // queued at -1 or below. The rows without purchasing show three behaviours: a notice in place
    // of the offer ("OutOfCoins"), nothing at all ("AppLoaded"), or the offer all the same
    // ("WofSpinned").
    const PersonalOfferRow rows[] = {
        {"PersonalOffer", Trigger::Login, 0, true, false, false, true, {"Offer", "marker", "low"}},
        {"PersonalOffer", Trigger::Login, 0, true, true, false, true, {"marker", "low"}},
        {"PersonalOffer",
         Trigger::Login,
         0,
         false,
         false,
         false,
         true,
         {"marker", "PurchasingUnavailableAction", "low"}},
        {"PersonalOffer", Trigger::Login, 3, true, false, false, true, {"marker", "low"}},
        {"OutOfCoins", Trigger::OutOfCoins, 0, true, false, false, false, {"marker", "Offer", "low"}},
        {"OutOfCoins", Trigger::Login, 0, true, false, false, false, {"marker", "Store", "low"}},
        {"OutOfCoins",
         Trigger::OutOfCoins,
         0,
         false,
         false,
         false,
         false,
         {"marker", "PurchasingUnavailableAction", "low"}},
        {"TrailOutOfSpins", Trigger::TrailOutOfSpins, 0, true, false, false, false, {"marker", "Offer", "low"}},
        {"TrailOutOfSpins", Trigger::Login, 0, true, false, false, false, {"marker", "circle", "Store", "low"}},
        {"TrailOutOfSpins", Trigger::TrailOutOfSpins, 0, false, false, false, false, {"marker", "low"}},
        {"TrailProgress", Trigger::TrailProgressPercent, 40, false, false, false, false, {"marker", "Offer", "low"}},
        {"TrailProgress", Trigger::TrailProgressPercent, 50, true, false, false, false, {"marker", "low"}},
        {"TrailChestReached", Trigger::TrailChestReached, 0, false, false, false, false, {"marker", "Offer", "low"}},
        {"TrailFinalChestReached",
         Trigger::TrailFinalChestReached,
         0,
         false,
         false,
         false,
         false,
         {"marker", "Offer", "low"}},
        {"OutOfBoostersExceptHose", Trigger::OutOfBoosters, 0, false, false, false, false, {"marker", "Offer", "low"}},
        {"AppLoaded", Trigger::Login, 0, true, false, false, false, {"marker", "Offer", "low"}},
        {"AppLoaded", Trigger::Login, 0, false, false, false, false, {"marker", "low"}},
        {"BackToLobby", Trigger::LevelCompleted, 0, true, false, false, false, {"marker", "low", "Offer"}},
        {"BackToLobby", Trigger::LevelCompleted, 0, false, false, false, false, {"marker", "low"}},
        {"TaskCompleted", Trigger::TaskCompleted, 0, true, false, false, false, {"marker", "Offer", "low"}},
        {"TaskCompleted", Trigger::TaskCompleted, 0, false, false, false, false, {"marker", "low"}},
        {"StoreClosed", Trigger::StoreClose, 0, true, false, false, false, {"marker", "Offer", "low"}},
        {"StoreClosed", Trigger::StoreClose, 1, true, false, false, false, {"marker", "low"}},
        {"StoreClosed", Trigger::StoreClose, 0, false, false, false, false, {"marker", "low"}},
        {"Purchase", Trigger::AfterPurchase, 0, true, false, false, false, {"marker", "Offer", "low"}},
        {"Purchase", Trigger::AfterPurchase, 0, false, false, false, false, {"marker", "low"}},
        {"InterstitialAdsClosed",
         Trigger::InterstitialAdsClosed,
         0,
         false,
         false,
         false,
         false,
         {"marker", "Offer", "low"}},
        {"InterstitialAdsClosed", Trigger::InterstitialAdsClosed, 0, true, true, false, false, {"marker", "low"}},
        {"SeasonalQuestClosed", Trigger::QuestClosed, 0, false, false, false, false, {"marker", "Offer", "low"}},
        {"GAELobbyProgressClosed", Trigger::GaeClosed, 0, false, false, false, false, {"marker", "Offer", "low"}},
        {"WofSpinned", Trigger::WofSpinned, 0, false, false, false, false, {"marker", "Offer", "low"}},
        {"LevelCompleted", Trigger::PiggyFilled, 0, false, false, true, false, {"marker", "Offer", "low"}},
        {"LevelCompleted", Trigger::PiggyFilled, 0, true, false, false, false, {"marker", "low"}},
    };
    // Each row gets its own world, services, collection and queue, so an impression or a current
    // offer from one row can't change the next.
    for (const PersonalOfferRow& row : rows) {
        SCOPED_TRACE(std::string(row.placement) + " int " + std::to_string(row.intParam) +
                     (row.purchasing ? "" : " without purchasing") + (row.dailyChase ? " in the daily chase" : ""));
        PersonalOfferWorld world;
        // The argument 40 is configured for every trigger, though the rows vary the integer around
        // it only for "TrailProgress".
        world.Configure({PersonalOfferDef{.id = 1, .tr = row.trigger, .tx = 40}});
        world.Start();
        if (row.current) {
            // Makes the offer current before the placement runs, as the "PersonalOffer" rows need.
            // A failed ASSERT leaves the whole test, not just this row.
            ASSERT_EQ(world.Ask(row.trigger), 1);
        }
        Journal journal;
        std::map<const void*, std::string> named;
        // Every action made here is entered under its address. The queue keeps the actions alive
        // while the names are looked up, so an address can't pass to another object in between.
        const auto make = [&](const char* name) {
            auto action = std::make_shared<JournalAction>(journal, name);
            named[action.get()] = name;
            return action;
        };
        PersonalOfferActionServices services;
        // The services hold references to the row and to locals of this pass, which is fine as
        // long as they are called within it.
        services.IsPurchasingAvailable = [&] { return row.purchasing; };
        services.IsDailyChaseActive = [&] { return row.dailyChase; };
        services.IsPiggyFull = [&] { return row.piggyFull; };
        std::int32_t circles = 0;
        // The loading circle is no queued action, so it is counted here and put into the list of
        // names further down.
        services.StartLoadingCircle = [&] { ++circles; };
        services.StoreOnOutOfCoins = row.storeOnOutOfCoins;
        // The fallback goes through make too, so the store's action shows up as "Store" and not
        // under its type name.
        services.StoreFallback = [&](std::shared_ptr<Placement>, FunnelPtr) -> UiActionPtr { return make("Store"); };
        PlacementCollection collection;
        PersonalOfferAction::RegisterPlacements(collection, world.feature, services);
        PlacementActionQueue queue("Probe", collection.Owner(), world.loggerFactory->CreateLogger("Placements"));
        // Both are queued before the placement runs and give the fixed points against which the
        // new action's position is read.
        queue.Add(make("marker"), 0);
        queue.Add(make("low"), -1);
        // Read after the offer may have been made current above, so that this earlier ask isn't
        // taken for one by the placement.
        const auto impressionsBefore = world.feature->TriggerState(row.trigger)->ImpressionCounter();
        PlacementArgs args(row.intParam, Funnel::Create("test", row.placement, "po"));
        // The listeners fill the probe queue, and the test then reads its content; the queued
        // actions are looked at, not run.
        collection[row.placement]->Invoke(queue, args, *world.loggerFactory->CreateLogger("Placements"));
        Strings names;
        for (const UiActionPtr& action : queue.ToArray()) {
            names.push_back(PersonalOfferRowName(action, named));
        }
        // The circle goes before the last two names: {"marker", "Store", "low"} becomes {"marker",
        // "circle", "Store", "low"}. "marker" and "low" are expected in every row, so two names
        // are there to step back over. A circle started in a row that expects none also lands in
        // the list and fails the comparison.
        if (circles > 0) {
            names.insert(names.end() - 2, "circle");
        }
        EXPECT_EQ(names, row.queue);
        const bool queuedOffer = std::find(names.begin(), names.end(), "Offer") != names.end();
        // The queue alone can't tell a trigger that was asked and refused from one that was never
        // asked. The unchanged impression counter shows that the integer 1 stops the placement
        // before it asks.
        if (std::string(row.placement) == "StoreClosed" && row.intParam != 0) {
            EXPECT_EQ(world.feature->TriggerState(row.trigger)->ImpressionCounter(), impressionsBefore)
                << "a store closed after a purchase asks for nothing";
        }
        if (queuedOffer) {
            // Both iterators of the search must come from the same array, so the queue is copied
            // once into a local. The search finds a match because "Offer" is among the names.
            const auto queued = queue.ToArray();
            const auto offer = std::dynamic_pointer_cast<PersonalOfferAction>(
                *std::find_if(queued.begin(), queued.end(), [](const UiActionPtr& action) {
                    return std::dynamic_pointer_cast<PersonalOfferAction>(action) != nullptr;
                }));
            ASSERT_NE(offer, nullptr);
            EXPECT_EQ(offer->InData()->Po->Id(), 1);
            // The action must carry the very funnel that came with the placement's arguments, so
            // that later events lead back to the same source.
            EXPECT_EQ(offer->InData()->Funnel, args.Funnel());
            EXPECT_EQ(offer->PopupId(), Popups::PopupID::personal_offer);
        }
    }
}

TEST(PersonalOfferActionRows, WithoutAFeatureEveryPlacementIsThereAndQueuesNothing) {
    PersonalOfferWorld world;
    for (const bool standIn : {true, false}) {
        PlacementCollection collection;
        if (standIn) {
            PersonalOfferAction::RegisterPlacements(collection);
        } else {
            PersonalOfferAction::RegisterPlacements(collection, nullptr, PersonalOfferActionServices{});
        }
        for (const char* placement : PersonalOfferAction::Placements) {
            std::shared_ptr<Placement> found;
            EXPECT_EQ(collection.TryGetPlacement(placement, found), standIn) << placement;
        }
    }
}

class PersonalOfferPopupProbe final : public Popups::GenericPopup<PersonalOfferPopupInData, PurchaseResultOutData> {
public:
    // Holds the in-data of each showing in order. The shared pointers keep it readable after the
    // popup has closed.
    std::vector<std::shared_ptr<PersonalOfferPopupInData>> shown;

protected:
    void OnShowing(std::shared_ptr<PersonalOfferPopupInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override {
        // The base class still has to do its part of the showing; the probe only adds the record.
        GenericPopup::OnShowing(inData, completionAware);
        shown.push_back(inData);
    }
};

// The offers are made before the popups' frames take the thread's context.
struct PersonalOfferActionOffers {
    PersonalOfferActionOffers() {
        // Offer 1 can activate as it stands. Offer 2 asks for level 90, which the player at level
        // 20 hasn't reached, and serves as the one that Create must refuse.
        offers.Configure({PersonalOfferDef{.id = 1}, PersonalOfferDef{.id = 2, .gid = 1, .ppo = 2, .l = 90}});
        offers.Start();
    }
    PersonalOfferWorld offers;
};

// Base classes are built from left to right and destroyed in reverse. The offers therefore exist
// before the popup fixture starts and outlast it; swapping the two bases would break the order
// described above.
class PersonalOfferActionTest : public PersonalOfferActionOffers, public StoreActionTest {
protected:
    PersonalOfferActionTest() {
        offerPopup = ScenePopup<PersonalOfferPopupProbe>(Popups::PopupID::personal_offer);
        (*placements)[PersonalOfferAction::ClosedPlacement]->AddListener([this](IUiActionQueue&, PlacementArgs& args) {
            // One entry per raising, made of the outcome, a space and the funnel's id. A funnel
            // without an id leaves the text after the space empty.
            offerClosed.push_back(std::to_string(args.IntParam()) + " " + args.Funnel()->Id().value_or(""));
        });
    }

    PersonalOfferPopupProbe* offerPopup = nullptr;
    Strings offerClosed;
};

TEST_F(PersonalOfferActionTest, TheOutcomeOfTheClosingDecidesWhatIsQueuedAndIsRaisedAsPersonalOfferClosed) {
    struct Case {
        const char* name;
        std::shared_ptr<PurchaseResultOutData> outData;
        // 0 stands for a closing without an attempt, 1 for a purchase and 2 for an attempt that
        // failed.
        std::int32_t outcome;
        // What is shown or run after the offer popup, in order, without the popup itself.
        Strings after;
    };
    // Null out-data and default-made out-data both mean that nothing was tried and give 0.
    // Out-data built from a null purchase means a failed attempt and gives 2, so the constructor
    // chosen here decides the case.
    const Case cases[] = {
        {"closed", nullptr, 0, {"ran queued"}},
        {"no attempt", std::make_shared<PurchaseResultOutData>(), 0, {"ran queued"}},
        {"a failed purchase", std::make_shared<PurchaseResultOutData>(nullptr), 2, {"ran queued"}},
        {"a purchase",
         std::make_shared<PurchaseResultOutData>(Purchase(500)),
         1,
         {"welcome_back_gift", "product_purchased", "ran queued"}},
    };
    PersonalOfferFeature::OfferPtr offer;
    ASSERT_TRUE(offers.feature->TryGetOffer(1, offer));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture. Without these clears the second case would find two entries
        // where exactly one is expected.
        offerClosed.clear();
        rewardPopup->shown.clear();
        offerPopup->shown.clear();
        const FunnelPtr funnel = Funnel::Create("OutOfCoins", "out_of_coins", "po");
        auto action = std::make_shared<PersonalOfferAction>(offer, (*placements)["AppLoaded"], funnel);
        // The action is made directly and not by a placement's trigger, so only the popup and its
        // closing are under test here.
        placements->Invoke(action, 0);
        Step(4);
        ASSERT_TRUE(offerPopup->IsShowing());
        ASSERT_EQ(offerPopup->shown.size(), 1u);
        EXPECT_EQ(offerPopup->shown.front()->Po, offer);
        EXPECT_EQ(offerPopup->shown.front()->Placement, "AppLoaded");
        EXPECT_EQ(offerPopup->shown.front()->Funnel, funnel);
        // Queued at priority 0 while the popup is still open. In the purchase case the gift and
        // the thanks must nevertheless come before it, which shows that the action places its
        // presentation ahead of work already waiting.
        placements->Invoke(Ran("queued"), 0);
        offerPopup->Hide(false, c.outData, nullptr);
        Step(20);
        Strings shown = Shown();
        // Guards front() and begin() + 1 below, which need at least one element.
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.front(), "personal_offer");
        EXPECT_EQ(Strings(shown.begin() + 1, shown.end()), c.after);
        // Compares the whole list, so a second raising fails as surely as a wrong outcome. A
        // purchase gives one entry: "1 ", followed by the funnel's id.
        EXPECT_EQ(offerClosed, Strings{std::to_string(c.outcome) + " " + *funnel->Id()});
        EXPECT_EQ(action->Outcome(), c.outcome);
        if (c.outcome == 1) {
            ASSERT_EQ(rewardPopup->shown.size(), 1u);
            // The 500 passed to Purchase in the table must arrive unchanged in the reward popup.
            EXPECT_EQ(rewardPopup->shown.front()->Bundle.GetSkuAmount(1), 500);
            EXPECT_EQ(rewardPopup->shown.front()->HeaderText, "Thank you for your purchase, enjoy!");
        }
    }
}

// Create answers null for an offer that can't activate, an unknown id and a missing feature, so
// callers have to check the result. The constructor is stricter and throws when the offer is null.
TEST_F(PersonalOfferActionTest, CreateMakesAnActionOnlyForAnOfferThatCanActivate) {
    const FunnelPtr funnel = Funnel::CreateDefault();
    const auto made = PersonalOfferAction::Create(offers.feature, nullptr, funnel, 1);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->InData()->Po->Id(), 1);
    // With a null placement the in-data carries an empty name instead of failing.
    EXPECT_EQ(made->InData()->Placement, "");
    EXPECT_EQ(PersonalOfferAction::Create(offers.feature, nullptr, funnel, 2), nullptr) << "level 20 of 90";
    EXPECT_EQ(PersonalOfferAction::Create(offers.feature, nullptr, funnel, 77), nullptr);
    EXPECT_EQ(PersonalOfferAction::Create(nullptr, nullptr, funnel, 1), nullptr);
    EXPECT_THROW(PersonalOfferAction(nullptr, nullptr, funnel), ArgumentNullException);
}

} // namespace
} // namespace Corvella::Tillora::Testing
