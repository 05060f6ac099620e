#pragma once

// The daily chase level's tutorial, the first time a player plays a chase level: 1.5 s after both its view and
// the tutorial word (the board word under the first bee) are there, "Play the word OAT to collect a Bee!" shows
// and every other board word is refused (the selected letters shake) until that word is played; then "Great!
// Collect as many Bees as you can!" shows once. A third message, "Tip: Find words with Bees on them first!", shows
// when asked (the level's flow does not ask for it). The names "first_word_tutorial" and "second_word_tutorial" stay in
// the player's tutorial store.
//
// Without a tutorial word (no board word carries the first bee) nothing is shown and every word passes: the
// tutorial is not marked watched, so the next chase level teaches it.
//
// Each message fades in over 0.8 s; closed, it fades out over 0.5 s and then goes, and from the close on it no
// longer counts as shown (nor takes a press). Under the messages lies a dimmer: on (clear) from the moment the first
// message is due, 0.8 dark with the first message, kept with the second or the tip, off when a message closes. It has
// no press of its own.
//
// The view is the object Create makes ("GlobalCloseButton", the dimmer; "FirstWord/Text", "SecondWord/Text",
// "SecondWord/CloseButton", "LastWord/Text", "LastWord/CloseButton"; each "OK" closes its message); the
// component sits on it and counts the delay and the fades in its frames. Main thread only.

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

#include "framework/core/Event.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace Corvella::Tillora::Presentation {

struct DailyChaseTutorialServices {
    std::function<bool(const std::string&)> DidWatchTutorial;
    // Records the tutorial as watched, with reporting on.
    std::function<void(const std::string&)> SetTutorialWatched;
    // The selected letters' wrong-word shake.
    std::function<void()> ShakeSelectedLetters;
    // The localized text of a key (none: the fallback).
    std::function<std::string(const std::string& key, const std::string& fallback)> Localized;
    // Lifts the tutorial word's cells and the letter wheel above the tutorial's dimming (with the first message),
    // and puts every lifted piece back (when the tutorial word is played).
    std::function<void(const std::string& word)> LiftTutorialWord;
    std::function<void()> RestoreLifted;
};

class DailyChaseTutorial final : public Engine::Behaviour {
public:
    static constexpr const char* FirstTutorial = "first_word_tutorial";
    static constexpr const char* SecondTutorial = "second_word_tutorial";
    static constexpr float ShowDelay = 1.5f;
    static constexpr float FadeInSeconds = 0.8f;
    static constexpr float FadeOutSeconds = 0.5f;
    static constexpr float FirstMessageDimming = 0.8f;
    static constexpr const char* DimmerName = "GlobalCloseButton";
    static constexpr const char* WordColor = "#d22c1e";

    // The tutorial's view under `parent`, hidden, with this component on it.
    static DailyChaseTutorial* Create(Engine::GameObject& parent, DailyChaseTutorialServices services);

    void SetTutorialWord(const std::string& word);
    // Whether the board word may be played now (the tutorial word, or any once the tutorial is done or has
    // no word).
    bool IsFirstWordTutorialPassed(const std::string& word);

    // The tip message, in place of any other shown.
    void ShowLastWordTutorial();

    bool IsFirstMessageShown() const;
    bool IsSecondMessageShown() const;
    bool IsLastMessageShown() const;
    std::string MessageText() const;
    // The alpha of the message on screen (a closed one while it fades out); 0 without one.
    float MessageAlpha() const;
    // The dimmer's darkness while it is on; none while off.
    std::optional<float> DimmerAlpha() const;
    void CloseCurrentTutorial();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    struct Fade {
        // Seconds from end to end; 0: not fading.
        float seconds = 0;
        bool closing = false;
    };

    void TryShowFirst();
    Engine::GameObject* Dimmer() const;
    // On, darkened to `alpha` (none: kept as it is).
    void SetDimmer(std::optional<float> alpha);
    void HideDimmer();
    void AdvanceFades(float seconds);
    bool IsStateShown(std::size_t index) const;
    std::string Text(const std::string& key, const std::string& fallback) const;
    void ShowState(const char* state, std::string text);
    // "Bees" in the tutorial's word colour.
    std::string ItemsPart() const;

    static constexpr const char* States[] = {"FirstWord", "SecondWord", "LastWord"};

    DailyChaseTutorialServices services_;
    std::optional<std::string> word_;
    float showIn_ = -1;
    Fade fades_[3];
    EventSubscription close_;
    EventSubscription closeLast_;
};

} // namespace Corvella::Tillora::Presentation
