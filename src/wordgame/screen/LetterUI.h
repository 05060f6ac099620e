#pragma once

// One letter of the letter wheel. A text of one UTF-16 unit shows in the normal look (its label, and a
// highlight image lit only while selected); a text of two or more units (a connected pair, or one character
// written as two units) shows in the saga look (its own background and label). In the wheel's click mode the
// letter's button is enabled and a tap raises LetterClicked. Its appear and leave effects are played by the
// wheel. Made from a template through the wheel's pool. Main thread only.

#include "framework/core/Event.h"
#include "platform/engine/Color.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UIBehaviour.h"
#include "ui/effects/BaseEffect.h"

#include <string>

namespace Corvella::Tillora::Presentation {

class LetterUI : public Engine::UI::UIBehaviour {
public:
    LetterUI() = default;
    // A copy has the settings and references of the original (moved to the copied tree) and no listeners.
    LetterUI(const LetterUI& other);

    // Scene references and settings.
    Engine::ObjectPtr<Engine::UI::TextLabel> tileText;
    Engine::ObjectPtr<Engine::UI::Image> tileImage;
    Engine::Color selectedColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    Engine::Color normalColor = Engine::Color::White();
    // Font materials by name; "" leaves the label's material as it is.
    std::string letterNormalMaterial;
    std::string letterSelectedMaterial;
    Engine::ObjectPtr<Effects::BaseEffect> InitialEffect;
    Engine::ObjectPtr<Effects::BaseEffect> StartEffect;
    Engine::ObjectPtr<Effects::BaseEffect> EndEffect;
    Engine::ObjectPtr<Engine::UI::Button> button;
    Engine::ObjectPtr<Engine::UI::Canvas> letterCanvas;
    Engine::ObjectPtr<Engine::UI::TextLabel> sagaTileText;
    std::string sagaLetterNormalMaterial;
    std::string sagaLetterSelectedMaterial;
    std::string sagaLetterSelectedImageMaterial;
    Engine::ObjectPtr<Engine::UI::Image> sagaLetterImage;

    // The text last given (ignored, and left as it was, while the normal label is missing).
    const std::string& Text() const noexcept { return text_; }
    void SetText(std::string text);
    // False while the normal label is missing.
    bool Selected() const;
    void SetSelected(bool selected);
    bool SagaLetter() const noexcept { return sagaLetter_; }
    Engine::UI::Canvas* LetterCanvas() const { return letterCanvas.Get(); }

    // Plays InitialEffect, then StartEffect (each when set).
    void StartTransition();
    // Plays EndEffect when set.
    void EndTransition();
    // Scales the current look's background: (s, s, 0), or (0.7 s, 0.7 s, 0) in the saga look.
    void SetBgScale(float scale);

    // Raised with the letter when its button is clicked while the letter is active.
    Event<LetterUI*>& LetterClicked() noexcept { return letterClicked_; }

    static constexpr float SagaBgScaleFactor = 0.7f;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void ApplyLook();

    std::string text_;
    bool selected_ = false;
    bool sagaLetter_ = false;
    Event<LetterUI*> letterClicked_;
};

} // namespace Corvella::Tillora::Presentation
