// The collections' message popup over its shipped layout: its message is the in-data's, "excellent!" without one;
// a kept popup shown again shows the new message; OK closes it.

#include "challenges/collections/views/CollectebleMessagePopup.h"

#include "ui/popups/framework/PopupTestSupport.h"

#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Corvella::Tillora::Testing {
namespace {

// Nothing opens the popup in the game: the test lists it under an id of its own.
constexpr Popups::PopupID MessagePopupTestId = Popups::PopupID::message;

class CollectebleMessagePopupTest : public Popups::Testing::PopupTest {
protected:
    CollectebleMessagePopupTest() {
        auto loader = Popups::PopupLayouts::CreateLoader();
        CollectebleMessagePopup::RegisterLayout(*loader);
        manager->SetLayoutLoader(loader);
        ShippedTemplate(MessagePopupTestId, std::string(CollectebleMessagePopup::Layout) + ".json");
    }
    ~CollectebleMessagePopupTest() override { ReleaseScene(); }

    std::string ShownMessage() const {
        Popups::APopup* popup = manager->GetPopupByIdIfLoaded(MessagePopupTestId);
        Engine::GameObject* part = popup != nullptr ? popup->GetGameObject()->FindChild("Window/Message") : nullptr;
        auto* label = part != nullptr ? part->GetComponent<Engine::UI::TextLabel>() : nullptr;
        return label != nullptr ? label->Text() : "<none>";
    }
};

TEST_F(CollectebleMessagePopupTest, ShowsTheInDataMessageOrExcellentAndOkCloses) {
    struct Case {
        std::shared_ptr<PuzzleCollecteblePopupData> inData;
        std::string shown;
    };
    for (const auto& c :
         {Case{std::make_shared<PuzzleCollecteblePopupData>("Garden complete!"), "Garden complete!"},
          Case{std::make_shared<PuzzleCollecteblePopupData>(), "excellent!"}, Case{nullptr, "excellent!"}}) {
        ASSERT_TRUE(manager->Show(MessagePopupTestId, c.inData));
        RunFor(0.5);
        EXPECT_EQ(ShownMessage(), c.shown);
        Popups::APopup* popup = manager->GetPopupByIdIfLoaded(MessagePopupTestId);
        ASSERT_NE(popup, nullptr);
        popup->GetGameObject()->FindChild("Window/Close")->GetComponent<Engine::UI::Button>()->Press();
        RunFor(0.5);
        popup = manager->GetPopupByIdIfLoaded(MessagePopupTestId);
        EXPECT_TRUE(popup == nullptr || !popup->GetGameObject()->ActiveSelf()) << c.shown;
    }
}

} // namespace
} // namespace Corvella::Tillora::Testing
