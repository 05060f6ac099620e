/*
 * Builds trees of UI objects from JSON. A table maps each component type name to a factory; the
 * constructor fills it and RegisterComponent can extend it. Building walks the nodes depth first:
 * rectangle, then components, then children. Members that point at other objects become deferred
 * steps, which run in the order they were queued once the whole tree stands. An error on the way
 * destroys the partly built root and reaches the caller as an exception. The value readers turn
 * JSON into checked C++ values and name the offending place when they refuse one.
 */
#include "platform/ui/UILayoutLoader.h"

#include "framework/core/Exceptions.h"
#include "framework/core/NumericRange.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputBlocker.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutReaders.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Toggle.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace Corvella::Engine::UI {

namespace {

using json = nlohmann::json;
using namespace LayoutReaders;

// Reads one of the nine anchor positions as its number, so 4 gives TextAlignment::Center. The
// range test runs first, which keeps the cast to an integer within bounds; the round trip then
// catches fractions, as 2.5 becomes 2 and no longer matches.
template <typename E> E AnchorOf(const json& value, const std::string& what) {
    const float n = UILayoutLoader::Number(value, what);
    if (n < 0.0f || n > 8.0f || n != static_cast<float>(static_cast<std::int32_t>(n))) {
        Fail(what, "expected a whole number from 0 to 8");
    }
    return static_cast<E>(static_cast<std::int32_t>(n));
}

// A descendant named by a path member, resolved once the tree exists.
template <typename T, typename F>
void Resolve(GameObject& go, const json& c, const char* key, const std::string& what, const Later& later, F&& set) {
    // Adapts a setter that takes a reference to the pointer form handed to Ref. The setter is
    // moved or copied into the closure because it may run long after this call has returned.
    Ref<T>(go, c, key, what, later, [set = std::forward<F>(set)](T* part) { set(*part); });
}

// Reads the members that images and labels share. A member that is left out calls no setter, so
// the component keeps its own default.
void ReadGraphic(Graphic& g, const json& c, const std::string& what) {
    if (const json* v = Member(c, "color")) {
        g.SetColor(UILayoutLoader::ColorValue(*v, what + ".color"));
    }
    IfFlag(c, "raycastTarget", what, [&](bool b) { g.SetRaycastTarget(b); });
    if (const json* v = Member(c, "material")) {
        g.SetMaterialName(UILayoutLoader::Text(*v, what + ".material"));
    }
}

// Reads what line and grid groups have in common. Spacing is not among it, because a line takes
// one number and a grid takes a pair.
void ReadPadding(LayoutGroup& group, const json& c, const std::string& what) {
    if (const json* v = Member(c, "padding")) {
        if (!v->is_array() || v->size() != 4) {
            Fail(what + ".padding", "expected [left, right, top, bottom]");
        }
        // Each entry goes through Integer, so a padding of 2.9 is accepted and becomes 2.
        auto n = [&](std::size_t i) { return UILayoutLoader::Integer((*v)[i], what + ".padding"); };
        group.SetPadding({n(0), n(1), n(2), n(3)});
    }
    if (const json* v = Member(c, "childAlignment")) {
        group.SetChildAlignment(AnchorOf<TextAnchor>(*v, what + ".childAlignment"));
    }
}

void ReadLine(HorizontalOrVerticalLayoutGroup& g, const json& c, const std::string& what) {
    ReadPadding(g, c, what);
    IfNumber(c, "spacing", what, [&](float f) { g.SetSpacing(f); });
    IfFlag(c, "childControlWidth", what, [&](bool b) { g.SetChildControlWidth(b); });
    IfFlag(c, "childControlHeight", what, [&](bool b) { g.SetChildControlHeight(b); });
    IfFlag(c, "childForceExpandWidth", what, [&](bool b) { g.SetChildForceExpandWidth(b); });
    IfFlag(c, "childForceExpandHeight", what, [&](bool b) { g.SetChildForceExpandHeight(b); });
}

} // namespace

// Accepts three or four numbers; with three, alpha is 1, so [1, 0.5, 0] is an opaque orange. The
// size is checked before any element is read by index.
Color UILayoutLoader::ColorValue(const json& value, const std::string& what) {
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) {
        Fail(what, "expected [r, g, b] or [r, g, b, a]");
    }
    Color c{UILayoutLoader::Number(value[0], what), UILayoutLoader::Number(value[1], what),
            UILayoutLoader::Number(value[2], what), 1.0f};
    if (value.size() == 4) {
        c.a = UILayoutLoader::Number(value[3], what);
    }
    return c;
}

float UILayoutLoader::Number(const json& value, const std::string& what) {
    if (!value.is_number()) {
        Fail(what, "expected a number");
    }
    const double number = value.get<double>();
    // Must come before the cast: converting a double outside float's range is undefined. A value
    // such as 1e39 is refused here.
    if (!NumericRange::FitsInFloat(number)) {
        Fail(what, "expected a number from -3.4028235e+38 to 3.4028235e+38");
    }
    return static_cast<float>(number);
}

std::int32_t UILayoutLoader::Integer(const json& value, const std::string& what) {
    if (!value.is_number()) {
        Fail(what, "expected a number");
    }
    if (value.is_number_integer()) {
        // Read as an integer, so that a value beyond what a double holds exactly is judged as written.
        const bool fits = value.is_number_unsigned()
                              ? value.get<std::uint64_t>() <= INT32_MAX
                              : value.get<std::int64_t>() >= INT32_MIN && value.get<std::int64_t>() <= INT32_MAX;
        if (!fits) {
            Fail(what, "expected a whole number from -2147483648 to 2147483647");
        }
        return static_cast<std::int32_t>(value.get<std::int64_t>());
    }
    const double number = value.get<double>();
    // Reached by numbers written with a fraction or an exponent, such as 3.0 or 1e3. The test
    // guards the cast below, which is undefined when the whole part does not fit; after it 3.9
    // gives 3 and -3.9 gives -3.
    if (!NumericRange::WholePartFitsInInt32(number)) {
        Fail(what, "expected a whole number from -2147483648 to 2147483647");
    }
    return static_cast<std::int32_t>(number); // the fraction is cut off
}

// Converts nothing: 0, 1 and "true" in quotes are all refused.
bool UILayoutLoader::Flag(const json& value, const std::string& what) {
    if (!value.is_boolean()) {
        Fail(what, "expected true or false");
    }
    return value.get<bool>();
}

// An empty text passes; callers that need a name test for emptiness themselves.
std::string UILayoutLoader::Text(const json& value, const std::string& what) {
    if (!value.is_string()) {
        Fail(what, "expected a text");
    }
    return value.get<std::string>();
}

// Registers the built-in types. Each factory adds its component first and then applies the members
// present in the JSON, using the object's name plus the type as the place in error messages. The
// factories capture nothing from the loader, so they depend only on their arguments.
UILayoutLoader::UILayoutLoader() {
    RegisterComponent("Canvas", [](GameObject& go, const json& c, const Later&) {
        auto* canvas = go.AddComponent<Canvas>();
        const std::string what = go.Name() + ".Canvas";
        IfInteger(c, "sortingOrder", what, [&](std::int32_t n) { canvas->SetSortingOrder(n); });
        IfFlag(c, "overrideSorting", what, [&](bool b) { canvas->SetOverrideSorting(b); });
        IfVec2(c, "referenceResolution", what, [&](Vector2 v) { canvas->SetReferenceResolution(v); });
        IfNumber(c, "matchWidthOrHeight", what, [&](float f) { canvas->SetMatchWidthOrHeight(f); });
        // Both values choose a mode: false asks for ScaleWithScreenSize explicitly, while leaving
        // the member out keeps the canvas's own mode.
        IfFlag(c, "constantPixelSize", what, [&](bool b) {
            canvas->SetScaleMode(b ? CanvasScaleMode::ConstantPixelSize : CanvasScaleMode::ScaleWithScreenSize);
        });
    });
    RegisterComponent("CanvasGroup", [](GameObject& go, const json& c, const Later&) {
        auto* group = go.AddComponent<CanvasGroup>();
        const std::string what = go.Name() + ".CanvasGroup";
        IfNumber(c, "alpha", what, [&](float f) { group->SetAlpha(f); });
        IfFlag(c, "interactable", what, [&](bool b) { group->SetInteractable(b); });
        IfFlag(c, "blocksRaycasts", what, [&](bool b) { group->SetBlocksRaycasts(b); });
        IfFlag(c, "ignoreParentGroups", what, [&](bool b) { group->SetIgnoreParentGroups(b); });
    });
    RegisterComponent("InputBlocker",
                      [](GameObject& go, const json&, const Later&) { go.AddComponent<InputBlocker>(); });
    RegisterComponent("Image", [](GameObject& go, const json& c, const Later&) {
        auto* image = go.AddComponent<Image>();
        const std::string what = go.Name() + ".Image";
        ReadGraphic(*image, c, what);
        if (const json* v = Member(c, "sprite")) {
            image->SetSprite(Text(*v, what + ".sprite"));
        }
        if (const json* v = Member(c, "imageType")) {
            image->SetType(EnumOf<ImageType>(*v, what + ".imageType", {"Simple", "Sliced", "Tiled", "Filled"}));
        }
        IfNumber(c, "fillAmount", what, [&](float f) { image->SetFillAmount(f); });
        IfNumber(c, "pixelsPerUnitMultiplier", what, [&](float f) { image->SetPixelsPerUnitMultiplier(f); });
    });
    RegisterComponent("Label", [](GameObject& go, const json& c, const Later&) {
        auto* label = go.AddComponent<TextLabel>();
        const std::string what = go.Name() + ".Label";
        ReadGraphic(*label, c, what);
        if (const json* v = Member(c, "text")) {
            label->SetText(Text(*v, what + ".text"));
        }
        IfNumber(c, "fontSize", what, [&](float f) { label->SetFontSize(f); });
        if (const json* v = Member(c, "alignment")) {
            label->SetAlignment(AnchorOf<TextAlignment>(*v, what + ".alignment"));
        }
        IfFlag(c, "rightToLeft", what, [&](bool b) { label->SetIsRightToLeftText(b); });
        IfFlag(c, "richText", what, [&](bool b) { label->SetRichText(b); });
        IfFlag(c, "runningClock", what, [&](bool b) { label->SetRunningClock(b); });
    });
    RegisterComponent("Button", [](GameObject& go, const json& c, const Later&) {
        auto* button = go.AddComponent<Button>();
        IfFlag(c, "interactable", go.Name() + ".Button", [&](bool b) { button->SetInteractable(b); });
    });
    RegisterComponent("Toggle", [](GameObject& go, const json& c, const Later& later) {
        auto* toggle = go.AddComponent<Toggle>();
        const std::string what = go.Name() + ".Toggle";
        // Sets the state without raising OnValueChanged, so loading does not look like a click.
        // The check mark is attached later, and SetCheckMark then shows or hides it to match the
        // value read here.
        IfFlag(c, "isOn", what, [&](bool b) { toggle->SetIsOnWithoutNotify(b); });
        IfFlag(c, "interactable", what, [&](bool b) { toggle->SetInteractable(b); });
        // The deferred step outlives this factory call, so it captures its own ObjectPtr by value.
        // Capturing the local variables by reference would leave it with dangling references.
        ObjectPtr<Toggle> ptr(toggle);
        Resolve<Graphic>(go, c, "checkMark", what, later, [ptr](Graphic& g) { ptr->SetCheckMark(&g); });
    });
    RegisterComponent("Slider", [](GameObject& go, const json& c, const Later&) {
        auto* slider = go.AddComponent<Slider>();
        const std::string what = go.Name() + ".Slider";
        // Both limits are collected before the one SetRange call. With "min" 5 and "max" 10,
        // setting them one at a time would pass through a range of 5 to 1. A limit that is left
        // out falls back to 0 or 1.
        float min = 0.0f, max = 1.0f;
        IfNumber(c, "min", what, [&](float f) { min = f; });
        IfNumber(c, "max", what, [&](float f) { max = f; });
        slider->SetRange(min, max);
        IfFlag(c, "wholeNumbers", what, [&](bool b) { slider->SetWholeNumbers(b); });
        // Comes after the range and the whole-number flag, so the slider already has its rules
        // when the value arrives.
        IfNumber(c, "value", what, [&](float f) { slider->SetValueWithoutNotify(f); });
        IfFlag(c, "interactable", what, [&](bool b) { slider->SetInteractable(b); });
    });
    RegisterComponent("TextInput", [](GameObject& go, const json& c, const Later& later) {
        auto* input = go.AddComponent<TextInput>();
        const std::string what = go.Name() + ".TextInput";
        // A negative limit becomes 0, which means no limit; cast directly, -1 would wrap to a huge
        // size_t. The limit is set before the text below, so it is already in force when the text
        // arrives.
        IfInteger(c, "characterLimit", what,
                  [&](std::int32_t n) { input->SetCharacterLimit(n < 0 ? 0 : static_cast<std::size_t>(n)); });
        if (const json* v = Member(c, "text")) {
            input->SetTextWithoutNotify(Text(*v, what + ".text"));
        }
        ObjectPtr<TextInput> ptr(input);
        // Both labels may be children of this object, and children are built after the components,
        // so neither can be looked up yet.
        Resolve<TextLabel>(go, c, "textComponent", what, later, [ptr](TextLabel& l) { ptr->SetTextComponent(&l); });
        Resolve<TextLabel>(go, c, "placeholder", what, later, [ptr](TextLabel& l) { ptr->SetPlaceholder(&l); });
    });
    RegisterComponent("ScrollRect", [](GameObject& go, const json& c, const Later& later) {
        auto* scroll = go.AddComponent<ScrollRect>();
        const std::string what = go.Name() + ".ScrollRect";
        IfFlag(c, "horizontal", what, [&](bool b) { scroll->SetHorizontal(b); });
        IfFlag(c, "vertical", what, [&](bool b) { scroll->SetVertical(b); });
        // Content and viewport are usually descendants too, hence the same deferred lookup with a
        // captured pointer.
        ObjectPtr<ScrollRect> ptr(scroll);
        Resolve<RectTransform>(go, c, "content", what, later, [ptr](RectTransform& r) { ptr->SetContent(&r); });
        Resolve<RectTransform>(go, c, "viewport", what, later, [ptr](RectTransform& r) { ptr->SetViewport(&r); });
    });
    RegisterComponent("RectMask", [](GameObject& go, const json&, const Later&) { go.AddComponent<RectMask>(); });
    RegisterComponent("SafeArea", [](GameObject& go, const json&, const Later&) { go.AddComponent<SafeArea>(); });
    RegisterComponent("LayoutElement", [](GameObject& go, const json& c, const Later&) {
        auto* e = go.AddComponent<LayoutElement>();
        const std::string what = go.Name() + ".LayoutElement";
        IfFlag(c, "ignoreLayout", what, [&](bool b) { e->SetIgnoreLayout(b); });
        IfNumber(c, "minWidth", what, [&](float f) { e->SetMinWidth(f); });
        IfNumber(c, "preferredWidth", what, [&](float f) { e->SetPreferredWidth(f); });
        IfNumber(c, "flexibleWidth", what, [&](float f) { e->SetFlexibleWidth(f); });
        IfNumber(c, "minHeight", what, [&](float f) { e->SetMinHeight(f); });
        IfNumber(c, "preferredHeight", what, [&](float f) { e->SetPreferredHeight(f); });
        IfNumber(c, "flexibleHeight", what, [&](float f) { e->SetFlexibleHeight(f); });
    });
    RegisterComponent("HorizontalLayout", [](GameObject& go, const json& c, const Later&) {
        ReadLine(*go.AddComponent<HorizontalLayoutGroup>(), c, go.Name() + ".HorizontalLayout");
    });
    RegisterComponent("VerticalLayout", [](GameObject& go, const json& c, const Later&) {
        ReadLine(*go.AddComponent<VerticalLayoutGroup>(), c, go.Name() + ".VerticalLayout");
    });
    RegisterComponent("GridLayout", [](GameObject& go, const json& c, const Later&) {
        auto* grid = go.AddComponent<GridLayoutGroup>();
        const std::string what = go.Name() + ".GridLayout";
        ReadPadding(*grid, c, what);
        IfVec2(c, "cellSize", what, [&](Vector2 v) { grid->SetCellSize(v); });
        // A pair here, unlike the single number of the line layouts.
        IfVec2(c, "spacing", what, [&](Vector2 v) { grid->SetSpacing(v); });
        if (const json* v = Member(c, "constraint")) {
            grid->SetConstraint(
                EnumOf<GridConstraint>(*v, what + ".constraint", {"Flexible", "FixedColumnCount", "FixedRowCount"}));
        }
        IfInteger(c, "constraintCount", what, [&](std::int32_t n) { grid->SetConstraintCount(n); });
    });
    RegisterComponent("ContentSizeFitter", [](GameObject& go, const json& c, const Later&) {
        auto* fitter = go.AddComponent<ContentSizeFitter>();
        const std::string what = go.Name() + ".ContentSizeFitter";
        // Deduces to an initializer_list, whose backing array lives as long as this variable; both
        // reads below happen within that time.
        const auto modes = {"Unconstrained", "MinSize", "PreferredSize"};
        if (const json* v = Member(c, "horizontalFit")) {
            fitter->SetHorizontalFit(EnumOf<FitMode>(*v, what + ".horizontalFit", modes));
        }
        if (const json* v = Member(c, "verticalFit")) {
            fitter->SetVerticalFit(EnumOf<FitMode>(*v, what + ".verticalFit", modes));
        }
    });
}

// Registering a name again replaces the earlier factory, built-in types included, and affects only
// trees built afterwards. Both checks run before the table is touched, so a refused call leaves it
// unchanged. As no empty name can get in, a component without a "type" never finds a factory.
void UILayoutLoader::RegisterComponent(const std::string& type, Factory factory) {
    if (type.empty()) {
        throw ArgumentException("A component type needs a name.", "type");
    }
    if (!factory) {
        throw ArgumentNullException("factory");
    }
    factories_[type] = std::move(factory);
}

json UILayoutLoader::ReadLayout(const std::filesystem::path& file) {
    // Binary mode hands the bytes to the parser without newline translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw IOException("Could not open the layout '" + file.string() + "'.");
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    // The last argument turns the parser's exceptions off: malformed text gives a discarded value,
    // which becomes an exception naming the file. An empty file ends there as well. Valid JSON of
    // any kind passes, so whether the root is an object is left to BuildRoot.
    json layout = json::parse(buffer.str(), nullptr, false);
    if (layout.is_discarded()) {
        throw InvalidDataException("The layout '" + file.string() + "' is not valid JSON.");
    }
    return layout;
}

// Reads and parses the file on every call; to build several trees from one layout, call ReadLayout
// once and pass its result on.
GameObject* UILayoutLoader::LoadTemplate(const std::filesystem::path& file) const {
    return BuildTemplate(ReadLayout(file));
}

GameObject* UILayoutLoader::BuildTemplate(const json& layout) const {
    return BuildRoot(layout, nullptr, true);
}

GameObject* UILayoutLoader::Build(const json& layout, GameObject* parent) const {
    return BuildRoot(layout, parent, false);
}

// Shared by templates and live trees. The two differ in how the root is created and in whether it
// is switched off while being built; a template has no parent.
GameObject* UILayoutLoader::BuildRoot(const json& layout, GameObject* parent, bool asTemplate) const {
    if (!layout.is_object()) {
        Fail("root", "expected an object");
    }
    const json* name = Member(layout, "name");
    // The name is settled before any object exists, so a failure up to this point has nothing to
    // clean up.
    const std::string rootName = name ? Text(*name, "root.name") : std::string();
    if (rootName.empty()) {
        Fail("root", "a node needs a non-empty \"name\"");
    }
    // A live tree is built inactive and switched on at the end, so that no behaviour wakes half-built.
    GameObject* root = asTemplate ? GameObject::CreateTemplate(rootName) : GameObject::Create(rootName, parent);
    bool rootActive = true;
    if (!asTemplate) {
        root->SetActive(false);
    }
    // Everything that can reject the layout after the root exists runs in here: the nodes, the
    // deferred steps and the "active" flag.
    try {
        std::vector<std::function<void()>> later;
        BuildNode(*root, layout, rootName, later);
        // Runs only after BuildNode has returned for the entire tree, so a step can find a
        // descendant wherever it stands in the layout.
        for (const auto& step : later) {
            step();
        }
        // Only remembered here; the root is switched on or off after the try block, once all steps
        // have succeeded.
        if (const json* active = Member(layout, "active")) {
            rootActive = Flag(*active, rootName + ".active");
        }
    } catch (...) {
        // Removes the half-built root before the same exception goes on to the caller, who
        // therefore never receives a partial tree.
        Object::DestroyImmediate(root);
        throw;
    }
    root->SetActive(rootActive);
    return root;
}

// Fills an object that the caller has already created. The caller also reads the node's "name" and
// "active", so this method handles neither. The path grows by one name per level, as in
// "Menu/Row/Icon", and serves error messages; all levels add to the same list of deferred steps.
void UILayoutLoader::BuildNode(GameObject& go, const json& node, const std::string& path,
                               std::vector<std::function<void()>>& later) const {
    if (!node.is_object()) {
        Fail(path, "expected an object");
    }
    // Done even when the node has no "rect", so every node ends up with a rectangle before its
    // components are added.
    RectTransform& rect = EnsureRectTransform(go);
    if (const json* r = Member(node, "rect")) {
        if (!r->is_object()) {
            Fail(path + ".rect", "expected an object");
        }
        // Without "anchoredPosition" the node sits on its anchors. (The rectangle that took the plain transform's
        // place kept that transform's spot, the parent's pivot, as an offset from the anchors: under a parent
        // whose pivot is not centred, a label stretched over it would sit off it.)
        Vector2 anchorMin = rect.AnchorMin(), anchorMax = rect.AnchorMax(), position{}, size = rect.SizeDelta();
        const std::string what = path + ".rect";
        IfVec2(*r, "pivot", what, [&](Vector2 v) { rect.SetPivot(v); });
        IfVec2(*r, "anchorMin", what, [&](Vector2 v) { anchorMin = v; });
        IfVec2(*r, "anchorMax", what, [&](Vector2 v) { anchorMax = v; });
        IfVec2(*r, "anchoredPosition", what, [&](Vector2 v) { position = v; });
        IfVec2(*r, "sizeDelta", what, [&](Vector2 v) { size = v; });
        // Anchors, position and size are gathered first and applied in one call, so the rectangle
        // never holds a new anchorMin beside an old anchorMax. A "rect" with only "sizeDelta"
        // [200, 50] keeps the current anchors and puts the position at (0, 0).
        rect.SetPlacement(anchorMin, anchorMax, position, size);
    }
    // The layout gives two scale factors; depth stays at 1.
    IfVec2(node, "scale", path, [&](Vector2 v) { rect.SetLocalScale({v.x, v.y, 1.0f}); });
    IfNumber(node, "rotation", path, [&](float f) { rect.SetLocalRotationZ(f); });
    if (const json* components = Member(node, "components")) {
        if (!components->is_array()) {
            Fail(path + ".components", "expected a list");
        }
        // Refers to the list owned by BuildRoot, so a factory may queue steps through it during
        // the build but must not keep it for later.
        const Later defer = [&later](std::function<void()> step) { later.push_back(std::move(step)); };
        for (const json& component : *components) {
            if (!component.is_object()) {
                Fail(path + ".components", "expected objects");
            }
            const json* type = Member(component, "type");
            const std::string typeName = type ? Text(*type, path + ".type") : std::string();
            // A missing "type" is looked up as an empty name, fails here and is reported as
            // unknown type ''.
            const auto it = factories_.find(typeName);
            if (it == factories_.end()) {
                Fail(path, "unknown component type '" + typeName + "'");
            }
            // Factories run in the order of the list, and before this node's children exist. A
            // factory that needs a child has to queue a step instead.
            it->second(go, component, defer);
        }
    }
    if (const json* children = Member(node, "children")) {
        if (!children->is_array()) {
            Fail(path + ".children", "expected a list");
        }
        // Children are created in file order, each with its whole subtree finished before the next
        // one starts.
        for (const json& child : *children) {
            if (!child.is_object()) {
                Fail(path + ".children", "expected objects");
            }
            const json* childName = Member(child, "name");
            const std::string name = childName ? Text(*childName, path + ".name") : std::string();
            if (name.empty()) {
                Fail(path, "a child needs a non-empty \"name\"");
            }
            GameObject* childObject = GameObject::Create(name, &go);
            BuildNode(*childObject, child, path + "/" + name, later);
            // Applied after the child's own subtree is built, but before the deferred steps run.
            // Without the member the child stays as it was created.
            if (const json* active = Member(child, "active")) {
                childObject->SetActive(Flag(*active, path + "/" + name + ".active"));
            }
        }
    }
}

} // namespace Corvella::Engine::UI
