/*
 * Teaches a layout loader to fill the three re-choice components from JSON. Each registration
 * pairs a type name with a function that copies the members of one JSON object into a component.
 * Both touch areas share one reader for their layer members, and the custom handler also turns its
 * list of choices into records. A path text travels along with the values, so that a failure deep
 * in the list can still name its place.
 */
#include "farm/scene/rechoice/RechoiceLayouts.h"

#include "farm/scene/rechoice/ChangeChoiceController.h"
#include "farm/scene/rechoice/ChangeChoiceCustomTaskHandler.h"
#include "farm/scene/rechoice/ChangeChoiceHandler.h"

#include "ui/effects/EffectLayoutMembers.h"

namespace Corvella::Tillora::Rechoice {

namespace {

using Effects::LayoutMembers::Members;
using namespace Engine::UI::LayoutReaders;

void ReadArea(ChangeChoiceTouchArea& area, const Members& m) {
    m.Integer("layerGroup", area.layerGroup);
    m.Integer("layer", area.layer);
    m.Flag("multilayer", area.multilayer);
}

CustomChoiceData ReadChoice(const nlohmann::json& entry, const std::string& what) {
    if (!entry.is_object()) {
        // For the second entry of the list the path ends in "._customChoices[1]", since the caller
        // counts from zero.
        Fail(what, "expected an object");
    }
    // The callbacks below set a field when their reader calls them; a field whose callback is not
    // called keeps the default of CustomChoiceData.
    CustomChoiceData d;
    IfInteger(entry, "changeCoinCost", what, [&](std::int32_t n) { d.changeCoinCost = n; });
    IfInteger(entry, "changeCoinCostFromConfig", what, [&](std::int32_t n) { d.changeCoinCostFromConfig = n; });
    IfText(entry, "groupName", what, [&](std::string t) { d.groupName = std::move(t); });
    IfText(entry, "name", what, [&](std::string t) { d.name = std::move(t); });
    IfText(entry, "taskName", what, [&](std::string t) { d.taskName = std::move(t); });
    IfInteger(entry, "initialCoinCost", what, [&](std::int32_t n) { d.initialCoinCost = n; });
    IfInteger(entry, "ordinal", what, [&](std::int32_t n) { d.ordinal = n; });
    IfFlag(entry, "isAdsRewarded", what, [&](bool b) { d.isAdsRewarded = b; });
    IfFlag(entry, "isOnlyRv", what, [&](bool b) { d.isOnlyRv = b; });
    IfColor(entry, "imageColor", what, [&](Engine::Color c) { d.imageColor = c; });
    IfText(entry, "selectionImagePath", what, [&](std::string t) { d.selectionImagePath = Engine::AssetReference(t); });
    IfInteger(entry, "choiceId", what, [&](std::int32_t n) { d.choiceId = n; });
    return d;
}

} // namespace

void RechoiceLayouts::Register(Engine::UI::UILayoutLoader& loader) {
    Effects::LayoutMembers::Add<ChangeChoiceHandler>(loader, "ChangeChoiceHandler",
                                                     [](ChangeChoiceHandler& h, const Members& m) {
                                                         m.Text("_rechoiceTaskID", h._rechoiceTaskID);
                                                         // The handler is passed as its touch area base, so
                                                         // its layer members are read by the same code as the
                                                         // custom handler's.
                                                         ReadArea(h, m);
                                                     });
    Effects::LayoutMembers::Add<ChangeChoiceCustomTaskHandler>(
        loader, "ChangeChoiceCustomTaskHandler", [](ChangeChoiceCustomTaskHandler& h, const Members& m) {
            const auto& list = Effects::LayoutMembers::ListMember(m.c, "_customChoices", m.what);
            // Emptied first, so that reading into a handler that already holds choices replaces
            // them and does not append to them. The list's order is kept.
            h._customChoices.clear();
            for (std::size_t i = 0; i < list.size(); ++i) {
                h._customChoices.push_back(ReadChoice(list[i], m.what + "._customChoices[" + std::to_string(i) + "]"));
            }
            m.Reference("_customChoicesCameraSettings", h._customChoicesCameraSettings);
            ReadArea(h, m);
        });
    Effects::LayoutMembers::Add<ChangeChoiceController>(loader, "ChangeChoiceController",
                                                        [](ChangeChoiceController& c, const Members& m) {
                                                            m.Reference("_slider", c._slider);
                                                            m.Reference("mainCanvas", c.mainCanvas);
                                                        });
}

} // namespace Corvella::Tillora::Rechoice
