/*
 * Checks in one table which panel is chosen for a gift from the time left, its way of opening,
 * whether a purchase option exists and whether a video is available.
 */
#include "wordgame/bubblegift/BubbleGiftPanels.h"

#include <gtest/gtest.h>

#include <string>

namespace Corvella::Tillora {
namespace {

using namespace std::chrono_literals;

TEST(BubbleGiftPanelsTest, ThePanelShownIsTheWayTheGiftOpens) {
    using Type = BubbleGiftOpenType;
    struct Case {
        const char* name;
        std::chrono::seconds left;
        Type type;
        bool option;
        bool video;
        BubbleGiftPanel expected;
    };
    // Time is decided first: at 0 or -5 seconds the gift is free whatever its type. With 90
    // seconds left, video needs fill and a purchase needs its option; without them both fall back
    // to coins, even when the other one is available.
    for (const Case& c : {
             Case{"time run out", 0s, Type::HardCurrency, true, true, BubbleGiftPanel::Free},
             Case{"time overrun", -5s, Type::VideoReward, false, true, BubbleGiftPanel::Free},
             Case{"coins", 90s, Type::SoftCurrency, true, true, BubbleGiftPanel::Coins},
             Case{"video with fill", 90s, Type::VideoReward, false, true, BubbleGiftPanel::Video},
             Case{"video without fill", 90s, Type::VideoReward, false, false, BubbleGiftPanel::Coins},
             Case{"purchase with its option", 90s, Type::HardCurrency, true, false, BubbleGiftPanel::Purchase},
             // The open-now button follows this panel: a purchase without its option could only fail.
             Case{"purchase without an option", 90s, Type::HardCurrency, false, true, BubbleGiftPanel::Coins},
         }) {
        EXPECT_EQ(BubbleGiftPanels::Choose(c.left, c.type, c.option, c.video), c.expected) << c.name;
    }
}

} // namespace
} // namespace Corvella::Tillora
