#pragma once

// The two dialogue boxes of the story layer (the left speaker's and the right speaker's) and the darkening
// background behind them. One box is visible at a time: showing the other cross-fades the two with a short
// down-and-up scaling. A tap on the dialogue (Skip) first shows the whole line, and a second tap ends it.
// Main thread only.

#include "story/scene/DialogController.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"

#include <functional>

namespace Corvella::Story {

class DialogManager : public Engine::Behaviour {
public:
    Engine::ObjectPtr<DialogController> leftDialog;
    Engine::ObjectPtr<DialogController> rightDialog;
    Engine::ObjectPtr<Engine::GameObject> semitransparentBg;

    float scaleDuration = 0.2f;
    float fadeDuration = 0.4f;
    float wholeFadeDuration = 0.1f;
    float dialogDownscaleSize = 0.95f;

    // Whether the application shows the farm (the darkening background is used there only); false until set.
    void SetFarmMode(std::function<bool()> isFarmMode) { isFarmMode_ = std::move(isFarmMode); }

    // Once: takes the manager's canvas group; the right box is the visible one.
    void Init();
    void Reinit();
    bool IsInited() const noexcept { return inited_; }

    void ShowPrinterDialog(const DialogController* box) {
        ShowPrinterDialog(box != nullptr && box == leftDialog.Get());
    }
    void ShowPrinterDialog(bool left);
    void HidePrinterDialogs();
    // The tap on the dialogue.
    void Skip();
    void Hide(bool clearText);
    void ClearText(bool hidePrinter);
    void TranBGOnOff(bool show);

    DialogController* VisibleDialog() const noexcept { return visibleDialog_.Get(); }
    DialogController* NonVisibleDialog() const noexcept { return nonVisibleDialog_.Get(); }
    Engine::UI::CanvasGroup* Group() const noexcept { return canvasGroup_.Get(); }

private:
    void ScaleDownAndUp();

    bool inited_ = false;
    std::function<bool()> isFarmMode_;
    Engine::ObjectPtr<DialogController> visibleDialog_;
    Engine::ObjectPtr<DialogController> nonVisibleDialog_;
    Engine::ObjectPtr<Engine::UI::CanvasGroup> canvasGroup_;
};

} // namespace Corvella::Story
