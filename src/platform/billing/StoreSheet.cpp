/*
 * Builds a modal purchase sheet out of UI objects and reports one answer through callbacks. Show
 * first closes any earlier sheet, then creates the root, the dimmed background, the panel and the
 * two boxes, and keeps handles to the parts that change later. ShowProcessing hides the boxes and
 * fills the status line. Pressing a box does not close the sheet: it stays until Close is called,
 * directly, by the next Show or by the destructor.
 */
#include "platform/billing/StoreSheet.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputBlocker.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UISystem.h"

#include <limits>
#include <memory>
#include <utility>

namespace Corvella::Billing {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using Engine::UI::RectTransform;
using Engine::UI::TextLabel;

// A child of `parent` over the part of it between the anchors (fractions of its size).
RectTransform* Area(const std::string& name, GameObject* parent, Vector2 anchorMin, Vector2 anchorMax) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rect = go->AddComponent<RectTransform>();
    rect->SetPlacement(anchorMin, anchorMax, {0, 0}, {0, 0});
    return rect;
}

TextLabel* Label(GameObject* parent, const std::string& text, float size) {
    auto* label = Area("Text", parent, {0, 0}, {1, 1})->GetGameObject()->AddComponent<TextLabel>(text);
    label->SetFontSize(size);
    label->SetAlignment(Engine::UI::TextAlignment::Center);
    label->SetColor(Color{0.1f, 0.1f, 0.1f, 1.0f});
    // The label covers its whole parent, so as a touch target it would lie over the box that
    // should receive the press.
    label->SetRaycastTarget(false);
    return label;
}

// A box that answers a press once.
void AddBox(GameObject* parent, const std::string& text, Vector2 anchorMin, Vector2 anchorMax,
            std::shared_ptr<std::function<void()>> onPress) {
    RectTransform* rect = Area(text + "Box", parent, anchorMin, anchorMax);
    rect->GetGameObject()->AddComponent<Engine::UI::Image>()->SetColor(Color{0.85f, 0.88f, 0.95f, 1.0f});
    auto* button = rect->GetGameObject()->AddComponent<Engine::UI::Button>();
    Label(rect->GetGameObject(), text, 40);
    button->OnClick().AddListener([onPress] {
        if (*onPress) {
            // The function is moved out and the shared slot emptied before the call. A second
            // press finds nothing to run, and the callback may close the sheet, since the function
            // being run is held by this local variable and not by the button.
            std::function<void()> press = std::exchange(*onPress, nullptr);
            press();
        }
    });
}

} // namespace

StoreSheet::~StoreSheet() {
    Close();
}

bool StoreSheet::IsShown() const {
    // Also true while the sheet shows the processing text; it turns false with Close.
    return static_cast<bool>(root_);
}

void StoreSheet::Show(const std::string& title, const std::string& price, std::function<void()> buy,
                      std::function<void()> cancel) {
    // Keeps at most one sheet on the screen. Without it the handles below would be overwritten and
    // the earlier root could no longer be closed from here.
    Close();
    GameObject* root = GameObject::Create(ObjectName, nullptr);
    auto* canvas = root->AddComponent<Engine::UI::Canvas>();
    canvas->SetScaleMode(Engine::UI::CanvasScaleMode::ConstantPixelSize);
    // Above every popup, tutorial and effect.
    if (!ui_->SortingLayers().empty()) {
        canvas->SetSortingLayerName(ui_->SortingLayers().back());
    }
    canvas->SetSortingOrder(std::numeric_limits<std::int16_t>::max());
    dynamic_cast<RectTransform*>(root->GetTransform())->Stretch();
    root->AddComponent<Engine::UI::InputBlocker>();
    // The dimmed screen behind the sheet takes the touches meant for what lies below.
    Area("Dim", root, {0, 0}, {1, 1})
        ->GetGameObject()
        ->AddComponent<Engine::UI::Image>()
        ->SetColor(Color{0, 0, 0, 0.6f});
    // The anchors are fractions of the parent, so they multiply down the tree. With a root 1000
    // wide the panel is 900, the button area 810, and each box 0.48 of that, about 389, with a gap
    // of about 32 between them.
    GameObject* panel = Area("Sheet", root, {0.05f, 0.3f}, {0.95f, 0.7f})->GetGameObject();
    panel->AddComponent<Engine::UI::Image>()->SetColor(Color{1, 1, 1, 1});
    Label(Area("Product", panel, {0.05f, 0.6f}, {0.95f, 0.9f})->GetGameObject(), title + " " + price, 48);
    // Starts empty and is kept in `status_`, because ShowProcessing fills it in later.
    status_.Reset(Label(Area("Status", panel, {0.05f, 0.35f}, {0.95f, 0.55f})->GetGameObject(), "", 36));
    GameObject* buttons = Area("Buttons", panel, {0.05f, 0.05f}, {0.95f, 0.35f})->GetGameObject();
    // One answer only: whichever box is pressed first takes both.
    auto answered = std::make_shared<bool>(false);
    // Each call wraps one action, and both wrappers hold the same flag. AddBox alone would stop
    // only a second press of the same box; the flag also stops Cancel after Buy and Buy after
    // Cancel. An empty action still uses up the answer.
    auto once = [answered](std::function<void()> action) {
        return std::make_shared<std::function<void()>>([answered, action = std::move(action)] {
            if (!*answered) {
                *answered = true;
                if (action) {
                    action();
                }
            }
        });
    };
    AddBox(buttons, "Buy", {0.0f, 0.0f}, {0.48f, 1.0f}, once(std::move(buy)));
    AddBox(buttons, "Cancel", {0.52f, 0.0f}, {1.0f, 1.0f}, once(std::move(cancel)));
    root_.Reset(root);
    buttons_.Reset(buttons);
}

void StoreSheet::ShowProcessing() {
    // Hides both boxes through their common parent. Both handles are tested, so calling this with
    // no sheet shown does nothing.
    if (buttons_) {
        buttons_->SetActive(false);
    }
    if (status_) {
        status_->SetText(ProcessingText);
    }
}

void StoreSheet::Close() {
    if (GameObject* root = root_.Get()) {
        root->SetActive(false);
        Engine::Object::Destroy(root);
    }
    // The boxes and the status label are descendants of the root, so their handles are only
    // cleared. With all three empty, a second Close has no effect.
    root_.Reset();
    buttons_.Reset();
    status_.Reset();
}

} // namespace Corvella::Billing
