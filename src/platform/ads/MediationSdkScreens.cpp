/*
 * Builds the SDK's screens from engine objects: the full-screen ad, the banner strips and the
 * debuggers. A label is a box with text, a button is a box with a label, and SdkLayer gives a
 * screen its own canvas to hang them on. State keeps pointers to what was built, so the countdown
 * can rewrite its label and the close paths can destroy the layer. The ad and the debugger cover
 * the immediate GUI while they are up; banner strips do not.
 */
#include "platform/ads/MediationSdkState.h"

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputBlocker.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace Corvella::Engine {

namespace MediationSdkDetail {

UI::RectTransform* SdkBox(const char* name, GameObject* parent, Vector2 anchorMin, Vector2 anchorMax) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rect = go->AddComponent<UI::RectTransform>();
    rect->SetPlacement(anchorMin, anchorMax, {0, 0}, {0, 0});
    return rect;
}

UI::TextLabel* SdkLabel(const char* name, GameObject* parent, std::string text, Vector2 anchorMin, Vector2 anchorMax,
                        float size, Color color) {
    auto* label =
        SdkBox(name, parent, anchorMin, anchorMax)->GetGameObject()->AddComponent<UI::TextLabel>(std::move(text));
    label->SetFontSize(size);
    label->SetAlignment(UI::TextAlignment::Center);
    label->SetColor(color);
    // Labels take no pointer, so a press on a button's text reaches the button's own image.
    label->SetRaycastTarget(false);
    return label;
}

UI::Button* SdkButton(GameObject* parent, const char* text, Vector2 anchorMin, Vector2 anchorMax) {
    GameObject* go = SdkBox(text, parent, anchorMin, anchorMax)->GetGameObject();
    go->AddComponent<UI::Image>()->SetColor(Color{0.25f, 0.25f, 0.28f, 1});
    auto* button = go->AddComponent<UI::Button>();
    SdkLabel("Text", go, text, {0, 0}, {1, 1}, 44, Color::White());
    return button;
}

// A layer outlives scene loads, so its owner has to destroy it, as Close, HideStrip and
// CloseDebuggerLayer do. Font sizes are in units of a 1080 by 1920 screen and scale with the real
// one.
GameObject* SdkLayer(const char* name, std::int32_t sortingOrder) {
    GameObject* root = GameObject::Create(name);
    Object::DontDestroyOnLoad(root);
    auto* canvas = root->AddComponent<UI::Canvas>();
    canvas->SetScaleMode(UI::CanvasScaleMode::ScaleWithScreenSize);
    canvas->SetReferenceResolution({1080, 1920});
    canvas->SetSortingOrder(sortingOrder);
    // The platform draws its screens above all of the game's: on the topmost sorting layer the game lists.
    if (const UI::UISystem* ui = UI::UISystem::Current(); ui != nullptr && !ui->SortingLayers().empty()) {
        canvas->SetSortingLayerName(ui->SortingLayers().back());
    }
    dynamic_cast<UI::RectTransform*>(root->GetTransform())->Stretch();
    return root;
}

// One flag serves both the ad and the debugger, so each close passes whether the other is still
// up, not a plain false.
void SdkCover(bool covered) {
    if (UI::UISystem* ui = UI::UISystem::Current()) {
        ui->Gui().SetCovered(covered);
    }
}

// The strip of a banner position: top, middle or bottom third of the index, 8% of the screen high.
std::pair<Vector2, Vector2> StripAnchors(std::int32_t position) {
    // The column is ignored: position 7 gives row 2, the strip from 0 to 0.08. An index outside 0
    // to 8 falls to the middle row, 0.46 to 0.54.
    const std::int32_t row = (position >= 0 && position <= 8) ? position / 3 : 1;
    constexpr float height = 0.08f;
    if (row == 0) {
        return {{0, 1 - height}, {1, 1}};
    }
    if (row == 1) {
        return {{0, 0.5f - height / 2}, {1, 0.5f + height / 2}};
    }
    return {{0, 0}, {1, height}};
}

} // namespace MediationSdkDetail

using namespace MediationSdkDetail;

// Needs shown to be set, which Show's deferred step checks before it calls this.
void MediationSdk::State::BuildAdLayer() {
    GameObject* root = SdkLayer(AdLayerName, AdSortingOrder);
    GameObject* dim = SdkBox("Blocker", root, {0, 0}, {1, 1})->GetGameObject();
    dim->AddComponent<UI::Image>()->SetColor(Color{0.05f, 0.06f, 0.08f, 0.96f});
    dim->AddComponent<UI::InputBlocker>();
    SdkLabel("Title", root, AdMark + shown->Ad.Creative.Title, {0.05f, 0.62f}, {0.95f, 0.72f}, 64, Color::White());
    shown->CountdownText = CountdownText();
    shown->Countdown.Reset(SdkLabel("Countdown", root, shown->CountdownText, {0.05f, 0.48f}, {0.95f, 0.56f}, 48,
                                    Color{0.85f, 0.85f, 0.6f, 1}));
    // The button holds the state weakly, so it does not keep the SDK alive and does nothing once
    // the SDK is gone.
    std::weak_ptr<State> weak = weak_from_this();
    SdkButton(root, CloseButton, {0.3f, 0.2f}, {0.7f, 0.28f})->OnClick().AddListener([weak] {
        if (const auto self = weak.lock()) {
            self->Close();
        }
    });
    // Update counts down only while Layer is set, so the seconds start here and not at the call to
    // Show.
    shown->Layer.Reset(root);
    SdkCover(true);
}

// Reads unit.Banner and unit.BannerAd unchecked, so both must be set; PresentBanner tests them
// first. Later calls move and retitle the same objects, which is how a refresh or a new position
// reaches the screen.
void MediationSdk::State::DrawStrip(Unit& unit) {
    const auto [anchorMin, anchorMax] = StripAnchors(unit.Banner->Position);
    if (!unit.Strip) {
        GameObject* root = SdkLayer(AdLayerName, BannerSortingOrder);
        GameObject* strip = SdkBox("Banner", root, anchorMin, anchorMax)->GetGameObject();
        auto* background = strip->AddComponent<UI::Image>();
        background->SetColor(Color{0.12f, 0.2f, 0.3f, 0.95f});
        // The strip takes no pointer: the game's controls it lies over stay pressable (there is no advertiser
        // to open; ClickAd clicks it).
        background->SetRaycastTarget(false);
        unit.StripLabel.Reset(SdkLabel("Text", strip, {}, {0, 0}, {1, 1}, 40, Color::White()));
        unit.StripLabel->SetRaycastTarget(false);
        unit.Strip.Reset(root);
    }
    if (GameObject* root = unit.Strip.Get()) {
        if (auto* strip = root->FindChild("Banner")) {
            dynamic_cast<UI::RectTransform*>(strip->GetTransform())->SetPlacement(anchorMin, anchorMax, {0, 0}, {0, 0});
        }
    }
    if (UI::TextLabel* label = unit.StripLabel.Get()) {
        label->SetText(AdMark + unit.BannerAd->Creative.Title);
    }
}

// With both pointers cleared, the next DrawStrip builds a new strip. The banner's state and its
// loaded ad stay in the unit.
void MediationSdk::State::HideStrip(Unit& unit) {
    if (GameObject* strip = unit.Strip.Get()) {
        Object::Destroy(strip);
    }
    unit.Strip.Reset();
    unit.StripLabel.Reset();
}

// --- debuggers ---
void MediationSdk::State::ShowDebugger(const char* title, const std::vector<std::string>& lines) {
    // An open debugger goes first, or the Reset below would drop the pointer to a layer still on
    // screen.
    CloseDebuggerLayer();
    GameObject* root = SdkLayer("Debugger", DebuggerSortingOrder);
    GameObject* dim = SdkBox("Blocker", root, {0, 0}, {1, 1})->GetGameObject();
    dim->AddComponent<UI::Image>()->SetColor(Color{0.96f, 0.96f, 0.96f, 1});
    dim->AddComponent<UI::InputBlocker>();
    SdkLabel("Title", root, title, {0.05f, 0.9f}, {0.95f, 0.96f}, 56, Color{0.1f, 0.1f, 0.1f, 1});
    const float lineHeight = 0.04f;
    // Lines run downwards: the first takes 0.84 to 0.88, the second 0.80 to 0.84. The nineteenth
    // ends at 0.12, just above the close button's top edge at 0.11.
    float top = 0.88f;
    for (const std::string& line : lines) {
        auto* label =
            SdkLabel("Line", root, line, {0.05f, top - lineHeight}, {0.95f, top}, 34, Color{0.15f, 0.15f, 0.15f, 1});
        label->SetAlignment(UI::TextAlignment::Left);
        top -= lineHeight;
    }
    std::weak_ptr<State> weak = weak_from_this();
    SdkButton(root, CloseButton, {0.3f, 0.04f}, {0.7f, 0.11f})->OnClick().AddListener([weak] {
        if (const auto self = weak.lock()) {
            self->CloseDebuggerLayer();
        }
    });
    debugger.Reset(root);
    SdkCover(true);
}

// Returns false when no debugger was up. The GUI stays covered if a full-screen ad is still
// showing.
bool MediationSdk::State::CloseDebuggerLayer() {
    GameObject* layer = debugger.Get();
    debugger.Reset();
    if (!layer) {
        return false;
    }
    Object::Destroy(layer);
    SdkCover(shown.has_value());
    return true;
}

void MediationSdk::ShowMediationDebugger() {
    std::vector<std::string> lines;
    lines.push_back(std::string("SDK ") + Version);
    lines.push_back(std::string("Initialized: ") + (state_->initialized ? "yes" : "no"));
    // Follows the configured list and not units, so an ad unit that was never loaded still gets a
    // line. The lookup uses find because operator[] would create the unit.
    for (const std::string& adUnitId : state_->adUnits) {
        const auto it = state_->units.find(adUnitId);
        std::string line = adUnitId + ": ";
        if (it == state_->units.end()) {
            line += "not loaded";
        } else if (it->second.ReadyAd) {
            line += it->second.ReadyAd->Record.Format + " ready (" + it->second.ReadyAd->Creative.Title + ")";
        } else if (it->second.BannerAd) {
            line += "BANNER loaded (" + it->second.BannerAd->Creative.Title + ")";
        } else {
            line += std::to_string(it->second.Loads) + " loads, none ready";
        }
        lines.push_back(std::move(line));
    }
    state_->ShowDebugger(MediationDebuggerTitle, lines);
}

void MediationSdk::ShowCreativeDebugger() {
    std::vector<std::string> lines;
    if (state_->shown) {
        const SdkAdRecord& record = state_->shown->Ad.Record;
        lines.push_back(record.Title + " \xC2\xB7 " + record.NetworkName + " \xC2\xB7 " + record.CreativeIdentifier);
    } else {
        lines.push_back("No full-screen ad on screen");
    }
    for (const auto& [adUnitId, unit] : state_->units) {
        // A banner that is loaded but hidden is left out.
        if (unit.BannerAd && unit.Banner && unit.Banner->Shown) {
            lines.push_back("Banner " + adUnitId + ": " + unit.BannerAd->Record.Title + " \xC2\xB7 " +
                            unit.BannerAd->Record.CreativeIdentifier);
        }
    }
    state_->ShowDebugger(CreativeDebuggerTitle, lines);
}

} // namespace Corvella::Engine
