// What the saga's screens write: a map slot's line by its state and reward (a two-SKU reward or one with a picture
// shows the bundle's button, a completed slot no reward), the lobby button's line by its look, and the tooltips with
// their highlighted word and line break.

#include "events/saga/screens/SagaLobbyButton.h"
#include "events/saga/screens/SagaMapView.h"

#include "player/skus/SkuId.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

// Adds the items one at a time, in the order given, to a bundle that starts empty.
SkuBundle BundleOf(const std::vector<SkuItem>& items) {
    SkuBundle bundle;
    for (const SkuItem item : items) {
        bundle.Add(item);
    }
    return bundle;
}

constexpr SkuItem Coins(std::int64_t amount) {
    return SkuItem(static_cast<std::uint16_t>(SkuId::Coins), amount);
}
constexpr SkuItem Hammers(std::int64_t amount) {
    return SkuItem(static_cast<std::uint16_t>(SkuId::Hammer), amount);
}

// A row of the table below. The optional reward keeps "no reward" (nullopt) apart from a reward
// whose bundle is empty; both must give a line without a reward part.
struct SlotCase {
    const char* name;
    std::int32_t level;
    SagaSlotState state;
    std::optional<SagaSlotReward> reward;
    std::string line;
};

// A single SKU is written in one of two ways: coins as "+100 Coins", another SKU as "x2 Hammer".
TEST(SagaMapSlotLine, NamesTheLevelItsStateAndItsReward) {
    // \xC2\xB7 is the middle dot in UTF-8. A hex escape swallows the hex digits that follow it, so
    // the space after it must stay: without it the b of "bundle" or the d of "done" would be read
    // as part of the escape.
    const std::vector<SlotCase> cases = {
        {"current, no reward", 1, SagaSlotState::Current, std::nullopt, "Level 1 (current)"},
        {"coins", 2, SagaSlotState::Incomplete, SagaSlotReward{BundleOf({Coins(100)}), ""},
         "Level 2 \xC2\xB7 +100 Coins"},
        {"one other SKU", 3, SagaSlotState::Current, SagaSlotReward{BundleOf({Hammers(2)}), ""},
         "Level 3 (current) \xC2\xB7 x2 Hammer"},
        {"two SKUs", 4, SagaSlotState::Incomplete, SagaSlotReward{BundleOf({Coins(50), Hammers(1)}), ""},
         "Level 4 \xC2\xB7 bundle"},
        {"a picture", 5, SagaSlotState::Incomplete, SagaSlotReward{BundleOf({Coins(100)}), "saga/reward5.png"},
         "Level 5 \xC2\xB7 bundle"},
        {"an empty reward", 6, SagaSlotState::Incomplete, SagaSlotReward{SkuBundle(), ""}, "Level 6"},
        {"completed hides its reward", 7, SagaSlotState::Completed, SagaSlotReward{BundleOf({Coins(100)}), ""},
         "Level 7 \xC2\xB7 done"},
    };
    for (const SlotCase& c : cases) {
        EXPECT_EQ(SagaMapView::SlotLine(c.level, c.state, c.reward), c.line) << c.name;
    }
}

TEST(SagaLobbyButtonLine, ShowsTheLevelElseTheTimerElseTheLock) {
    struct Case {
        const char* name;
        SagaLobbyButtonLook look;
        std::string line;
    };
    // Derives the visibility flags from the texts: an empty text means hidden, so a row cannot
    // show a timer or a level that has no words.
    const auto look = [](bool locked, std::string timer, std::string level) {
        SagaLobbyButtonLook shown;
        shown.Shown = true;
        shown.Locked = locked;
        // The flag is taken before the text is moved out on the next line; the other way round,
        // empty() would ask a moved-from string. The level pair keeps the same order.
        shown.TimerVisible = !timer.empty();
        shown.TimerText = std::move(timer);
        shown.LevelVisible = !level.empty();
        shown.LevelText = std::move(level);
        return shown;
    };
    // A row carries at most one of lock, timer and level. With none of them the line is VIP alone,
    // without a trailing dot.
    const std::vector<Case> cases = {
        {"locked", look(true, "", ""), "VIP \xC2\xB7 locked"},
        {"countdown", look(false, "45s", ""), "VIP \xC2\xB7 45s"},
        {"open", look(false, "", "Level 1"), "VIP \xC2\xB7 Level 1"},
        {"shown, nothing to tell", look(false, "", ""), "VIP"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SagaLobbyButtonView::LineOf(c.look), c.line) << c.name;
    }
}

TEST(SagaTooltips, HighlightTheVipWordAndBreakTheLine) {
    // The texts are compared whole, so the nesting of colour, size and bold around VIP and the
    // place of the line break count as much as the words.
    EXPECT_EQ(SagaLobbyButtonView::TooltipOf(nullptr),
              "You've unlocked <color=#d42b3c><size=150%><b>VIP</b></size></color> puzles!\nGive them a try!");
    EXPECT_EQ(SagaMapView::TutorialOf(nullptr), "You get 3 free <color=#d42b3c><size=150%><b>VIP</b></size></color> "
                                                "puzzles every week!\nSubscribe to unlock them all.");
}

} // namespace
} // namespace Corvella::Tillora
