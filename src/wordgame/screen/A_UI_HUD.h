#pragma once

// The common base of the game's HUDs: waking up initialises it (Subscribe runs once), destroying it runs
// Unsubscribe. The show and hide operations of its parts do nothing here; each HUD overrides what it has.
// Main thread only.

#include "platform/engine/Behaviour.h"

namespace Corvella::Tillora::Presentation {

class A_UI_HUD : public Engine::Behaviour {
public:
    bool IsInited() const noexcept { return isInited_; }
    // Subscribes once and marks the HUD initialised.
    virtual void Init();
    // Clears the flag and initialises again.
    void Reinit();

    virtual void Subscribe() {}
    virtual void Unsubscribe() {}
    virtual void ShowHUD() {}
    virtual void HideHUD() {}
    virtual void ShowBottom() {}
    virtual void HideBottom() {}
    virtual void ShowTop() {}
    virtual void HideTop() {}
    virtual void ShowLeft() {}
    virtual void HideLeft() {}
    virtual void ShowRight() {}
    virtual void HideRight() {}

protected:
    void Awake() override { Init(); }
    void OnDestroy() override { Unsubscribe(); }

private:
    bool isInited_ = false;
};

} // namespace Corvella::Tillora::Presentation
