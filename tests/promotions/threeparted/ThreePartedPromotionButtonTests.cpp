// The three-parted promotion's lobby buttons: which campaign each shows, in which modes, with which timer, and what
// a press raises.

#include "promotions/threeparted/ThreePartedWorld.h"

#include "promotions/threeparted/ThreePartedPromotionButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {
namespace {

using Type = ThreePartedPromotionType;
using Kind = ThreePartedPromotionButton::Kind;
using namespace std::chrono_literals;

// Keeps the last value given to each setter. The flags start as false, so a button that has not
// yet switched its view reads as hidden.
class ThreeButtonView final : public IThreePartedPromotionButtonView {
public:
    void SetEnabled(bool value) override { enabled = value; }
    void SetTimerEnabled(bool value) override { timerShown = value; }
    void SetTimerText(const std::string& text) override { timer = text; }

    bool enabled = false;
    bool timerShown = false;
    std::string timer;
};

// One call of InvokeIfNotBusy with its arguments, kept so that a test can compare the campaign
// with Active() by pointer.
struct ThreeRaised {
    std::string placement;
    std::shared_ptr<ThreePartedPromotionCampaign> campaign;
    std::shared_ptr<const Funnel> funnel;
};

// Shared by the parameterized and the plain tests. The services capture this world, so it has to
// outlive the buttons made from it.
class ThreePartedButtonWorld : public ThreePartedWorld {
public:
    ThreePartedPromotionButton Button(Kind kind) {
        ThreePartedPromotionButtonServices services;
        // The feature and the mode are read anew on each call, so a restart or a changed mode
        // reaches a button that already exists.
        services.Feature = [this] { return feature; };
        services.CurrentGameMode = [this] { return mode; };
        services.TimerText = [](std::chrono::seconds left) { return std::to_string(left.count()) + "s"; };
        // Records at once and declines nothing, so whether an entry appears depends on OnClick()'s
        // own conditions alone.
        services.InvokeIfNotBusy = [this](const std::string& placement,
                                          std::shared_ptr<ThreePartedPromotionCampaign> campaign,
                                          std::shared_ptr<const Funnel> funnel) {
            raised.push_back({placement, std::move(campaign), std::move(funnel)});
        };
        return ThreePartedPromotionButton(kind, view, services);
    }
    void StartWith(Type type, std::int64_t durationSeconds, AppModes modes = AppModes::Vistara) {
        auto dto = CampaignOf(7, type, {{1, 11}, {2, 12, true}, {3, 13, true}});
        dto.d = static_cast<std::uint32_t>(durationSeconds);
        dto.m = modes;
        // The campaigns here have no trigger. In that setup a press of the X button adds an
        // impression, while a press of the team gift button does not.
        dto.tr = ThreePartedPromotionTrigger::None;
        Configure({dto});
        Start();
    }

    std::shared_ptr<ThreeButtonView> view = std::make_shared<ThreeButtonView>();
    std::optional<GameMode> mode = GameMode::Vistara;
    std::vector<ThreeRaised> raised;
};

TEST(ThreePartedPromotionButton, TheGameModesMapToTheApplicationModes) {
    EXPECT_EQ(ThreePartedPromotionButton::GetMode(GameMode::Vistara), AppModes::Vistara);
    EXPECT_EQ(ThreePartedPromotionButton::GetMode(GameMode::Word), AppModes::WordGame);
    EXPECT_EQ(ThreePartedPromotionButton::GetMode(GameMode::Pvp), AppModes::PvpGame);
    EXPECT_EQ(ThreePartedPromotionButton::GetMode(GameMode::SeasonRoom), AppModes::SeasonalRoom);
    // Bonus and an absent mode both give None. The modes test below shows the effect of the
    // second: without a game mode the button hides.
    EXPECT_EQ(ThreePartedPromotionButton::GetMode(GameMode::Bonus), AppModes::None);
    EXPECT_EQ(ThreePartedPromotionButton::GetMode(std::nullopt), AppModes::None);
}

// One campaign state and, for each of the three kinds, whether its button shows. In no row does
// more than one kind show, so the buttons do not compete for a campaign.
struct ShownCase {
    const char* name;
    Type type;
    // Offers claimed before the refresh.
    bool claimOne;
    bool defaultShown;
    bool xShown;
    bool teamGiftShown;
};

class ThreePartedButtonShownTest : public ::testing::TestWithParam<ShownCase>, public ThreePartedButtonWorld {};

TEST_P(ThreePartedButtonShownTest, EachButtonShowsItsVariants) {
    const ShownCase& c = GetParam();
    StartWith(c.type, 7200);
    ASSERT_NE(Active(), nullptr);
    if (c.claimOne) {
        Active()->GetOfferById(1)->SetBought();
    }
    // All three buttons write to the same view and stay alive to the end, so each check has to
    // follow its own Enable() directly: the next one overwrites the flag.
    auto defaultButton = Button(Kind::Default);
    defaultButton.Enable();
    EXPECT_EQ(view->enabled, c.defaultShown);
    auto xButton = Button(Kind::XParted);
    xButton.Enable();
    EXPECT_EQ(view->enabled, c.xShown);
    auto teamGiftButton = Button(Kind::TeamGift);
    teamGiftButton.Enable();
    EXPECT_EQ(view->enabled, c.teamGiftShown);
}

// One claim hides a Stairs campaign from its button. OnePlusOne, Default and TeamGift stay visible
// after one; TeamGift goes when all three offers are claimed, as the last test shows.
INSTANTIATE_TEST_SUITE_P(Variants, ThreePartedButtonShownTest,
                         ::testing::Values(ShownCase{"Default", Type::Default, false, true, false, false},
                                           ShownCase{"DefaultClaimed", Type::Default, true, true, false, false},
                                           ShownCase{"Stairs", Type::Stairs, false, false, true, false},
                                           ShownCase{"StairsAfterItsFirstClaim", Type::Stairs, true, false, false,
                                                     false},
                                           ShownCase{"OnePlusOne", Type::OnePlusOne, true, false, true, false},
                                           ShownCase{"OnePlusTwo", Type::OnePlusTwo, false, false, true, false},
                                           ShownCase{"TeamGift", Type::TeamGift, false, false, false, true},
                                           ShownCase{"TeamGiftOneClaimed", Type::TeamGift, true, false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

class ThreePartedButtonTest : public ::testing::Test, public ThreePartedButtonWorld {};

TEST_F(ThreePartedButtonTest, TheTimerFollowsTheTimeLeftAndAnUnlimitedCampaignHidesIt) {
    StartWith(Type::OnePlusTwo, 7200);
    auto button = Button(Kind::XParted);
    button.Enable();
    EXPECT_TRUE(view->timerShown);
    EXPECT_EQ(view->timer, "7200s");
    // 7200 seconds less the hour gone leaves 3600, which the next Refresh() writes.
    clock->Advance(1h);
    button.Refresh();
    EXPECT_EQ(view->timer, "3600s");

    // The same button meets a campaign of zero duration. Its timer text is emptied by hand first,
    // so any new text written for an unlimited campaign would be noticed.
    StartWith(Type::OnePlusTwo, 0);
    view->timer.clear();
    button.Refresh();
    EXPECT_TRUE(view->enabled);
    EXPECT_FALSE(view->timerShown) << "no duration and no end";
    EXPECT_TRUE(view->timer.empty());
}

TEST_F(ThreePartedButtonTest, TheButtonShowsOnlyInTheCampaignsModes) {
    // The world's mode starts as Vistara, which this campaign does not name, so the first check is
    // the hidden state.
    StartWith(Type::Default, 7200, AppModes::WordGame);
    auto button = Button(Kind::Default);
    button.Enable();
    EXPECT_FALSE(view->enabled) << "on the farm";
    mode = GameMode::Word;
    button.Refresh();
    EXPECT_TRUE(view->enabled);
    mode = std::nullopt;
    button.Refresh();
    EXPECT_FALSE(view->enabled) << "without a game manager";
}

TEST_F(ThreePartedButtonTest, APressRaisesTheExplicitOpenWithTheCampaignAndCountsACampaignWithoutTrigger) {
    StartWith(Type::OnePlusOne, 7200);
    auto button = Button(Kind::XParted);
    button.Enable();
    // Read before the press so that the check is a difference of one and does not depend on what
    // was counted earlier.
    const auto shows = Active()->TriggerFilter().Impressions();
    button.OnClick();
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].placement, "ThreePartedPromotion");
    EXPECT_EQ(raised[0].campaign, Active());
    ASSERT_NE(raised[0].funnel, nullptr);
    EXPECT_EQ(raised[0].funnel->Trigger(), "icon_clicked");
    EXPECT_EQ(Active()->TriggerFilter().Impressions(), shows + 1);
    const auto names = events->EventNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "icon_clicked"), names.end());

    // This button was not enabled before its press, so OnClick() has to look for a campaign itself
    // rather than rely on an earlier refresh.
    auto other = Button(Kind::Default);
    other.OnClick();
    EXPECT_EQ(raised.size(), 1u) << "the default button finds no Default campaign";
    // The X button was last refreshed in Vistara and still looks shown. OnClick() must check the
    // mode again, or a press after a mode change would raise the popup.
    mode = GameMode::Word;
    button.OnClick();
    EXPECT_EQ(raised.size(), 1u) << "a mode the campaign does not name";
}

TEST_F(ThreePartedButtonTest, TheFeaturesChangeShowsOrHidesTheButtonWithoutWaitingForTheNextSecond) {
    StartWith(Type::Stairs, 7200);
    {
        // The inner scope destroys the button while the feature lives on, which is what the check
        // after it needs.
        auto button = Button(Kind::XParted);
        button.Enable();
        ASSERT_TRUE(view->enabled);
        Active()->Offers()[0]->SetBought();
        // Neither Refresh() nor the clock is used here, so the button can learn of the claim
        // through this event alone.
        feature->Changed().Raise();
        EXPECT_FALSE(view->enabled) << "a claimed Stairs tier hides the X button on the change";
        // Set by hand to the value that a listening button would reverse: the tier is still
        // claimed, so a leftover subscription would switch it to false again on the next Raise().
        view->enabled = true;
    }
    feature->Changed().Raise();
    EXPECT_TRUE(view->enabled) << "a button gone no longer listens";
}

TEST_F(ThreePartedButtonTest, TheTeamGiftButtonHidesOnceEveryOfferIsClaimedAndItsPressCountsNothing) {
    StartWith(Type::TeamGift, 7200);
    auto button = Button(Kind::TeamGift);
    button.Enable();
    ASSERT_TRUE(view->enabled);
    EXPECT_TRUE(view->timerShown);
    const auto shows = Active()->TriggerFilter().Impressions();
    button.OnClick();
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].placement, "ThreePartedPromotion");
    EXPECT_EQ(raised[0].campaign, Active());
    EXPECT_EQ(Active()->TriggerFilter().Impressions(), shows);

    // The whole 7200 seconds have passed, so the time left is zero and the timer goes.
    clock->Advance(2h);
    button.Refresh();
    EXPECT_FALSE(view->timerShown) << "no time left";

    // Starts a fresh campaign, because the earlier one has run out and this part is about claims,
    // not time.
    StartWith(Type::TeamGift, 7200);
    for (const auto& offer : Active()->Offers()) {
        offer->SetBought();
    }
    button.Refresh();
    EXPECT_FALSE(view->enabled);
    // A press is tried even on the hidden button. The count stays at the one entry from the first
    // press.
    button.OnClick();
    EXPECT_EQ(raised.size(), 1u) << "nothing left to buy";
}

} // namespace
} // namespace Corvella::Tillora::Testing
