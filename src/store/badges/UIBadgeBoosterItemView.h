#pragma once

// One booster mark: a text and an icon. The icon shows only when a picture is given, or when the caller asks
// for the icon without one. Main thread only.

#include "platform/engine/Behaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

#include <optional>
#include <string>

namespace Corvella::Tillora {

class UIBadgeBoosterItemView : public Engine::Behaviour {
public:
    UIBadgeBoosterItemView() = default;
    UIBadgeBoosterItemView(const UIBadgeBoosterItemView& other)
        : Behaviour(other), _descriptionText(other._descriptionText), _iconImage(other._iconImage) {}

    Engine::ObjectPtr<Engine::UI::TextLabel> _descriptionText;
    Engine::ObjectPtr<Engine::UI::Image> _iconImage;

    // `texture`: the icon's picture (a sprite name); with `overrideTextureAsNull` the icon shows even without
    // one (and then has no picture).
    void SetData(const std::string& description, const std::optional<std::string>& texture, bool overrideTextureAsNull);

protected:
    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Corvella::Tillora
