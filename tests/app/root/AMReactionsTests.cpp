// The root's own reactions once the features are composed: the level flow's messages on the root's messenger
// stop and restart the connectivity probe and run the pausing pass, a no-ads change in a level waits for the
// lobby, and nothing reacts once the root is disposed.

#include "AMTestSupport.h"

#include "ads/AdPresentMessages.h"
#include "ads/NoAdsStatusChangedMessage.h"
#include "features/framework/product/FlowMessages.h"
#include "framework/app/MessengerExtensions.h"

#include <gmock/gmock.h>

#include <optional>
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
