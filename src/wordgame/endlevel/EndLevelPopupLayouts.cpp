/*
 * Teaches the layout loader to build the end-of-level popups from JSON. Register installs a
 * builder for each component type, and a builder fills its component's members from the JSON
 * object it is given. The coin balance and the random source arrive through Services and are
 * captured by the builders, so they stay available after Register returns. Clip entries go through
 * ReadClip, which rejects values out of range.
 */
#include "wordgame/endlevel/EndLevelPopupLayouts.h"

#include "wordgame/endlevel/LevelTransitionPopup.h"
#include "wordgame/endlevel/UIBonusPopup.h"
#include "wordgame/endlevel/UILooseProgressHint.h"

#include "ui/effects/EffectLayoutMembers.h"
#include "ui/popups/framework/PopupLayouts.h"

#include <cmath>
#include <string>

namespace Corvella::Tillora::Presentation {

using Effects::LayoutMembers::Members;
using Popups::PopupLayouts;
using json = nlohmann::json;

namespace {

// The limit itself is accepted: 600 passes, 600.5 fails. The error text in ReadClip spells the
// number out, so the two change together.
constexpr float LongestClipSeconds = 600;

// Builds one clip from its JSON entry. `what` is the entry's place in the layout and starts each
// error path, so a bad length in the third clip of an object named Popup is reported at
// Popup.LevelTransitionPopup.clips[2].length. The code relies on Fail not returning: nothing after
// a call to it keeps the bad value from being stored.
Engine::AnimationClip ReadClip(const json& entry, const std::string& what) {
    if (!entry.is_object()) {
        PopupLayouts::Fail(what, "expected {\"name\": text, \"frameRate\": number, \"length\": number}");
    }
    Engine::AnimationClip clip;
    Engine::UI::LayoutReaders::IfText(entry, "name", what, [&](std::string name) { clip.name = std::move(name); });
    Engine::UI::LayoutReaders::IfNumber(entry, "frameRate", what, [&](float rate) {
        // NaN compares false with everything, so `rate <= 0` alone would let it through; the
        // isfinite test stops it, and infinity too.
        if (!std::isfinite(rate) || rate <= 0) {
            PopupLayouts::Fail(what + ".frameRate", "expected a number above 0");
        }
        clip.frameRate = rate;
    });
    Engine::UI::LayoutReaders::IfNumber(entry, "length", what, [&](float length) {
        if (!std::isfinite(length) || length < 0 || length > LongestClipSeconds) {
            PopupLayouts::Fail(what + ".length", "expected seconds from 0 to 600");
        }
        clip.length = length;
    });
    return clip;
}

} // namespace

void EndLevelPopupLayouts::Register(Engine::UI::UILayoutLoader& loader, Services services) {
    // No seasonal quest runs: the quit popups' badges stay hidden.
    UILooseProgressHint::RegisterLayout(loader, nullptr);
    // Copied out of `services`, a parameter that is gone once Register returns, while the builder
    // lives on in the loader.
    auto random = services.random;
    loader.RegisterComponent("UIBonus",
                             [random](Engine::GameObject& go, const json& c, const PopupLayouts::Later& later) {
                                 auto* bonus = go.AddComponent<UIBonus>();
                                 bonus->SetRandom(random);
                                 const Members m{go, c, go.Name() + ".UIBonus", later};
                                 m.Reference("_uISkuItem", bonus->_uISkuItem);
                                 m.Reference("_ribbon", bonus->_ribbon);
                             });
    auto coins = services.coins;
    PopupLayouts::Register<UIBonusPopup>(
        loader, "UIBonusPopup",
        [coins](UIBonusPopup& popup, Engine::GameObject& go, const json& c, const PopupLayouts::Later& later) {
            const Members m{go, c, go.Name() + ".UIBonusPopup", later};
            m.References("bonuses", popup.bonuses);
            m.Reference("uIBonusPrefab", popup.uIBonusPrefab);
            m.Reference("collectButton", popup.collectButton);
            m.Reference("titleTextBack", popup.titleTextBack);
            m.Reference("titleTextMiddle", popup.titleTextMiddle);
            m.Reference("titleTextFront", popup.titleTextFront);
            m.Reference("titleText", popup.titleText);
            m.Reference("itemsContainer", popup.itemsContainer);
            m.Number("_delayPlayAnimation", popup._delayPlayAnimation);
            m.Reference("_fakeBalance", popup._fakeBalance);
            m.Reference("_fakeBalanceHandler", popup._fakeBalanceHandler);
            m.Reference("_coinEffect", popup._coinEffect);
            m.Reference("_skuAmountText", popup._skuAmountText);
            // The popup gets the function and not a number, so the balance need not be known while
            // the layout is built.
            popup.SetCurrentCoins(coins);
        });
    PopupLayouts::Register<LevelTransitionPopup>(
        loader, "LevelTransitionPopup",
        [](LevelTransitionPopup& popup, Engine::GameObject& go, const json& c, const PopupLayouts::Later& later) {
            const std::string what = go.Name() + ".LevelTransitionPopup";
            const Members m{go, c, what, later};
            m.Reference("_colorImage", popup._colorImage);
            m.Reference("_oldBG", popup._oldBG);
            m.Reference("_newBG", popup._newBG);
            const json& clips = Effects::LayoutMembers::ListMember(c, "clips", what);
            // Clips are appended in list order, and the index goes into the error path.
            for (std::size_t i = 0; i < clips.size(); ++i) {
                popup._controllerClips.push_back(ReadClip(clips[i], what + ".clips[" + std::to_string(i) + "]"));
            }
        });
}

} // namespace Corvella::Tillora::Presentation
