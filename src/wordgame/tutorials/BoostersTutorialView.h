#pragma once

// The first-use booster tutorial's view over the level screen: a dimmed layer with the tip beside the booster
// button (the description "If you get stuck, try tapping the booster", the booster's name, the pointer toward
// the button and the tip's button, which passes the first step), the second step's central tip ("Tap to reveal
// a letter") with the finger on a cell, and the fade in and out. The button is lifted above the layer while the
// tip shows. The view plays once (IsTutorialActive stays set). Built in code under the screen's root; its
// objects go with the screen. Main thread only.

#include "wordgame/tutorials/IBoostersTutorialView.h"

#include "framework/core/Event.h"
#include "platform/engine/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Engine {
class GameObject;
class Transform;
namespace UI {
class Button;
class CanvasGroup;
class TextLabel;
} // namespace UI
} // namespace Corvella::Engine

namespace Corvella::Tillora {

class BoostersTutorialView final : public IBoostersTutorialView,
                                   public std::enable_shared_from_this<BoostersTutorialView> {
public:
    static constexpr float FadeSeconds = 0.66f;
    static constexpr float RightSideTipX = -600.0f;
    static constexpr float LeftSideTipX = 110.0f;
    static constexpr const char* DescriptionKey = "word_game_boosters_tutorial.description1";
    static constexpr const char* DescriptionDefault = "If you get stuck, try tapping the booster";
    static constexpr const char* SecondKey = "word_game_boosters_tutorial.second";
    static constexpr const char* SecondDefault = "Tap to reveal a letter";
    static constexpr const char* UnknownBoosterText = "ERROR: BOOSTERS_DESCRIPTION_STRING_NOT_EXIST";
    static constexpr const char* HideButtonText = "Try it";

    struct Services {
        // The localised text of a key with its fallback (none: the fallback).
        std::function<std::string(const std::string& key, const std::string& fallback)> Localized;
        // Runs the callback after that many seconds (none: at once).
        std::function<void(float seconds, std::function<void()> callback)> CallAfter;
        // Lifts the button above the layer ("Popups" 1), or puts it back ("Game UI" 0).
        std::function<void(const BoosterTutorialButton& button, bool lift)> LiftButton;
    };

    // Builds the view, hidden, under `parent`.
    BoostersTutorialView(Engine::GameObject* parent, Services services);
    ~BoostersTutorialView() override;

    bool IsTutorialActive() const override { return isTutorialActive_; }
    void ShowBoosterTutorial(const BoosterTutorialButton& hint, float delay) override;
    void EnableSecondStep(const Engine::Vector3& target) override;
    void Hide() override;
    void HideNow() override;
    Event<>& FirstTutorialStepPassed() override { return firstTutorialStepPassed_; }

    // The tip goes to the button's left on the right half of the screen.
    void UpdateTipPositions(bool rightSide);
    static bool GetBoosterSide(const BoosterTutorialButton& hint) { return hint.RightSide; }
    // The object stands right of the middle of the screen it is drawn on (the middle of its topmost rectangle;
    // right of world x 0 without one): a booster button's side, told by its parent.
    static bool LiesOnTheRightHalf(const Engine::Transform& object);
    // The booster's name: localised by its SKU's key, or the unknown-booster text.
    std::string GetTutorialLocalizationText(const BoosterTutorialButton& hint) const;
    std::string LocalizedBoosterText(const std::string& fallback, const std::string& key) const;

    Engine::GameObject* Root() const;

private:
    void Show(const BoosterTutorialButton& hint);
    void Play();
    void Resort();
    // The lifted button back in its place and every part of the tip inactive.
    void PutAway();
    void After(float seconds, std::function<void(BoostersTutorialView&)> step);

    Services services_;
    Engine::ObjectPtr<Engine::GameObject> root_;
    Engine::ObjectPtr<Engine::GameObject> tipRoot_;
    Engine::ObjectPtr<Engine::GameObject> tipMover_;
    Engine::ObjectPtr<Engine::GameObject> centralTip_;
    Engine::ObjectPtr<Engine::GameObject> indicatorLeft_;
    Engine::ObjectPtr<Engine::GameObject> indicatorRight_;
    Engine::ObjectPtr<Engine::UI::TextLabel> descriptionText_;
    Engine::ObjectPtr<Engine::UI::TextLabel> boosterNameText_;
    Engine::ObjectPtr<Engine::UI::TextLabel> descriptionTextCentral_;
    Engine::ObjectPtr<Engine::UI::Button> hideButton_;
    Engine::ObjectPtr<Engine::GameObject> fingerIndicator_;
    Engine::ObjectPtr<Engine::UI::CanvasGroup> mainCanvasGroup_;
    std::optional<BoosterTutorialButton> currentHint_;
    bool isTutorialActive_ = false;
    // A pending delayed show or fade runs only while its generation is current.
    std::uint64_t pending_ = 0;
    EventSubscription hideClick_;
    Event<> firstTutorialStepPassed_;
};

} // namespace Corvella::Tillora
