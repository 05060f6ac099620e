/*
 * Checks how a screen size is turned into a type by the ratio of its short side to its long side,
 * and that the detector component follows a changed screen. Classify works on plain numbers, so
 * its limits are tested in a table, while the component needs a rectangle and a simulated screen.
 */
#include "ui/items/rewards/DiviceScreenDetector.h"

#include "platform/ui/UITestSupport.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora {
namespace {

using Type = DiviceScreenType;

class DiviceScreenDetectorTest : public Engine::UI::Testing::UITest {};

// The named ranges leave gaps that give UnknownScreen: 0.72 is unknown although 0.70 and 0.75 are
// both tablets. For landscape, 2048 / 1536 is about 1.33 and inverts to 0.75, the same as
// portrait. A zero width gives no named type.
TEST_F(DiviceScreenDetectorTest, TheShortToLongSideRatioNamesTheScreen) {
    const struct {
        int width;
        int height;
        Type type;
    } cases[] = {
        {1080, 1920, Type::StandartScreen},  // 0.5625
        {1080, 2340, Type::LongScreen},      // about 0.4615
        {1536, 2048, Type::TabletScreen},    // 0.75
        {1600, 2560, Type::TabletScreen},    // 0.625
        {1080, 2400, Type::UnknownScreen},   // 0.45
        {2048, 1536, Type::TabletScreen},    // landscape: the ratio is inverted
        {700, 1000, Type::TabletScreen},     // 0.70
        {720, 1000, Type::UnknownScreen},    // 0.72 exactly
        {600, 1000, Type::UnknownScreen},    // 0.60
        {550, 1000, Type::LongScreen},       // 0.55 inclusive
        {460, 1000, Type::LongScreen},       // 0.46 inclusive
        {370, 1000, Type::ExtraLargeScreen}, // 0.37 inclusive
        {350, 1000, Type::UnknownScreen},    // 0.35 exclusive
        {1000, 1000, Type::UnknownScreen},   // 1
        {0, 1000, Type::UnknownScreen},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DiviceScreenDetector::Classify(c.width, c.height), c.type) << c.width << "x" << c.height;
    }
}

TEST_F(DiviceScreenDetectorTest, TheDetectorReadsTheRunningScreenAgainWhenItsRectangleChanges) {
    Engine::UI::RectTransform* rect = Rect("Detector", nullptr, {0, 0}, {100, 100});
    auto* detector = rect->GetGameObject()->AddComponent<DiviceScreenDetector>();
    SetScreen(1080, 1920);
    EXPECT_EQ(detector->DetectDevice(), Type::StandartScreen);
    SetScreen(1536, 2048);
    // Changing the rectangle is what triggers the new reading. The rectangle's own 200 by 100 is
    // not classified; the type comes from the screen, 1536 / 2048 = 0.75. LastDetected returns the
    // stored result without another call to DetectDevice.
    rect->SetSizeDelta({200, 100});
    EXPECT_EQ(detector->LastDetected(), Type::TabletScreen);
}

} // namespace
} // namespace Corvella::Tillora
