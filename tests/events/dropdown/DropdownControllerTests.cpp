// The collection events' and the weekly bonus' dropdown elements over fakes of their features: when each shows,
// its values and fly-ins, and its clicks.

#include "DropdownTestSupport.h"

#include "events/dropdown/CollectionsDropdownIconController.h"
#include "events/dropdown/WeeklyBonusDropdownIconController.h"
#include "features/framework/IFeatureTransaction.h"
#include "features/framework/product/FlowMessages.h"
#include "framework/app/MessengerExtensions.h"
#include "framework/app/StrongReferenceMessenger.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace Corvella::Tillora::Presentation::Testing {
namespace {

// Gives the campaign a transaction manager whose one meaningful answer is the level's item count.
// BeginTransaction returns null, so it cannot serve a test whose code goes on to use the
// transaction it opened.
class FakeTransactions final : public Features::IFeatureTransactionManager {
public:
    std::shared_ptr<Features::IFeatureTransaction> BeginTransaction(const std::string&,
                                                                    std::shared_ptr<const Funnel>) override {
        return nullptr;
    }
    // The count is given for the tag "Level" alone. A controller asking with another tag reads 0
    // and would show "0/5" where the tests expect "3/5".
    std::int32_t GetTransactionItems(const std::string& tag) const override { return tag == "Level" ? level : 0; }
    std::int32_t level = 0;
};

class FakeEventCampaign final : public ICollectionEventsCampaign {
public:
    // One key is answered from perLevel and the others fall back to the caller's default, so
    // setting perLevel to 0 reaches the controller as a real 0 and not as a missing value.
    std::int32_t GetDataInt(std::string_view key, std::int32_t defaultValue) const override {
        return key == "items_in_level_count" ? perLevel : defaultValue;
    }
    std::optional<std::string> IconUrl() const override { return "collections/garden/token.png"; }
    Features::IFeatureTransactionManager& Transactions() override { return transactions; }
    void AddItems(std::int32_t, const std::string&, FunnelPtr) override {}
    bool TryUpdateTrigger(const std::string&) override { return false; }
    // Paused campaigns are not running: the element reads the items per level all the same.
    bool IsRunning() const override { return false; }

    std::int32_t perLevel = 5;
    FakeTransactions transactions;
};

class FakeEvents final : public ICollectionEventsState {
public:
    bool IsPaused() const override { return paused; }
    // With a null campaign, out is left untouched and the result is false. Otherwise the caller
    // shares the test's own object, so a later change to perLevel or transactions.level shows at
    // the controller's next read.
    bool TryGetCampaign(std::shared_ptr<ICollectionEventsCampaign>& out) const override {
        if (!campaign) {
            return false;
        }
        out = campaign;
        return true;
    }
    bool IsCompleted(const ICollectionEventsCampaign&) const override { return completed; }

    std::shared_ptr<FakeEventCampaign> campaign = std::make_shared<FakeEventCampaign>();
    bool paused = false;
    bool completed = false;
};

// Builds the collections controller over fakes whose state a test may change while it runs. The
// bool members are read through lambdas at each call, but events, messenger and element are handed
// over when Make runs: assigning a new object to one of them afterwards does not reach a
// controller already made.
class CollectionsElement : public DropdownTest {
protected:
    CollectionsDropdownIconController* Make() {
        auto services = std::make_shared<CollectionsDropdownServices>();
        services->Events = events;
        services->Messenger = messenger;
        services->LevelScreenExists = [this] { return levelScreen; };
        services->BoardHasCollectionItems = [this] { return boardItems; };
        services->GameModeId = [] { return std::string("in_level"); };
        services->ShowNoConnection = [this](std::shared_ptr<const Funnel> funnel) {
            popups.push_back("no_connection");
            // A missing part becomes an empty string and its colon stays, so a funnel without a
            // type reads "in_level:icon_clicked:". A null funnel gets a text of its own and cannot
            // be mistaken for one with three empty parts.
            offlineFunnels.push_back(funnel ? funnel->Source().value_or("") + ":" + funnel->Trigger().value_or("") +
                                                  ":" + funnel->Type().value_or("")
                                            : std::string("<no funnel>"));
        };
        services->ShowInfoPopup = [this](const std::string& name, const std::string& triggerPlace) {
            popups.push_back(name + " from " + triggerPlace);
        };
        return Engine::GameObject::Create("Collections", canvasObject)
            ->AddComponent<CollectionsDropdownIconController>(services, element);
    }

    std::shared_ptr<FakeEvents> events = std::make_shared<FakeEvents>();
    std::shared_ptr<IMessenger> messenger = std::make_shared<StrongReferenceMessenger>();
    std::shared_ptr<RecordingElement> element = std::make_shared<RecordingElement>();
    // Not owned here: the component belongs to its game object, so the pointer dangles once that
    // object is destroyed, until the next Make is assigned to it.
    CollectionsDropdownIconController* controller = nullptr;
    bool levelScreen = true;
    bool boardItems = false;
    std::vector<std::string> popups;
    // The no-connection popups' funnels: "source:trigger:type".
    std::vector<std::string> offlineFunnels;
};

// The rows together state one rule: there is a campaign, it is not completed, its items per level
// are above 0, and either the events are paused, the board has items or the level's transaction
// holds some.
TEST_F(CollectionsElement, ShowsOnlyForARunningUncompletedCampaignWithItemsPerLevelAndItemsOrAPause) {
    struct Case {
        const char* name;
        bool campaign;
        bool completed;
        std::int32_t perLevel;
        bool paused;
        bool boardItems;
        std::int32_t levelItems;
        bool shown;
        bool offline;
    };
    // The last three rows keep board items on, which alone would show the element, so the one
    // condition each row breaks must be what hides it.
    const std::vector<Case> cases = {
        {"online without items in the level", true, false, 5, false, false, 0, false, false},
        {"paused without items: offline", true, false, 5, true, false, 0, true, true},
        {"items on the board", true, false, 5, false, true, 0, true, false},
        {"items in the level's transaction", true, false, 5, false, false, 3, true, false},
        {"completed", true, true, 5, false, true, 0, false, false},
        {"no items per level", true, false, 0, false, true, 0, false, false},
        {"no campaign", false, false, 5, true, true, 0, false, false},
    };
    for (const auto& c : cases) {
        // New fakes come before Make because the controller keeps those it was given. They also
        // stop a row from inheriting the values or recorded calls of the row before.
        events = std::make_shared<FakeEvents>();
        if (!c.campaign) {
            events->campaign = nullptr;
        } else {
            events->campaign->perLevel = c.perLevel;
            events->campaign->transactions.level = c.levelItems;
        }
        events->completed = c.completed;
        events->paused = c.paused;
        boardItems = c.boardItems;
        element = std::make_shared<RecordingElement>();
        controller = Make();
        Frame(0.02f);
        // An unset value means the controller has not decided yet, which is different from hidden.
        // The hidden rows need this check too, and the next line dereferences the optional.
        ASSERT_TRUE(element->visible.has_value()) << c.name;
        EXPECT_EQ(*element->visible, c.shown) << c.name;
        if (c.shown) {
            EXPECT_EQ(element->offline, c.offline) << c.name;
            ASSERT_FALSE(element->shown.empty()) << c.name;
            // Board items make the element show but are not counted: that row expects "0/5", while
            // three items in the transaction give "3/5".
            EXPECT_EQ(element->shown.back().value, std::to_string(c.levelItems) + "/" + std::to_string(c.perLevel))
                << c.name;
        }
        // Without this the row's controller would stay under the canvas during the following rows,
        // reading the same boardItems member as theirs.
        Engine::Object::DestroyImmediate(controller->GetGameObject());
    }
}

TEST_F(CollectionsElement, WaitsForTheLevelScreenAndSetsTheIconOnce) {
    boardItems = true;
    levelScreen = false;
    controller = Make();
    Frames(3, 0.02f);
    EXPECT_FALSE(element->visible.has_value()) << "no level screen yet";
    levelScreen = true;
    Frame(0.02f);
    EXPECT_EQ(element->visible, true);
    // A second refresh after the one that showed the element; the list of icons must still hold a
    // single entry.
    controller->UpdateState();
    EXPECT_EQ(element->icons, std::vector<std::string>{"collections/garden/token.png"});
}

TEST_F(CollectionsElement, FoundItemsShowThreeOfFiveAnimatedAfterASecondAndFlyPlusOne) {
    boardItems = true;
    controller = Make();
    Frame(0.02f);
    // Set before the call because the counter is read from the transaction, while the fly-in comes
    // from the call's second argument: hence "3/5" together with "+1".
    events->campaign->transactions.level = 3;
    controller->OnProgressChanged(0, 1);
    ASSERT_FALSE(element->shown.empty());
    EXPECT_EQ(element->shown.back().value, "3/5");
    EXPECT_TRUE(element->shown.back().animated);
    // No frame has run since the call, so the controller passes the value on at once and leaves
    // the one-second wait to the element.
    EXPECT_FLOAT_EQ(element->shown.back().delay, 1);
    EXPECT_EQ(element->flown, std::vector<std::string>{"+1"});

    const std::size_t before = element->shown.size();
    controller->OnProgressChanged(2, 0);
    EXPECT_EQ(element->shown.size(), before) << "items committed without the level's change nothing";
    EXPECT_EQ(element->flown.size(), 1u);
    // The won level's commit moves the level's items into the collection: the state is refreshed.
    events->campaign->transactions.level = 0;
    // The transaction is already back to 0 here, so the negative change leads to "0/5", set
    // without animation.
    controller->OnProgressChanged(3, -3);
    ASSERT_EQ(element->shown.size(), before + 1);
    EXPECT_EQ(element->shown.back().value, "0/5");
    EXPECT_FALSE(element->shown.back().animated);
}

TEST_F(CollectionsElement, AProgressMessageInALevelWithoutItemsIsIgnoredAndALevelStartRefreshesAfterItsDelay) {
    controller = Make();
    Frame(0.02f);
    EXPECT_EQ(element->visible, false);
    // Nothing is on the board or in the transaction, so the element is hidden and a change of +1
    // must not send a fly-in to it.
    controller->OnProgressChanged(0, 1);
    EXPECT_TRUE(element->flown.empty());

    boardItems = true;
    MessengerExtensions::Send(*messenger, LevelStartedMessage(2, "2"));
    // 25 frames of 0.02 s make 0.5 s, still short of the delay, and the six below bring the total
    // to 0.62 s, just past it. The first check also shows that turning boardItems on is not enough
    // until the refresh comes.
    Frames(25, 0.02f);
    EXPECT_EQ(element->visible, false) << "0.6 s after the start";
    Frames(6, 0.02f);
    EXPECT_EQ(element->visible, true);
}

TEST_F(CollectionsElement, AClickOpensTheInfoPopupOnlineAndTheNoConnectionPopupWhilePaused) {
    boardItems = true;
    controller = Make();
    Frame(0.02f);
    element->Click();
    // No frame runs between the pause and the second click, so the click has to read the paused
    // state itself and not rely on the last refresh.
    events->paused = true;
    element->Click();
    EXPECT_EQ(popups, (std::vector<std::string>{"collections_info_popup from CollectionsAlbumPopup", "no_connection"}));
    EXPECT_EQ(offlineFunnels, std::vector<std::string>{"in_level:icon_clicked:"});
}

class FakeWeeklyBonus final : public IWeeklyBonusElementSource {
public:
    bool IsInitialized() const override { return true; }
    bool IsEnabled() const override { return enabled; }
    bool HasCurrentCampaign() const override { return campaign; }
    // The number of ids is the counter's second half: twelve with a campaign, none without.
    std::vector<std::int32_t> LetterIds() const override {
        return campaign ? std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}
                        : std::vector<std::int32_t>{};
    }
    bool IsLetterItemAvailable(std::int32_t id) const override { return received.count(id) > 0; }
    bool IsUsingSaves() const override { return saves; }
    std::shared_ptr<const Funnel> SendIconClicked() override {
        ++iconClicks;
        return Funnel::Create("in_level", "icon_clicked", "WeeklyBonus");
    }
    bool IsPlacementQueueBusy() const override { return busy; }
    // Keeps the id and drops the funnel, so the tests check which placement was raised but not
    // what it was raised with.
    void InvokePlacement(const std::string& id, std::shared_ptr<const Funnel>) override { placements.push_back(id); }

    bool enabled = true;
    bool campaign = true;
    bool saves = false;
    bool busy = false;
    std::set<std::int32_t> received = {1};
    int iconClicks = 0;
    std::vector<std::string> placements;
};

// Runs the weekly bonus controller over a source that the test changes directly. Nothing announces
// such a change, so a test must run frames, click or call the controller to see its effect.
class WeeklyBonusElement : public DropdownTest {
protected:
    WeeklyBonusDropdownIconController* Make() {
        auto* made =
            Engine::GameObject::Create("WeeklyBonus", canvasObject)->AddComponent<WeeklyBonusDropdownIconController>();
        // The component is created without arguments, so its source and element must arrive here
        // before the first frame. That frame is part of Make, and the tests start from an element
        // already refreshed once.
        made->InitFeature(source, element);
        Frame(0.02f);
        return made;
    }
    std::shared_ptr<FakeWeeklyBonus> source = std::make_shared<FakeWeeklyBonus>();
    std::shared_ptr<RecordingElement> element = std::make_shared<RecordingElement>();
};

TEST_F(WeeklyBonusElement, StartsWithTheReceivedLettersAndShowsANewLetterOneSecondLaterWithSavesOff) {
    auto* controller = Make();
    ASSERT_FALSE(element->shown.empty());
    EXPECT_EQ(element->shown.front().value, "1/12") << "letter 1 is received";
    EXPECT_EQ(element->visible, true);
    // Cleared so that the sizes and indexes below count from the first UpdateCounter on.
    element->shown.clear();

    // Letter 3 is not in received, and the fake does not add it, so "2/12" is the one received
    // letter plus one added by the controller. Here the controller does the waiting: nothing after
    // 45 frames (0.9 s), the value by 55 (1.1 s).
    controller->UpdateCounter(3, 1, 1);
    Frames(45, 0.02f);
    EXPECT_TRUE(element->shown.empty());
    Frames(10, 0.02f);
    ASSERT_EQ(element->shown.size(), 1u);
    EXPECT_EQ(element->shown[0].value, "2/12");
    EXPECT_TRUE(element->shown[0].animated);

    controller->UpdateCounter(1, 1, 1);
    Frames(60, 0.02f);
    EXPECT_EQ(element->shown.size(), 1u) << "a letter already received changes nothing";

    source->saves = true;
    // Letter 2 is also new, but received still holds letter 1 alone, so a fresh count gives
    // "1/12". Adding to the count as before would give at least "2/12".
    controller->UpdateCounter(2, 1, 1);
    Frames(60, 0.02f);
    ASSERT_EQ(element->shown.size(), 2u);
    EXPECT_EQ(element->shown[1].value, "1/12") << "with saves the count is read again, nothing added";
}

TEST_F(WeeklyBonusElement, ACampaignThatComesAfterTheStartIsCountedByTheNextRefresh) {
    source->campaign = false;
    Make();
    EXPECT_EQ(element->visible, false);
    EXPECT_TRUE(element->shown.empty());
    source->campaign = true;
    // 55 frames are 1.1 s, enough for one refresh to notice the campaign. The second 55 bring
    // another refresh, which must not show the counter again.
    Frames(55, 0.02f);
    EXPECT_EQ(element->visible, true);
    ASSERT_EQ(element->shown.size(), 1u);
    EXPECT_EQ(element->shown[0].value, "1/12");
    Frames(55, 0.02f);
    EXPECT_EQ(element->shown.size(), 1u) << "counted once";
}

TEST_F(WeeklyBonusElement, RefreshesItsVisibilityEverySecond) {
    Make();
    source->enabled = false;
    // The change must still be unseen after 0.8 s and be seen by 1.1 s, which brackets the
    // one-second interval with room for the frame already run in Make.
    Frames(40, 0.02f);
    EXPECT_EQ(element->visible, true);
    Frames(15, 0.02f);
    EXPECT_EQ(element->visible, false);
}

TEST_F(WeeklyBonusElement, AClickRaisesThePlacementUnlessTheQueueIsBusy) {
    Make();
    source->busy = true;
    element->Click();
    EXPECT_TRUE(source->placements.empty());
    source->busy = false;
    element->Click();
    EXPECT_EQ(source->placements, std::vector<std::string>{"WeeklyBonus"});
    source->campaign = false;
    element->Click();
    EXPECT_EQ(source->placements.size(), 1u);
    // Of the three clicks two are reported and one raises a placement, so a click can be reported
    // without opening anything.
    EXPECT_EQ(source->iconClicks, 2);
}

} // namespace
} // namespace Corvella::Tillora::Presentation::Testing
