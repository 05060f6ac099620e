/*
 * Turns a JSON layout into a booster bar whose buttons are bound to the level's boosters. Build
 * registers two component readers with a fresh loader, loads the object tree, and then pairs the
 * buttons with boosters by SKU. The readers run during loading and have no booster at hand, so a
 * button's SKU and texts wait in a UIHintTexts component on the same object until Build passes
 * them to Setup. Members of the wrong form end in Fail, whose exception leaves through the reader
 * that met them.
 */
#include "wordgame/boosters/BoosterBarLayout.h"

#include "wordgame/boosters/BoosterHintViews.h"

#include "framework/core/Exceptions.h"
#include "platform/engine/Object.h"
#include "ui/popups/framework/PopupLayouts.h"

#include <string>

namespace Corvella::Lexiweave {

namespace {

using Popups::PopupLayouts;
using Later = std::function<void(std::function<void()>)>;

// It never returns, which lets callers go on without a fallback value: ReadSku ends with it, and
// the choice of view relies on it to keep its pointer non-null. Fail("sku", "names no in-level
// booster") gives: The booster bar's member "sku" names no in-level booster.
[[noreturn]] void Fail(const std::string& member, const std::string& problem) {
    throw InvalidDataException("The booster bar's member \"" + member + "\" " + problem + ".");
}

// Exactly two numbers are accepted: [3, 4.5] passes, while [3], [3, 4, 5] and [3, "4"] are
// rejected. The size is tested before the elements, because indexing a constant JSON array past
// its end is undefined.
Engine::Vector2 ReadPair(const nlohmann::json& value, const std::string& member) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
        Fail(member, "is not a pair of numbers");
    }
    return {value[0].get<float>(), value[1].get<float>()};
}

// A pose in the layout carries a position only; depth becomes 0 and the other fields of the pose
// keep their defaults.
BoosterPose ReadPose(const nlohmann::json& value, const std::string& member) {
    BoosterPose pose;
    const Engine::Vector2 position = ReadPair(value, member);
    pose.localPosition = {position.x, position.y, 0};
    return pose;
}

// Each part is optional, and an absent one leaves the default of the data struct. `member` is
// extended on the way down, so an error names the whole path, such as
// "_groupLeftTransforms.Root.scale".
BoostersTransformLayoutData ReadSlots(const nlohmann::json& value, const std::string& member) {
    if (!value.is_object()) {
        Fail(member, "is not an object");
    }
    BoostersTransformLayoutData data;
    if (const auto root = value.find("Root"); root != value.end()) {
        if (!root->is_object()) {
            Fail(member + ".Root", "is not an object");
        }
        if (const auto position = root->find("position"); position != root->end()) {
            const Engine::Vector2 xy = ReadPair(*position, member + ".Root.position");
            data.Root.localPosition = {xy.x, xy.y, 0};
        }
        if (const auto scale = root->find("scale"); scale != root->end()) {
            const Engine::Vector2 xy = ReadPair(*scale, member + ".Root.scale");
            // Depth takes 1 here, not the 0 used for positions, since a scale of 0 would flatten
            // that axis.
            data.Root.localScale = {xy.x, xy.y, 1};
        }
    }
    if (const auto one = value.find("PoseOne"); one != value.end()) {
        data.PoseOne = ReadPose(*one, member + ".PoseOne");
    }
    // The parameter is generic so that one reader serves both containers, and the number of places
    // expected comes from the container itself.
    auto readList = [&](const char* key, auto& poses) {
        const auto list = value.find(key);
        if (list == value.end()) {
            return;
        }
        // A short list is refused rather than half applied, which would leave the remaining places
        // at their defaults. With two places to fill, a list of one pair fails with "does not hold
        // 2 places".
        if (!list->is_array() || list->size() != poses.size()) {
            Fail(member + "." + key, "does not hold " + std::to_string(poses.size()) + " places");
        }
        for (std::size_t i = 0; i < poses.size(); ++i) {
            poses[i] = ReadPose((*list)[i], member + "." + key);
        }
    };
    readList("PoseTwo", data.PoseTwo);
    readList("PoseThree", data.PoseThree);
    return data;
}

// An absent key gives an empty text, so callers cannot tell it from a key that is present but
// empty. Any value other than a string, null included, is an error.
std::string ReadText(const nlohmann::json& component, const char* key) {
    const auto found = component.find(key);
    if (found == component.end()) {
        return {};
    }
    if (!found->is_string()) {
        Fail(key, "is not a text");
    }
    return found->get<std::string>();
}

// Only the SKUs listed here are accepted, by their exact names. A new in-level booster has to be
// added to the list before a layout can have a button for it.
Tillora::SkuId ReadSku(const nlohmann::json& component) {
    const std::string name = ReadText(component, "sku");
    for (Tillora::SkuId sku : {Tillora::SkuId::Hammer, Tillora::SkuId::Fireworks, Tillora::SkuId::MagicWand,
                               Tillora::SkuId::InGamePecker, Tillora::SkuId::Bomb}) {
        if (Tillora::ToString(sku) == name) {
            return sku;
        }
    }
    Fail("sku", "names no in-level booster");
}

// The button's settings until it is bound to its booster.
class UIHintTexts final : public Engine::Component {
public:
    // ReadHint fills this; Build reads hintType to find the booster and then gives the whole
    // struct to Setup.
    HintTexts texts;
};

void ReadHint(UIHint& hint, Engine::GameObject& go, const nlohmann::json& c, const Later& later) {
    auto* holder = go.AddComponent<UIHintTexts>();
    holder->texts.hintType = ReadSku(c);
    holder->texts.hintName = ReadText(c, "name");
    holder->texts.hintNameKey = ReadText(c, "nameKey");
    holder->texts.hintDescription = ReadText(c, "description");
    holder->texts.hintDescriptionKey = ReadText(c, "descriptionKey");
    holder->texts.hintIcon = ReadText(c, "icon");
    PopupLayouts::Reference(go, c, "_useButton", later, hint._useButton);
    PopupLayouts::Reference(go, c, "_iconImage", later, hint._iconImage);
    PopupLayouts::Reference(go, c, "_amountImage", later, hint._amountImage);
    PopupLayouts::Reference(go, c, "_coinsSignText", later, hint._coinsSignText);
    PopupLayouts::Reference(go, c, "counterText", later, hint.counterText);
    // The callbacks copy this pointer, so they do not depend on ReadHint's own variables and may
    // run after it has returned, as long as the button still exists.
    UIHint* view = &hint;
    PopupLayouts::Object(go, c, "_plusSign", later, [view](Engine::GameObject& o) { view->_plusSign.Reset(&o); });
    PopupLayouts::Object(go, c, "_coinsSign", later, [view](Engine::GameObject& o) { view->_coinsSign.Reset(&o); });
    PopupLayouts::Object(go, c, "counterTextGO", later,
                         [view](Engine::GameObject& o) { view->counterTextGO.Reset(&o); });
    if (const auto tooltip = c.find("_tooltipData"); tooltip != c.end()) {
        if (!tooltip->is_object()) {
            Fail("_tooltipData", "is not an object");
        }
        auto* data = go.AddComponent<Tillora::TooltipData>();
        data->TileText = ReadText(*tooltip, "title");
        data->Description = ReadText(*tooltip, "description");
        // Giving the member is what turns autohide on, so a delay of 0 still enables it. Both
        // limits are allowed: 0 and 60 pass, 60.5 is rejected.
        if (const auto autohide = tooltip->find("autohide"); autohide != tooltip->end()) {
            if (!autohide->is_number() || autohide->get<double>() < 0 || autohide->get<double>() > 60) {
                Fail("_tooltipData.autohide", "is not a number of seconds from 0 to 60");
            }
            data->enableAutohide = true;
            data->autoHidedelay = autohide->get<float>();
        }
        hint._tooltipData.Reset(data);
    }
    hint._greenIcon = ReadText(c, "_greenIcon");
    hint._blueIcon = ReadText(c, "_blueIcon");
    hint._greenAmount = ReadText(c, "_greenAmount");
    hint._blueAmount = ReadText(c, "_blueAmount");
    hint._usableIcon = ReadText(c, "_usableIcon");
    hint._unusableIcon = ReadText(c, "_unusableIcon");
}

// The slot sets and gift positions are replaced only when the layout has them, so a layout may
// give just the values that differ from the bar's defaults.
void ReadLayout(UIHintLayout& bar, Engine::GameObject& go, const nlohmann::json& c, const Later& later) {
    UIHintLayout* layout = &bar;
    PopupLayouts::Object(go, c, "_groupLeft", later,
                         [layout](Engine::GameObject& o) { layout->_groupLeft.Reset(o.GetTransform()); });
    PopupLayouts::Object(go, c, "_groupRight", later,
                         [layout](Engine::GameObject& o) { layout->_groupRight.Reset(o.GetTransform()); });
    PopupLayouts::Object(go, c, "_bubbleGiftMainTransform", later,
                         [layout](Engine::GameObject& o) { layout->_bubbleGiftMainTransform.Reset(o.GetTransform()); });
    if (const auto left = c.find("_groupLeftTransforms"); left != c.end()) {
        bar._groupLeftTransforms = ReadSlots(*left, "_groupLeftTransforms");
    }
    if (const auto right = c.find("_groupRightTransforms"); right != c.end()) {
        bar._groupRightTransforms = ReadSlots(*right, "_groupRightTransforms");
    }
    if (const auto two = c.find("_bubleGiftTwoBoostersPos"); two != c.end()) {
        bar._bubleGiftTwoBoostersPos = ReadPair(*two, "_bubleGiftTwoBoostersPos");
    }
    if (const auto three = c.find("_bubleGiftThreeBoostersPos"); three != c.end()) {
        bar._bubleGiftThreeBoostersPos = ReadPair(*three, "_bubleGiftThreeBoostersPos");
    }
}

} // namespace

// Must run before the loader builds a layout that uses these two names. The readers capture
// nothing, so they stay valid for as long as the loader keeps them.
void BoosterBarLayout::Register(Engine::UI::UILayoutLoader& loader) {
    loader.RegisterComponent("UIHintLayout", [](Engine::GameObject& go, const nlohmann::json& c, const Later& later) {
        ReadLayout(*go.AddComponent<UIHintLayout>(), go, c, later);
    });
    loader.RegisterComponent("UIHint", [](Engine::GameObject& go, const nlohmann::json& c, const Later& later) {
        const std::string view = ReadText(c, "view");
        UIHint* hint = nullptr;
        // The view is read first because it decides which class is added; ReadHint then fills the
        // members common to all of them through the base class. "Pecker" gives a UIPeckerHint,
        // while "pecker" is rejected.
        if (view.empty()) {
            hint = go.AddComponent<UIHint>();
        } else if (view == "Fireworks") {
            hint = go.AddComponent<UIFireworksHint>();
        } else if (view == "MagicWand") {
            hint = go.AddComponent<UIMagicWandHint>();
        } else if (view == "Pecker") {
            hint = go.AddComponent<UIPeckerHint>();
        } else {
            Fail("view", "names no booster view");
        }
        ReadHint(*hint, go, c, later);
    });
}

// The returned pointer is a component of the built tree and goes with it, so the caller does not
// delete it. With no boosters, every button found is removed and the bar is still returned.
UIHintLayout* BoosterBarLayout::Build(const nlohmann::json& layout, Engine::GameObject* parent,
                                      const std::vector<std::shared_ptr<AHint>>& boosters,
                                      std::shared_ptr<const BoosterBarServices> services) {
    Engine::UI::UILayoutLoader loader;
    Register(loader);
    Engine::GameObject* root = loader.Build(layout, parent);
    auto* bar = root->GetComponent<UIHintLayout>();
    if (bar == nullptr) {
        // The tree already hangs under the parent by now, so it is destroyed before the throw.
        Engine::Object::DestroyImmediate(root);
        throw InvalidDataException("The booster bar's layout has no \"UIHintLayout\" at its root.");
    }
    bar->SetServices(services);
    for (UIHint* hint : root->GetComponentsInChildren<UIHint>(true)) {
        auto* holder = hint->GetGameObject()->GetComponent<UIHintTexts>();
        std::shared_ptr<AHint> booster;
        // Null boosters are skipped, and the search does not stop at a match: if two boosters
        // share a SKU, the later one is bound. A button without a UIHintTexts component matches
        // nothing and is removed below.
        for (const auto& candidate : boosters) {
            if (candidate && holder && candidate->Data().hintType == holder->texts.hintType) {
                booster = candidate;
            }
        }
        if (!booster) {
            Engine::Object::DestroyImmediate(hint->GetGameObject());
            continue;
        }
        // Only bound buttons reach the bar's list. Two buttons with the same SKU share one
        // booster.
        hint->Setup(booster, holder->texts, services);
        bar->hints.emplace_back(hint);
    }
    return bar;
}

} // namespace Corvella::Lexiweave
