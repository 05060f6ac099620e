// The house banner: the entries text into links and pictures, the strip's height (never folded over the layout),
// the once-a-second rule with its one message per change, and the view's rotation with the built-in pictures and
// the press that opens the slot's link.

#include "ads/presentation/DefaultBanner.h"
#include "framework/app/IReadOnlyKeyValueStorage.h"
#include "framework/app/Messenger.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"
#include "platform/ui/UITestSupport.h"
#include "support/BuildPaths.h"
#include "support/MapKeyValueStorage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace Corvella::Tillora::Presentation::Testing {
namespace {

// Each row pairs a text with the links and pictures expected from it, index for index. Parse never
// fails on the malformed rows; it answers them with empty strings, so both lists keep the same
// length.
TEST(HouseBannerEntriesTest, TheEntriesTextGivesOneSlotPerPart) {
    struct Case {
        std::string text;
        std::vector<std::string> links;
        std::vector<std::string> pictures;
    };
    // A slot is split at its first comma: {a,b,c} gives the link "a" and the picture "b,c", while
    // {a}, with no comma, leaves both empty. An empty {} still takes its place, which keeps c and
    // d at index 2 in the fourth row.
    const std::vector<Case> cases = {
        {"{a,b},{c,d}", {"a", "c"}, {"b", "d"}},
        {"{a}", {""}, {""}},
        {"{a,b,c}", {"a"}, {"b,c"}},
        {"{a,b},{},{c,d}", {"a", "", "c"}, {"b", "", "d"}},
        {"{{a,b}}", {"a"}, {"b"}},
        {"}{", {""}, {""}},
    };
    for (const Case& c : cases) {
        const HouseBannerEntries entries = HouseBannerEntries::Parse(c.text);
        EXPECT_EQ(entries.Links, c.links) << c.text;
        EXPECT_EQ(entries.Pictures, c.pictures) << c.text;
    }
    // No text gives no slots at all, whereas the row "}{" above still counts as one empty slot.
    EXPECT_EQ(HouseBannerEntries::Parse("").Count(), 0u);

    // Both calls go through the class without an object, so the parsed slots are shared and
    // outlast this test. The second call must leave the result of the first in place.
    DefaultBannerController::ParseBannerUrls("{a,b},{c,d}");
    DefaultBannerController::ParseBannerUrls("");
    EXPECT_EQ(DefaultBannerController::BannerUrls().Links, (std::vector<std::string>{"a", "c"}))
        << "an empty text changes nothing";
}

TEST(DefaultBannerViewTest, TheStripIsTheReferenceOffsetLessTwentyAnd110WhenThatIsNotAboveZero) {
    // 174 - 20 = 154 is used as it is. 20 - 20 = 0 is the boundary: it already falls back to 110,
    // as do 5 - 20 = -15 and -40 - 20 = -60.
    EXPECT_FLOAT_EQ(DefaultBannerView::HeightFor(174), 154);
    EXPECT_FLOAT_EQ(DefaultBannerView::HeightFor(20), 110);
    EXPECT_FLOAT_EQ(DefaultBannerView::HeightFor(5), 110) << "a negative height would fold over the layout";
    EXPECT_FLOAT_EQ(DefaultBannerView::HeightFor(-40), 110);
}

// Runs a real controller on the test canvas, with its inputs answered from the fields below. The
// lambdas read those fields at each call, so a test changes the conditions by assigning a field
// and letting frames pass or calling UpdateState.
class DefaultBannerTest : public Engine::UI::Testing::UITest {
protected:
    DefaultBannerTest() {
        RegisterDefaultBannerComponents(loader);
        // Three slots: the middle one has a picture but an empty link, for the press that must
        // open nothing. The segment list has a space after its comma, and 7 must still be
        // recognised.
        config.values = {{"default_banners_transition_urls",
                          "{https://store.example/a,https://cdn.example/banners/wheat.png},{,https://cdn.example/"
                          "banners/barn.png},{https://store.example/c,https://cdn.example/banners/mill.png}"},
                         {"default_banners_transition_timer", "10"},
                         {"default_banner_enabled_segments", "4, 7"}};
        controller = canvasObject->AddComponent<DefaultBannerController>();
        controller->ViewTemplate.Reset(
            loader.LoadTemplate(std::filesystem::path(TILLORA_RESOURCES_DIR) / "layouts" / "default_banner_view.json"));
        controller->Inputs.GameConfig = [this] { return &config; };
        controller->Inputs.HasNoAds = [this] { return noAds; };
        controller->Inputs.IsInSegment = [this](std::int32_t id) { return id == segment; };
        controller->Inputs.BannerUiEnabled = [this] { return bannerUi; };
        controller->Inputs.IsMediationBannerVisible = [this] { return networkBanner; };
        // Null until a test sets parent, which holds back the making of the view.
        controller->Inputs.ViewParent = [this] { return parent; };
        controller->Inputs.OpenUrl = [this](const std::string& url) { opened.push_back(url); };
        Messenger::Register<DefaultBannerMessage>(*this, [](DefaultBannerTest& self, DefaultBannerMessage& message) {
            self.sent.push_back(message.IsEnable());
        });
    }
    // The handler writes to this fixture's sent list, so it has to be taken off before the
    // fixture's fields are destroyed.
    ~DefaultBannerTest() override { Messenger::Default()->UnregisterAll(this); }
    // A view that has not been made counts as not shown, so a false here does not prove that a
    // view exists.
    bool Shown() const { return controller->View() && controller->View()->GetGameObject()->ActiveSelf(); }

    Engine::UI::UILayoutLoader loader;
    Corvella::Testing::MapKeyValueStorage config;
    DefaultBannerController* controller = nullptr;
    Engine::GameObject* parent = nullptr;
    bool noAds = false;
    std::int32_t segment = 7;
    bool bannerUi = true;
    bool networkBanner = false;
    std::vector<std::string> opened;
    std::vector<bool> sent;
};

// First follows the view from missing, to made but hidden, to shown, then takes away one condition
// at a time and puts it back.
TEST_F(DefaultBannerTest, TheRuleIsEvaluatedOnceASecondAndEachChangeIsSentOnce) {
    Frames(3);
    EXPECT_EQ(controller->View(), nullptr) << "waits for a place for its view";
    parent = canvasObject;
    Frame();
    ASSERT_NE(controller->View(), nullptr);
    EXPECT_FALSE(Shown()) << "made hidden";
    // The view's strip takes the height HeightFor gives for an offset of 174.
    EXPECT_FLOAT_EQ(controller->View()->Container->SizeDelta().y, 154);
    Frames(11);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(sent, std::vector<bool>{true});

    struct Case {
        const char* what;
        bool noAds;
        std::int32_t segment;
        bool bannerUi;
        bool networkBanner;
    };
    // Every row breaks exactly one of the conditions that held when the banner appeared; segment 5
    // is not in the list "4, 7".
    for (const Case& c :
         {Case{"a NoAds item", true, 7, true, false}, Case{"outside the segments", false, 5, true, false},
          Case{"the banner UI off", false, 7, false, false},
          Case{"a network banner on screen", false, 7, true, true}}) {
        noAds = c.noAds;
        segment = c.segment;
        bannerUi = c.bannerUi;
        networkBanner = c.networkBanner;
        controller->UpdateState();
        // The second call finds nothing changed and must send nothing, so sent ends as true, false
        // and not true, false, false.
        controller->UpdateState();
        EXPECT_FALSE(Shown()) << c.what;
        EXPECT_EQ(sent, (std::vector<bool>{true, false})) << c.what << ": hidden, and false sent once";
        noAds = false;
        segment = 7;
        bannerUi = true;
        networkBanner = false;
        controller->UpdateState();
        EXPECT_TRUE(Shown()) << c.what;
        // Showing the banner again sent another true. The list is cut back to a single true so
        // that the next row can expect the same true, false.
        sent = {true};
    }
    // The setting is changed in the running configuration, and the next UpdateState must already
    // follow it although the player is still in segment 7.
    config.values["default_banner_enabled_segments"] = "";
    controller->UpdateState();
    EXPECT_FALSE(Shown()) << "no segments: nobody sees it";
}

TEST_F(DefaultBannerTest, TheViewRotatesWithBuiltInPicturesAndAPressOpensTheSlotsLink) {
    parent = canvasObject;
    // Same number of frames as the single one plus eleven in the test above, enough for the view
    // to be made and shown.
    Frames(12);
    ASSERT_TRUE(Shown());
    DefaultBannerView* view = controller->View();
    // The caption takes the picture's file name without folder or extension: .../banners/wheat.png
    // gives "wheat". The escaped bytes are the UTF-8 middle dot.
    EXPECT_EQ(view->ShownText(), "Banner \xC2\xB7 wheat");
    EXPECT_EQ(view->Picture->Sprite(), "house_banner_1") << "built in until a remote picture has loaded";
    view->Button->OnClick().Invoke();
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/a"});
    // With the timer at 10, a hundred frames bring one change of slot; the two hundred below pass
    // slot 2 and wrap round to slot 0.
    Frames(100);
    EXPECT_EQ(view->Slot(), 1);
    EXPECT_EQ(view->ShownText(), "Banner \xC2\xB7 barn");
    EXPECT_EQ(view->Picture->Sprite(), "house_banner_2");
    view->Button->OnClick().Invoke();
    EXPECT_EQ(opened.size(), 1u) << "a slot without a link opens nothing";
    Frames(200);
    EXPECT_EQ(view->Slot(), 0) << "after the last slot the first comes back";
    // Index 9 lies beyond the three slots and must be ignored, leaving the one link opened
    // earlier.
    controller->BannerClickAction(9);
    EXPECT_EQ(opened.size(), 1u);
}

} // namespace
} // namespace Corvella::Tillora::Presentation::Testing
