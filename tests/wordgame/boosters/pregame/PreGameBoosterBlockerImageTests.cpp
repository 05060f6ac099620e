// The blocker over the pre-game boosters raises its static notification for a click of its button and for a
// press on the blocker itself.

#include "PreGameTestSupport.h"

#include "wordgame/boosters/pregame/PreGameBoosterBlockerImage.h"

namespace Corvella::Lexiweave::Testing {
namespace {

class PreGameBoosterBlockerImageTest : public PreGameTest {};

TEST_F(PreGameBoosterBlockerImageTest, AClickOfItsButtonOrAPressOnItRaisesBlockerClicked) {
    int clicked = 0;
    auto subscription = PreGameBoosterBlockerImage::BlockerClicked().Subscribe([&clicked] { ++clicked; });
    Engine::GameObject* object = Rect("Blocker", screenObject, {0, 0}, {100, 100})->GetGameObject();
    object->SetActive(false);
    auto* button = Rect("Button", object, {0, 0}, {100, 100})->GetGameObject()->AddComponent<Engine::UI::Button>();
    auto* blocker = object->AddComponent<PreGameBoosterBlockerImage>();
    blocker->button.Reset(button);
    object->SetActive(true);

    button->Press();
    EXPECT_EQ(clicked, 1);
    Engine::UI::PointerEventData press;
    blocker->OnPointerDown(press);
    EXPECT_EQ(clicked, 2);
}

} // namespace
} // namespace Corvella::Lexiweave::Testing
