/*
 * Checks that the loader turns JSON layouts into object trees and refuses bad ones with a message
 * that says where the fault is. Layouts come from the shipped popup file, from JSON written in the
 * tests or from files made in a temporary folder. LoadTemplate and BuildTemplate give a template
 * that is copied into the canvas with Instantiate before use, while Build makes a live tree
 * directly under the given parent, or a root when the parent is null. The rejection cases also
 * compare the number of live roots before and after.
 */
#include "UITestSupport.h"

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UILayoutLoader.h"
#include "support/BuildPaths.h"

#include <fstream>

namespace Corvella::Engine::UI::Testing {
namespace {

// The resources directory is a macro that the build must define.
const std::filesystem::path MessagePopup =
    std::filesystem::path(TILLORA_RESOURCES_DIR) / "layouts" / "message_popup.json";

class LayoutLoaderTest : public UITest {
protected:
    // Roots that are still listed but no longer alive are left out, so an object the loader has
    // destroyed does not count as left behind.
    std::size_t LiveRoots() const {
        std::size_t n = 0;
        for (GameObject* root : runtime->RootObjects()) {
            n += root->IsAlive() ? 1 : 0;
        }
        return n;
    }
    UILayoutLoader loader;
};

TEST_F(LayoutLoaderTest, TheShippedMessagePopupBuildsAsATemplateAndWorksOnceCopied) {
    GameObject* popupTemplate = loader.LoadTemplate(MessagePopup);
    ASSERT_TRUE(popupTemplate->IsTemplate());
    Frame();
    // This point is the centre of the window once the popup is copied. The template itself must
    // not be hit there, even after a pass.
    EXPECT_EQ(ui->Raycast({500, 1000}), nullptr);

    GameObject* popup = GameObject::Instantiate(*popupTemplate, canvasObject);
    int clicks = 0;
    // Listener and text are set on the copy, through paths relative to the popup's root. The last
    // check of the test relies on this: the template must still hold its own text.
    popup->FindChild("Window/OkButton")->GetComponent<Button>()->OnClick().AddListener([&] { ++clicks; });
    popup->FindChild("Window/Message")->GetComponent<TextLabel>()->SetText("Out of lives");
    Frame();

    auto* window = dynamic_cast<RectTransform*>(popup->FindChild("Window")->GetTransform());
    // The 800 x 600 window is centred: (1000 - 800) / 2 = 100 and (2000 - 600) / 2 = 700. Header
    // and button are inset by 40, which gives x 140 and width 720; the header's top is at 1300 -
    // 40 = 1260 and the button's bottom at 700 + 40 = 740.
    EXPECT_EQ(window->WorldRect(), (Engine::Rect{100, 700, 800, 600}));
    auto* header = dynamic_cast<RectTransform*>(popup->FindChild("Window/Header")->GetTransform());
    EXPECT_EQ(header->WorldRect(), (Engine::Rect{140, 1180, 720, 80}));
    auto* ok = dynamic_cast<RectTransform*>(popup->FindChild("Window/OkButton")->GetTransform());
    EXPECT_EQ(ok->WorldRect(), (Engine::Rect{140, 740, 720, 120}));
    EXPECT_EQ(popup->FindChild("Window")->GetComponent<Image>()->Type(), ImageType::Sliced);

    ui->Events().Click(ok->WorldRect().Center());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(popupTemplate->FindChild("Window/Message")->GetComponent<TextLabel>()->Text(), "Message");
}

TEST_F(LayoutLoaderTest, ReferencesByPathPointIntoTheCopiedTree) {
    // The toggle names its check mark by path, and that object is described under "children", so
    // the reference can be resolved only once the child has been built.
    const auto layout = nlohmann::json::parse(R"({
        "name": "Option",
        "components": [ { "type": "Image" }, { "type": "Toggle", "checkMark": "Mark" } ],
        "children": [ { "name": "Mark", "components": [ { "type": "Image" } ] } ] })");
    GameObject* original = loader.BuildTemplate(layout);
    GameObject* copy = GameObject::Instantiate(*original, canvasObject);
    auto* toggle = copy->GetComponent<Toggle>();
    ASSERT_NE(toggle, nullptr);
    // Comparing pointers shows that the copy's toggle refers to the copy's own image. A reference
    // still pointing into the original would make a click on the copy change the template's mark.
    EXPECT_EQ(toggle->CheckMark(), copy->FindChild("Mark")->GetComponent<Image>());
}

TEST_F(LayoutLoaderTest, GameTypesCanBeAdded) {
    // The callback receives the object being built and the JSON of the one component, and adds
    // whatever it needs. The second argument of Text is the place name for an error message.
    loader.RegisterComponent("Badge", [](GameObject& go, const nlohmann::json& c, const auto&) {
        go.AddComponent<TextLabel>(UILayoutLoader::Text(c.at("count"), "Badge.count"));
    });
    GameObject* built = loader.Build(
        nlohmann::json::parse(R"({"name": "B", "components": [{"type": "Badge", "count": "3"}]})"), canvasObject);
    // Build gives a live object under the canvas, so no Instantiate is needed here.
    EXPECT_TRUE(built->ActiveInHierarchy());
    EXPECT_EQ(built->GetComponent<TextLabel>()->Text(), "3");
}

TEST_F(LayoutLoaderTest, WholeNumberMembersTakeTheWhole32BitRange) {
    // The two limits themselves must be accepted; the cases in BadLayouts go past them. Padding is
    // listed as left, right, top, bottom, so 2.9 is the right side and -3 the top.
    const auto layout = nlohmann::json::parse(R"({"name": "A", "components": [
        {"type": "Canvas", "sortingOrder": -2147483648},
        {"type": "GridLayout", "constraintCount": 2147483647, "padding": [1, 2.9, -3, 4]},
        {"type": "TextInput", "characterLimit": -5}]})");
    GameObject* root = loader.Build(layout, nullptr);
    EXPECT_EQ(root->GetComponent<Canvas>()->SortingOrder(), INT32_MIN);
    const auto* grid = root->GetComponent<GridLayoutGroup>();
    EXPECT_EQ(grid->ConstraintCount(), INT32_MAX);
    EXPECT_EQ(grid->Padding().right, 2); // fractions are cut off
    EXPECT_EQ(grid->Padding().top, -3);
    EXPECT_EQ(root->GetComponent<TextInput>()->CharacterLimit(), 0u); // a negative limit means none
}

// The json text must be well formed, as it is parsed outside the try block; what is wrong with it
// is its content. The message is a part of the expected error text, not all of it.
struct BadLayout {
    const char* name;
    const char* json;
    const char* message;
};

class BadLayouts : public LayoutLoaderTest, public ::testing::WithParamInterface<BadLayout> {};

TEST_P(BadLayouts, AreRejectedWithTheirPlaceAndLeaveNothingBehind) {
    const std::size_t before = LiveRoots();
    const auto layout = nlohmann::json::parse(GetParam().json);
    try {
        // Built without a parent, so a tree left half made would be a root and show in the count
        // below.
        loader.Build(layout, nullptr);
        // FAIL returns from the test, so an accepted layout is reported once and the root count is
        // not compared.
        FAIL() << "accepted";
    } catch (const InvalidDataException& e) {
        EXPECT_THAT(e.Message(), ::testing::HasSubstr(GetParam().message));
    }
    EXPECT_EQ(LiveRoots(), before);
}

// Places are written as object names joined by slashes, then the component type and the member
// after dots, as in A/B or A.Canvas.sortingOrder. The character limit case is the largest unsigned
// 64-bit number: cut to 32 bits it would become -1 and pass for a negative limit, which means
// none. 1e39 is an ordinary double but more than a float can hold.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadLayouts,
    ::testing::Values(BadLayout{"NotAnObject", "[1, 2]", "root: expected an object"},
                      BadLayout{"NoName", R"({"children": []})", "needs a non-empty"},
                      BadLayout{"UnknownComponent", R"({"name": "A", "children": [{"name": "B",
                                "components": [{"type": "Sparkles"}]}]})",
                                "A/B: unknown component type 'Sparkles'"},
                      BadLayout{"TextForNumber", R"({"name": "A", "rect": {"sizeDelta": ["wide", 3]}})",
                                "A.rect.sizeDelta: expected a number"},
                      BadLayout{"BadEnum", R"({"name": "A", "components": [{"type": "GridLayout",
                                "constraint": "Diagonal"}]})",
                                "unknown value 'Diagonal'"},
                      BadLayout{"MissingReference", R"({"name": "A", "components": [{"type": "ScrollRect",
                                "content": "Viewport/Content"}]})",
                                "no matching component at 'Viewport/Content'"},
                      BadLayout{"AlignmentOutOfRange", R"({"name": "A", "components": [{"type": "Label",
                                "alignment": 12}]})",
                                "expected a whole number from 0 to 8"},
                      // Numbers beyond what their member holds are refused, never cast.
                      BadLayout{"PaddingBeyond32Bits", R"({"name": "A", "components": [{"type": "VerticalLayout",
                                "padding": [0, 0, 1e10, 0]}]})",
                                "A.VerticalLayout.padding: expected a whole number from -2147483648 to 2147483647"},
                      BadLayout{"SortingOrderBeyond32Bits", R"({"name": "A", "components": [{"type": "Canvas",
                                "sortingOrder": -3000000000}]})",
                                "A.Canvas.sortingOrder: expected a whole number from -2147483648 to 2147483647"},
                      BadLayout{"CharacterLimitBeyond32Bits", R"({"name": "A", "components": [{"type": "TextInput",
                                "characterLimit": 18446744073709551615}]})",
                                "A.TextInput.characterLimit: expected a whole number from -2147483648 to 2147483647"},
                      BadLayout{"ConstraintCountBeyond32Bits", R"({"name": "A", "components": [{"type": "GridLayout",
                                "constraintCount": 1e300}]})",
                                "A.GridLayout.constraintCount: expected a whole number from -2147483648 to 2147483647"},
                      BadLayout{"NumberBeyondAFloat", R"({"name": "A", "components": [{"type": "Label",
                                "fontSize": 1e39}]})",
                                "A.Label.fontSize: expected a number from -3.4028235e+38 to 3.4028235e+38"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayoutLoaderTest, FilesThatCannotBeReadOrParsedAreReported) {
    EXPECT_THROW(loader.LoadTemplate(folder.Path() / "missing.json"), IOException);
    const auto broken = folder.Path() / "broken.json";
    // The temporary stream is destroyed at the end of this statement, which writes out and closes
    // the file before the loader opens it. The text stops after the colon, so the file can be read
    // but not parsed, and the exception type differs from that of the missing file.
    std::ofstream(broken) << "{\"name\": ";
    EXPECT_THROW(loader.LoadTemplate(broken), InvalidDataException);
}

} // namespace
} // namespace Corvella::Engine::UI::Testing
