// The popups a challenge's link opens with in-data of their own: each gets the action its popup needs (the invite
// popup its friends' count, the VIP offer its trial state, the piggy's popup its piggy), a plain popup takes a plain
// action, and where there is nothing to show (no piggy, no tournaments' popup) no action is made and the reason is
// given.

#include "app/compose/ChallengeCtaActions.h"

#include "placements/PlacementCollection.h"
#include "store/actions/PiggyBank2PopupAction.h"
#include "store/actions/VipOfferPopupAction.h"
#include "ui/popups/PopupID.h"
#include "ui/popups/actions/PopupAction.h"
#include "ui/popups/shared/InviteFriendGiftsPopup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Corvella::App {
namespace {

using Popups::PopupID;

std::shared_ptr<const Funnel> LinkFunnel() {
    return Funnel::Create("ChallengeCenter", "\xD0\xA1TA", "OpenPopup");
}

Popups::PopupAction* AsPopupAction(const Tillora::UiActionPtr& action) {
    return dynamic_cast<Popups::PopupAction*>(action.get());
}

TEST(ChallengePopupLinkTest, EachPopupGetsTheInDataItNeedsWithTheLinksFunnel) {
    ChallengePopupSources sources;
    sources.InvitedFriends = [] { return 4; };
    const auto funnel = LinkFunnel();
    std::string why;

    const auto invite =
        MakeChallengePopupAction(static_cast<std::int32_t>(PopupID::invite_friends), sources, funnel, why);
    ASSERT_NE(AsPopupAction(invite), nullptr);
    EXPECT_EQ(AsPopupAction(invite)->PopupId(), PopupID::invite_friends);
    const auto* friends =
        dynamic_cast<const Tillora::InviteFriendsPopupInData*>(AsPopupAction(invite)->PopupInData().get());
    ASSERT_NE(friends, nullptr) << "the invite popup shows the number of invited friends";
    EXPECT_EQ(friends->InvitedFriends, 4);
    EXPECT_EQ(AsPopupAction(invite)->Funnel(), funnel);

    const auto vip = MakeChallengePopupAction(static_cast<std::int32_t>(PopupID::vip_subscription_offer_popup), sources,
                                              funnel, why);
    const auto* offer = dynamic_cast<Tillora::VipOfferPopupAction*>(vip.get());
    ASSERT_NE(offer, nullptr) << "the offer's own action, which reads what a subscription started brings";
    EXPECT_FALSE(offer->TrialEnded());
    EXPECT_EQ(offer->Funnel(), funnel);

    const auto plain =
        MakeChallengePopupAction(static_cast<std::int32_t>(PopupID::collections_album_popup), sources, funnel, why);
    ASSERT_NE(AsPopupAction(plain), nullptr);
    EXPECT_EQ(AsPopupAction(plain)->PopupId(), PopupID::collections_album_popup);
    EXPECT_EQ(AsPopupAction(plain)->PopupInData(), nullptr);
    EXPECT_TRUE(why.empty()) << why;
}

TEST(ChallengePopupLinkTest, ThePiggysPopupOpensOnlyWithAPiggy) {
    ChallengePopupSources sources;
    const auto funnel = LinkFunnel();
    std::shared_ptr<const Funnel> asked;
    const auto piggyAction = std::make_shared<Popups::PopupAction>(PopupID::piggy_bank2_popup, nullptr, funnel, false);
    sources.PiggyPopup = [&asked, piggyAction](std::shared_ptr<const Funnel> given) -> Tillora::UiActionPtr {
        asked = std::move(given);
        return piggyAction;
    };
    std::string why;
    EXPECT_EQ(MakeChallengePopupAction(static_cast<std::int32_t>(PopupID::piggy_bank2_popup), sources, funnel, why),
              piggyAction);
    EXPECT_EQ(asked, funnel);
    EXPECT_TRUE(why.empty()) << why;

    sources.PiggyPopup = [](std::shared_ptr<const Funnel>) -> Tillora::UiActionPtr { return nullptr; };
    EXPECT_EQ(MakeChallengePopupAction(static_cast<std::int32_t>(PopupID::piggy_bank2_popup), sources, funnel, why),
              nullptr);
    EXPECT_FALSE(why.empty()) << "a link to the piggy without one says why nothing opens";

    // The game's own maker: without a piggy bank feature there is no piggy.
    Tillora::PlacementCollection placements;
    Tillora::PiggyBank2PopupAction::RegisterPlacements(placements);
    why.clear();
    EXPECT_EQ(MakeChallengePopupAction(static_cast<std::int32_t>(PopupID::piggy_bank2_popup), {}, funnel, why),
              nullptr);
    EXPECT_FALSE(why.empty());
}

TEST(ChallengePopupLinkTest, TheTournamentsPopupTheGameLacksOpensNothing) {
    std::string why;
    EXPECT_EQ(
        MakeChallengePopupAction(static_cast<std::int32_t>(PopupID::tournaments_main_popup), {}, LinkFunnel(), why),
        nullptr);
    EXPECT_FALSE(why.empty());
}

} // namespace
} // namespace Corvella::App
