#pragma once

// The tutorial overlay inside the level screen, shown and hidden directly: the drawing tools of
// TutorialOverlayTools, the board blocker, the text's appear animation (scale 0 to 1 over 0.3 s), and the text
// box that follows its point when it has one. The sound button shows only while no level has been won yet.
// Each frame moves the hand and the text's animation.
//
// Layout component "WordGameLockalTutorialView": the overlay parts (see TutorialOverlayTools) and the paths
// _boardBlocker, _soundButton, _tutorialPoint.

#include "story/tutorials/TutorialOverlayTools.h"

#include "platform/ui/UIBehaviour.h"
#include "platform/ui/UILayoutLoader.h"

#include <functional>

namespace Corvella::Story {

class WordGameLockalTutorialView : public Engine::UI::UIBehaviour,
                                   public TutorialOverlayTools,
                                   public IWordGameLockalTutorialView {
public:
    static constexpr float TextAppearSeconds = 0.3f;

    // True while a level tutorial view is shown.
    static inline bool InTutorial = false;

    WordGameLockalTutorialView() = default;
    WordGameLockalTutorialView(const WordGameLockalTutorialView& other)
        : UIBehaviour(other), TutorialOverlayTools(other), _boardBlocker(other._boardBlocker),
          _soundButton(other._soundButton), _tutorialPoint(other._tutorialPoint), hasWonALevel(other.hasWonALevel) {}

    Engine::ObjectPtr<Engine::GameObject> _boardBlocker;
    Engine::ObjectPtr<Engine::GameObject> _soundButton;
    Engine::ObjectPtr<Engine::GameObject> _tutorialPoint;
    // Whether the player has won a level (the sound button shows only before).
    std::function<bool()> hasWonALevel;

    static void Register(Engine::UI::UILayoutLoader& loader);

    void ShowView() override;
    void HideOverlay(bool cancelled) override;
    void BlockBoard(bool block) override;
    void PlayTextAppearAnimation() override;
    // The anchor is not used: with a point the box goes there and shows, else only its height moves.
    void SetTutorialTextInfo(const std::string& text, float tutorialBoxY, TutorialTextAnchor anchor) override;

protected:
    void Update() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    EventSubscription nextClick_;
    float textAppear_ = -1.0f;
};

} // namespace Corvella::Story
