/*
 * Checks which in-app badge each screen shows and what makes a badge go away. A test describes its
 * badges with Configure, may set segments, active message ids or a saved state, and then calls
 * Start, which builds a new feature over all of that. Clicks go to a badge's campaign object, and
 * their lasting effect is read from the saved text after SaveNow or from a second Start. The set
 * of active messages can also change while a feature is running.
 */
#include "promotions/badges/InAppBadgesWorld.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Badges::Testing {
namespace {

using P = InAppBadgePlacement;
using H = InAppBadgeHideCondition;

class InAppBadgesTest : public InAppBadgesWorld, public ::testing::Test {
protected:
    // The pointer starts null and the lookup's own answer is ignored, so an id without a campaign
    // gives null. The test of a badge without a picture relies on this.
    std::shared_ptr<InAppBadgeCampaign> Campaign(std::int32_t id) {
        std::shared_ptr<InAppBadgeCampaign> campaign;
        badges->Campaigns().TryGetCampaign(id, campaign);
        return campaign;
    }
};

struct RankRow {
    const char* name;
    // The segments of badges 7 (Lobby) and 3 (LobbyAndLevel); segment 50 ranks above segment 0.
    std::int32_t segmentOf7;
    std::int32_t segmentOf3;
    std::vector<std::int32_t> running;
};

// Rank decides which badges run, and the id decides which of them a screen shows. With 3 ranked
// first it covers both screens and runs alone; with 7 first both run, and the lobby still shows 3,
// the lower id.
TEST_F(InAppBadgesTest, AtMostTwoBadgesRunAndAScreenShowsTheLowestIdOfItsPlacement) {
    segments->members = {{0, 0}, {50, 10}};
    const RankRow rows[] = {
        {"3 ranked first", 0, 50, {3}},
        {"7 ranked first", 50, 0, {3, 7}},
    };
    for (const RankRow& row : rows) {
        Configure({Badge({.id = 7, .p = P::Lobby, .segment = row.segmentOf7}),
                   Badge({.id = 3, .p = P::LobbyAndLevel, .segment = row.segmentOf3})});
        Start();
        EXPECT_EQ(Running(), row.running) << row.name;
        EXPECT_EQ(Shown(P::Lobby), 3) << row.name;
        EXPECT_EQ(Shown(P::Level), 3) << row.name;
    }
}

TEST_F(InAppBadgesTest, ABadgeHiddenOnClickStaysAwayAfterARestartAndOneThatIsNotStays) {
    Configure({Badge({.id = 4, .p = P::Lobby, .hc = H::None, .inApp = 116}),
               Badge({.id = 5, .p = P::Level, .hc = H::OnClick})});
    // Badge 4 opens message 116 and badge 5 the default 115, so both must be active for both
    // badges to show.
    activeInApps = {115, 116};
    Start();
    ASSERT_EQ(Shown(P::Level), 5);
    ASSERT_EQ(Shown(P::Lobby), 4);
    const auto funnel = badges->CreateBadgeFunnel("Level", "click");
    Campaign(5)->OnIconClick(funnel);
    Campaign(4)->OnIconClick(badges->CreateBadgeFunnel("Lobby", "click"));
    EXPECT_EQ(Shown(P::Level), 0) << "clicked away";
    EXPECT_EQ(Shown(P::Lobby), 4) << "a badge without a hide condition stays";
    SaveNow();
    // Both badges were clicked, but only 5 hides on a click, so only its id is stored.
    EXPECT_EQ(Saved(), R"({"ub":[5]})");
    // The new feature shares no badge objects with the old one, so what it knows of the click
    // comes from the saved text.
    Start();
    EXPECT_EQ(Shown(P::Level), 0) << "still away after a restart";
    EXPECT_EQ(Shown(P::Lobby), 4);
    // The recorder outlives the restart: two events mean one for each click and none added by the
    // second Start.
    ASSERT_EQ(ClickEvents().size(), 2u);
    EXPECT_EQ(ClickEvents()[0], "icon_clicked(source=Level, trigger=click, type=InAppBadges)");
}

TEST_F(InAppBadgesTest, WhenTheShownBadgesMessageEndsTheNextEligibleBadgeTakesItsPlace) {
    Configure({Badge({.id = 2, .p = P::Lobby, .inApp = 115}), Badge({.id = 6, .p = P::Lobby, .inApp = 116})});
    activeInApps = {115, 116};
    Start();
    ASSERT_EQ(Shown(P::Lobby), 2);
    // The feature asks this set through a callback, so the change counts at the next lookup
    // without a new Start.
    activeInApps.erase(115);
    EXPECT_EQ(Shown(P::Lobby), 6);
    activeInApps.clear();
    EXPECT_EQ(Shown(P::Lobby), 0);
    EXPECT_TRUE(Running().empty());
}

TEST_F(InAppBadgesTest, AUsedIdOfARemovedBadgeIsDroppedFromTheSavedState) {
    Configure({Badge({.id = 5, .p = P::Lobby}), Badge({.id = 8, .p = P::Level})});
    // Id 99 belongs to no configured badge, while 5 does: 5 must stay hidden and stay saved, and
    // 99 must vanish at the next save.
    Save(R"({"ub":[99,5]})");
    Start();
    EXPECT_EQ(Shown(P::Lobby), 0);
    EXPECT_EQ(Shown(P::Level), 8);
    // A click without a funnel still has to hide the badge and store its id.
    Campaign(8)->OnIconClick(nullptr);
    SaveNow();
    EXPECT_EQ(Saved(), R"({"ub":[5,8]})");
}

struct CaptionRow {
    std::optional<std::string> text;
    bool hideBackground;
    bool needBackground;
};

// The plate needs a non-empty text and a background that is not hidden; an empty text counts the
// same as none.
TEST_F(InAppBadgesTest, TheCaptionsPlateShowsOnlyWithATextThatDoesNotHideIt) {
    const CaptionRow rows[] = {
        {"New!", false, true}, {"New!", true, false}, {"", false, false}, {std::nullopt, false, false}};
    for (const CaptionRow& row : rows) {
        auto badge = Badge({.id = 5});
        badge.tt = row.text;
        badge.htbg = row.hideBackground;
        Configure({badge});
        Start();
        EXPECT_EQ(Campaign(5)->NeedTextBackground(), row.needBackground)
            << row.text.value_or("(none)") << " " << row.hideBackground;
        EXPECT_EQ(Campaign(5)->ImageId().Id(), "in_app_badge_5");
        // The relative address after the content base the fixture's resolver puts first.
        EXPECT_EQ(Campaign(5)->ImageId().Url(), std::optional<std::string>("https://content.test/badges/5.png"));
    }
}

TEST_F(InAppBadgesTest, ABadgeWithoutAPictureIsSkippedAndOneWithoutItsMessageNeverRuns) {
    // Message 115 is active by default, so the missing picture alone explains why badge 5 gets no
    // campaign.
    auto noPicture = Badge({.id = 5});
    noPicture.u.reset();
    Configure({noPicture, Badge({.id = 6, .p = P::Lobby, .inApp = 12})});
    Start();
    EXPECT_EQ(Campaign(5), nullptr);
    EXPECT_EQ(Shown(P::Lobby), 0) << "message 12 is not active";
}

} // namespace
} // namespace Corvella::Tillora::Badges::Testing
