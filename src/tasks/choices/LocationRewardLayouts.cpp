/*
 * Teaches the layout loader to build the fly item and the popup: each reader resolves references
 * by key, checks durations and keeps the defaults for what the layout omits. The fly item's reader
 * also creates the two arc components that the popup later plays, and the popup's reader hands
 * over the source of its services before it reads any member.
 */
#include "tasks/choices/LocationRewardLayouts.h"

#include "tasks/choices/LocationRewardFlyItem.h"
#include "tasks/choices/LocationRewardPopup.h"

#include "platform/animation/engine/AnimatorComponent.h"
#include "ui/effects/EffectLayoutMembers.h"
#include "ui/popups/framework/PopupLayouts.h"

namespace Corvella::Tillora {

using namespace Effects::LayoutMembers;

namespace {

// Starts from the field's current value, so a missing key keeps the default. The test is negated
// so that NaN, for which the comparisons are false, is refused as well; with a limit of 60, 60
// passes while 60.5 and -1 fail.
void ReadSeconds(const Members& m, const char* key, float& field, float most) {
    float value = field;
    m.Number(key, value);
    if (!(value >= 0.0f && value <= most)) {
        Fail(m.what + "." + key, "expected 0 to " + std::to_string(static_cast<int>(most)) + " seconds");
    }
    field = value;
}

} // namespace

void LocationRewardLayouts::Register(UILayoutLoader& loader, std::function<LocationRewardPopupServices()> services) {
    Add<LocationRewardFlyItem>(loader, "LocationRewardFlyItem", [](LocationRewardFlyItem& item, const Members& m) {
        m.Reference("sku", item.Sku);
        m.Reference("trail", item._trail);
        float in = 0.5f;
        float out = 0.6f;
        ReadSeconds(m, "inDuration", in, 60.0f);
        ReadSeconds(m, "outDuration", out, 60.0f);
        // Both arcs have the same type on the same object, so a lookup by type could not tell them
        // apart; FXIn and FXOut keep the inbound flight separate from the outbound one.
        for (auto [field, seconds] : {std::pair{&item.FXIn, in}, std::pair{&item.FXOut, out}}) {
            auto* arc = m.go.AddComponent<Effects::MoveByArcEffect>();
            arc->duration = seconds;
            arc->disableOnStart = false;
            field->Reset(arc);
        }
    });
    Popups::PopupLayouts::Register<LocationRewardPopup>(
        loader, "LocationRewardPopup",
        [services](LocationRewardPopup& popup, GameObject& go, const json& c,
                   const Popups::PopupLayouts::Later& later) {
            popup.SetServicesSource(services);
            const Members m{go, c, go.Name() + ".LocationRewardPopup", later};
            m.Reference("collectButton", popup._collectButton);
            m.Reference("layout", popup._layout);
            m.Reference("outCoins", popup._skusOutCoinsPos);
            m.Reference("outShovels", popup._skusOutShovelsPos);
            m.Reference("poolRoot", popup._skusPoolRoot);
            m.Reference("outPosition", popup._skusOutPosition);
            m.Reference("chest", popup._chestTransform);
            m.Reference("flyItem", popup._skusFlyPoolInstance);
            m.Reference("coinsCounter", popup._coinsCounter);
            m.Reference("shovelsCounter", popup._shovelsCounter);
            m.Reference("title", popup._titleText);
            ReadSeconds(m, "rewardShowTime", popup._rewardShowTime, 60.0f);
            ReadSeconds(m, "outFlyDelayIncrement", popup._outFlySpeedDelayIncremet, 10.0f);
            // Left empty here, the animator is looked up on the popup's own object in Awake.
            if (auto* animator = ReadAnimatorClips(go, c, m.what)) {
                popup._mainAnimator.Reset(animator);
            }
        });
}

} // namespace Corvella::Tillora
