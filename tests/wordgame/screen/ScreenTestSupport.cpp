// The level screen's scenes and recording fakes of ScreenTestSupport.h, compiled once for the folder's tests and
// the word game's fixtures (test_wordgame_screen_support).

#include "ScreenTestSupport.h"

#include "ui/effects/CompositorEffect.h"
#include "ui/effects/MoveByArcEffect.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Presentation::Testing {

RecordingSounds::~RecordingSounds() = default;

// The expectations turn each recorded sound into a check: a loop, a volume other than 1 or an
// override other than -1 fails the running test. EXPECT does not return, so the id is still
// recorded and later checks of `played` see the full order.
void RecordingSounds::PlaySound(Audio::AudioIndex id, bool loop, float volume, std::int32_t maxSoundsOverride) {
    EXPECT_FALSE(loop);
    EXPECT_EQ(volume, 1);
    EXPECT_EQ(maxSoundsOverride, -1);
    played.push_back(id);
}

RecordingMessenger::~RecordingMessenger() = default;
// Answers false whatever is asked, and the registration calls below keep nothing, so a message
// sent through this fake reaches no recipient. Tests read `shown` instead.
bool RecordingMessenger::IsRegistered(std::type_index, const void*, const std::string&) {
    return false;
}
void RecordingMessenger::Register(MessageRegistration, const std::string&) {}
void RecordingMessenger::UnregisterAll(const void*) {}
void RecordingMessenger::Unregister(std::type_index, const void*, const std::string&) {}
void RecordingMessenger::Send(const MessageEnvelope& message, const std::string&) {
    // The type must be compared before the cast, because the envelope carries the message without
    // its static type. Messages of other types are dropped without a trace.
    if (message.Type == typeid(SelectedLettersMessage)) {
        shown.push_back(static_cast<const SelectedLettersMessage*>(message.Message)->IsActive());
    }
}
void RecordingMessenger::Reset() {}

ScreenTest::ScreenTest() = default;
ScreenTest::~ScreenTest() = default;

LetterWheel* ScreenTest::MakeWheel() {
    wheelRect = Rect("LetterWheel", nullptr, {0, 0}, {400, 400});
    Engine::GameObject* go = wheelRect->GetGameObject();
    // Inactive before the wheel component is added, so that its references, scale rows and sound
    // player are in place by the time it wakes.
    go->SetActive(false);
    go->AddComponent<Engine::UI::Image>()->SetColor({1, 1, 1, 0});
    LetterWheel* w = go->AddComponent<LetterWheel>();
    // The container has the wheel's size and sits at its middle, so a letter's position in the
    // container equals its position in the wheel. `LetterAt` depends on this.
    container = Rect("Container", go, {0, 0}, {400, 400});
    w->wheelContainer.Reset(container->GetGameObject());
    w->uiLine.Reset(Rect("Line", go, {0, 0}, {400, 400})->GetGameObject()->AddComponent<Lexiweave::UILine>());
    w->letterUIPrefab.Reset(MakeLetterTemplate(go));
    // Only words of three, four or five letters have a row here; a test with another length has to
    // add one.
    w->scaleInfos = {Row(3), Row(4), Row(5)};
    // The button has no parent in the wheel, so it does not share the wheel's inactive state, and
    // it lies 400 below the centre, outside the wheel's 400 x 400 square.
    shuffle = Rect("Shuffle", nullptr, {0, -400}, {100, 100})->GetGameObject()->AddComponent<Engine::UI::Button>();
    w->shuffleButton.Reset(shuffle);
    w->SetSoundPlayer(sounds);
    return w;
}

ScaleInfo ScreenTest::Row(std::int32_t count) {
    ScaleInfo row;
    row.letterCount = count;
    row.distance = 1;
    row.letterScale = 1;
    row.rectTransformSize = 400;
    // Both vertical offsets stay 0 so that picking a row does not shift the wheel or its container
    // away from the place `LetterAt` assumes.
    row.wheelContainerY = 0;
    row.letterWheelY = 0;
    return row;
}

LetterUI* ScreenTest::MakeLetterTemplate(Engine::GameObject* parent) {
    Engine::UI::RectTransform* root = Rect("Letter", parent, {0, 0}, {100, 100});
    Engine::GameObject* go = root->GetGameObject();
    // The template stays inactive. The two looks get separate images and labels, so a test can
    // tell which of them was filled.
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

// The order matters: activation wakes the wheel, which needs its services by then, and
// `Initialize` comes before `Setup`. The closing frame moves the clock on by 0.01 s, so a test
// that measures time should take its start after this call.
void ScreenTest::Activate(LetterWheel* w, const std::vector<std::string>& letters) {
    w->GetGameObject()->SetActive(true);
    w->Initialize();
    w->Setup(letters, false, false);
    Frame(0.01f);
}

// Adds the letter's anchored position to the screen centre. The sum is right only while the wheel
// is centred on the screen and the container is centred in the wheel, as `MakeWheel` builds them.
Engine::Vector2 ScreenTest::LetterAt(LetterWheel* w, std::size_t i) const {
    return At(dynamic_cast<Engine::UI::RectTransform*>(w->LetterUIs()[i]->GetTransform())->AnchoredPosition());
}

// The three pointer helpers share pointer id 0, so a Down, some Moves and an Up form one gesture.
// They take screen points, such as those `At` and `LetterAt` return.
void ScreenTest::Down(Engine::Vector2 p) {
    ui->Events().PointerDown(0, p);
}
void ScreenTest::Move(Engine::Vector2 p) {
    ui->Events().PointerMove(0, p);
}
void ScreenTest::Up(Engine::Vector2 p) {
    ui->Events().PointerUp(0, p);
}

SelectedLetters* ScreenTest::MakeStrip(std::size_t tiles) {
    Engine::UI::RectTransform* holder = Rect("SelectedLetters", nullptr, {0, 300}, {800, 140});
    Engine::GameObject* go = holder->GetGameObject();
    auto* letters = go->AddComponent<SelectedLetters>();
    letters->CanvasGrid.Reset(go->AddComponent<Engine::UI::Canvas>());
    Engine::UI::RectTransform* strip = Rect("Strip", go, {0, 0}, {800, 140});
    strip->GetGameObject()->AddComponent<Engine::UI::HorizontalLayoutGroup>();
    letters->container.Reset(strip->GetGameObject());
    letters->animationContainer.Reset(strip);
    // `panel` and `flightTemplate` are fixture fields that each call overwrites, so after a second
    // strip they refer to the newer one.
    panel = Rect("Panel", go, {0, 0}, {800, 140})->GetGameObject()->AddComponent<Engine::UI::Image>();
    letters->panel.Reset(panel);
    flightTemplate = MakeFlightTemplate(go);
    for (std::size_t i = 0; i < tiles; ++i) {
        Engine::UI::RectTransform* t = Rect("Tile" + std::to_string(i), strip->GetGameObject(), {0, 0}, {80, 126});
        auto* tile = t->GetGameObject()->AddComponent<SelectedLetterUI>();
        // The look sits in a child of the tile, so its canvas group can turn transparent while the
        // tile itself stays active and keeps its place in the layout.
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

SelectedLettersToCellAnimation* ScreenTest::MakeFlightTemplate(Engine::GameObject* parent) {
    // The side of 126 is the tile height, and twice the 63 that the flight tests pass as cell
    // height, in line with the scale of 2 they expect.
    Engine::UI::RectTransform* rect = Rect("FlyingLetter", parent, {0, 0}, {126, 126});
    Engine::GameObject* go = rect->GetGameObject();
    go->SetActive(false);
    auto* copy = go->AddComponent<SelectedLettersToCellAnimation>();
    auto* arc = go->AddComponent<Effects::MoveByArcEffect>();
    arc->duration = 0.5f;
    arc->disableOnStart = false;
    arc->SetUseMiddle(false);
    // The arc is the compositor's one effect. The stagger between letters is read from the
    // compositor's delay, not from the arc.
    auto* flight = go->AddComponent<Effects::CompositorEffect>();
    flight->Effects->emplace_back(arc);
    copy->rectTransform.Reset(rect);
    copy->characterRightMoveEffect.Reset(arc);
    copy->animationTextEffect.Reset(flight);
    copy->tileText.Reset(go->AddComponent<Engine::UI::TextLabel>());
    return copy;
}

std::vector<std::string> ScreenTest::ShownTiles(const SelectedLetters& letters) const {
    std::vector<std::string> shown;
    // Goes by the active flag alone: a tile whose look has faded to alpha 0 still counts as shown
    // until it is deactivated.
    for (const auto& tile : letters.LetterObjects) {
        if (tile->GetGameObject()->ActiveSelf()) {
            shown.push_back(tile->Text());
        }
    }
    return shown;
}

} // namespace Corvella::Tillora::Presentation::Testing
