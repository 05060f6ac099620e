/*
 * Checks how a label picks its reading direction from the first character of its text. The tests
 * set texts on a UI label and on a world label, then replace the character set and the culture to
 * show that both take part in the decision.
 */
#include "ui/effects/LabelRTLByMatrix.h"

#include "EffectTestSupport.h"

#include <gtest/gtest.h>

namespace Corvella::Effects {
namespace {

using Testing::EffectTest;

class LabelRtlTest : public EffectTest {};

// The direction after each text given to one label in turn.
struct DirectionStep {
    const char* text;
    bool rightToLeft;
};

TEST_F(LabelRtlTest, OnlyAMarkingFirstCharacterTurnsTheLabelRightToLeft) {
    auto* label = Engine::GameObject::Create("label", canvasObject)->AddComponent<LabelRTLByMatrix>();
    Engine::UI::TextLabel& plain = *label; // callers that know only the base label get the rule too
    // One label takes all the texts in turn, so a direction left over from the step before would
    // show. Only the very first character counts: a digit, a space or a tag in front gives left to
    // right, even with Hebrew after it. The literal with hex escapes is split because "abc" are
    // hex digits and would be read as part of the escape.
    for (const DirectionStep step :
         {DirectionStep{"שלום", true}, DirectionStep{"Hello", false}, DirectionStep{"אבג", true},
          DirectionStep{"", true}, DirectionStep{"1 שלום", false}, DirectionStep{"ת", true},
          DirectionStep{" שלום", false}, DirectionStep{"אבג", true}, DirectionStep{"<b>שלום</b>", false},
          DirectionStep{"\xD7\x9A"
                        "abc",
                        false},
          DirectionStep{"\xFF\xFE", false}}) {
        plain.SetText(step.text);
        EXPECT_EQ(label->IsRightToLeftText(), step.rightToLeft) << step.text;
        EXPECT_EQ(label->Text(), step.text);
    }
}

TEST_F(LabelRtlTest, TheWorldLabelAndAScenesOwnCharacterSetFollowTheSameRule) {
    auto* world = Engine::GameObject::Create("world")->AddComponent<Label3DRTLByMatrix>();
    world->SetText("מה");
    EXPECT_TRUE(world->IsRightToLeftText());
    // The new set replaces the old one instead of adding to it, so the same Hebrew text no longer
    // marks the label.
    world->SetTextMatrix("ab");
    world->SetText("מה");
    EXPECT_FALSE(world->IsRightToLeftText());
    world->SetText("Bcd");
    EXPECT_TRUE(world->IsRightToLeftText()) << "the first character is lowered first";
    EXPECT_FALSE(world->isHebrew(U'\0'));
    EXPECT_TRUE(world->isHebrew(U'a'));
    // With an empty set no character marks, not even one accepted just before.
    world->SetTextMatrix("");
    EXPECT_FALSE(world->isHebrew(U'a'));
}

TEST_F(LabelRtlTest, TheLabelsCultureLowersTheFirstCharacter) {
    auto* label = Engine::GameObject::Create("label", canvasObject)->AddComponent<LabelRTLByMatrix>();
    label->SetTextMatrix("i");
    label->SetText("Istanbul");
    EXPECT_TRUE(label->IsRightToLeftText());
    // The text is the same before and after, so only the culture can account for the different
    // result.
    label->SetCulture(Globalization::Culture::Get("tr"));
    label->SetText("Istanbul");
    EXPECT_FALSE(label->IsRightToLeftText()) << "under tr, I lowers to dotless i";
}

} // namespace
} // namespace Corvella::Effects
