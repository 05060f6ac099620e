// The rolling puzzle's lobby button: when it shows, its timer, attention mark, icon and offline look, and the press.

#include "promotions/rolling/RollingWorld.h"

#include "promotions/popups/RollingPuzzleLobbyButton.h"
#include "promotions/rolling/RollingPuzzleAction.h"

#include "placements/PlacementActionQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvella::Tillora::Rolling::Testing {
namespace {

using T = MultiPromotionOfferType;

// Records what the button tells its view. Icon addresses are kept as a list, not just the last
// one, so that a repeated load can be seen.
class LobbyButtonTestView final : public IRollingPuzzleLobbyButtonView {
public:
    void SetContainerActive(bool state) override { shown = state; }
    void SetOffline(bool state) override { offline = state; }
    void SetAttentionActive(bool state) override { attention = state; }
    void SetIconUrl(const std::string& url) override { icons.push_back(url); }
    void SetTimerText(const std::string& text) override { timer = text; }

    bool shown = false;
    bool offline = false;
    bool attention = false;
    std::vector<std::string> icons;
    std::string timer;
};

class RollingPuzzleLobbyButtonTest : public ::testing::Test, public RollingWorld {
public:
    // Starts a campaign with an hour left, then builds the button over it. The button comes last,
    // once the placement queue has gone idle, because a press on a busy queue is ignored.
    void Start(std::vector<RollingOfferDef> offers, bool sil = true) {
        auto campaign = PuzzleCampaign(7, std::move(offers));
        campaign.sil = sil;
        campaign.li = "rolling/icon.png";
        campaign.et = DateTimeUtility::ToUnixTimestamp(clock->UtcNow()) + 3600;
        ConfigurePuzzle({campaign});
        StartPuzzle();
        placements = std::make_shared<PlacementCollection>(loggerFactory->CreateLogger("Placements"));
        RollingPuzzleLobbyButtonServices services;
        // Handed over as a function, so the button asks for the feature through the fixture.
        services.Feature = [this] { return puzzle; };
        // Plain seconds, which let the tests compare the timer exactly.
        services.TimerText = [](std::chrono::seconds left) { return std::to_string(left.count()); };
        services.Placements = placements;
        // The collection is busy until its first placement has run.
        (*placements)["Started"];
        placements->Invoke("Started", nullptr);
        placements->Update();
        button = std::make_unique<RollingPuzzleLobbyButton>(view, services);
    }

    // Shared with the button, so a test can read what was set, and can serve a second button too.
    std::shared_ptr<LobbyButtonTestView> view = std::make_shared<LobbyButtonTestView>();
    std::shared_ptr<PlacementCollection> placements;
    std::unique_ptr<RollingPuzzleLobbyButton> button;
};

TEST_F(RollingPuzzleLobbyButtonTest, ShowsTheTimeLeftAndTheMarkOnlyWhileTheCurrentStepIsFreeByItsOwnWay) {
    Start({{.id = 1}, {.id = 2, .t = T::VideoReward, .ft = T::Free}, {.id = 3}});
    button->UpdateState();
    EXPECT_TRUE(view->shown);
    EXPECT_EQ(view->timer, "3600");
    EXPECT_NE(ActivePuzzle()->LobbyIconUrl().find("rolling/icon.png"), std::string::npos);
    EXPECT_TRUE(view->attention);
    // Takes the free first step, which makes the video step current.
    Pump(puzzle->BuyOfferAsync(ActivePuzzle()->CurrentOffer(), nullptr, false));
    clock->Advance(std::chrono::seconds(10));
    button->UpdateState();
    // Ten seconds off the 3600 the campaign started with.
    EXPECT_EQ(view->timer, "3590");
    EXPECT_FALSE(view->attention) << "a video step whose fallback is free is not marked";
    // Two updates have run by now, yet the list holds a single address.
    EXPECT_EQ(view->icons, (std::vector<std::string>{ActivePuzzle()->LobbyIconUrl()})) << "the icon is loaded once";
    EXPECT_FALSE(view->offline);
    puzzle->SetPaused(true);
    button->UpdateState();
    EXPECT_TRUE(view->offline);
}

TEST_F(RollingPuzzleLobbyButtonTest, IsHiddenWithoutTheLobbyIconOrACampaign) {
    // The campaign is active, but its lobby icon is switched off; the button stays hidden and does
    // not even load the picture.
    Start({{.id = 1}}, false);
    button->UpdateState();
    EXPECT_FALSE(view->shown);
    EXPECT_TRUE(view->icons.empty());
    // A button given no services, and so no way to reach a feature, has to cope and hide.
    RollingPuzzleLobbyButton without(view, {});
    // Set by hand because the view is already hidden; otherwise the check below would pass even if
    // the update did nothing.
    view->shown = true;
    without.UpdateState();
    EXPECT_FALSE(view->shown);
}

// A press does not open the popup itself: it queues an action carrying the active campaign, the
// mark that it came from the icon, and the funnel of the reported click.
TEST_F(RollingPuzzleLobbyButtonTest, APressQueuesTheOpeningFromTheIconOnlyWhileTheQueueIsIdle) {
    Start({{.id = 1}, {.id = 2}});
    button->OnPressed();
    ASSERT_EQ(placements->DefaultQueue()->Count(), 1);
    // The cast gives null if some other kind of action was queued, which the next check catches.
    const auto action = std::dynamic_pointer_cast<RollingPuzzleAction>((*placements->DefaultQueue()).begin()->Action);
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->InData()->FromLobbyIcon);
    EXPECT_EQ(action->InData()->Campaign, ActivePuzzle());
    ASSERT_NE(action->Funnel(), nullptr);
    EXPECT_EQ(action->Funnel()->Trigger(), "icon_clicked");
    EXPECT_EQ(EventsNamed("icon_clicked").size(), 1u);
    // The first opening is still waiting, since the placements have not been updated after the
    // press, so the queue counts as busy.
    button->OnPressed();
    EXPECT_EQ(placements->DefaultQueue()->Count(), 1) << "a busy queue takes no second opening";
}

} // namespace
} // namespace Corvella::Tillora::Rolling::Testing
