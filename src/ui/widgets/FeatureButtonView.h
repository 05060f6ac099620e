#pragma once

// The plain button view behind a live-ops feature's lobby button: a click raises `Pressed`; "enabled" is the
// object's own active flag; the text goes through the localized-text setter.

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "ui/widgets/IFeatureButtonView.h"

#include <string>

namespace Corvella::Widgets {

class FeatureButtonView : public Engine::Behaviour, public IFeatureButtonView {
public:
    FeatureButtonView() = default;
    FeatureButtonView(const FeatureButtonView& other)
        : Behaviour(other), button(other.button), image(other.image), text(other.text) {}

    Engine::ObjectPtr<Engine::UI::Button> button;
    Engine::ObjectPtr<Engine::UI::Image> image;
    Engine::ObjectPtr<Engine::UI::TextLabel> text;

    Event<IFeatureButtonView*>& Pressed() override { return pressed_; }
    // The object's own active flag (not the component's enabled flag).
    void SetEnabled(bool enabled) override;
    virtual bool Enabled() const;
    virtual std::string Text() const;
    virtual void SetText(std::string value);
    // The image's sprite; "" without an image (the setter then does nothing).
    std::string Sprite() const;
    void SetSprite(std::string sprite);

protected:
    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Event<IFeatureButtonView*> pressed_;
};

} // namespace Corvella::Widgets
