/*
 * Runs the letter hints and the sound button through frames and presses. A hint gets its settings
 * first and then starts with SetupValuesAndPlay, blinks once and destroys its object, so the tests
 * watch it through object handles. For the button, a press changes the switcher's sprite, the
 * stored preference and the analytics event together.
 */
#include "platform/engine/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "ui/effects/EffectAudioSupport.h"
#include "ui/effects/EffectTestSupport.h"
#include "ui/widgets/SoundButtonBehaviour.h"
#include "ui/widgets/WordHintAnimation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Widgets {
namespace {

using Engine::GameObject;

class HintTest : public Effects::Testing::EffectTest {
protected:
    // A template like the board's, copied and started as a cell does.
    WordHintAnimation* Letter(std::int32_t index) {
        GameObject* go = GameObject::Create("hint" + std::to_string(index), canvasObject);
        auto* animation = go->AddComponent<WordHintAnimation>();
        animation->text.Reset(go->AddComponent<Engine::UI::TextLabel>());
        animation->color = Engine::Color{1, 1, 1, 0};
        animation->delay = 0.2f;
        animation->duration = 0.1f;
        // The settings have to be made before this call, because it starts the blink and
        // multiplies the delay by the index: 0.2 x 3 = 0.6 s, but 0 for index 0.
        animation->SetupValuesAndPlay("A", index);
        return animation;
    }
};

TEST_F(HintTest, LettersBlinkOneAfterAnotherAndRemoveThemselves) {
    WordHintAnimation* first = Letter(0);
    WordHintAnimation* fourth = Letter(3);
    // The letters delete their own objects, which leaves the raw pointers dangling. These handles
    // turn null instead, so they are what is asked after a blink has ended.
    Engine::ObjectPtr<GameObject> firstObject(first->GetGameObject());
    Engine::ObjectPtr<GameObject> fourthObject(fourth->GetGameObject());
    EXPECT_EQ(first->text->Text(), "A");
    EXPECT_FLOAT_EQ(fourth->delay, 0.6f) << "the step times the index";
    RunFor(0.05);
    EXPECT_GT(first->text->GetColor().a, 0.2f) << "index 0 starts at once";
    EXPECT_FLOAT_EQ(fourth->text->GetColor().a, 0) << "index 3 waits 3 x 0.2 s";
    // The first blink is 0.1 s up and 0.1 s down, so it is over at 0.2 s, before the clock reaches
    // 0.25 here. The fourth runs from 0.6 to 0.8 s and is looked at near 0.65 and 0.85.
    RunFor(0.2);
    EXPECT_FALSE(firstObject) << "there and back again, then gone";
    ASSERT_TRUE(fourthObject);
    RunFor(0.4);
    EXPECT_GT(fourth->text->GetColor().a, 0.2f);
    RunFor(0.2);
    EXPECT_FALSE(fourthObject);
}

class SoundButtonTest : public Effects::Testing::EffectAudioTest {
protected:
    SoundButtonTest() { MakeAudio({}); }
};

TEST_F(SoundButtonTest, TwoTapsSendTheNewStateAndStoreTheSwitch) {
    GameObject* go = GameObject::Create("sound", canvasObject);
    // The object stays inactive until references and sprites are set, so the components are first
    // enabled fully wired.
    go->SetActive(false);
    auto* image = go->AddComponent<Engine::UI::Image>();
    auto* button = go->AddComponent<Engine::UI::Button>();
    auto* switcher = go->AddComponent<Effects::UIButtonSwitcher>();
    switcher->button.Reset(button);
    switcher->onSprite = "sound_on";
    switcher->offSprite = "sound_off";
    auto* behaviour = go->AddComponent<SoundButtonBehaviour>();
    behaviour->soundSwitcher.Reset(switcher);
    go->SetActive(true);
    EXPECT_EQ(image->Sprite(), "sound_on");

    button->Press();
    // The fallback 5 is neither stored value, so a key that was never written cannot pass. Off is
    // stored as -1 and on as 0.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(Audio::AudioController::IS_SOUND_ENABLED_SAVE_PROP, 5), -1);
    EXPECT_EQ(image->Sprite(), "sound_off");
    button->Press();
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(Audio::AudioController::IS_SOUND_ENABLED_SAVE_PROP, 5), 0);
    EXPECT_EQ(image->Sprite(), "sound_on");
    EXPECT_EQ(analytics->EventTexts(), (std::vector<std::string>{"sound_on(on=False)", "sound_on(on=True)"}));

    Engine::Object::DestroyImmediate(behaviour);
    EXPECT_FALSE(switcher->IsSubscribed()) << "the switcher drops its click handler with the button";
}

} // namespace
} // namespace Corvella::Widgets
