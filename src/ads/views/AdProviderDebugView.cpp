/*
 * Draws a debug view from the provider's current state on each GUI pass, caching no unit data
 * between passes. The view is a registered GUI drawer between OnEnable and OnDisable, and OnGui
 * then chooses between drawing nothing, the toggle button or the console window. Present and
 * Dismiss only change the fields that the next OnGui reads, so they can also be called from inside
 * a pass. DrawConsole walks the provider's units and asks StatusOf for the text and colour on the
 * right of each row.
 */
#include "ads/views/AdProviderDebugView.h"

#include "ads/core/AdExtensions.h"
#include "ads/core/AdInfo.h"
#include "ads/core/AdPlacement.h"
#include "ads/core/AdPresentResult.h"
#include "ads/core/IAdProvider.h"
#include "ads/core/IAdUnit.h"
#include "framework/logging/InvariantFormat.h"
#include "platform/ui/UISystem.h"

#include <cmath>

namespace Corvella::Ads {

std::atomic<std::int32_t> AdProviderDebugView::nextId_{0};

AdProviderDebugView::AdProviderDebugView() : id_(nextId_.fetch_add(1)) {}

// A copy takes its own id, so its button and window do not collide with the original's. The
// visible flag and the console rectangle are not copied, so it starts closed.
AdProviderDebugView::AdProviderDebugView(const AdProviderDebugView& other)
    : Engine::Behaviour(other), Engine::UI::IGuiDrawer(other), id_(nextId_.fetch_add(1)), provider_(other.provider_),
      showToggle_(other.showToggle_), revenueFormat_(other.revenueFormat_) {}

// The GUI was handed a plain pointer to this view, so it must be taken back before the memory
// goes. The UI system may already be gone by then.
AdProviderDebugView::~AdProviderDebugView() {
    if (auto* ui = Engine::UI::UISystem::Current()) {
        ui->Gui().RemoveDrawer(this);
    }
}

// Leaves showToggle_ as it was, which is true unless the other overload or the copied view turned
// it off.
void AdProviderDebugView::Initialize(std::shared_ptr<IAdProvider> provider) {
    provider_ = std::move(provider);
}

void AdProviderDebugView::Initialize(std::shared_ptr<IAdProvider> provider, bool showToggle) {
    provider_ = std::move(provider);
    showToggle_ = showToggle;
}

void AdProviderDebugView::OnEnable() {
    if (auto* ui = Engine::UI::UISystem::Current()) {
        ui->Gui().AddDrawer(this);
    }
}

void AdProviderDebugView::OnDisable() {
    if (auto* ui = Engine::UI::UISystem::Current()) {
        ui->Gui().RemoveDrawer(this);
    }
}

void AdProviderDebugView::OnRender(const Engine::UI::GuiStyle&, const Engine::UI::GuiStyle&, float) {}

// Each opening puts the console back at the top right, dropping any earlier drag. On a screen 1000
// wide it is 600 wide and starts at x = 380, which leaves a margin of 20.
void AdProviderDebugView::Present() {
    const auto* ui = Engine::UI::UISystem::Current();
    const float width = ui ? ui->ScreenSize().x : 0.0f;
    const float consoleWidth = width * 0.6f;
    console_ = Engine::Rect(width - consoleWidth - 20.0f, 20.0f, consoleWidth, 0.0f);
    visible_ = true;
}

void AdProviderDebugView::OnGui(Engine::UI::ImmediateGui& gui) {
    if (!provider_) {
        return;
    }
    const auto* ui = Engine::UI::UISystem::Current();
    if (!ui) {
        return;
    }
    if (!visible_) {
        // Without the toggle, a closed view can be opened only by a call to Present.
        if (!showToggle_) {
            return;
        }
        const Engine::Vector2 screen = ui->ScreenSize();
        const Engine::Rect safe = ui->SafeArea();
        const float side = screen.x * 0.07f;
        // The safe area is measured from the bottom; the GUI from the top.
        const float top = screen.y - safe.YMax();
        // With a screen 1000 wide the side is 70, so ids 0, 1 and 2 sit 0, 80 and 160 below the
        // top of the safe area. Ids are not reused, so a view made later keeps its lower slot even
        // when earlier ones are gone.
        const Engine::Rect area(safe.XMin(), top + (side + 10.0f) * static_cast<float>(id_), side, side);
        if (gui.Button(area, ToggleText)) {
            Present();
        }
        return;
    }
    // The returned rectangle is stored so that a drag carries over to the next pass. Adding id_
    // keeps the window ids of several views apart.
    console_ = gui.Window(id_ + 100, console_, provider_->ProviderId() + " v" + provider_->ProviderVersionStr(),
                          [this](Engine::UI::ImmediateGui& in) { DrawConsole(in); });
}

// A presented ad wins over a loaded one, and the load state is used only when there is neither. A
// present result without an ad falls through to the next check. Revenue of 0.0125 is formatted as
// 12.5.
AdProviderDebugView::UnitStatus AdProviderDebugView::StatusOf(const IAdUnit& unit) const {
    std::string text;
    if (const auto result = unit.PresentResult(); result && result->Ad()) {
        Logging::InvariantFormat::AppendDouble(text, result->Ad()->Revenue() * 1000.0, revenueFormat_);
        return {text, PresentedColor};
    }
    if (const auto ad = unit.LoadedAd()) {
        Logging::InvariantFormat::AppendDouble(text, ad->Revenue() * 1000.0, revenueFormat_);
        return {text, LoadedColor};
    }
    const AdLoadStates state = unit.LoadState();
    switch (state) {
    case AdLoadStates::RetryLimitReached:
    case AdLoadStates::Stopped:
        return {ToString(state), StoppedColor};
    case AdLoadStates::Loading:
        return {ToString(state), LoadingColor};
    case AdLoadStates::Queued:
        return {"Queued", QueuedColor};
    // States such as Scheduled and RetryCooldown share the queued colour, so only the text tells
    // them apart.
    default:
        return {ToString(state), QueuedColor};
    }
}

void AdProviderDebugView::DrawConsole(Engine::UI::ImmediateGui& gui) {
    const auto* ui = Engine::UI::UISystem::Current();
    const Engine::Vector2 screen = ui ? ui->ScreenSize() : Engine::Vector2{};
    // Sizes follow the screen height: at 1000 a line is 20 high and its font size is 12.
    const float lineHeight = screen.y * 0.02f;
    Engine::UI::GuiStyle labelStyle;
    labelStyle.FontSize = std::nearbyint(lineHeight * 0.6f);
    labelStyle.Alignment = Engine::UI::GuiAlignment::MiddleLeft;
    labelStyle.Height = lineHeight;
    Engine::UI::GuiStyle buttonStyle;
    buttonStyle.FontSize = labelStyle.FontSize;
    buttonStyle.MinWidth = screen.x * 0.3f;
    buttonStyle.Height = lineHeight;

    const Engine::Color before = gui.BackgroundColor();
    // Points into a unit's own name, which stays valid because the copied list below keeps the
    // units alive.
    const std::string* previousFormat = nullptr;
    std::size_t index = 0;
    // A copy: presenting from a header button may change the provider's list.
    const std::vector<std::shared_ptr<IAdUnit>> units = provider_->AdUnits();
    for (const auto& unit : units) {
        // A header appears whenever the name differs from the row before, so units of one format
        // must be adjacent: A, A, B gives two headers, but A, B, A gives three.
        if (!previousFormat || *previousFormat != unit->AdUnitName()) {
            gui.SetBackgroundColor(HeaderColor);
            gui.BeginRow();
            if (gui.Button(unit->AdUnitName(), buttonStyle)) {
                AdExtensions::Present(*unit, AdPlacement(PresentPlacement, true));
            }
            gui.EndRow();
        }
        previousFormat = &unit->AdUnitName();
        // The index runs over the whole list and skips headers, so the striping carries on from
        // one format to the next.
        const float grey = index % 2 == 0 ? 0.5f : 0.2f;
        ++index;
        gui.SetBackgroundColor(Engine::Color(grey, grey, grey, 0.5f));
        gui.BeginRow();
        std::string left = unit->Tag();
        std::shared_ptr<AdInfo> shown;
        // Same precedence as StatusOf, so the network on the left belongs to the ad whose revenue
        // is on the right.
        if (const auto result = unit->PresentResult()) {
            shown = result->Ad();
        }
        if (!shown) {
            shown = unit->LoadedAd();
        }
        if (shown && !shown->AdSource().empty()) {
            left += " (" + shown->AdSource() + ")";
        }
        gui.Label(left, labelStyle);
        gui.FlexibleSpace();
        const UnitStatus status = StatusOf(*unit);
        const Engine::Color content = gui.ContentColor();
        gui.SetContentColor(status.Colour);
        gui.Label(status.Text, labelStyle);
        gui.SetContentColor(content);
        gui.EndRow();
    }
    // Restored before OnRender, so that the derived buttons and Close do not take the last row's
    // grey.
    gui.SetBackgroundColor(before);
    OnRender(labelStyle, buttonStyle, lineHeight);
    if (gui.Button(CloseText, buttonStyle)) {
        Dismiss();
    }
    gui.DragWindow();
}

} // namespace Corvella::Ads
