#include "player/tools/ProductMessages.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace Corvella::Tillora {
namespace {

using Engine::NetworkReachability;

TEST(ProductMessagesTest, TextForms) {
    const auto funnel = Funnel::Create(std::string("lobby"), std::nullopt, std::nullopt);
    const struct {
        std::function<std::string()> text;
        std::string expected;
    } cases[] = {
        {[] { return AvatarChangedMessage(4).ToString(); }, "AvatarChangedMessage(AvatarIndex = 4)"},
        {[&] { return BackToSeasonRoomMessage(true, funnel).ToString(); }, "BackToSeasonRoomMessage(RunInApps=True)"},
        {[] { return BoosterUsedMessage(SkuId::Hammer).ToString(); }, "BoosterUsedMessage(Hammer)"},
        {[] {
             return ConnectionStatusChangedMessage(NetworkReachability::ReachableViaLocalAreaNetwork, false).ToString();
         },
         "ConnectionStatusChangedMessage(NetworkReachability=ReachableViaLocalAreaNetwork RequestSuccessful=False)"},
        {[] { return DesignPointsBarCompletedMessage().ToString(); },
         "DesignPointsBarCompletedMessage(DesignPointsBarCompletedMessage)"},
        {[] { return FarmOpenedMessage("Lisbon").ToString(); }, "FarmOpenedMessage(FarmOpenedMessage=Lisbon)"},
        {[] { return FirebaseTokenReceivedMessage("t").ToString(); }, "FirebaseTokenReceivedMessage"},
        {[] { return InboxMessagesReceivedMessage().ToString(); }, "InboxMessagesReceivedMessage"},
        {[&] { return InterstitialCompletedMessage("LevelQuit", funnel, 3).ToString(); },
         "InterstitialCompletedMessage(LevelQuit)"},
        {[&] { return LobbyUIVisibilityChangedMessage(false, funnel).ToString(); },
         "LobbyUIVisibilityChangedMessage Visible=False"},
        {[] { return RateUsCompleteMessage(5).ToString(); }, "RateUsCompleteMessage"},
        {[&] { return RewardedVideoCompletedMessage("Shop", true, 7, funnel).ToString(); },
         "RewardedVideoCompletedMessage(Shop, ShouldReward=True, Impressions=7)"},
        {[&] { return VistaraChoiceSelectedMessage("f", "l", "fence", 3, 1, false, 10, 20, funnel).ToString(); },
         "VistaraChoiceSelectedMessage(Task=fence Choice=3 IsReChoice=False OldCost=10 NewCost=20)"},
        {[&] { return VistaraRechoiceMessage("f", "l", "fence", 4, 2, true, 20, 0, funnel).ToString(); },
         "VistaraRechoiceMessage(Task=fence Choice=4 IsReChoice=True OldCost=20 NewCost=0)"},
        {[&] { return VistaraLocationCompleteSequenceEndedMessage(funnel).ToString(); },
         "VistaraLocationCompleteSequenceEndedMessage"},
        {[] { return ShareWhatsAppMessage().ToString(); }, "ShareWhatsAppMessage"},
        {[] { return ShareTwitterMessage().ToString(); }, "ShareTwitterMessage"},
        {[] { return SignInCompletedMessage(PlayerSignInMode::Google).ToString(); }, "SignInCompletedMessage"},
        {[] { return TileChangedMessage(2).ToString(); }, "TileChangedMessage(TileIndex = 2)"},
        {[] { return UsernameChangedMessage("Ann").ToString(); }, "UsernameChangedMessage(Username = Ann)"},
        {[] {
             return WordDefinitionShowedMessage({{"a", "b"}, {"c"}}).ToString();
         },
         "WordDefinitionShowedMessage(Word Definitions Count = 2)"},
        {[] { return SeasonalQuestUpdatedMessage(3, 10).ToString(); }, "SeasonalQuestUpdatedMessage"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.text(), c.expected);
    }
}

TEST(ProductMessagesTest, ConnectionNeedsReachabilityAndASuccessfulRequest) {
    const struct {
        NetworkReachability reachability;
        bool request;
        bool connected;
    } cases[] = {
        {NetworkReachability::ReachableViaLocalAreaNetwork, false, false},
        {NetworkReachability::NotReachable, true, false},
        {NetworkReachability::ReachableViaCarrierDataNetwork, true, true},
        {NetworkReachability::ReachableViaLocalAreaNetwork, true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConnectionStatusChangedMessage(c.reachability, c.request).HasConnection(), c.connected);
    }
}

TEST(ProductMessagesTest, FunnelsAreTheSendersOrOneMadeOnFirstRead) {
    const auto funnel = Funnel::Create(std::string("shop"), std::nullopt, std::nullopt);
    EXPECT_EQ(InterstitialCompletedMessage("p", funnel, 1).Funnel(), funnel);
    const AvatarChangedMessage message(1);
    const auto first = message.Funnel();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(message.Funnel(), first);

    InboxMessagesReceivedMessage inbox;
    Cloud::InboxMessageDto dto;
    dto.guid = "m1";
    inbox.SetInboxMessage(std::make_shared<Cloud::InboxMessage>(dto));
    EXPECT_EQ(inbox.InboxMessage()->Id(), "m1");
    FarmOpenedMessage opened("a");
    opened.SetFarmId("b");
    EXPECT_EQ(opened.FarmId(), "b");
}

} // namespace
} // namespace Corvella::Tillora
