#pragma once

// A UI runtime with the tween layer (1000 x 2000 pixels, a canvas of screen pixels) and small scenes of the
// level screen's parts built in code: a letter wheel on a 400 x 400 rectangle at the screen's centre with a
// letter template of both looks, and a strip of selected-letter tiles. Sounds and messages are recorded.

#include "ui/effects/EffectTestSupport.h"

#include "framework/app/IMessenger.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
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
    std::vector<Audio::AudioIndex> played;
    void PlaySound(Audio::AudioIndex id, bool loop, float volume, std::int32_t maxSoundsOverride) override {
        EXPECT_FALSE(loop);
        EXPECT_EQ(volume, 1);
        EXPECT_EQ(maxSoundsOverride, -1);
        played.push_back(id);
    }
};

// Keeps the "shown" flag of every SelectedLettersMessage sent.
class RecordingMessenger final : public IMessenger {
public:
    std::vector<bool> shown;
    bool IsRegistered(std::type_index, const void*, const std::string&) override { return false; }
    void Register(MessageRegistration, const std::string&) override {}
    void UnregisterAll(const void*) override {}
    void Unregister(std::type_index, const void*, const std::string&) override {}
    void Send(const MessageEnvelope& message, const std::string&) override {
        if (message.Type == typeid(SelectedLettersMessage)) {
            shown.push_back(static_cast<const SelectedLettersMessage*>(message.Message)->IsActive());
        }
    }
    void Reset() override {}
};

class MapConfiguration final : public IReadOnlyKeyValueStorage {
public:
    std::map<std::string, std::string, std::less<>> values;
    bool TryGetValue(std::string_view key, std::string& value) const override {
        const auto it = values.find(key);
        if (it == values.end()) {
            return false;
        }
        value = it->second;
        return true;
    }
};

class ScreenTest : public Effects::Testing::EffectTest {
protected:
    static constexpr Engine::Vector2 ScreenCentre{500, 1000};

    // A wheel (not yet awake: it wakes when `Activate` runs, after the test has set its services).
    LetterWheel* MakeWheel() {
        wheelRect = Rect("LetterWheel", nullptr, {0, 0}, {400, 400});
        Engine::GameObject* go = wheelRect->GetGameObject();
        go->SetActive(false);
        go->AddComponent<Engine::UI::Image>()->SetColor({1, 1, 1, 0});
        LetterWheel* w = go->AddComponent<LetterWheel>();
        container = Rect("Container", go, {0, 0}, {400, 400});
        w->wheelContainer.Reset(container->GetGameObject());
        w->uiLine.Reset(Rect("Line", go, {0, 0}, {400, 400})->GetGameObject()->AddComponent<Lexiweave::UILine>());
        w->letterUIPrefab.Reset(MakeLetterTemplate(go));
        w->scaleInfos = {Row(3), Row(4), Row(5)};
        shuffle = Rect("Shuffle", nullptr, {0, -400}, {100, 100})->GetGameObject()->AddComponent<Engine::UI::Button>();
        w->shuffleButton.Reset(shuffle);
        w->SetSoundPlayer(sounds);
        return w;
    }

    // Letters at distance 1 of a 400 x 400 wheel (radius 200), at scale 1, reach 120.
    static ScaleInfo Row(std::int32_t count) {
        ScaleInfo row;
        row.letterCount = count;
        row.distance = 1;
        row.letterScale = 1;
        row.rectTransformSize = 400;
        row.wheelContainerY = 0;
        row.letterWheelY = 0;
        return row;
    }

    LetterUI* MakeLetterTemplate(Engine::GameObject* parent) {
        Engine::UI::RectTransform* root = Rect("Letter", parent, {0, 0}, {100, 100});
        Engine::GameObject* go = root->GetGameObject();
        go->SetActive(false);
        auto* letter = go->AddComponent<LetterUI>();
        letter->letterCanvas.Reset(go->AddComponent<Engine::UI::Canvas>());
        auto* button = go->AddComponent<Engine::UI::Button>();
        button->SetEnabled(false);
        letter->button.Reset(button);
        auto* tile = Rect("Tile", go, {0, 0}, {100, 100})->GetGameObject()->AddComponent<Engine::UI::Image>();
        letter->tileImage.Reset(tile);
        letter->tileText.Reset(
            Rect("Text", go, {0, 0}, {100, 100})->GetGameObject()->AddComponent<Engine::UI::TextLabel>());
        letter->sagaLetterImage.Reset(
            Rect("SagaTile", go, {0, 0}, {100, 100})->GetGameObject()->AddComponent<Engine::UI::Image>());
        letter->sagaTileText.Reset(
            Rect("SagaText", go, {0, 0}, {100, 100})->GetGameObject()->AddComponent<Engine::UI::TextLabel>());
        return letter;
    }

    // Wakes the wheel, initialises it and lays out `letters` without animation at their home places.
    void Activate(LetterWheel* w, const std::vector<std::string>& letters) {
        w->GetGameObject()->SetActive(true);
        w->Initialize();
        w->Setup(letters, false, false);
        Frame(0.01f);
    }

    // The screen point of a wheel-local point.
    static Engine::Vector2 At(Engine::Vector2 local) { return ScreenCentre + local; }
    Engine::Vector2 LetterAt(LetterWheel* w, std::size_t i) const {
        return At(dynamic_cast<Engine::UI::RectTransform*>(w->LetterUIs()[i]->GetTransform())->AnchoredPosition());
    }

    void Down(Engine::Vector2 p) { ui->Events().PointerDown(0, p); }
    void Move(Engine::Vector2 p) { ui->Events().PointerMove(0, p); }
    void Up(Engine::Vector2 p) { ui->Events().PointerUp(0, p); }

    // A strip of `tiles` tiles in a horizontal layout, each with its look under "Body" (a canvas group, a
    // label and the wrong look) and a "Center" for the flying copies made from one template.
    SelectedLetters* MakeStrip(std::size_t tiles) {
        Engine::UI::RectTransform* holder = Rect("SelectedLetters", nullptr, {0, 300}, {800, 140});
        Engine::GameObject* go = holder->GetGameObject();
        auto* letters = go->AddComponent<SelectedLetters>();
        letters->CanvasGrid.Reset(go->AddComponent<Engine::UI::Canvas>());
        Engine::UI::RectTransform* strip = Rect("Strip", go, {0, 0}, {800, 140});
        strip->GetGameObject()->AddComponent<Engine::UI::HorizontalLayoutGroup>();
        letters->container.Reset(strip->GetGameObject());
        letters->animationContainer.Reset(strip);
        panel = Rect("Panel", go, {0, 0}, {800, 140})->GetGameObject()->AddComponent<Engine::UI::Image>();
        letters->panel.Reset(panel);
        flightTemplate = MakeFlightTemplate(go);
        for (std::size_t i = 0; i < tiles; ++i) {
            Engine::UI::RectTransform* t = Rect("Tile" + std::to_string(i), strip->GetGameObject(), {0, 0}, {80, 126});
            auto* tile = t->GetGameObject()->AddComponent<SelectedLetterUI>();
            Engine::UI::RectTransform* body = Rect("Body", t->GetGameObject(), {0, 0}, {80, 126});
            tile->mainCanvasGroup.Reset(body->GetGameObject()->AddComponent<Engine::UI::CanvasGroup>());
            tile->tileText.Reset(body->GetGameObject()->AddComponent<Engine::UI::TextLabel>());
            auto* wrong = body->GetGameObject()->AddComponent<WrongTileView>();
            Engine::UI::RectTransform* wrongRoot = Rect("Wrong", body->GetGameObject(), {0, 0}, {80, 126});
            wrongRoot->GetGameObject()->SetActive(false);
            wrong->wrongTileRoot.Reset(wrongRoot->GetGameObject());
            tile->wrongTileView.Reset(wrong);
            tile->center.Reset(Rect("Center", t->GetGameObject(), {0, 0}, {0, 0}));
            tile->lettersToCellAnimation.Reset(flightTemplate);
            letters->LetterObjects.emplace_back(tile);
        }
        letters->SetMessenger(messenger);
        letters->SetSoundPlayer(sounds);
        return letters;
    }

    // The copy template: an arc of 0.5 s inside a compositor (the flight as a whole).
    SelectedLettersToCellAnimation* MakeFlightTemplate(Engine::GameObject* parent) {
        Engine::UI::RectTransform* rect = Rect("FlyingLetter", parent, {0, 0}, {126, 126});
        Engine::GameObject* go = rect->GetGameObject();
        go->SetActive(false);
        auto* copy = go->AddComponent<SelectedLettersToCellAnimation>();
        auto* arc = go->AddComponent<Effects::MoveByArcEffect>();
        arc->duration = 0.5f;
        arc->disableOnStart = false;
        arc->SetUseMiddle(false);
        auto* flight = go->AddComponent<Effects::CompositorEffect>();
        flight->Effects->emplace_back(arc);
        copy->rectTransform.Reset(rect);
        copy->characterRightMoveEffect.Reset(arc);
        copy->animationTextEffect.Reset(flight);
        copy->tileText.Reset(go->AddComponent<Engine::UI::TextLabel>());
        return copy;
    }

    std::vector<std::string> ShownTiles(const SelectedLetters& letters) const {
        std::vector<std::string> shown;
        for (const auto& tile : letters.LetterObjects) {
            if (tile->GetGameObject()->ActiveSelf()) {
                shown.push_back(tile->Text());
            }
        }
        return shown;
    }

    std::shared_ptr<RecordingSounds> sounds = std::make_shared<RecordingSounds>();
    std::shared_ptr<RecordingMessenger> messenger = std::make_shared<RecordingMessenger>();
    Engine::UI::RectTransform* wheelRect = nullptr;
    Engine::UI::RectTransform* container = nullptr;
    Engine::UI::Button* shuffle = nullptr;
    Engine::UI::Image* panel = nullptr;
    SelectedLettersToCellAnimation* flightTemplate = nullptr;
};

} // namespace Corvella::Tillora::Presentation::Testing
