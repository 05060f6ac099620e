#pragma once

// Builds UI object trees from JSON layouts (the files under resources/layouts). A node is
//   { "name": "Panel", "active": true,
//     "rect": { "anchorMin": [x, y], "anchorMax": [x, y], "pivot": [x, y],
//               "anchoredPosition": [x, y], "sizeDelta": [w, h] },
//     "scale": [x, y], "rotation": degrees,
//     "components": [ { "type": "Image", ... }, ... ],
//     "children": [ node, ... ] }
// Every member but "name" is optional; a rect's anchored position is [0, 0] unless given (the node sits on its
// anchors). Component types and their members:
//   Canvas {sortingOrder, overrideSorting, referenceResolution, matchWidthOrHeight, constantPixelSize}
//   CanvasGroup {alpha, interactable, blocksRaycasts, ignoreParentGroups}
//   Image {sprite, color, imageType: "Simple"|"Sliced"|"Tiled"|"Filled", fillAmount, pixelsPerUnitMultiplier,
//          raycastTarget, material}
//   Label {text, color, fontSize, alignment (0-8), rightToLeft, richText, runningClock, raycastTarget}
//   Button {interactable}   Toggle {isOn, interactable, checkMark: path}
//   Slider {min, max, value, wholeNumbers, interactable}
//   TextInput {text, characterLimit, textComponent: path, placeholder: path}
//   ScrollRect {content: path, viewport: path, horizontal, vertical}   RectMask {}   SafeArea {}
//   LayoutElement {ignoreLayout, minWidth, preferredWidth, flexibleWidth, minHeight, preferredHeight,
//                  flexibleHeight}
//   HorizontalLayout / VerticalLayout {padding: [left, right, top, bottom], spacing, childAlignment (0-8),
//                  childControlWidth, childControlHeight, childForceExpandWidth, childForceExpandHeight}
//   GridLayout {padding, cellSize, spacing: [x, y], constraint: "Flexible"|"FixedColumnCount"|
//                  "FixedRowCount", constraintCount, childAlignment}
//   ContentSizeFitter {horizontalFit, verticalFit: "Unconstrained"|"MinSize"|"PreferredSize"}
// Paths name a descendant relative to the node ("Viewport/Content"). Colours are [r, g, b] or [r, g, b, a]
// in 0..1. Other node types can be added with RegisterComponent.
//
// A layout that is not valid JSON or does not follow this form (numbers out of their member's range
// included) is rejected with an InvalidDataException naming the node; nothing of it is left in the scene.

#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Corvella::Engine::UI {

class UILayoutLoader {
public:
    // Adds `component` (one entry of "components") to `go`. Descendant paths resolve after the whole tree
    // is built: `later` takes a callback that runs then.
    using Factory = std::function<void(GameObject& go, const nlohmann::json& component,
                                       const std::function<void(std::function<void()>)>& later)>;

    UILayoutLoader();

    void RegisterComponent(const std::string& type, Factory factory);

    // A template tree (never active; copy it with GameObject::Instantiate).
    GameObject* BuildTemplate(const nlohmann::json& layout) const;
    // A live tree under `parent` (or a scene root).
    GameObject* Build(const nlohmann::json& layout, GameObject* parent = nullptr) const;
    // Reads and parses a layout file; IOException when it cannot be read.
    static nlohmann::json ReadLayout(const std::filesystem::path& file);
    GameObject* LoadTemplate(const std::filesystem::path& file) const;

    // Reading helpers for factories; they throw InvalidDataException naming `what`. Number refuses a value a
    // float cannot hold; Integer (whole-number members: the fraction is cut off) one beyond 32 bits.
    static float Number(const nlohmann::json& value, const std::string& what);
    static std::int32_t Integer(const nlohmann::json& value, const std::string& what);
    static bool Flag(const nlohmann::json& value, const std::string& what);
    static std::string Text(const nlohmann::json& value, const std::string& what);
    // [r, g, b] or [r, g, b, a]; alpha 1 when absent.
    static Color ColorValue(const nlohmann::json& value, const std::string& what);

private:
    GameObject* BuildRoot(const nlohmann::json& layout, GameObject* parent, bool asTemplate) const;
    void BuildNode(GameObject& go, const nlohmann::json& node, const std::string& path,
                   std::vector<std::function<void()>>& later) const;

    std::unordered_map<std::string, Factory> factories_;
};

} // namespace Corvella::Engine::UI
