#pragma once

// One dialogue box of the story layer: its typewriter, its picture and its name field, set by the layout.
// The box's own canvas group (on its object) is what the dialogue manager fades.

#include "story/scene/TextPrinter.h"

#include "platform/engine/Behaviour.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace Corvella::Story {

class DialogController : public Engine::Behaviour {
public:
    DialogController() = default;
    DialogController(const DialogController& other) = default;

    Engine::ObjectPtr<TextPrinter> printer;
    Engine::ObjectPtr<Engine::UI::Image> dialogImage;
    Engine::ObjectPtr<Engine::UI::TextLabel> nameText;

    // The box's canvas group; null when its object has none.
    Engine::UI::CanvasGroup* Group() const;

protected:
    void OnCloned(const Engine::CloneMap& map) override {
        Behaviour::OnCloned(map);
        printer.Reset(map.Remap(printer.Get()));
        dialogImage.Reset(map.Remap(dialogImage.Get()));
        nameText.Reset(map.Remap(nameText.Get()));
    }
};

} // namespace Corvella::Story
