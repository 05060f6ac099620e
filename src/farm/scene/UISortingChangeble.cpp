/*
 * Saves, overwrites and puts back the sorting of one element's canvas. GetCanvas finds the canvas
 * on demand, Awake saves its state, and SetLayer saves nothing, so after several raises in a row
 * Restore still works from the state at Awake. A dynamic element also registers with the current
 * controller, which then drives it through IsPossible, SetLayer and Restore.
 */
#include "farm/scene/UISortingChangeble.h"

#include "farm/scene/SortingController.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/engine/GameObject.h"

#include <array>
#include <cstdio>

namespace Corvella::Tillora {

namespace {

// A version-4 GUID in its 36-character hyphenated form, from the runtime's random source.
std::string NewGuidText() {
    IRandom& random = Engine::EngineRuntime::Require().Random();
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 8) {
        const std::uint64_t value = random.NextUInt64();
        // Cuts each 64-bit value into eight bytes, lowest first, so two draws fill all 16.
        for (std::size_t j = 0; j < 8; ++j) {
            bytes[i + j] = static_cast<std::uint8_t>(value >> (8 * j));
        }
    }
    // Sets the version and variant bits and keeps the other random bits: 0xAB in byte 6 becomes
    // 0x4B, and 0xFF in byte 8 becomes 0xBF.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    std::string text;
    char hex[3];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Hyphens before these bytes give groups of 8, 4, 4, 4 and 12 digits.
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text += '-';
        }
        std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
        text += hex;
    }
    return text;
}

} // namespace

// Neither the cached canvas nor the saved sorting is copied; the clone reads its own canvas when
// it wakes.
UISortingChangeble::UISortingChangeble(const UISortingChangeble& other)
    : BaseSortingChangeble(other), dynamicObjectName_(other.dynamicObjectName_), isDynamic_(other.isDynamic_),
      customSortings_(other.customSortings_) {}

Engine::UI::Canvas* UISortingChangeble::GetCanvas() {
    // A miss is not remembered, so a later call tries again. Until an inactive object has had its
    // canvas found, the result is null and IsPossible is false.
    if (!renderer_) {
        const Engine::GameObject* go = GetGameObject();
        if (go != nullptr && go->ActiveInHierarchy()) {
            renderer_.Reset(go->GetComponent<Engine::UI::Canvas>());
        }
    }
    return renderer_.Get();
}

void UISortingChangeble::Awake() {
    if (Engine::UI::Canvas* canvas = GetCanvas()) {
        oldSortingLayerID_ = canvas->SortingLayerName();
        oldSortingOrder_ = canvas->SortingOrder();
        overrideSorting_ = canvas->OverrideSorting();
    }
}

void UISortingChangeble::OnEnable() {
    if (!isDynamic_) {
        return;
    }
    // The generated name is kept, so later enablings register under the same one.
    if (dynamicObjectName_.empty()) {
        dynamicObjectName_ = NewGuidText();
    }
    if (SortingController* controller = SortingController::Current()) {
        controller->DynamicUIObjectAdded(*this);
    }
}

void UISortingChangeble::SetLayer(const std::string& sortingLayerName, std::int32_t layer, const std::string&) {
    Engine::UI::Canvas* canvas = GetCanvas();
    if (canvas == nullptr) {
        return;
    }
    canvas->SetOverrideSorting(true);
    canvas->SetSortingLayerName(sortingLayerName);
    canvas->SetSortingOrder(layer);
}

void UISortingChangeble::Restore() {
    Engine::UI::Canvas* canvas = GetCanvas();
    if (canvas == nullptr) {
        return;
    }
    // A canvas that overrode sorting at Awake gets layer, order and flag back, for example order 3
    // after a raise to 100. Otherwise only the flag is written, and the layer and order on the
    // canvas stay as last set.
    if (overrideSorting_) {
        SetLayer(oldSortingLayerID_, oldSortingOrder_, {});
    } else {
        canvas->SetOverrideSorting(customSortings_);
    }
}

} // namespace Corvella::Tillora
