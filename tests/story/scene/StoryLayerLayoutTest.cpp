/*
 * Loads the story layer and the input popups from their layout JSON and checks that the loaded
 * objects are connected and behave as a working story screen. LayoutWorld builds the layer over
 * the SceneWorld runtime, hands it the story context and puts its printers on the injected clock.
 * The tests then start a script that only waits, drive the characters directly and step frames
 * before reading the result. What is on stage is read back as text lines and through a mark that
 * tells whether those lines changed.
 */
#include "story/scene/StoryLayerText.h"
#include "story/scene/StoryLayouts.h"
#include "story/scene/UserInputPopup.h"

#include "story/scene/SceneTestSupport.h"
#include "support/BuildPaths.h"

#include "platform/ui/Button.h"
#include "ui/popups/framework/PopupLayouts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>

namespace Corvella::Story::Testing {
namespace {

// The story layer of resources/layouts over the scene world's story context.
struct LayoutWorld {
    // Declared first because the loader and the layer are made over its engine runtime; members
    // are initialised in this order and destroyed in reverse.
    SceneWorld world;
    std::shared_ptr<Engine::UI::UILayoutLoader> loader = Popups::PopupLayouts::CreateLoader();
    Engine::GameObject* layer = nullptr;
    NovelController* novel = nullptr;
    NLCharacterController* characters = nullptr;
    StoryLayerText* text = nullptr;

    LayoutWorld() {
        StoryLayouts::Register(*loader);
        layer = loader->Build(Engine::UI::UILayoutLoader::ReadLayout(std::filesystem::path(TILLORA_RESOURCES_DIR) /
                                                                     "layouts" / "story_layer.json"));
        novel = layer->GetComponent<NovelController>();
        characters = layer->GetComponent<NLCharacterController>();
        text = layer->GetComponentInChildren<StoryLayerText>(true);
        // The defaults are filled in before InitCharactersData, so "mila" is known although the
        // fake loader holds no characters.
        characters->defaultCharacterInfos = {MakeCharacter("mila", {"neutral", "happy"})};
        characters->InitCharactersData(world.loader);
        NovelControllerServices services;
        services.Context = world.context;
        novel->SetServices(std::move(services));
        novel->Init();
        if (auto* dialogs = novel->dialogManager.Get()) {
            for (auto* box : {dialogs->leftDialog.Get(), dialogs->rightDialog.Get()}) {
                // Typing follows the injected clock, so Frames decides how far a line has got
                // rather than the real time a test takes.
                box->printer->SetClock(world.clock);
            }
            characters->SetDialogManager(dialogs);
        }
    }

    Engine::UI::Button* ButtonNamed(const std::string& name) const {
        // Gives the first button of that name, or null when there is none, which the callers
        // assert before pressing it.
        for (auto* button : layer->GetComponentsInChildren<Engine::UI::Button>(true)) {
            if (button->GetGameObject()->Name() == name) {
                return button;
            }
        }
        return nullptr;
    }
};

TEST(StoryLayerLayout, ConnectsTheControllerCharactersDialoguesAndCurtains) {
    LayoutWorld w;
    ASSERT_NE(w.novel, nullptr);
    ASSERT_NE(w.characters, nullptr);
    ASSERT_NE(w.text, nullptr);
    EXPECT_NE(w.novel->novel.Get(), nullptr);
    EXPECT_NE(w.novel->blackCurtainTop.Get(), nullptr);
    EXPECT_NE(w.novel->blackCurtainBottom.Get(), nullptr);
    ASSERT_NE(w.novel->dialogManager.Get(), nullptr);
    EXPECT_NE(w.novel->dialogManager->leftDialog->printer.Get(), nullptr);
    EXPECT_NE(w.novel->dialogManager->rightDialog->nameText.Get(), nullptr);
    EXPECT_NE(w.characters->characterPrefab.Get(), nullptr);
    EXPECT_NE(w.characters->characterPrefab->GetComponent<Character>()->image2.Get(), nullptr);
    EXPECT_FALSE(w.novel->IsNovelEnabled());
}

TEST(StoryLayerLayout, ReadsAsTheCharactersOnStageAndTheWholeLineAndItsButtonsEndTheLineAndTheStory) {
    LayoutWorld w;
    w.world.Frames(6);
    ASSERT_TRUE(w.novel->RunScript("@@wait 100", "story", true, nullptr, false));
    w.characters->ShowCharacter("@mila", "happy", 0.0f, false);
    auto done = std::make_shared<CountingCompletion>();
    w.characters->Say("@mila", "Welcome to the farm!", true, done);
    w.world.Frames(3);
    // Only 0.3 s have passed, too little to type 20 letters at about 0.1 s each, yet the text
    // holds the whole line: it reports what is said, not what is printed so far.
    EXPECT_EQ(w.text->PresentText(), (std::vector<std::string>{"mila (happy)", "mila: Welcome to the farm!"}));

    Engine::UI::Button* next = w.ButtonNamed("Next");
    ASSERT_NE(next, nullptr);
    next->OnClick().Invoke(); // the typing completes
    EXPECT_EQ(done->count, 0);
    // Two seconds outlast the pause after a completed line: at 0.05 s per letter, 20 letters take
    // 1 s. Without these frames the second press could fall inside that pause.
    w.world.Frames(20);
    next->OnClick().Invoke(); // the line ends
    EXPECT_EQ(done->count, 1);

    Engine::UI::Button* skip = w.ButtonNamed("Skip");
    ASSERT_NE(skip, nullptr);
    skip->OnClick().Invoke();
    EXPECT_TRUE(w.novel->Program()->IsSkipping());
}

// The text front end reads the layer again only when its mark moves: the mark follows every change of its lines.
TEST(StoryLayerLayout, ItsMarkMovesWhenItsLinesChangeAndOnlyThen) {
    LayoutWorld w;
    w.world.Frames(6);
    ASSERT_TRUE(w.novel->RunScript("@@wait 100", "story", true, nullptr, false));
    // One change to the stage and the full list of lines expected after it; the steps build on
    // each other, so their order matters.
    struct Step {
        const char* what;
        std::function<void(LayoutWorld&)> act;
        std::vector<std::string> lines;
    };
    const std::vector<Step> steps = {
        {"shown", [](LayoutWorld& l) { l.characters->ShowCharacter("@mila", "happy", 0.0f, false); }, {"mila (happy)"}},
        {"left as it is", [](LayoutWorld&) {}, {"mila (happy)"}},
        {"another impression",
         [](LayoutWorld& l) { l.characters->ChangeImpression("@mila", "neutral", false, false, 0.0f); },
         {"mila (neutral)"}},
        {"says a line",
         [](LayoutWorld& l) {
             l.characters->Say("@mila", "Welcome to the farm!", true, std::make_shared<CountingCompletion>());
         },
         {"mila (neutral)", "mila: Welcome to the farm!"}},
        {"says another",
         [](LayoutWorld& l) {
             // As long as the line before it, 20 letters, so a mark that followed only the length
             // of the text would miss this change.
             l.characters->Say("@mila", "Welcome to the town!", true, std::make_shared<CountingCompletion>());
         },
         {"mila (neutral)", "mila: Welcome to the town!"}},
        {"taken off the stage", [](LayoutWorld& l) { l.characters->RemoveCharacter("@mila", false); }, {}},
    };
    std::vector<std::string> lines = w.text->PresentText();
    std::optional<std::uint64_t> mark = w.text->PresentTextMark();
    // Without a value on both sides, two empty marks would compare equal and the checks below
    // would say nothing about change.
    ASSERT_TRUE(mark.has_value());
    for (const Step& step : steps) {
        step.act(w);
        w.world.Frames(3);
        const std::vector<std::string> now = w.text->PresentText();
        const std::optional<std::uint64_t> nowMark = w.text->PresentTextMark();
        EXPECT_EQ(now, step.lines) << step.what;
        // Holds in both directions against the previous step, not the start. After "left as it is"
        // the lines are equal, so the mark must stay; from "mila (happy)" to "mila (neutral)" they
        // differ, so it must move.
        EXPECT_EQ(nowMark == mark, now == lines) << step.what;
        lines = now;
        mark = nowMark;
    }
}

TEST(StoryLayerLayout, TheInputPopupLayoutsLoad) {
    LayoutWorld w;
    for (const char* file : {"choose_name_popup.json", "two_choice_popup.json", "single_choice_popup.json"}) {
        Engine::GameObject* popup = w.loader->Build(
            Engine::UI::UILayoutLoader::ReadLayout(std::filesystem::path(TILLORA_RESOURCES_DIR) / "layouts" / file));
        ASSERT_NE(popup, nullptr) << file;
        const auto* input = popup->GetComponent<UserInputPopup>();
        ASSERT_NE(input, nullptr) << file;
        EXPECT_NE(input->header.Get(), nullptr) << file;
        // Checks presence and absence at once: the name popup must have its input field connected,
        // and the two choice popups must have none.
        EXPECT_EQ(input->input.Get() != nullptr, std::string(file) == "choose_name_popup.json") << file;
    }
}

} // namespace
} // namespace Corvella::Story::Testing
