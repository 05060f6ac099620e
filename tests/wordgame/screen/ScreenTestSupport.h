#pragma once

// A UI runtime with the tween layer (1000 x 2000 pixels, a canvas of screen pixels) and small scenes of the
// level screen's parts built in code: a letter wheel on a 400 x 400 rectangle at the screen's centre with a
// letter template of both looks, and a strip of selected-letter tiles. Sounds and messages are recorded. The
// bodies are compiled once, in ScreenTestSupport.cpp (test_wordgame_screen_support).

#include "ui/effects/EffectTestSupport.h"

#include "framework/app/IMessenger.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "support/MapKeyValueStorage.h"
#include "wordgame/screen/ISoundPlayer.h"
#include "wordgame/screen/LetterWheel.h"
#include "wordgame/screen/SelectedLetters.h"
#include "wordgame/screen/SelectedLettersMessage.h"

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace Corvella::Tillora::Presentation::Testing {

class RecordingSounds final : public ISoundPlayer {
public:
    ~RecordingSounds() override;
    std::vector<Audio::AudioIndex> played;
    void PlaySound(Audio::AudioIndex id, bool loop, float volume, std::int32_t maxSoundsOverride) override;
};

// Keeps the "shown" flag of every SelectedLettersMessage sent.
class RecordingMessenger final : public IMessenger {
public:
    ~RecordingMessenger() override;
    std::vector<bool> shown;
    bool IsRegistered(std::type_index, const void*, const std::string&) override;
    void Register(MessageRegistration, const std::string&) override;
    void UnregisterAll(const void*) override;
    void Unregister(std::type_index, const void*, const std::string&) override;
    void Send(const MessageEnvelope& message, const std::string&) override;
    void Reset() override;
};

using MapConfiguration = Corvella::Testing::MapKeyValueStorage;

class ScreenTest : public Effects::Testing::EffectTest {
protected:
    static constexpr Engine::Vector2 ScreenCentre{500, 1000};

    ScreenTest();
    ~ScreenTest() override;

    // A wheel (not yet awake: it wakes when `Activate` runs, after the test has set its services).
    LetterWheel* MakeWheel();

    // Letters at distance 1 of a 400 x 400 wheel (radius 200), at scale 1, reach 120.
    static ScaleInfo Row(std::int32_t count);

    LetterUI* MakeLetterTemplate(Engine::GameObject* parent);

    // Wakes the wheel, initialises it and lays out `letters` without animation at their home places.
    void Activate(LetterWheel* w, const std::vector<std::string>& letters);

    // The screen point of a wheel-local point.
    static Engine::Vector2 At(Engine::Vector2 local) { return ScreenCentre + local; }
    Engine::Vector2 LetterAt(LetterWheel* w, std::size_t i) const;

    void Down(Engine::Vector2 p);
    void Move(Engine::Vector2 p);
    void Up(Engine::Vector2 p);

    // A strip of `tiles` tiles in a horizontal layout, each with its look under "Body" (a canvas group, a
    // label and the wrong look) and a "Center" for the flying copies made from one template.
    SelectedLetters* MakeStrip(std::size_t tiles);

    // The copy template: an arc of 0.5 s inside a compositor (the flight as a whole).
    SelectedLettersToCellAnimation* MakeFlightTemplate(Engine::GameObject* parent);

    std::vector<std::string> ShownTiles(const SelectedLetters& letters) const;

    std::shared_ptr<RecordingSounds> sounds = std::make_shared<RecordingSounds>();
    std::shared_ptr<RecordingMessenger> messenger = std::make_shared<RecordingMessenger>();
    Engine::UI::RectTransform* wheelRect = nullptr;
    Engine::UI::RectTransform* container = nullptr;
    Engine::UI::Button* shuffle = nullptr;
    Engine::UI::Image* panel = nullptr;
    SelectedLettersToCellAnimation* flightTemplate = nullptr;
};

} // namespace Corvella::Tillora::Presentation::Testing
