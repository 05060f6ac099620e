#pragma once

// A text badge: a label showing a short text (a count on a lobby button, an amount beside a SKU icon).

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/ui/TextLabel.h"

#include <string>

namespace Corvella::Tillora::Presentation {

class IndicatorText : public Engine::Behaviour {
public:
    // Scene reference.
    Engine::ObjectPtr<Engine::UI::TextLabel> text;

    // Writes the text into the label (nothing without one).
    void SetText(const std::string& value) {
        if (text) {
            text->SetText(value);
        }
    }
};

} // namespace Corvella::Tillora::Presentation
