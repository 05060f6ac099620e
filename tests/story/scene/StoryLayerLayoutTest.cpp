#include "story/scene/StoryLayerText.h"
#include "story/scene/StoryLayouts.h"
#include "story/scene/UserInputPopup.h"

#include "story/scene/SceneTestSupport.h"
#include "support/BuildPaths.h"

#include "platform/frontend/ScreenReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UISystem.h"
#include "ui/popups/framework/PopupLayouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace Corvella::Story::Testing {
namespace {

// The story layer of resources/layouts over the scene world's story context.
struct LayoutWorld {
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
        characters->defaultCharacterInfos = {MakeCharacter("mila", {"neutral", "happy"})};
        characters->InitCharactersData(world.loader);
        NovelControllerServices services;
        services.Context = world.context;
        novel->SetServices(std::move(services));
        novel->Init();
        if (auto* dialogs = novel->dialogManager.Get()) {
            for (auto* box : {dialogs->leftDialog.Get(), dialogs->rightDialog.Get()}) {
                box->printer->SetClock(world.clock);
            }
            characters->SetDialogManager(dialogs);
        }
    }

    Engine::UI::Button* ButtonNamed(const std::string& name) const {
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
    EXPECT_EQ(w.text->PresentText(), (std::vector<std::string>{"mila (happy)", "mila: Welcome to the farm!"}));

    Engine::UI::Button* next = w.ButtonNamed("Next");
    ASSERT_NE(next, nullptr);
    next->OnClick().Invoke(); // the typing completes
    EXPECT_EQ(done->count, 0);
    w.world.Frames(20);
    next->OnClick().Invoke(); // the line ends
    EXPECT_EQ(done->count, 1);

    Engine::UI::Button* skip = w.ButtonNamed("Skip");
    ASSERT_NE(skip, nullptr);
    skip->OnClick().Invoke();
    EXPECT_TRUE(w.novel->Program()->IsSkipping());
}

// A screen under the story layer (the lobby, say) with one full-screen button, "Play", and the layer over it.
struct CoveredScreen {
    SceneWorld world;
    std::unique_ptr<Engine::UI::UISystem> ui;
    Engine::UI::Button* play = nullptr;
    NovelController* novel = nullptr;

    CoveredScreen() {
        world.runtime.MutableOptions().screenWidth = 540;
        world.runtime.MutableOptions().screenHeight = 960;
        ui = std::make_unique<Engine::UI::UISystem>(world.runtime);
        auto loader = Popups::PopupLayouts::CreateLoader();
        StoryLayouts::Register(*loader);
        Engine::GameObject* screen = loader->Build(nlohmann::json::parse(R"({
          "name": "Lobby",
          "components": [{"type": "Canvas", "referenceResolution": [1080, 1920]}],
          "children": [{"name": "Play", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                        "components": [{"type": "Image"}, {"type": "Button"}],
                        "children": [{"name": "Label",
                                      "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                      "components": [{"type": "Label", "text": "Play"}]}]}]})"));
        play = screen->GetComponentInChildren<Engine::UI::Button>();
        Engine::GameObject* layer =
            loader->Build(Engine::UI::UILayoutLoader::ReadLayout(std::filesystem::path(TILLORA_RESOURCES_DIR) /
                                                                 "layouts" / "story_layer.json"),
                          screen);
        novel = layer->GetComponent<NovelController>();
        // The story's commands (its exit) act on this layer.
        world.links->novel = novel;
        NovelControllerServices services;
        services.Context = world.context;
        novel->SetServices(std::move(services));
        ui->UpdateLayout();
        novel->Init();
        world.Frames(6);
    }
    ~CoveredScreen() { ui.reset(); }

    // A touch in the middle of the screen reaches the button, and the text front end offers it.
    bool PlayTakesInput() const {
        Engine::UI::Graphic* hit = ui->Raycast(Engine::Vector2(270.0f, 480.0f));
        const bool touched = hit != nullptr && Engine::UI::EventSystem::FindHandler<Engine::UI::IPointerClickHandler>(
                                                   hit->GetGameObject()) == play->GetGameObject();
        const Engine::Frontend::ScreenView view = Engine::Frontend::ScreenReader::Read(*ui);
        const bool offered = std::any_of(view.actions.begin(), view.actions.end(),
                                         [](const Engine::Frontend::ScreenAction& a) { return a.text == "Play"; });
        EXPECT_EQ(touched, offered) << view.Text();
        return touched && offered;
    }
};

// While a story is shown over a screen, that screen takes no input: its buttons are covered for a touch and listed
// unpressable in the terminal. A skipped story (faded out, going on out of sight) and an ended one give it back.
TEST(StoryLayerLayout, AShownStoryTakesTheInputOfTheScreenBelowUntilItIsSkippedOrEnds) {
    CoveredScreen s;
    EXPECT_TRUE(s.PlayTakesInput()) << "no story";

    ASSERT_TRUE(s.novel->RunScript("@@wait 100", "skipped", true, nullptr, false));
    s.world.Frames(2);
    EXPECT_FALSE(s.PlayTakesInput()) << "a story over the screen";
    s.novel->SkipScript();
    s.world.Frames(1);
    EXPECT_FALSE(s.PlayTakesInput()) << "the skipped story still fading out";
    s.world.Frames(10);
    ASSERT_TRUE(s.novel->IsRunning()) << "the skipped story goes on";
    EXPECT_TRUE(s.PlayTakesInput()) << "the skipped story out of sight";

    ASSERT_TRUE(s.novel->RunScript("@@wait 0.3", "told", true, nullptr, false));
    s.world.Frames(1);
    EXPECT_FALSE(s.PlayTakesInput()) << "the next story is shown again";
    ASSERT_TRUE(s.world.FramesUntil([&] { return !s.novel->IsRunning(); }, 50));
    s.world.Frames(2);
    EXPECT_TRUE(s.PlayTakesInput()) << "the story ended";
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
        EXPECT_EQ(input->input.Get() != nullptr, std::string(file) == "choose_name_popup.json") << file;
    }
}

} // namespace
} // namespace Corvella::Story::Testing
