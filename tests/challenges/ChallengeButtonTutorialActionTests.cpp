// The challenge-button tutorial: the lobby route's choice of the challenge, its once-only rule and the farm's
// shown HUD, and the challenge center opened in tutorial mode on that challenge once the tutorial closes.

#include "challenges/ChallengeButtonTutorialAction.h"

#include "challenges/center/ChallengeCenterTestSupport.h"
#include "placements/PlacementActionQueue.h"
#include "placements/PlacementTestSupport.h"
#include "ui/popups/framework/PopupTestSupport.h"

#include "framework/app/MessengerExtensions.h"
#include "framework/logging/NullLogger.h"
#include "player/record/PlayerLevelMessages.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

using TutorialLevelChallenge = Features::ChallengeCenterMessageCountChallenge<PlayerLevelUpMessage>;

// Stands in for the lobby's action queue: every Add overload appends to one list with its priority
// and nothing is ever run, so a test sees exactly what the listener asked for. Both Contains
// overloads answer false and both Remove overloads do nothing, even for an action that was added,
// so code that relies on them can't be tested with this queue.
class TutorialQueue final : public IUiActionQueue {
public:
    void Add(UiActionPtr action, std::int32_t priority) override { added.emplace_back(std::move(action), priority); }
    void Add(const std::vector<UiActionPtr>& actions) override {
        for (const auto& action : actions) {
            Add(action, 0);
        }
    }
    // Appends at the end like the other overloads, so the list shows the order of the calls and
    // not a front position.
    void AddFirst(UiActionPtr action) override { Add(std::move(action), 0); }
    void Remove(const ActionType&) override {}
    bool Contains(const ActionType&) const override { return false; }
    std::int32_t Count() const override { return static_cast<std::int32_t>(added.size()); }
    bool IsReadOnly() const override { return false; }
    void Add(UiActionPtr action) override { Add(std::move(action), 0); }
    void Clear() override { added.clear(); }
    bool Contains(const UiActionPtr&) const override { return false; }
    void CopyTo(std::span<UiActionPtr>, std::int32_t) const override {}
    bool Remove(const UiActionPtr&) override { return false; }
    std::vector<UiActionPtr> ToArray() const override { return {}; }

    std::vector<std::pair<UiActionPtr, std::int32_t>> added;
};

// Challenges of the level-up kind, each done at its first level-up when it was started.
class TutorialChallenges {
public:
    // Builds a level-up challenge with a target of one. The daily flag only picks the group id, 1
    // or 2. A completed one is really started and then finished by a message, so its state comes
    // from the challenge's own code and not from a setter.
    std::shared_ptr<TutorialLevelChallenge> Make(std::int32_t index, bool daily, bool completed) {
        Features::ChallengeCenterChallengeDto record;
        record.id = "ReachLevelX";
        record.x = 1;
        record.gId = daily ? 1 : 2;
        auto challenge = std::make_shared<TutorialLevelChallenge>(record);
        challenge->SetIndex(index);
        challenge->Initialize(&feature, &campaign);
        if (completed) {
            EXPECT_TRUE(challenge->TryStart());
            PlayerLevelUpMessage message(2);
            // The messenger is shared by all challenges made here, so this level-up may also reach
            // earlier ones. Those that were not started must stay open, which the route test
            // depends on.
            MessengerExtensions::Send(*feature.messenger, message);
            EXPECT_TRUE(challenge->IsCompleted());
        }
        return challenge;
    }

    // The challenges are handed plain addresses of these two members, so this object has to stay
    // alive while its challenges are in use.
    ChallengeFeatureFake feature;
    ChallengeCampaignFake campaign;
};

// Covers the choice as a pure function of the lists. Two rows are easy to misread: without a daily
// list nothing is chosen although a general challenge is completed, and a completed count of 1
// with only open challenges in both lists still gives null.
TEST(ChallengeButtonTutorialRouteTest, TheFirstCompletedDailyChallengeElseTheFirstCompletedGeneralOne) {
    TutorialChallenges made;
    // The open challenges are made before the completed ones, so both exist when the level-up
    // messages go out.
    const auto dailyOpen = made.Make(1, true, false);
    const auto generalOpen = made.Make(11, false, false);
    const auto generalDone = made.Make(12, false, true);
    const auto dailyDone = made.Make(2, true, true);
    struct Case {
        const char* name;
        ChallengeTutorialLists lists;
        std::shared_ptr<Features::ChallengeCenterChallenge> chosen;
    };
    using List = std::vector<ChallengeTutorialLists::ChallengePtr>;
    const std::vector<Case> table = {
        {"a completed daily one before a general one", {List{dailyOpen, dailyDone}, {generalDone}, 1}, dailyDone},
        {"only a general one completed", {List{dailyOpen}, {generalOpen, generalDone}, 0}, generalDone},
        {"no general challenge and no daily one completed", {List{dailyOpen}, {}, 0}, nullptr},
        {"no daily list", {std::nullopt, {generalDone}, 0}, nullptr},
        {"nothing completed", {List{dailyOpen}, {generalOpen}, 1}, nullptr},
        {"no general challenge, a daily one completed", {List{dailyDone}, {}, 1}, dailyDone},
    };
    for (const Case& c : table) {
        // Shared pointers compare by address, so the very challenge from the list has to come
        // back, not an equal copy.
        EXPECT_EQ(ChallengeButtonTutorialAction::ChooseChallenge(c.lists), c.chosen) << c.name;
    }
}

// Registers the listener once with services that read the fixture's members at each call. A test
// can therefore change the campaign, the farm or the watched names between two returns to the
// lobby without registering again.
class ChallengeButtonTutorialLobbyTest : public ::testing::Test {
protected:
    ChallengeButtonTutorialLobbyTest() {
        lists.Daily = std::vector<ChallengeTutorialLists::ChallengePtr>{made.Make(4, true, true)};
        lists.CompletedDailyCount = 1;
        ChallengeButtonTutorialServices services;
        services.Lists = [this]() -> std::optional<ChallengeTutorialLists> {
            // An empty result stands for a player without a campaign, which differs from lists
            // that hold nothing completed.
            return hasCampaign ? std::optional<ChallengeTutorialLists>(lists) : std::nullopt;
        };
        services.DidUserWatchTutorial = [this](const std::string& name) { return watched.contains(name); };
        services.SetUserWatchedTutorial = [this](const std::string& name) { watched.insert(name); };
        services.IsFarmHudShown = [this] { return inFarm; };
        ChallengeButtonTutorialAction::RegisterPlacements(placements, std::move(services));
    }
    // The lobby's return: how many tutorials it queued.
    std::size_t BackToLobby() {
        // Cleared so that the result counts this return alone. The watched names are kept on
        // purpose, as they carry the once-only rule from one return to the next.
        queue.added.clear();
        PlacementArgs args;
        args.SetPlacement(placements["BackToLobby"]);
        placements["BackToLobby"]->Invoke(queue, args, *Logging::NullLogger::Instance());
        return queue.added.size();
    }

    TutorialChallenges made;
    ChallengeTutorialLists lists;
    PlacementCollection placements;
    TutorialQueue queue;
    std::set<std::string> watched;
    bool hasCampaign = true;
    bool inFarm = true;
};

TEST_F(ChallengeButtonTutorialLobbyTest, ItRunsOnceInTheFarmAndNeverAgain) {
    ASSERT_EQ(BackToLobby(), 1u);
    const auto action = std::dynamic_pointer_cast<ChallengeButtonTutorialAction>(queue.added[0].first);
    ASSERT_TRUE(action);
    EXPECT_EQ(action->Challenge()->Index(), 4);
    EXPECT_EQ(action->PopupId(), Popups::PopupID::challenge_center_tutorial_popup);
    // The queue never runs the action, so the mark can only come from the listener itself and not
    // from the popup being shown.
    EXPECT_TRUE(watched.contains(ChallengeButtonTutorialAction::TutorialName)) << "marked watched when queued";
    EXPECT_EQ(BackToLobby(), 0u);
}

// Each condition is blocked on its own: first a campaign away from the farm, then the farm without
// a campaign.
TEST_F(ChallengeButtonTutorialLobbyTest, AwayFromTheFarmOrWithoutACampaignItWaitsForALaterReturn) {
    inFarm = false;
    EXPECT_EQ(BackToLobby(), 0u) << "a completion during a word level";
    hasCampaign = false;
    inFarm = true;
    EXPECT_EQ(BackToLobby(), 0u);
    // A refused return must not mark the tutorial as watched, or the last return below would queue
    // nothing.
    EXPECT_TRUE(watched.empty());
    hasCampaign = true;
    EXPECT_EQ(BackToLobby(), 1u) << "the next return to the lobby with the challenge still completed";
}

TEST(ChallengeButtonTutorialLobbyEmptyTest, WithoutServicesTheListenerQueuesNothing) {
    PlacementCollection placements;
    ChallengeButtonTutorialAction::RegisterPlacements(placements);
    TutorialQueue queue;
    PlacementArgs args;
    args.SetPlacement(placements["BackToLobby"]);
    placements["BackToLobby"]->Invoke(queue, args, *Logging::NullLogger::Instance());
    EXPECT_TRUE(queue.added.empty());
}

// Runs the action through a real placement queue against a scene popup. The parameter tells
// whether the tutorial is closed as cancelled.
class ChallengeButtonTutorialPopupTest : public Popups::Testing::PopupTest,
                                         protected Tillora::Testing::PlacementFixture,
                                         public ::testing::WithParamInterface<bool> {
protected:
    ChallengeButtonTutorialPopupTest()
        : queue(std::make_shared<PlacementActionQueue>("TutorialQueue", placements->Owner(),
                                                       loggerFactory->CreateLogger("Placements"))) {}

    // The queue is updated before the frame, so an action started by the update gets its popup
    // work done in the same step.
    void Step() {
        queue->Update();
        Frame();
    }

    TutorialChallenges made;
    std::shared_ptr<PlacementActionQueue> queue;
    // Filled by the callback given to the action, with each follow-up action and its priority. The
    // follow-up is only recorded, so the challenge center itself is not opened.
    std::vector<std::pair<UiActionPtr, std::int32_t>> invoked;
};

TEST_P(ChallengeButtonTutorialPopupTest, ClosingTheTutorialOpensTheCenterOnItsChallenge) {
    const bool cancelled = GetParam();
    auto* popup = ScenePopup(Popups::PopupID::challenge_center_tutorial_popup);
    const auto challenge = made.Make(7, true, true);
    const auto funnel = Funnel::CreateDefault();
    queue->Add(std::make_shared<ChallengeButtonTutorialAction>(
                   challenge, funnel,
                   [this](UiActionPtr action, std::int32_t priority) { invoked.emplace_back(action, priority); }),
               0);
    Step();
    ASSERT_TRUE(popup->IsShowing());
    EXPECT_TRUE(invoked.empty()) << "nothing opens over the tutorial";
    popup->Hide(cancelled);
    // Several steps leave time for the popup to finish closing and the action to end. They also
    // give a second follow-up the chance to appear, which the exact count of one would catch.
    for (int i = 0; i < 8; ++i) {
        Step();
    }
    ASSERT_EQ(invoked.size(), 1u);
    const auto center = std::dynamic_pointer_cast<ChallengeCenterPopupAction>(invoked[0].first);
    ASSERT_TRUE(center);
    EXPECT_EQ(invoked[0].second, 0);
    EXPECT_EQ(center->PopupId(), Popups::PopupID::challenge_center_popup);
    EXPECT_EQ(center->Funnel(), funnel);
    const auto inData = std::dynamic_pointer_cast<ChallengeMainPopupInData>(center->PopupInData());
    ASSERT_TRUE(inData);
    EXPECT_TRUE(inData->IsTutorial);
    // The index given to Make above, passed on through the action to the center.
    EXPECT_EQ(inData->ChallengeIndex, 7);
}

// Runs the test with false and true. The expectations are the same for both, so cancelling the
// tutorial must not keep the center from opening.
INSTANTIATE_TEST_SUITE_P(CancelledOrNot, ChallengeButtonTutorialPopupTest, ::testing::Bool());

} // namespace
} // namespace Corvella::Tillora
