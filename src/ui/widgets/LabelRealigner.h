#pragma once

// Forces a label's horizontal alignment (vertically centred) when the component is created, when it
// starts, or each time it is enabled.

#include "platform/ui/TextLabel.h"
#include "platform/ui/UIBehaviour.h"

#include <cstdint>

namespace Corvella::Widgets {

class LabelRealigner : public Engine::UI::UIBehaviour {
public:
    enum class PaddingType : std::int32_t { Left = 0, Center = 1, Right = 2 };
    enum class UpdateType : std::int32_t { OnCreate = 0, OnStart = 1, OnEnable = 2 };

    LabelRealigner() = default;
    LabelRealigner(PaddingType padding, UpdateType update) : padding_(padding), update_(update) {}
    LabelRealigner(const LabelRealigner&) = default;

    void RefreshPadding(Engine::UI::TextLabel* label) const;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;

private:
    void RefreshOwn(UpdateType when);

    PaddingType padding_ = PaddingType::Left;
    UpdateType update_ = UpdateType::OnCreate;
};

} // namespace Corvella::Widgets
