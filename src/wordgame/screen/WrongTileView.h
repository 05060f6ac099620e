#pragma once

// The wrong-word look of one tile of the selected-letters strip.

#include "platform/ui/TextLabel.h"
#include "platform/ui/UIBehaviour.h"

#include <string>

namespace Corvella::Tillora::Presentation {

class WrongTileView : public Engine::UI::UIBehaviour {
public:
    WrongTileView() = default;
    WrongTileView(const WrongTileView&) = default;

    Engine::ObjectPtr<Engine::GameObject> wrongTileRoot;
    Engine::ObjectPtr<Engine::UI::TextLabel> wrongText;

    // Each when its reference is set.
    void SetText(const std::string& text);
    void SetView(bool show);

protected:
    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Corvella::Tillora::Presentation
