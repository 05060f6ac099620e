// The promotion's button: where it shows, its timer, and its press.

#include "MultiplePromotionTestSupport.h"

#include "promotions/MultiplePromotionButton.h"

#include "analytics/RecordingAnalyticsProvider.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {
namespace {

// Keeps the latest value of what the button sets repeatedly, but a list of the icons and loads, so
// that tests can count repeated calls as well as see them.
class FakeButtonView final : public IMultiplePromotionButtonView {
public:
    void SetEnabled(bool value) override { enabled = value; }
    void SetTimerText(const std::string& text) override { timer = text; }
    void SetTimerEnabled(bool value) override { timerShown = value; }
    void SetImageSprite(MultiPromotionType type) override { icons.push_back(type); }
    void LoadIcon(const std::string& url, std::shared_ptr<Logging::ILogger> logger) override {
        loads.push_back(url);
        loadLogs.push_back(std::move(logger));
    }

    // Starts as true, so a test that expects a hidden button passes only if the button really
    // switched it off.
    bool enabled = true;
    std::string timer;
    bool timerShown = false;
    std::vector<MultiPromotionType> icons;
    std::vector<std::string> loads;
    std::vector<std::shared_ptr<Logging::ILogger>> loadLogs;
};

struct ButtonWorld {
    explicit ButtonWorld(AppModes modes, MultiPromotionType type = MultiPromotionType::Multi,
                         std::optional<std::string> icon = std::nullopt) {
        auto promotion = Promotion(7, {PromotionOffer(1)});
        promotion.m = modes;
        promotion.Type = type;
        promotion.IconAsset = std::move(icon);
        fixture.Configure({promotion});
        feature = fixture.Start();
        MultiplePromotionButtonServices services;
        // The callbacks capture this world and read its members when called, so a test can change
        // the mode or feature after construction. The world therefore has to stay in place while
        // its button lives.
        services.Feature = [this] { return feature; };
        services.GameMode = [this] { return mode; };
        // Plain seconds, so that the expected timer can be worked out directly: a full day reads
        // 86400s.
        services.TimerText = [](std::chrono::seconds left) { return std::to_string(left.count()) + "s"; };
        // Records the press without opening anything. Placement and funnel are pushed together, so
        // equal indexes in the two lists belong to the same press.
        services.InvokeIfNotBusy = [this](const std::string& placement, std::shared_ptr<const Funnel> funnel) {
            raised.push_back(placement);
            funnels.push_back(std::move(funnel));
        };
        services.Analytics = recorder;
        services.GameFunnelId = [] { return std::string("game-1"); };
        button = std::make_unique<MultiplePromotionButton>(view, std::move(services));
    }

    PromotionFixture fixture;
    std::shared_ptr<MultiplePromotionFeature> feature;
    std::shared_ptr<FakeButtonView> view = std::make_shared<FakeButtonView>();
    std::shared_ptr<Analytics::RecordingAnalyticsProvider> recorder =
        std::make_shared<Analytics::RecordingAnalyticsProvider>();
    std::int32_t mode = MultiplePromotionButton::FarmMode;
    std::vector<std::string> raised;
    std::vector<std::shared_ptr<const Funnel>> funnels;
    // Declared last and so destroyed first, while the view, recorder and feature that its services
    // refer to still exist.
    std::unique_ptr<MultiplePromotionButton> button;
};

TEST(MultiplePromotionButton, ShowsInTheModesThePromotionNames) {
    struct Case {
        AppModes modes;
        std::int32_t mode;
        bool shown;
    };
    // A mode number is not itself a flag bit: 5 & 2 is 0, yet flags of 5 show the button in mode
    // 2. The cases pair each expected showing with a mode in which the same or similar flags hide
    // it.
    for (const Case& test : {Case{static_cast<AppModes>(5), 1, true}, Case{static_cast<AppModes>(5), 2, true},
                             Case{static_cast<AppModes>(5), 16, false}, Case{AppModes::WordGame, 1, false},
                             Case{AppModes::WordGame, 6, true}, Case{AppModes::None, 1, false},
                             Case{AppModes::SeasonalRoom, 16, true}, Case{static_cast<AppModes>(7), 8, false}}) {
        // One assertion serves all the cases, so the trace tells which pair of flags and mode
        // failed.
        SCOPED_TRACE(std::to_string(static_cast<int>(test.modes)) + " in mode " + std::to_string(test.mode));
        ButtonWorld world(test.modes);
        // Set before Enable, which decides from the current mode whether to show the button.
        world.mode = test.mode;
        world.button->Enable();
        EXPECT_EQ(world.view->enabled, test.shown);
    }
}

TEST(MultiplePromotionButton, ShowsItsTimeLeftUntilEveryOfferIsClaimedAndHidesAfterTheEnd) {
    ButtonWorld world(AppModes::Vistara, MultiPromotionType::Puzzle);
    world.button->Enable();
    EXPECT_EQ(world.view->icons, std::vector<MultiPromotionType>{MultiPromotionType::Puzzle});
    EXPECT_EQ(world.view->timer, "86400s");
    EXPECT_TRUE(world.view->timerShown);
    // Claims the promotion's sole offer, which should hide the timer but not the button.
    world.feature->SaveOffer(*world.feature->FindOffer(1));
    world.fixture.clock->Advance(std::chrono::seconds(10));
    // The view is checked after a Refresh, which brings it up to date with the claim and the
    // clock. With 86390 seconds left, the missing timer is due to the claim and not to the end of
    // the promotion.
    world.button->Refresh();
    EXPECT_TRUE(world.view->enabled) << "a claimed promotion keeps its button";
    EXPECT_FALSE(world.view->timerShown);
    // Together with the earlier 10 seconds this makes 86410, ten past the promotion's 86400.
    world.fixture.clock->Advance(std::chrono::hours(24));
    world.button->Refresh();
    EXPECT_FALSE(world.view->enabled) << "past its end";
}

// The built-in icon first, then the promotion's remote one, loaded once per enabling with the feature's log; no
// load without an icon address.
TEST(MultiplePromotionButton, LoadsThePromotionsRemoteIconOnceEachTimeItIsEnabled) {
    ButtonWorld world(AppModes::Vistara, MultiPromotionType::Multi, "https://cdn.test/icon.png");
    world.button->Enable();
    // A refresh within the same enabling must add neither an icon nor a load, or the picture would
    // be fetched again with each update.
    world.button->Refresh();
    EXPECT_EQ(world.view->icons, std::vector<MultiPromotionType>{MultiPromotionType::Multi});
    EXPECT_EQ(world.view->loads, std::vector<std::string>{"https://cdn.test/icon.png"});
    ASSERT_EQ(world.view->loadLogs.size(), 1u);
    EXPECT_EQ(world.view->loadLogs[0], world.feature->Logger());
    // Enabling again without disabling first still counts as a new enabling, and brings the second
    // load.
    world.button->Enable();
    EXPECT_EQ(world.view->loads.size(), 2u) << "enabled again, the icon is loaded again";

    // Each pass builds its own world, so the counts start from zero.
    for (const std::optional<std::string>& none : {std::optional<std::string>(), std::optional<std::string>("")}) {
        ButtonWorld without(AppModes::Vistara, MultiPromotionType::Multi, none);
        without.button->Enable();
        without.button->Refresh();
        EXPECT_TRUE(without.view->loads.empty());
        EXPECT_EQ(without.view->icons.size(), 1u) << "the built-in icon once";
    }
}

TEST(MultiplePromotionButton, APressSendsItsFunnelAndRaisesThePlacement) {
    ButtonWorld world(AppModes::Vistara);
    world.button->Enable();
    world.button->OnClick();
    ASSERT_EQ(world.raised, std::vector<std::string>{"MiltiplePromotion"});
    // The list keeps the funnel alive, so the reference stays valid for the checks below.
    const Funnel& funnel = *world.funnels.front();
    EXPECT_EQ(funnel.Source(), "1");
    EXPECT_EQ(funnel.Trigger(), "icon_clicked");
    EXPECT_EQ(funnel.Type(), "multi_promotion");
    // One press does two things: it sends the analytics event and raises the placement with the
    // same kind of funnel details.
    EXPECT_EQ(world.recorder->EventNames(), std::vector<std::string>{"icon_clicked"});
    // The "1" belongs to the press's funnel alone. The feature's source is still empty here,
    // because no automatic opening has set it.
    EXPECT_EQ(world.feature->Source(), "") << "a press leaves the automatic opening's source";
}

} // namespace
} // namespace Corvella::Tillora::Testing
