/*
 * Builds the tutorial's view in code and runs it from three pieces of state: the word to teach, a
 * countdown to the first message, and a fade for each message. SetTutorialWord arms the countdown,
 * Update runs it and shows the first message, and IsFirstWordTutorialPassed refuses other words
 * until the taught one comes, then moves on to the second message. ShowState turns off every panel
 * before it turns one on, so at most one message is active. Services left unset are skipped, and a
 * missing watched check counts as not watched.
 */
#include "wordgame/dailychase/DailyChaseTutorial.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

#include "framework/core/AsciiText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <iterator>
#include <string_view>

namespace Corvella::Tillora::Presentation {

namespace {

// The anchors are fractions of the owner's rectangle and the size delta is zero, so a part
// stretches with its owner: {0.05, 0.62} to {0.95, 0.72} takes 90% of its width and 10% of its
// height.
Engine::GameObject* AddPart(Engine::GameObject& owner, const char* name, Engine::Vector2 min, Engine::Vector2 max) {
    Engine::GameObject* part = Engine::GameObject::Create(name, &owner);
    auto* rect = part->AddComponent<Engine::UI::RectTransform>();
    rect->SetAnchorMin(min);
    rect->SetAnchorMax(max);
    rect->SetSizeDelta({0, 0});
    return part;
}

// The panel starts transparent and inactive until ShowState fills its text and turns it on. Rich
// text must be on, or the colour tags around the word and the item name would show as plain
// characters.
Engine::GameObject* AddState(Engine::GameObject& owner, const char* name) {
    Engine::GameObject* state = AddPart(owner, name, {0.05f, 0.62f}, {0.95f, 0.72f});
    state->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color{0.98f, 0.95f, 0.87f, 0.95f});
    state->AddComponent<Engine::UI::CanvasGroup>()->SetAlpha(0);
    Engine::GameObject* text = AddPart(*state, "Text", {0, 0}, {1, 1});
    auto* label = text->AddComponent<Engine::UI::TextLabel>();
    label->SetFontSize(36);
    label->SetRichText(true);
    label->SetRaycastTarget(false);
    state->SetActive(false);
    return state;
}

// The state's "OK" button, which closes the message shown.
Engine::UI::Button* AddCloseButton(Engine::GameObject& state) {
    Engine::GameObject* close = AddPart(state, "CloseButton", {0.85f, 0.6f}, {1, 1});
    close->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color{0.8f, 0.3f, 0.25f, 1});
    auto* button = close->AddComponent<Engine::UI::Button>();
    AddPart(*close, "Label", {0, 0}, {1, 1})->AddComponent<Engine::UI::TextLabel>()->SetText("OK");
    return button;
}

} // namespace

DailyChaseTutorial* DailyChaseTutorial::Create(Engine::GameObject& parent, DailyChaseTutorialServices services) {
    Engine::GameObject* view = AddPart(parent, "DailyChaseTutorial", {0, 0}, {1, 1});
    // The dimmer under the messages, first of the view's children so that the messages lie over it. It takes no
    // presses: the lifted word and wheel, and the level's buttons, stay within reach under it.
    Engine::GameObject* dimmer = AddPart(*view, DimmerName, {0, 0}, {1, 1});
    auto* shade = dimmer->AddComponent<Engine::UI::Image>();
    shade->SetColor(Engine::Color{0, 0, 0, 0});
    shade->SetRaycastTarget(false);
    dimmer->SetActive(false);
    // The three panel names repeat the entries of States, by which later lookups find them; a name
    // changed in one place alone leaves its message unshown.
    AddState(*view, "FirstWord");
    Engine::UI::Button* second = AddCloseButton(*AddState(*view, "SecondWord"));
    Engine::UI::Button* last = AddCloseButton(*AddState(*view, "LastWord"));
    auto* tutorial = view->AddComponent<DailyChaseTutorial>();
    tutorial->services_ = std::move(services);
    // The handlers hold a checked pointer, so a press that arrives after the component is gone
    // does nothing.
    Engine::ObjectPtr<DailyChaseTutorial> self(tutorial);
    const auto close = [self] {
        if (DailyChaseTutorial* held = self.Get()) {
            held->CloseCurrentTutorial();
        }
    };
    tutorial->close_ = second->OnClick().Subscribe(close);
    tutorial->closeLast_ = last->OnClick().Subscribe(close);
    return tutorial;
}

std::string DailyChaseTutorial::Text(const std::string& key, const std::string& fallback) const {
    return services_.Localized ? services_.Localized(key, fallback) : fallback;
}

void DailyChaseTutorial::SetTutorialWord(const std::string& word) {
    word_ = word;
    TryShowFirst();
}

// Calling this again while the countdown runs starts it over at the full 1.5 s.
void DailyChaseTutorial::TryShowFirst() {
    if (!word_ || (services_.DidWatchTutorial && services_.DidWatchTutorial(FirstTutorial))) {
        return;
    }
    SetDimmer(0.0f);
    showIn_ = ShowDelay;
}

Engine::GameObject* DailyChaseTutorial::Dimmer() const {
    return GetGameObject()->FindChild(DimmerName);
}

// Only the alpha is replaced, so the shade keeps its colour. With none given, the darkness of the
// last call carries over: 0.8 after the first message, but 0 when the word was played before that
// message came up.
void DailyChaseTutorial::SetDimmer(std::optional<float> alpha) {
    Engine::GameObject* dimmer = Dimmer();
    if (dimmer == nullptr) {
        return;
    }
    if (alpha) {
        auto* shade = dimmer->GetComponent<Engine::UI::Image>();
        Engine::Color color = shade->GetColor();
        color.a = *alpha;
        shade->SetColor(color);
    }
    dimmer->SetActive(true);
}

void DailyChaseTutorial::HideDimmer() {
    if (Engine::GameObject* dimmer = Dimmer()) {
        dimmer->SetActive(false);
    }
}

// None differs from 0, which means a dimmer that is on but clear, as during the countdown.
std::optional<float> DailyChaseTutorial::DimmerAlpha() const {
    Engine::GameObject* dimmer = Dimmer();
    if (dimmer == nullptr || !dimmer->ActiveSelf()) {
        return std::nullopt;
    }
    return dimmer->GetComponent<Engine::UI::Image>()->GetColor().a;
}

// Each running fade moves by the frame's share of its full length: a 0.016 s frame adds 0.016 /
// 0.8 = 0.02 to a message coming in and takes 0.016 / 0.5 = 0.032 from one closing. The step
// starts from the present alpha, so a message closed at 0.5 is gone in 0.25 s.
void DailyChaseTutorial::AdvanceFades(float seconds) {
    for (std::size_t i = 0; i < std::size(States); ++i) {
        Fade& fade = fades_[i];
        if (fade.seconds <= 0) {
            continue;
        }
        Engine::GameObject* state = GetGameObject()->FindChild(States[i]);
        auto* group = state != nullptr ? state->GetComponent<Engine::UI::CanvasGroup>() : nullptr;
        if (group == nullptr) {
            fade = Fade{};
            continue;
        }
        const float step = seconds / fade.seconds;
        const float alpha =
            fade.closing ? std::max(0.0f, group->Alpha() - step) : std::min(1.0f, group->Alpha() + step);
        group->SetAlpha(alpha);
        // Deactivation and the reset of closing belong together: IsStateShown takes an active
        // panel that is not closing as shown.
        if (fade.closing && alpha <= 0.0f) {
            state->SetActive(false);
            fade = Fade{};
        } else if (!fade.closing && alpha >= 1.0f) {
            fade.seconds = 0;
        }
    }
}

bool DailyChaseTutorial::IsStateShown(std::size_t index) const {
    Engine::GameObject* state = GetGameObject()->FindChild(States[index]);
    return state != nullptr && state->ActiveSelf() && !fades_[index].closing;
}

void DailyChaseTutorial::Update() {
    // Fades move first, so a message shown further down stays at alpha 0 until the next frame.
    AdvanceFades(Engine::Time::DeltaTime());
    // Negative means that no message is due. Only TryShowFirst starts the countdown, and it
    // requires a word, so word_ holds a value when it is read below.
    if (showIn_ < 0) {
        return;
    }
    showIn_ -= Engine::Time::DeltaTime();
    if (showIn_ > 0) {
        return;
    }
    showIn_ = -1;
    std::string upper = *word_;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    // For the word oat, {0} becomes OAT inside the colour tags and {1} the item's name. Only the
    // copy is upper-cased; LiftTutorialWord gets the word as it was set.
    const std::array<std::string, 2> parts{std::string("<") + WordColor + ">" + upper + "</color>",
                                           Text("dchase_item", "Bee")};
    ShowState("FirstWord", Engine::Debug::Format(Text("dchase_tutor2", "Play the word {0} to collect a {1}!"), parts));
    SetDimmer(FirstMessageDimming);
    if (services_.LiftTutorialWord) {
        services_.LiftTutorialWord(*word_);
    }
}

void DailyChaseTutorial::ShowState(const char* state, std::string text) {
    Engine::GameObject* view = GetGameObject();
    // The dimmer goes off first and comes back on the last line, so a state that is not found
    // leaves neither a message nor a dimmer.
    HideDimmer();
    for (std::size_t i = 0; i < std::size(States); ++i) {
        fades_[i] = Fade{};
        if (Engine::GameObject* other = view->FindChild(States[i])) {
            other->SetActive(false);
        }
    }
    Engine::GameObject* shown = view->FindChild(state);
    if (shown == nullptr) {
        return;
    }
    if (Engine::GameObject* label = shown->FindChild("Text")) {
        label->GetComponent<Engine::UI::TextLabel>()->SetText(std::move(text));
    }
    // CloseCurrentTutorial turns these flags off for the fade-out. Without setting them again, the
    // button of a message shown a second time would take no press.
    if (auto* group = shown->GetComponent<Engine::UI::CanvasGroup>()) {
        group->SetAlpha(0);
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    }
    for (std::size_t i = 0; i < std::size(States); ++i) {
        if (std::string_view(States[i]) == state) {
            fades_[i] = Fade{.seconds = FadeInSeconds, .closing = false};
        }
    }
    shown->SetActive(true);
    SetDimmer(std::nullopt);
}

// More than a query: the taught word stops the countdown, puts the lifted pieces back and records
// the tutorial, and a wrong word shakes the letters. Words are refused during the countdown too,
// since the test looks at word_ and not at a visible message. Case is ignored, so oat passes for
// OAT.
bool DailyChaseTutorial::IsFirstWordTutorialPassed(const std::string& word) {
    if (services_.DidWatchTutorial && services_.DidWatchTutorial(FirstTutorial)) {
        return true;
    }
    if (!word_) {
        // No board word carries the first bee: nothing to teach in this level.
        return true;
    }
    if (!AsciiText::EqualsIgnoreCase(word, *word_)) {
        if (services_.ShakeSelectedLetters) {
            services_.ShakeSelectedLetters();
        }
        return false;
    }
    // The word may be played before the first message is due; a countdown left running would later
    // put that message in place of the second.
    showIn_ = -1;
    if (services_.RestoreLifted) {
        services_.RestoreLifted();
    }
    if (services_.SetTutorialWatched) {
        services_.SetTutorialWatched(FirstTutorial);
    }
    if (!services_.DidWatchTutorial || !services_.DidWatchTutorial(SecondTutorial)) {
        const std::array<std::string, 1> items{ItemsPart()};
        ShowState("SecondWord",
                  Engine::Debug::Format(Text("dchase_tutor3", "Great! Collect as many {0} as you can!"), items));
        // Recorded as it is shown, so it counts as watched even if its button is never pressed.
        if (services_.SetTutorialWatched) {
            services_.SetTutorialWatched(SecondTutorial);
        }
    }
    return true;
}

std::string DailyChaseTutorial::ItemsPart() const {
    return "<" + std::string(WordColor) + ">" + Text("dchase_items", "Bees") + "</color>";
}

// The watched state is neither read nor recorded here, so each call shows the tip again from alpha
// 0.
void DailyChaseTutorial::ShowLastWordTutorial() {
    const std::array<std::string, 1> items{ItemsPart()};
    ShowState("LastWord",
              Engine::Debug::Format(Text("dchase_tutor4", "Tip: Find words with {0} on them first!"), items));
}

// The index here and in the next two methods is the place in States, so its order must not change
// alone.
bool DailyChaseTutorial::IsLastMessageShown() const {
    return IsStateShown(2);
}

bool DailyChaseTutorial::IsFirstMessageShown() const {
    return IsStateShown(0);
}

bool DailyChaseTutorial::IsSecondMessageShown() const {
    return IsStateShown(1);
}

// Empty as soon as a message starts closing, while MessageAlpha still reports the fading panel.
std::string DailyChaseTutorial::MessageText() const {
    for (std::size_t i = 0; i < std::size(States); ++i) {
        if (IsStateShown(i)) {
            Engine::GameObject* state = GetGameObject()->FindChild(States[i]);
            return state->FindChild("Text")->GetComponent<Engine::UI::TextLabel>()->PlainText();
        }
    }
    return {};
}

float DailyChaseTutorial::MessageAlpha() const {
    for (std::size_t i = 0; i < std::size(States); ++i) {
        Engine::GameObject* state = GetGameObject()->FindChild(States[i]);
        if (state != nullptr && state->ActiveSelf()) {
            const auto* group = state->GetComponent<Engine::UI::CanvasGroup>();
            return group != nullptr ? group->Alpha() : 1.0f;
        }
    }
    return 0.0f;
}

// The dimmer goes off at once, even with no message open. A second call during the fade-out finds
// nothing shown, so the fade does not start over.
void DailyChaseTutorial::CloseCurrentTutorial() {
    HideDimmer();
    for (std::size_t i = 0; i < std::size(States); ++i) {
        if (!IsStateShown(i)) {
            continue;
        }
        // It fades out and goes; meanwhile it is no longer shown, and its "OK" takes no press.
        Engine::GameObject* state = GetGameObject()->FindChild(States[i]);
        if (auto* group = state->GetComponent<Engine::UI::CanvasGroup>()) {
            group->SetInteractable(false);
            group->SetBlocksRaycasts(false);
        }
        fades_[i] = Fade{.seconds = FadeOutSeconds, .closing = true};
        return;
    }
}

void DailyChaseTutorial::OnDestroy() {
    close_.Dispose();
    closeLast_.Dispose();
    Behaviour::OnDestroy();
}

} // namespace Corvella::Tillora::Presentation
