/*
 * Draws a letter tile in one of two looks, chosen by its text: below two text units the normal
 * label and image are used, from two on the saga pair. SetText picks the look and SetSelected
 * changes only the flag; both finish in ApplyLook, which sets materials and colours. While the
 * tile is enabled, a button click is passed on as the tile's own event. Without the normal label
 * neither setter does anything, even for a saga letter.
 */
#include "wordgame/screen/LetterUI.h"

#include "backend/localization/LabelExtensions.h"
#include "ui/widgets/UISafeTool.h"
#include "wordgame/screen/TextUnits.h"

namespace Corvella::Tillora::Presentation {

using Widgets::UISafeTool;

// The click event is not in the list, so a copy does not take over the original's subscribers. The
// component references still point at the original's parts until OnCloned remaps them.
LetterUI::LetterUI(const LetterUI& other)
    : UIBehaviour(other), tileText(other.tileText), tileImage(other.tileImage), selectedColor(other.selectedColor),
      normalColor(other.normalColor), letterNormalMaterial(other.letterNormalMaterial),
      letterSelectedMaterial(other.letterSelectedMaterial), InitialEffect(other.InitialEffect),
      StartEffect(other.StartEffect), EndEffect(other.EndEffect), button(other.button),
      letterCanvas(other.letterCanvas), sagaTileText(other.sagaTileText),
      sagaLetterNormalMaterial(other.sagaLetterNormalMaterial),
      sagaLetterSelectedMaterial(other.sagaLetterSelectedMaterial),
      sagaLetterSelectedImageMaterial(other.sagaLetterSelectedImageMaterial), sagaLetterImage(other.sagaLetterImage),
      text_(other.text_), selected_(other.selected_), sagaLetter_(other.sagaLetter_) {}

// A component reference added to the class needs a line here as well as in the copy constructor;
// colours and material names are plain values and need none.
void LetterUI::OnCloned(const Engine::CloneMap& map) {
    tileText.Reset(map.Remap(tileText.Get()));
    tileImage.Reset(map.Remap(tileImage.Get()));
    InitialEffect.Reset(map.Remap(InitialEffect.Get()));
    StartEffect.Reset(map.Remap(StartEffect.Get()));
    EndEffect.Reset(map.Remap(EndEffect.Get()));
    button.Reset(map.Remap(button.Get()));
    letterCanvas.Reset(map.Remap(letterCanvas.Get()));
    sagaTileText.Reset(map.Remap(sagaTileText.Get()));
    sagaLetterImage.Reset(map.Remap(sagaLetterImage.Get()));
}

void LetterUI::OnEnable() {
    if (Engine::UI::Button* b = button.Get()) {
        Engine::ObjectPtr<LetterUI> self(this);
        b->OnClick().AddListener([self] {
            if (LetterUI* letter = self.Get()) {
                letter->letterClicked_.Raise(letter);
            }
        });
    }
}

void LetterUI::OnDisable() {
    // Clears the listener added by OnEnable, since a second enable would otherwise make one click
    // raise the event twice. Listeners that others put on this button go too.
    UISafeTool::RemoveAllListenersFromButton(button.Get());
}

void LetterUI::SetText(std::string text) {
    Engine::UI::TextLabel* normal = tileText.Get();
    if (normal == nullptr) {
        return;
    }
    // "A" counts 1 and stays normal, "QU" counts 2 and becomes a saga letter; an empty text is
    // normal.
    sagaLetter_ = TextUnits::Count(text) >= 2;
    UISafeTool::SetSceneItemActive(sagaLetterImage.Get(), sagaLetter_);
    UISafeTool::SetSceneItemActive(sagaTileText.Get(), sagaLetter_);
    UISafeTool::SetSceneItemActive(tileImage.Get(), !sagaLetter_);
    UISafeTool::SetSceneItemActive(normal, !sagaLetter_);
    if (sagaLetter_) {
        if (Engine::UI::TextLabel* saga = sagaTileText.Get()) {
            Localization::LabelExtensions::SetLocalizedText(*saga, text, false);
        }
    } else {
        normal->SetText(text);
    }
    // Moved only now, after the labels have read it. The look is applied again because the label
    // just switched on may still carry the material of an earlier selection state.
    text_ = std::move(text);
    ApplyLook();
}

bool LetterUI::Selected() const {
    return tileText ? selected_ : false;
}

void LetterUI::SetSelected(bool selected) {
    if (!tileText) {
        return;
    }
    selected_ = selected;
    ApplyLook();
}

void LetterUI::ApplyLook() {
    if (sagaLetter_) {
        if (Engine::UI::TextLabel* saga = sagaTileText.Get()) {
            // The saga look pairs its materials the other way round.
            const std::string& material = selected_ ? sagaLetterNormalMaterial : sagaLetterSelectedMaterial;
            // An empty material name means the label keeps the one it has.
            if (!material.empty()) {
                saga->SetMaterialName(material);
            }
        }
        if (Engine::UI::Image* background = sagaLetterImage.Get()) {
            // Unlike the labels, the image is given the empty name too, so the selected material
            // does not stay on after deselection.
            background->SetMaterialName(selected_ ? sagaLetterSelectedImageMaterial : std::string());
        }
        return;
    }
    Engine::UI::TextLabel* normal = tileText.Get();
    if (normal == nullptr) {
        return;
    }
    const std::string& material = selected_ ? letterSelectedMaterial : letterNormalMaterial;
    if (!material.empty()) {
        normal->SetMaterialName(material);
    }
    if (Engine::UI::Image* highlight = tileImage.Get()) {
        // The enabled flag follows the selection while SetText controls the active flag, so the
        // image shows only on a selected normal letter.
        highlight->SetEnabled(selected_);
    }
    normal->SetColor(selected_ ? selectedColor : normalColor);
}

void LetterUI::StartTransition() {
    if (Effects::BaseEffect* initial = InitialEffect.Get()) {
        initial->Play();
    }
    if (Effects::BaseEffect* start = StartEffect.Get()) {
        start->Play();
    }
}

void LetterUI::EndTransition() {
    if (Effects::BaseEffect* end = EndEffect.Get()) {
        end->Play();
    }
}

// Scales only the image of the current look. A later SetText that switches looks does not carry
// the scale over, so it has to be set again.
void LetterUI::SetBgScale(float scale) {
    if (sagaLetter_) {
        if (Engine::UI::Image* background = sagaLetterImage.Get()) {
            background->GetTransform()->SetLocalScale({SagaBgScaleFactor * scale, SagaBgScaleFactor * scale, 0});
        }
    } else if (Engine::UI::Image* background = tileImage.Get()) {
        background->GetTransform()->SetLocalScale({scale, scale, 0});
    }
}

} // namespace Corvella::Tillora::Presentation
