#pragma once

// Makes a panel a fixed share (`percentOfSize`) of another rectangle's height, its width unchanged;
// CallPanelSizeChange re-runs it whenever its own rectangle changes size.

#include "platform/ui/UIBehaviour.h"

namespace Corvella::Tillora::Presentation {

class PanelSizeDependOfParent : public Engine::UI::UIBehaviour {
public:
    PanelSizeDependOfParent() = default;
    PanelSizeDependOfParent(const PanelSizeDependOfParent&) = default;

    Engine::ObjectPtr<Engine::UI::RectTransform> ParentRect;
    float percentOfSize = 0.5f;

    void SetSize();

protected:
    void OnCloned(const Engine::CloneMap& map) override { ParentRect.Reset(map.Remap(ParentRect.Get())); }
};

class CallPanelSizeChange : public Engine::UI::UIBehaviour {
public:
    CallPanelSizeChange() = default;
    CallPanelSizeChange(const CallPanelSizeChange&) = default;

    Engine::ObjectPtr<PanelSizeDependOfParent> panelSizeDependOfParent;

protected:
    void OnRectTransformDimensionsChange() override;
    void OnCloned(const Engine::CloneMap& map) override {
        panelSizeDependOfParent.Reset(map.Remap(panelSizeDependOfParent.Get()));
    }
};

} // namespace Corvella::Tillora::Presentation
