#pragma once

// A debugging component that draws, with the engine's immediate-mode GUI, a small square "D" button (views
// stack one above the other by their id) and, when opened, a movable console listing every ad unit of a
// provider: a header row per format whose button presents that format at "DebugConsole", then a row per unit
// with its tag (and network) on the left and, on the right, the presented or loaded ad's revenue x 1000, or the
// unit's load state in its colour. Derived views add their own buttons in OnRender. Until Initialize gives it a
// provider it draws nothing. Main thread.

#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/Rect.h"
#include "platform/ui/ImmediateGui.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace Corvella::Ads {

class IAdProvider;
class IAdUnit;

class AdProviderDebugView : public Engine::Behaviour, public Engine::UI::IGuiDrawer {
public:
    static constexpr const char* ToggleText = "D";
    static constexpr const char* CloseText = "Close";
    static constexpr const char* PresentPlacement = "DebugConsole";
    static constexpr Engine::Color HeaderColor{0.2f, 0.5f, 0.8f, 0.5f};
    static constexpr Engine::Color QueuedColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    static constexpr Engine::Color PresentedColor{0.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Engine::Color LoadedColor{0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr Engine::Color StoppedColor{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr Engine::Color LoadingColor{1.0f, 0.0f, 1.0f, 1.0f};

    AdProviderDebugView();
    AdProviderDebugView(const AdProviderDebugView& other);
    ~AdProviderDebugView() override;

    void Initialize(std::shared_ptr<IAdProvider> provider);
    void Initialize(std::shared_ptr<IAdProvider> provider, bool showToggle);

    void Present();
    void Dismiss() noexcept { visible_ = false; }
    bool IsVisible() const noexcept { return visible_; }
    const std::string& RevenueFormat() const noexcept { return revenueFormat_; }
    void SetRevenueFormat(std::string format) { revenueFormat_ = std::move(format); }
    // From a class-wide count of the views made, starting at 0.
    std::int32_t Id() const noexcept { return id_; }
    const Engine::Rect& ConsoleRect() const noexcept { return console_; }

    void OnGui(Engine::UI::ImmediateGui& gui) override;

    // The right-hand text of a unit's row and its colour.
    struct UnitStatus {
        std::string Text;
        Engine::Color Colour;
    };
    UnitStatus StatusOf(const IAdUnit& unit) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // The derived view's own console buttons, after the units.
    virtual void OnRender(const Engine::UI::GuiStyle& labelStyle, const Engine::UI::GuiStyle& buttonStyle,
                          float lineHeight);

private:
    void DrawConsole(Engine::UI::ImmediateGui& gui);

    static std::atomic<std::int32_t> nextId_;
    std::int32_t id_;
    std::shared_ptr<IAdProvider> provider_;
    bool showToggle_ = true;
    bool visible_ = false;
    Engine::Rect console_;
    std::string revenueFormat_ = "F8";
};

} // namespace Corvella::Ads
