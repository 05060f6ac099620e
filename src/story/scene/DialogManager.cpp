/*
 * Switches the story's lines between two boxes and fades the layer as a whole. Fading works on two
 * levels: a box has its own canvas group, and the manager's group covers the layer. visibleDialog_
 * and nonVisibleDialog_ record the boxes' roles and trade places on a switch; Init assigns them,
 * and the show, hide, skip and clear methods call it first.
 */
#include "story/scene/DialogManager.h"

#include "story/scene/SceneTweens.h"

#include "platform/engine/GameObject.h"

namespace Corvella::Story {

Engine::UI::CanvasGroup* DialogController::Group() const {
    return GetGameObject()->GetComponent<Engine::UI::CanvasGroup>();
}

void DialogManager::Init() {
    if (inited_) {
        return;
    }
    canvasGroup_.Reset(GetGameObject()->GetComponent<Engine::UI::CanvasGroup>());
    visibleDialog_ = rightDialog;
    nonVisibleDialog_ = leftDialog;
    inited_ = true;
}

// Puts the roles back to the start and looks the canvas group up again; it fades nothing.
void DialogManager::Reinit() {
    inited_ = false;
    Init();
}

void DialogManager::ShowPrinterDialog(bool left) {
    Init();
    if (auto* background = semitransparentBg.Get()) {
        background->SetActive(isFarmMode_ && isFarmMode_());
    }
    // Only a fully hidden layer is faded in, so a line in a visible layer starts no new fade.
    if (auto* group = canvasGroup_.Get(); group && group->Alpha() <= 0.0f) {
        SceneTweens::FadeGroup(*group, 1.0f, wholeFadeDuration);
    }
    DialogController* wanted = left ? leftDialog.Get() : rightDialog.Get();
    if (wanted == visibleDialog_.Get()) {
        return;
    }
    if (auto* visible = visibleDialog_.Get(); visible && visible->Group()) {
        SceneTweens::FadeGroup(*visible->Group(), 0.0f, fadeDuration);
    }
    if (wanted && wanted->Group()) {
        SceneTweens::FadeGroup(*wanted->Group(), 1.0f, fadeDuration);
    }
    ScaleDownAndUp();
    // Comes after the fades, which still need the old roles.
    std::swap(visibleDialog_, nonVisibleDialog_);
}

void DialogManager::ScaleDownAndUp() {
    const Engine::Vector3 down{dialogDownscaleSize, dialogDownscaleSize, dialogDownscaleSize};
    const Engine::Vector3 one{1.0f, 1.0f, 1.0f};
    DialogController* boxes[] = {visibleDialog_.Get(), nonVisibleDialog_.Get()};
    for (DialogController* box : boxes) {
        if (box == nullptr) {
            continue;
        }
        const float duration = scaleDuration;
        const Engine::ObjectPtr<Engine::Transform> transform(box->GetTransform());
        // The way back starts when the way down ends: 0.2 s each way makes 0.4 s, as long as the
        // default cross-fade. The callback holds a pointer it tests and copies of the values, so
        // it needs neither the box nor the manager to be still there.
        SceneTweens::ScaleLocal(*box->GetTransform(), down, duration, [transform, one, duration] {
            if (auto* t = transform.Get()) {
                SceneTweens::ScaleLocal(*t, one, duration);
            }
        });
    }
}

void DialogManager::HidePrinterDialogs() {
    Init();
    TranBGOnOff(false);
    DialogController* boxes[] = {visibleDialog_.Get(), nonVisibleDialog_.Get()};
    for (DialogController* box : boxes) {
        if (box && box->Group()) {
            SceneTweens::FadeGroup(*box->Group(), 0.0f, fadeDuration);
        }
    }
    ScaleDownAndUp();
}

void DialogManager::Skip() {
    Init();
    DialogController* box = visibleDialog_.Get();
    TextPrinter* printer = box ? box->printer.Get() : nullptr;
    if (printer == nullptr) {
        return;
    }
    // Read before Skip, which shows the rest of the line; read afterwards, the first tap would
    // already complete it.
    const bool wasAllShown = printer->IsAllTextVisible();
    printer->Skip();
    if (wasAllShown) {
        printer->NotifyCompleted();
    }
}

// Fades the group over the layer and leaves the boxes' own alphas alone. ClearText gets false
// because true would fade the boxes as well.
void DialogManager::Hide(bool clearText) {
    Init();
    if (auto* group = canvasGroup_.Get()) {
        SceneTweens::FadeGroup(*group, 0.0f, wholeFadeDuration);
    }
    if (clearText) {
        ClearText(false);
    }
}

void DialogManager::ClearText(bool hidePrinter) {
    Init();
    DialogController* boxes[] = {leftDialog.Get(), rightDialog.Get()};
    for (DialogController* box : boxes) {
        if (box && box->printer.Get()) {
            box->printer->SetText(std::string(), false, nullptr);
        }
    }
    if (hidePrinter) {
        HidePrinterDialogs();
    }
}

void DialogManager::TranBGOnOff(bool show) {
    if (auto* background = semitransparentBg.Get()) {
        background->SetActive(show);
    }
}

} // namespace Corvella::Story
