/*
 * Shows two choices and reports the pressed one as the popup's out-data. Awake ties both buttons
 * to Choose, OnShowing fills the labels for each show that has in-data, and Choose passes true or
 * false to the typed Hide of the generic base.
 */
#include "ui/popups/framework/PlaceholderPopup.h"

#include "ui/widgets/UISafeTool.h"

namespace Corvella::Popups {

using Widgets::UISafeTool;

PlaceholderPopup::PlaceholderPopup(const PlaceholderPopup& other)
    : GenericPopup(other), headerText(other.headerText), messageText(other.messageText), primaryText(other.primaryText),
      secondaryText(other.secondaryText), primaryButton(other.primaryButton), secondaryButton(other.secondaryButton) {}

// The copied handles still point at the original's labels and buttons; here they are moved to the
// clone's own, so that Awake and OnShowing work on the right objects.
void PlaceholderPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    headerText.Reset(map.Remap(headerText.Get()));
    messageText.Reset(map.Remap(messageText.Get()));
    primaryText.Reset(map.Remap(primaryText.Get()));
    secondaryText.Reset(map.Remap(secondaryText.Get()));
    primaryButton.Reset(map.Remap(primaryButton.Get()));
    secondaryButton.Reset(map.Remap(secondaryButton.Get()));
}

void PlaceholderPopup::Awake() {
    GenericPopup::Awake();
    // A handle, so that a press after the popup's destruction finds null and is ignored.
    Engine::ObjectPtr<PlaceholderPopup> self(this);
    UISafeTool::AddListenerToButton(primaryButton.Get(), [self] {
        if (PlaceholderPopup* popup = self.Get()) {
            popup->Choose(true);
        }
    });
    UISafeTool::AddListenerToButton(secondaryButton.Get(), [self] {
        if (PlaceholderPopup* popup = self.Get()) {
            popup->Choose(false);
        }
    });
}

void PlaceholderPopup::OnDestroy() {
    UISafeTool::RemoveAllListenersFromButton(primaryButton.Get());
    UISafeTool::RemoveAllListenersFromButton(secondaryButton.Get());
    GenericPopup::OnDestroy();
}

void PlaceholderPopup::OnShowing(std::shared_ptr<PlaceholderPopupInData> inData,
                                 std::shared_ptr<ICompletionAware> completionAware) {
    if (inData) {
        UISafeTool::SetLocalizedText(headerText.Get(), inData->HeaderText);
        UISafeTool::SetLocalizedText(messageText.Get(), inData->MessageText);
        UISafeTool::SetLocalizedText(primaryText.Get(), inData->PrimaryText);
        UISafeTool::SetLocalizedText(secondaryText.Get(), inData->SecondaryText);
        // Set in both directions: a show with a secondary text brings back a button that an
        // earlier show without one had hidden.
        UISafeTool::SetSceneItemActive(secondaryButton.Get(), !inData->SecondaryText.empty());
    }
    GenericPopup::OnShowing(inData, completionAware);
}

void PlaceholderPopup::Choose(bool primary) {
    // The empty callback means that this hide adds no close-completed step of its own.
    Hide(false, std::make_shared<PlaceholderPopupOutData>(primary), PopupCloseCompleted());
}

} // namespace Corvella::Popups
