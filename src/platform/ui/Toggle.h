#pragma once

// An on/off switch: a click while interactable flips IsOn and raises OnValueChanged. The optional check
// mark graphic is shown exactly while on.

#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace Corvella::Engine::UI {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Toggle() = default;
    Toggle(const Toggle&) = default;

    bool IsOn() const noexcept { return isOn_; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    UIEvent<bool>& OnValueChanged() noexcept { return onValueChanged_; }
    Graphic* CheckMark() const noexcept { return checkMark_.Get(); }
    void SetCheckMark(Graphic* graphic);

    void OnPointerClick(PointerEventData& data) override;
    void OnCloned(const CloneMap& map) override { checkMark_.Reset(map.Remap(checkMark_.Get())); }

private:
    void ShowCheckMark();

    bool isOn_ = false;
    ObjectPtr<Graphic> checkMark_;
    UIEvent<bool> onValueChanged_;
};

} // namespace Corvella::Engine::UI
