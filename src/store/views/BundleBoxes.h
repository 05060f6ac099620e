#pragma once

// The animated bundle boxes of the store's reward views, one per rarity: a box shows its closed idle effect
// or plays its opening. The views use the default box (rarity index 2). Until boxes are drawn, a box is a
// labelled stand-in: its object and a label ("Box", "Box (open)") that the text front end reads.
// Main thread only.

#include "platform/engine/Behaviour.h"
#include "platform/ui/ScreenText.h"
#include "platform/ui/TextLabel.h"
#include "ui/effects/BaseEffect.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class BundleBoxes : public Engine::Behaviour, public Engine::UI::ITextPresentable {
public:
    static constexpr std::size_t DefaultRarity = 2;

    struct Box {
        Engine::ObjectPtr<Engine::GameObject> root;
        Engine::ObjectPtr<Effects::BaseEffect> idleEffect;
        Engine::ObjectPtr<Effects::BaseEffect> openEffect;
    };

    BundleBoxes() = default;
    BundleBoxes(const BundleBoxes&) = default;

    // Scene references: the root of every box, the boxes by rarity, the stand-in's label.
    Engine::ObjectPtr<Engine::GameObject> _boxRoot;
    std::vector<Box> _boxes;
    Engine::ObjectPtr<Engine::UI::TextLabel> _label;

    // Hides the box root.
    void HideBox();
    // Shows the box root with the default box closed (its idle effect playing).
    void ShowDefaultBox();
    // Plays the default box's opening.
    void PlayDefaultBox();

    bool IsShown() const;
    bool IsOpened() const noexcept { return opened_; }

    std::vector<std::string> PresentText() const override;

protected:
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Box* DefaultBox();
    void ShowOnly(std::size_t rarity);
    void Label();

    bool opened_ = false;
};

} // namespace Corvella::Tillora
