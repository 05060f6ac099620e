// Localized labels: right-to-left detection, shaping and alignment mirroring, and the text components.

#include "LocalizationTestSupport.h"

#include "backend/localization/LabelExtensions.h"
#include "backend/localization/LocalizationProvider.h"
#include "backend/localization/LocalizedText.h"
#include "backend/localization/LocalizedTextExtensions.h"
#include "backend/localization/LocalizedTextGroup.h"
#include "framework/globalization/Bidi.h"
#include "framework/globalization/Unicode.h"
#include "platform/ui/UITestSupport.h"

#include <gtest/gtest.h>

namespace Corvella::Localization {
namespace {

using Engine::UI::TextAlignment;
using Engine::UI::TextLabel;
using Globalization::Culture;
namespace Unicode = Globalization::Unicode;

class LocalizedLabelTest : public Engine::UI::Testing::UITest {
protected:
    // The shared provider is global state; without the reset, the next test would start with this
    // one's culture.
    ~LocalizedLabelTest() override { LocalizationProvider::ResetShared(); }
    void ShareCulture(const std::string& name, Testing::Table texts = {}) {
        LocalizationProvider::SetShared(Testing::Provider(Culture::Get(name), texts));
    }
    TextLabel* Label(TextAlignment alignment = TextAlignment::Center, std::string text = {}) {
        auto* label = Engine::GameObject::Create("label", canvasObject)->AddComponent<TextLabel>(std::move(text));
        label->SetAlignment(alignment);
        return label;
    }
    // What a right-to-left label draws from its text, left to right (its tags become styles, not letters).
    static std::string Drawn(const TextLabel& label) {
        // Tags go first, or their letters would be reordered with the text. The reordering works
        // on code points because a Hebrew or Arabic letter takes several UTF-8 bytes, which must
        // stay together.
        return Unicode::ToUtf8(
            Globalization::Bidi::VisualRightToLeft(Unicode::ToCodePoints(TextLabel::StripTags(label.Text()))));
    }
};

TEST_F(LocalizedLabelTest, HebrewAndArabicTextsAreShapedForARightToLeftLabelAndDrawnInVisualOrder) {
    ShareCulture("he");
    struct Case {
        const char* text;
        const char* drawn;
    };
    // The digits move to the left end but keep their own order: "2024" is still read as 2024 while
    // the letters before it are reversed. In the second case the two words also change places, and
    // the color tag adds nothing to what is drawn.
    const Case cases[] = {
        {"שלום 2024", "2024 םולש"},
        {"<color=red>שלום</color> עולם", "םלוע םולש"},
        // meem reh hah beh alef, joined, and digits in their own order.
        {"مرحبا 12", "12 \uFE8E\uFE92\uFEA3\uFEAE\uFEE3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextLabel* label = Label(TextAlignment::TopLeft);
        LabelExtensions::SetLocalizedText(*label, c.text, false);
        EXPECT_TRUE(label->IsRightToLeftText());
        EXPECT_EQ(label->Alignment(), TextAlignment::TopRight);
        EXPECT_EQ(Drawn(*label), c.drawn);
    }
    // The tags survive the shaping whole.
    TextLabel* tagged = Label();
    LabelExtensions::SetLocalizedText(*tagged, "<color=red>مرحبا</color>", false);
    // "<color=red>" has 11 characters and "</color>" has 8, so these two cuts compare exactly the
    // opening and the closing tag.
    EXPECT_EQ(tagged->Text().substr(0, 11), "<color=red>");
    EXPECT_EQ(tagged->Text().substr(tagged->Text().size() - 8), "</color>");
}

TEST_F(LocalizedLabelTest, InARightToLeftCultureOnlyTextsStartingWithARightToLeftLetterAreConverted) {
    ShareCulture("ar");
    struct Case {
        const char* text;
        TextAlignment before;
        bool rtl;
        TextAlignment after;
    };
    // Digits and punctuation do not make a text right-to-left, and a leading tag is skipped to
    // find the first letter. Alignment follows the outcome, not the old side: Right becomes Left
    // for "Level 12", while BottomLeft stays since it already fits. The vertical part is kept, as
    // in TopRight to TopLeft, and an empty text counts as left-to-right.
    const Case cases[] = {
        {"Level 12", TextAlignment::Right, false, TextAlignment::Left},
        {"Level 12", TextAlignment::BottomLeft, false, TextAlignment::BottomLeft},
        {"123 456!", TextAlignment::TopRight, false, TextAlignment::TopLeft},
        {"<b>مرحبا</b>", TextAlignment::Left, true, TextAlignment::Right},
        {"مرحبا", TextAlignment::Center, true, TextAlignment::Center},
        {"", TextAlignment::TopRight, false, TextAlignment::TopLeft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextLabel* label = Label(c.before);
        LabelExtensions::SetLocalizedText(*label, c.text, false);
        EXPECT_EQ(label->IsRightToLeftText(), c.rtl);
        EXPECT_EQ(label->Alignment(), c.after);
        if (!c.rtl) {
            EXPECT_EQ(label->Text(), c.text) << "shown unchanged";
        }
    }
}

TEST_F(LocalizedLabelTest, InALeftToRightCultureLabelsAreSetBackToLeftToRightUnlessForced) {
    ShareCulture("en", {{"title", "Hello"}});
    TextLabel* label = Label(TextAlignment::BottomRight, "editor text");
    // Starts in the opposite state, so the checks below prove that the flag and the side are
    // actively put back and not merely left alone.
    label->SetIsRightToLeftText(true);
    LabelExtensions::SetLocalizedText(*label, "שלום", false);
    EXPECT_EQ(label->Text(), "שלום");
    EXPECT_FALSE(label->IsRightToLeftText());
    EXPECT_EQ(label->Alignment(), TextAlignment::BottomLeft);
    // Horizontally centred alignments have no side to mirror and must come through unchanged.
    for (const TextAlignment centred : {TextAlignment::Top, TextAlignment::Center, TextAlignment::Bottom}) {
        TextLabel* kept = Label(centred);
        LabelExtensions::SetLocalizedText(*kept, "Hello", false);
        EXPECT_EQ(kept->Alignment(), centred);
    }
    // The last argument forces the conversion although the culture is English. It also leaves the
    // label right-to-left, which gives the unforced calls below something to undo.
    LabelExtensions::SetLocalizedText(*label, "שלום", true);
    EXPECT_TRUE(label->IsRightToLeftText()) << "forced";
    LabelExtensions::SetLocalizedTextId(*label, "title", "Default", false);
    EXPECT_EQ(label->Text(), "Hello");
    // The key is not in the table, so the default text is shown, and it goes through the same
    // direction handling as a found one.
    LabelExtensions::SetLocalizedTextId(*label, "absent", "Default", false);
    EXPECT_EQ(label->Text(), "Default");
    EXPECT_FALSE(label->IsRightToLeftText());
}

TEST_F(LocalizedLabelTest, WithoutASharedProviderTheDefaultTextIsShownAndOnlyForcingConverts) {
    TextLabel* label = Label(TextAlignment::Left);
    LabelExtensions::SetLocalizedTextId(*label, "greeting", "שלום", false);
    EXPECT_EQ(label->Text(), "שלום");
    EXPECT_FALSE(label->IsRightToLeftText());
    // The same key and text as above: only the force flag differs, so it alone accounts for the
    // new direction and for Left turning into Right.
    LabelExtensions::SetLocalizedTextId(*label, "greeting", "שלום", true);
    EXPECT_TRUE(label->IsRightToLeftText());
    EXPECT_EQ(label->Alignment(), TextAlignment::Right);
    // Bytes that are not UTF-8 are shown as they are.
    LabelExtensions::SetLocalizedText(*label, "\xD7\x90\xFF", true);
    // The first two bytes are a valid Hebrew letter, so the text would count as right-to-left if
    // it could be decoded; the byte FF, which never occurs in UTF-8, prevents that. The flag set
    // by the forced call before is cleared as well.
    EXPECT_EQ(label->Text(), "\xD7\x90\xFF");
    EXPECT_FALSE(label->IsRightToLeftText());
}

class LocalizedTextTest : public LocalizedLabelTest {
protected:
    // "subtitle" exists in Hebrew only, so the tests can see one key go from missing to found and
    // back by changing the culture. The manager is already there when this body runs, because
    // member initializers come before it.
    LocalizedTextTest() {
        manager->tables["en"] = {{"title", "Welcome"}};
        manager->tables["he"] = {{"title", "ברוכים הבאים"}, {"subtitle", "שלב"}};
        panel = Engine::GameObject::Create("panel", canvasObject);
    }
    // Each object made here is called "caption" and sits under "panel", which is why the expected
    // warnings name panel/caption.
    LocalizedText* Text(const std::string& key, const std::string& editorText) {
        Engine::GameObject* go = Engine::GameObject::Create("caption", panel);
        go->AddComponent<TextLabel>(editorText);
        auto* text = go->AddComponent<LocalizedText>();
        text->SetTextId(key);
        return text;
    }
    std::size_t Warnings(const std::string& part) const {
        std::size_t count = 0;
        for (const auto& line : log->Lines()) {
            // The conditional covers the whole && test, so a line adds 1 only when it is a warning
            // and also contains the part.
            count += line.type == Engine::LogType::Warning && line.text.find(part) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    std::shared_ptr<Testing::TableManager> manager = Testing::TableManager::Create();
    Engine::GameObject* panel = nullptr;
};

TEST_F(LocalizedTextTest, AComponentShowsItsKeyAndFollowsEveryCultureChange) {
    LocalizationProvider::SetShared(manager);
    LocalizedText* title = Text("title", "Title from the scene");
    LocalizedText* missing = Text("subtitle", "Subtitle from the scene");
    Frame(); // starts: takes the shared provider
    // Not initialized yet: nothing found, the scene's text stays, and nobody is warned.
    EXPECT_EQ(title->Text(), "Title from the scene");
    EXPECT_EQ(Warnings("[Localization]"), 0u);

    // Nothing is held, so the fetch completes at once and both components are already updated when
    // Result returns, without another frame.
    manager->InitializeAsync({}).Result();
    EXPECT_EQ(title->Text(), "Welcome");
    EXPECT_EQ(missing->Text(), "Subtitle from the scene");
    EXPECT_EQ(Warnings("[Localization] Value for key 'subtitle' does not exist (panel/caption). Check the key for "
                       "spaces, typos and other mistakes."),
              1u);

    manager->SetCultureAsync("he", {}).Result();
    EXPECT_EQ(missing->Text(), "שלב");
    EXPECT_TRUE(title->TextGraphics()->IsRightToLeftText());
    // Both words are reversed as one run, so the first word of the phrase ends up at the right
    // edge.
    EXPECT_EQ(Drawn(*title->TextGraphics()), "םיאבה םיכורב");

    Engine::Object::Destroy(title->GetGameObject());
    Frame();
    manager->SetCultureAsync("en", {}).Result(); // a destroyed component is no longer called
    // The Hebrew text does not linger: with no English value, the component returns to the text it
    // had in the scene.
    EXPECT_EQ(missing->Text(), "Subtitle from the scene");
}

TEST_F(LocalizedTextTest, AnEmptyKeyKeepsTheTextAndNamesTheObject) {
    manager->InitializeAsync({}).Result();
    LocalizedText* text = Text("", "As designed");
    // The provider is handed over directly and is already initialized, so the empty key is
    // reported at once.
    text->SetLocalizationProvider(manager);
    EXPECT_EQ(text->Text(), "As designed");
    EXPECT_EQ(Warnings("[Localization] Missing key for panel/caption"), 1u);

    // Bound from code: key, default and text at once.
    LocalizationProvider::SetShared(manager);
    LocalizedTextExtensions::SetLocalizedText(*text, "title", "Fallback");
    EXPECT_EQ(text->TextId(), "title");
    EXPECT_EQ(text->DefaultText(), "Fallback");
    EXPECT_EQ(text->Text(), "Welcome");
    // A key without a value now falls back to the default given in this call, neither to the
    // "Welcome" shown before nor to the scene's "As designed".
    LocalizedTextExtensions::SetLocalizedText(*text, "nothing", "Fallback");
    EXPECT_EQ(text->Text(), "Fallback");
}

TEST_F(LocalizedTextTest, AGroupStopsAtAnEmptyKeyAndWaitsForTheManagerBeforeWarning) {
    Engine::GameObject* go = Engine::GameObject::Create("group", canvasObject);
    // Kept inactive while it is built, so that the group does not wake before its data is in
    // place.
    go->SetActive(false);
    auto* first = Engine::GameObject::Create("first", go)->AddComponent<TextLabel>("one");
    auto* second = Engine::GameObject::Create("second", go)->AddComponent<TextLabel>("two");
    auto* third = Engine::GameObject::Create("third", go)->AddComponent<TextLabel>("three");
    auto* group = go->AddComponent<LocalizedTextGroup>();
    // The order matters. "subtitle" has no English text and comes first, so the pass before
    // initialization ends there and never reaches "title". Afterwards the pass must get beyond
    // that missing value and the null entry for "two" to become "Welcome"; the empty key is last
    // because the pass stops at it.
    group->LocalizationData() = {std::make_shared<LocalizedTextGroup::TextData>("subtitle", first), nullptr,
                                 std::make_shared<LocalizedTextGroup::TextData>("title", second),
                                 std::make_shared<LocalizedTextGroup::TextData>("", third)};
    go->SetActive(true); // wakes: default texts from the labels
    group->SetLocalizationProvider(manager);
    EXPECT_EQ(second->Text(), "two") << "before initialization the pass stops at the first text it lacks";

    manager->InitializeAsync({}).Result();
    EXPECT_EQ(first->Text(), "one");
    EXPECT_EQ(second->Text(), "Welcome");
    // A missing value is reported under the group's own object, but an empty key under the object
    // of its label, hence the two different paths.
    EXPECT_EQ(Warnings("Value for key 'subtitle' does not exist (Canvas/group)"), 1u);
    EXPECT_EQ(Warnings("[Localization] Missing key for group/third"), 1u);
}

} // namespace
} // namespace Corvella::Localization
