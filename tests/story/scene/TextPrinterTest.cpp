#include "story/scene/SceneTestSupport.h"

#include <gtest/gtest.h>

namespace Corvella::Story::Testing {
namespace {

// A printer of its own with a clock the test moves; each Step is one frame.
struct PrinterWorld {
    SceneWorld world;
    TextPrinter& printer = *world.right.printer;
    std::shared_ptr<CountingCompletion> done = std::make_shared<CountingCompletion>();

    // Moves the clock by `seconds` and steps once.
    void After(double seconds) {
        world.clock->Advance(
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(seconds)));
        printer.Step();
    }
    // The seconds between printed letters: steps of 10 ms until the line is printed (at most 20 s).
    std::vector<double> Gaps() {
        std::vector<double> gaps;
        double since = 0.0;
        std::int32_t index = printer.StringIndex();
        for (int i = 0; i < 2000 && printer.StringIndex() < static_cast<std::int32_t>(printer.TextToPrint().size());
             ++i) {
            After(0.01);
            since += 0.01;
            if (printer.StringIndex() != index) {
                gaps.push_back(std::round(since * 100.0) / 100.0);
                since = 0.0;
                index = printer.StringIndex();
            }
        }
        return gaps;
    }
};

TEST(TextPrinter, PausesLongerAfterAFullStopAndABlank) {
    PrinterWorld w;
    w.printer.useColorMethod = false;
    w.printer.SetText("ab. cd", true, w.done);
    // Each step is due once the wait is exceeded, so it lands on the first 10-ms tick past it.
    const std::vector<double> gaps = w.Gaps();
    ASSERT_EQ(gaps.size(), 6u);
    EXPECT_NEAR(gaps[0], 0.11, 1e-9); // "a"
    EXPECT_NEAR(gaps[1], 0.11, 1e-9); // "b" after a letter
    EXPECT_NEAR(gaps[2], 0.11, 1e-9); // "."
    EXPECT_NEAR(gaps[3], 0.51, 1e-9); // " " after the full stop
    EXPECT_NEAR(gaps[4], 0.11, 1e-9); // "c" after the blank
    EXPECT_NEAR(gaps[5], 0.11, 1e-9); // "d"
    EXPECT_EQ(w.printer.PrintedText(), "ab. cd");
    EXPECT_EQ(w.world.right.text->Text(), "ab. cd");
}

TEST(TextPrinter, AutoCompletesHalfASecondAfterTheLastLetterWithoutAnEndPause) {
    PrinterWorld w;
    w.printer.SetText("hi", false, w.done);
    w.After(0.11);
    w.After(0.11);
    EXPECT_EQ(w.printer.StringIndex(), 3); // past the end: no end pause follows
    w.After(0.45);
    EXPECT_EQ(w.done->count, 0);
    w.After(0.06);
    EXPECT_EQ(w.done->count, 1);
    w.After(5.0);
    EXPECT_EQ(w.done->count, 1);
}

TEST(TextPrinter, WaitingForATapShowsTheBlinkerAfterTheEndPauseAndEndsOnTheSecondTap) {
    PrinterWorld w;
    w.printer.SetText("abcd", true, w.done);
    w.After(0.11);
    // First tap while typing: the whole line shows, the line goes on.
    w.world.dialogs->Skip();
    EXPECT_EQ(w.printer.PrintedText(), "abcd");
    EXPECT_EQ(w.done->count, 0);
    EXPECT_FALSE(w.world.right.blinker->ActiveSelf());
    w.After(0.21); // the end pause: 0.05 s per letter
    w.After(0.01);
    EXPECT_TRUE(w.world.right.blinker->ActiveSelf());
    EXPECT_EQ(w.done->count, 0);
    w.world.dialogs->Skip();
    EXPECT_EQ(w.done->count, 1);
    EXPECT_FALSE(w.world.right.blinker->ActiveSelf());
}

TEST(TextPrinter, ATapUnderAutoCompletionShowsAllAndTheLineEndsOnlyAtAFurtherTap) {
    PrinterWorld w;
    w.printer.SetText("abcdef", false, w.done);
    w.After(0.11);
    w.world.dialogs->Skip();
    for (int i = 0; i < 50; ++i) {
        w.After(0.1);
    }
    EXPECT_EQ(w.done->count, 0);
    w.world.dialogs->Skip();
    EXPECT_EQ(w.done->count, 1);
}

TEST(TextPrinter, ColoursThePrintedPartAndKeepsTheRestInPlace) {
    PrinterWorld w;
    w.printer.printedColor = Engine::Color(0.0f, 0.0f, 1.0f, 1.0f);
    w.printer.nonPrintedColor = Engine::Color(1.0f, 0.5f, 0.0f, 1.0f);
    w.printer.SetText("abc", false, w.done);
    w.After(0.11);
    EXPECT_EQ(w.world.right.text->Text(), "<color=#0000FFFF>a</color><color=#FF8000FF>bc</color>");
    w.printer.Skip();
    EXPECT_EQ(w.world.right.text->Text(), "<color=#0000FFFF>abc</color><color=#FF8000FF></color>");
}

TEST(TextPrinter, TypesMultiByteLettersWholeOneCodePointPerStep) {
    PrinterWorld w;
    w.printer.useColorMethod = false;
    w.printer.SetText("Ça é😀", false, w.done);
    std::vector<std::string> shown;
    for (int i = 0; i < 5; ++i) {
        w.After(0.2);
        shown.push_back(w.world.right.text->Text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Ç", "Ça", "Ça ", "Ça é", "Ça é😀"}));
    w.After(0.6);
    EXPECT_EQ(w.done->count, 1);
}

TEST(TextPrinter, AnEmptyLineCompletesAtOnceAndANewLineDropsTheOldCompletion) {
    PrinterWorld w;
    w.printer.SetText("", true, w.done);
    EXPECT_EQ(w.done->count, 1);

    auto first = std::make_shared<CountingCompletion>();
    w.printer.SetText("long line", false, first);
    w.printer.SetText("x", false, w.done);
    w.After(0.11);
    w.After(0.6);
    EXPECT_EQ(first->count, 0);
    EXPECT_EQ(w.done->count, 2);
}

TEST(TextPrinter, InvalidUtf8StillPrintsToItsEnd) {
    PrinterWorld w;
    w.printer.useColorMethod = false;
    const std::string damaged = std::string("a\xC3") + "b\xFF";
    w.printer.SetText(damaged, false, w.done);
    for (int i = 0; i < 10; ++i) {
        w.After(0.2);
    }
    EXPECT_EQ(w.world.right.text->Text(), damaged);
    EXPECT_EQ(w.done->count, 1);
}

} // namespace
} // namespace Corvella::Story::Testing
