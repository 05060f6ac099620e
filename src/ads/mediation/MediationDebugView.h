#pragma once

// The provider debug view of the mediation adapter: after the units, two buttons that open the SDK's own
// debugging screens (the mediation debugger and the creative debugger).

#include "ads/views/AdProviderDebugView.h"

namespace Corvella::Engine {
class MediationSdk;
}

namespace Corvella::Ads {

class MediationDebugView final : public AdProviderDebugView {
public:
    static constexpr const char* MediationDebuggerButton = "Mediation Debugger";
    static constexpr const char* CreativeDebuggerButton = "Creative Debugger";

    MediationDebugView() = default;
    MediationDebugView(const MediationDebugView& other) = default;
    // The SDK the buttons open (the installed one when not set).
    void SetSdk(Engine::MediationSdk* sdk) noexcept { sdk_ = sdk; }

protected:
    void OnRender(const Engine::UI::GuiStyle& labelStyle, const Engine::UI::GuiStyle& buttonStyle,
                  float lineHeight) override;

private:
    Engine::MediationSdk* sdk_ = nullptr;
};

} // namespace Corvella::Ads
