#pragma once

// The animated reward boxes of the store's SKU views, one `AnimatedBox` per rarity index: showing a rarity shows
// the boxes' root and plays that box's effect (its closed idle, its opening, or its open idle when forced); an
// index outside the list, or a box that is not set, plays nothing. The views use the default box, rarity index 2.
// Until boxes are drawn, the root carries a labelled stand-in ("Box", "Box (open)") that the text front end
// reads. Main thread only.

#include "store/views/AnimatedBox.h"

#include "platform/engine/Behaviour.h"
#include "platform/ui/ScreenText.h"
#include "platform/ui/TextLabel.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class BundleBoxes : public Engine::Behaviour, public Engine::UI::ITextPresentable {
public:
    static constexpr std::int32_t DefaultRarity = 2;

    BundleBoxes() = default;
    BundleBoxes(const BundleBoxes&) = default;

    // Scene references: the root of every box, the boxes by rarity, the stand-in's label.
    Engine::ObjectPtr<Engine::GameObject> _rootBoxes;
    std::vector<Engine::ObjectPtr<AnimatedBox>> _boxes;
    Engine::ObjectPtr<Engine::UI::TextLabel> _label;
    // The editor's test call.
    std::int32_t DebugRarity = DefaultRarity;
    bool DebugOpened = false;
    bool DebugForced = false;

    // Shows the root (when set) and plays the rarity's box as AnimatedBox::PlayBoxAnimation does.
    void SetBoxAnimationByRarity(std::int32_t rarityIndex, bool opened, bool forced);
    // The default box closed: (2, closed, not forced).
    void ShowDefaultBox() { SetBoxAnimationByRarity(DefaultRarity, false, false); }
    // The default box's opening: (2, opened, not forced).
    void PlayDefaultBox() { SetBoxAnimationByRarity(DefaultRarity, true, false); }
    void HideBox();
    void SetDebugBoxAnimation() { SetBoxAnimationByRarity(DebugRarity, DebugOpened, DebugForced); }

    bool IsShown() const;
    bool IsOpened() const noexcept { return opened_; }

    std::vector<std::string> PresentText() const override;

protected:
    void OnCloned(const Engine::CloneMap& map) override;

private:
    bool opened_ = false;
};

} // namespace Corvella::Tillora
