// The root's own reactions once the features are composed: the level flow's messages on the root's messenger
// stop and restart the connectivity probe and run the pausing pass, a no-ads change in a level waits for the
// lobby, and nothing reacts once the root is disposed.

#include "AMTestSupport.h"

#include "ads/AdPresentMessages.h"
#include "ads/NoAdsStatusChangedMessage.h"
#include "app/root/IAMModeComponents.h"
#include "challenges/ChallengeButtonTutorialAction.h"
#include "challenges/ChallengeCenterProgressChangedMessage.h"
#include "features/framework/product/FlowMessages.h"
#include "framework/app/MessengerExtensions.h"
#include "placements/PlacementCollection.h"
#include "platform/ui/CanvasGroup.h"
#include "tasks/lobby/UIVistaraHUD.h"

#include <gmock/gmock.h>

#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace Corvella::App::Testing {
namespace {

using ::testing::ElementsAre;

class DailyWord final : public IPausableFeature {
public:
    std::optional<std::string> PauseSegments() const override { return std::string("3, x,7"); }
    void SetPaused(bool value) override { calls.push_back(value); }
    std::vector<bool> calls;
};

class AMReactionsTest : public AMTest {
protected:
    void Init() {
        CreateRoot();
        AM::ReactionParts parts;
        parts.PausableFeatures.DailyWord = dailyWord;
        parts.Pausing.IsPlayerSegmentAny = [](std::span<const std::int32_t> ids) {
            return std::find(ids.begin(), ids.end(), 7) != ids.end();
        };
        parts.Pausing.IsConnectionAvailable = [this] { return online; };
        parts.Pausing.IsNoAdsActive = [this] { return noAds; };
        parts.Messages.StartConnectionProbe = [this] { journal.push_back("probe on"); };
        parts.Messages.StopConnectionProbe = [this] { journal.push_back("probe off"); };
        parts.Messages.IsInLevel = [this] { return inLevel; };
        parts.Messages.MuteAudio = [this](bool on) { journal.push_back(on ? "mute" : "unmute"); };
        parts.Messages.FreezeInventoryTimers = [this](bool on) {
            journal.push_back(on ? "freeze items" : "run items");
        };
        parts.Messages.FreezeUnlimitedLivesTimers = [this](bool on) {
            journal.push_back(on ? "freeze lives" : "run lives");
        };
        root->InitReactions(std::move(parts));
    }
    template <typename TMessage> void Send(TMessage message) { MessengerExtensions::Send(*root->Messenger(), message); }

    std::shared_ptr<DailyWord> dailyWord = std::make_shared<DailyWord>();
    std::vector<std::string> journal;
    bool online = false;
    bool noAds = false;
    bool inLevel = false;
};

// A full-screen ad on the root's messenger: the game is muted and the timed items and the unlimited lives stop
// until the ad is gone.
TEST_F(AMReactionsTest, AFullScreenAdMutesTheGameAndFreezesItsTimersUntilItIsGone) {
    Init();
    Send(Tillora::AdPresentStartedMessage());
    EXPECT_THAT(journal, ElementsAre("mute", "freeze items", "freeze lives"));
    journal.clear();
    Send(Tillora::AdPresentCompletedMessage());
    EXPECT_THAT(journal, ElementsAre("unmute", "run items", "run lives"));
}

TEST_F(AMReactionsTest, TheLevelFlowStopsAndRestartsTheProbeAndTheLobbyPausesAnOfflinePlayersFeature) {
    Init();
    const auto reactions = root->MessageReactions();
    root->InitReactions({});
    EXPECT_EQ(root->MessageReactions(), reactions) << "a second call does nothing";

    inLevel = true;
    Send(Tillora::LevelStartedMessage(1, "1"));
    Send(Tillora::LevelCompletedMessage(1, "1"));
    // A no-ads purchase during the level waits for the lobby.
    noAds = true;
    Send(Tillora::NoAdsStatusChangedMessage(true, false));
    EXPECT_TRUE(dailyWord->calls.empty());
    inLevel = false;
    noAds = false;
    Send(Tillora::BackToLobbyMessage());
    EXPECT_THAT(journal, ElementsAre("probe off", "probe on", "probe on"));
    EXPECT_THAT(dailyWord->calls, ElementsAre(true)) << "offline, in segment 7 of \"3, x,7\", no no-ads";

    // Outside a level the no-ads change applies at once.
    Send(Tillora::NoAdsStatusChangedMessage(false, true));
    EXPECT_THAT(dailyWord->calls, ElementsAre(true, false));
}

// A game manager in the mode it is set to.
class AMReactionsGameManager final : public IAMGameManager {
public:
    void Init() override {}
    Tillora::GameMode CurrentGameMode() const override { return mode; }
    Tillora::GameMode mode = Tillora::GameMode::Vistara;
};

class ReactionsCompletedChallenge final : public Features::ChallengeCenterChallenge {
public:
    ReactionsCompletedChallenge()
        : ChallengeCenterChallenge(Features::ChallengeCenterChallengeDto{"ReachLevel", 5}, 5) {}
    bool IsCompleted() const override { return true; }
};

// The root's own answer to "in the farm with the HUD shown": a registered game manager in the farm mode and a
// registered farm HUD whose buttons are not faded out.
TEST_F(AMReactionsTest, ACompletedChallengeBringsTheButtonTutorialOnlyInTheFarmWithItsHudShown) {
    CreateRoot();
    const auto placements = std::make_shared<Tillora::PlacementCollection>();
    root->SetPlacements(placements);
    std::set<std::string> watched;
    AM::ReactionParts parts;
    parts.Messages.DidUserWatchTutorial = [&watched](const std::string& name) { return watched.contains(name); };
    parts.Messages.SetUserWatchedTutorial = [&watched](const std::string& name) { watched.insert(name); };
    bool tutorialListed = true;
    parts.Messages.CanShowPopup = [&tutorialListed](Popups::PopupID id) {
        return tutorialListed || id != Popups::PopupID::challenge_center_tutorial_popup;
    };
    root->InitReactions(std::move(parts));
    const auto challenge = std::make_shared<ReactionsCompletedChallenge>();
    // Whether a completion now queues the tutorial (forgotten again, so that each case starts afresh).
    const auto tutorialQueued = [&] {
        const std::size_t notifications = placements->ImmediateQueues().size();
        Send(Tillora::ChallengeCenterProgressChangedMessage(challenge));
        EXPECT_EQ(placements->ImmediateQueues().size(), notifications + 1) << "the notification opens in every case";
        const bool queued =
            placements->DefaultQueue()->Contains(Tillora::ActionType::Of<Tillora::ChallengeButtonTutorialAction>());
        EXPECT_EQ(watched.contains("challenge_button_tutorial"), queued);
        placements->DefaultQueue()->Clear();
        watched.clear();
        return queued;
    };

    EXPECT_FALSE(tutorialQueued()) << "no game manager";
    auto manager = std::make_shared<AMReactionsGameManager>();
    AM::Register(std::static_pointer_cast<IAMGameManager>(manager));
    EXPECT_FALSE(tutorialQueued()) << "no farm HUD";
    auto* hud = Engine::GameObject::Create("Hud")->AddComponent<Tillora::UIVistaraHUD>();
    hud->buttonsCanvas = Engine::GameObject::Create("Buttons")->AddComponent<Engine::UI::CanvasGroup>();
    AM::Register(hud);
    EXPECT_TRUE(tutorialQueued()) << "in the farm with the HUD shown";
    tutorialListed = false;
    EXPECT_FALSE(tutorialQueued()) << "a tutorial the game cannot show is neither queued nor watched";
    tutorialListed = true;
    hud->buttonsCanvas->SetAlpha(0.0f);
    EXPECT_FALSE(tutorialQueued()) << "the HUD hidden";
    hud->buttonsCanvas->SetAlpha(1.0f);
    for (const auto mode : {Tillora::GameMode::Word, Tillora::GameMode::SeasonRoom}) {
        manager->mode = mode;
        EXPECT_FALSE(tutorialQueued()) << "outside the farm: " << static_cast<int>(mode);
    }
    placements->Dispose();
}

TEST_F(AMReactionsTest, NothingReactsOnceTheRootIsDisposed) {
    Init();
    root->Dispose();
    EXPECT_FALSE(root->MessageReactions());
    Send(Tillora::LevelStartedMessage(1, "1"));
    Send(Tillora::BackToLobbyMessage());
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(dailyWord->calls.empty());
}

} // namespace
} // namespace Corvella::App::Testing
