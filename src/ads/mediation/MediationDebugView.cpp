/*
 * Draws the common provider view first and then two buttons for the SDK's debug screens, on the
 * SDK set by the caller or else the current one.
 */
#include "ads/mediation/MediationDebugView.h"

#include "platform/ads/MediationSdk.h"
#include "platform/ui/UISystem.h"

namespace Corvella::Ads {

void MediationDebugView::OnRender(const Engine::UI::GuiStyle& labelStyle, const Engine::UI::GuiStyle& buttonStyle,
                                  float lineHeight) {
    AdProviderDebugView::OnRender(labelStyle, buttonStyle, lineHeight);
    auto& gui = Engine::UI::UISystem::Current()->Gui();
    // The line height is the buttons' only layout option.
    Engine::UI::GuiStyle style = buttonStyle;
    style.MinWidth = 0;
    style.Height = lineHeight;
    Engine::MediationSdk* sdk = sdk_ ? sdk_ : Engine::MediationSdk::Current();
    // Button comes first in the condition, so it is drawn even without an SDK; a press then does
    // nothing.
    if (gui.Button(MediationDebuggerButton, style) && sdk) {
        sdk->ShowMediationDebugger();
    }
    if (gui.Button(CreativeDebuggerButton, style) && sdk) {
        sdk->ShowCreativeDebugger();
    }
}

} // namespace Corvella::Ads
