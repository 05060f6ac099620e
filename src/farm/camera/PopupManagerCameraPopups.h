/*
 * Answers the camera's popup questions from a popup manager held through an object pointer.
 * Without a manager each question still gets an answer: not available, no active popups and the id
 * none.
 */
#pragma once

// The scene's popup manager as the farm camera sees it.

#include "farm/camera/CameraSeams.h"
#include "platform/engine/Object.h"
#include "ui/popups/framework/PopupManager.h"

namespace Corvella::Tillora {

class PopupManagerCameraPopups final : public ICameraPopups {
public:
    explicit PopupManagerCameraPopups(Popups::PopupManager* manager) : manager_(manager) {}

    bool IsAvailable() const override { return static_cast<bool>(manager_); }
    bool HasActivePopups() const override { return manager_ && manager_->HasActivePopups(); }
    Popups::PopupID TopPopupID() const override {
        // A manager without a top popup ends in the same none as no manager.
        const Popups::APopup* top = manager_ ? manager_->ActivePopup() : nullptr;
        return top != nullptr ? top->ID() : Popups::PopupID::none;
    }

private:
    Engine::ObjectPtr<Popups::PopupManager> manager_;
};

} // namespace Corvella::Tillora
