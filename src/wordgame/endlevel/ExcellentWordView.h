#pragma once

// The praise played when a word is placed on the board: one of six effects, by congratulation type. While the
// view is active each effect switches the view off when it ends. Main thread only.

#include "features/config/schema/InLevelConfigs.h"
#include "ui/effects/CompositorEffect.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"

#include <cstdint>
#include <string>

namespace Corvella::Tillora::Presentation {

class ExcellentWordView : public Engine::Behaviour {
public:
    ExcellentWordView() = default;
    ExcellentWordView(const ExcellentWordView& other);

    Engine::ObjectPtr<Effects::CompositorEffect> _brilliant;
    Engine::ObjectPtr<Effects::CompositorEffect> _smart;
    Engine::ObjectPtr<Effects::CompositorEffect> _skillful;
    Engine::ObjectPtr<Effects::CompositorEffect> _excellent;
    Engine::ObjectPtr<Effects::CompositorEffect> _outstanding;
    Engine::ObjectPtr<Effects::CompositorEffect> _great;

    // Plays the effect of the type; None and unknown values play nothing.
    void OnShowing(ExcellentWordType congratulationType);
    void SetEnabled(bool state);
    void DisableView();

    // The type of a congratulation's name ("Brilliant", ...); None for any other text.
    static ExcellentWordType TypeFromName(const std::string& name);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Effects::CompositorEffect* EffectOf(ExcellentWordType type) const;

    // Bumped at every activation change: a completion added while active does nothing once it went inactive.
    std::uint64_t activation_ = 0;
};

} // namespace Corvella::Tillora::Presentation
