/*
 * Checks components that bend, animate or realign a text label, and a helper that reorders
 * right-to-left letters. The label tests build a label, add the component and compare the corners
 * of drawn letter quads before and after, which requires the mesh to be current: some changes show
 * at once, others only after a Frame. The helper test works on plain strings and needs no fixture.
 */
#include "ui/widgets/LabelRealigner.h"
#include "ui/widgets/LabelWarpText.h"
#include "ui/widgets/LabelWaveAnimation.h"
#include "ui/widgets/TextHelper.h"

#include "ui/effects/EffectTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Corvella::Widgets {
namespace {

using Engine::Vector3;
using Engine::UI::LabelGeometry;
using Engine::UI::TextLabel;

// Labels start out centred, so a realignment to the left or right is always a visible change.
class TextWidgetTest : public Effects::Testing::EffectTest {
protected:
    // A 20-unit font label of `text` in a 400 x 100 rectangle, centred.
    TextLabel* Label(const std::string& text) {
        auto* label = Rect("label", nullptr, {0, 0}, {400, 100})->GetGameObject()->AddComponent<TextLabel>(text);
        label->SetFontSize(20);
        return label;
    }
    // The drawn quad of character i.
    static std::array<Vector3, 4> Quad(const LabelGeometry& g, std::size_t i) {
        // The material index selects the mesh and vertexIndex the first of four consecutive
        // corners. Corners 0 and 3 are the left and right ends of the bottom edge, 1 and 2 those
        // of the top edge. Ask only for visible characters: a space has no quad. The corners are
        // returned by value, so a result can be kept as a snapshot while the mesh changes.
        const auto& ch = g.TextInfo().characterInfo[i];
        const auto& v = g.DrawnVertices()[static_cast<std::size_t>(ch.materialReferenceIndex)];
        const auto at = static_cast<std::size_t>(ch.vertexIndex);
        return {v[at], v[at + 1], v[at + 2], v[at + 3]};
    }
};

TEST_F(TextWidgetTest, WarpLiftsLettersAlongTheCurveAndTurnsThemWithItsSlope) {
    TextLabel* label = Label("abcde");
    auto* warp = label->GetGameObject()->AddComponent<LabelWarpText>();
    // The test never adds a LabelGeometry itself; adding the warp has to bring one along.
    auto* geometry = label->GetComponent<LabelGeometry>();
    ASSERT_NE(geometry, nullptr);
    const auto middle = Quad(*geometry, 2);
    // The bottom edge of an unwarped quad lies 4 units below the baseline, so baseline - 4 is the
    // height from which the lift is measured. Averaging both bottom corners cancels any tilt.
    const float baseline = geometry->TextInfo().characterInfo[2].baseLine;
    // The middle letter sits at x0 = 0.5 of the text: lifted by curve(0.5) x 50, flat slope.
    EXPECT_NEAR((middle[0].y + middle[3].y) / 2 - (baseline - 4), 50, 0.1f);
    EXPECT_NEAR(middle[0].y, middle[3].y, 0.1f);
    const auto first = Quad(*geometry, 0);
    EXPECT_GT(first[3].y, first[0].y) << "rising on the left half: turned counter-clockwise";
    // On the right half the curve falls, so the right corner ends up lower than the left one.
    const auto last = Quad(*geometry, 4);
    EXPECT_LT(last[3].y, last[0].y);

    label->SetText("ab");
    // The new text is laid out and warped during this frame; the geometry is not read before it.
    Frame();
    EXPECT_EQ(geometry->TextInfo().characterCount, 2);
    EXPECT_GT(Quad(*geometry, 0)[3].y, Quad(*geometry, 0)[0].y) << "warped again after the text changed";

    warp->SetEnabled(false);
    // No frame runs between disabling and this check, so the warp has to be undone immediately.
    EXPECT_FLOAT_EQ(Quad(*geometry, 0)[3].y, Quad(*geometry, 0)[0].y) << "the plain text again";
}

TEST_F(TextWidgetTest, WarpLeavesAnEmptyLabelAndHiddenCharactersAlone) {
    TextLabel* empty = Label("");
    empty->GetGameObject()->AddComponent<LabelWarpText>();
    EXPECT_EQ(empty->GetComponent<LabelGeometry>()->TextInfo().characterCount, 0);

    TextLabel* spaced = Label("a b");
    // Added by hand, ahead of the warp, so that the vertex count without warping can be read
    // first. ForceMeshUpdate fills the mesh without waiting for a frame.
    auto* geometry = spaced->GetGameObject()->AddComponent<LabelGeometry>();
    geometry->ForceMeshUpdate();
    const auto before = geometry->TextInfo().meshInfo[0].vertices.size();
    spaced->GetGameObject()->AddComponent<LabelWarpText>();
    EXPECT_EQ(geometry->TextInfo().meshInfo[0].vertices.size(), before) << "the space has no quad to move";
    EXPECT_FALSE(geometry->TextInfo().characterInfo[1].isVisible);
}

TEST_F(TextWidgetTest, WaveStartsEachLetterOneCycleAndOffsetAfterThePreviousOne) {
    TextLabel* label = Label("ab");
    auto* wave = label->GetGameObject()->AddComponent<LabelWaveAnimation>();
    auto* geometry = label->GetComponent<LabelGeometry>();
    // The plain quads are captured before playing starts and serve as the reference for every
    // later comparison.
    Frame(0.1f);
    const auto plainA = Quad(*geometry, 0);
    const auto plainB = Quad(*geometry, 1);
    wave->SetPlay(true);
    // This sum is the delay between neighbouring letters. At 0.5 s the second letter is still
    // waiting; at 0.75 s it is 0.75 - 0.6783 = 0.0717 s into its own pulse.
    EXPECT_NEAR(wave->FullCycleDuration() + wave->characterOffset, 0.6783f, 1e-4f);
    Frame(0.5f);
    EXPECT_NE(Quad(*geometry, 0)[1].y, plainA[1].y) << "the first letter pulses";
    EXPECT_FLOAT_EQ(Quad(*geometry, 1)[1].y, plainB[1].y) << "the second letter has not started";
    Frame(0.25f); // 0.75 s after the start
    EXPECT_GT(Quad(*geometry, 1)[1].y, plainB[1].y) << "growing in height";
    // Corner 2 minus corner 1 is the width of the top edge, which stays at 10 while the height
    // grows.
    EXPECT_FLOAT_EQ(Quad(*geometry, 1)[2].x - Quad(*geometry, 1)[1].x, 10) << "no widening by default";

    wave->SetPlay(false);
    Frame(0.1f);
    EXPECT_FLOAT_EQ(Quad(*geometry, 1)[1].y, plainB[1].y) << "the plain text from the next frame on";
}

TEST_F(TextWidgetTest, RealignerAppliesItsAlignmentAtTheChosenMoment) {
    using Realigner = LabelRealigner;
    TextLabel* onCreate = Label("x");
    // Applied while the component is being added, so no frame is needed before the check.
    onCreate->GetGameObject()->AddComponent<Realigner>(Realigner::PaddingType::Right, Realigner::UpdateType::OnCreate);
    EXPECT_EQ(onCreate->Alignment(), Engine::UI::TextAlignment::Right);

    TextLabel* onEnable = Label("x");
    onEnable->GetGameObject()->AddComponent<Realigner>(Realigner::PaddingType::Left, Realigner::UpdateType::OnEnable);
    EXPECT_EQ(onEnable->Alignment(), Engine::UI::TextAlignment::Left);
    // Overwrites the alignment by hand to prove that every activation applies it again, not just
    // the first.
    onEnable->SetAlignment(Engine::UI::TextAlignment::Center);
    onEnable->GetGameObject()->SetActive(false);
    onEnable->GetGameObject()->SetActive(true);
    EXPECT_EQ(onEnable->Alignment(), Engine::UI::TextAlignment::Left);

    TextLabel* onStart = Label("x");
    onStart->GetGameObject()->AddComponent<Realigner>(Realigner::PaddingType::Left, Realigner::UpdateType::OnStart);
    // Still centred right after the component is added: this mode waits for the first frame.
    EXPECT_EQ(onStart->Alignment(), Engine::UI::TextAlignment::Center);
    Frame();
    EXPECT_EQ(onStart->Alignment(), Engine::UI::TextAlignment::Left);
}

TEST(TextHelper, HebrewAndArabicLettersMoveToTheFrontReversed) {
    // The three letters are taken out, reversed and put first; the digit that stood between them
    // follows.
    EXPECT_EQ(TextHelper::ReverseHebrewAndArabic("אב3ג"), "גבא3");
    // The characters that are not letters keep their order, so the space before the first word and
    // the one between the words both end up at the end, giving two trailing spaces.
    EXPECT_EQ(TextHelper::ReverseHebrewAndArabic("₪ 12 لكل شهر"), "رهشلكل₪ 12  ");
    struct Case {
        char32_t c;
        bool expected;
    };
    // Belonging to the Hebrew or Arabic block is not enough: 0x05BE is Hebrew punctuation and
    // 0x0660 an Arabic digit. 0x0700 is the first code point after the Arabic block and guards the
    // upper bound.
    for (const Case c : {Case{U'א', true}, Case{U'ع', true}, Case{0x05BE, false}, Case{0x0660, false},
                         Case{U'a', false}, Case{0x0700, false}}) {
        EXPECT_EQ(TextHelper::IsHebrewOrArabic(c.c), c.expected) << static_cast<std::uint32_t>(c.c);
    }
}

} // namespace
} // namespace Corvella::Widgets
