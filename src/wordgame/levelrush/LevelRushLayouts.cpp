/*
 * Teaches the layout loader to build the level rush's popups and their parts from JSON. Register
 * stores one builder under each component name. When a layout entry of that name is built, its
 * builder ties the members named in the JSON to the component's fields, with `later` passed along
 * for the references, and reads plain values such as sprite names and durations on the spot. The
 * popups that need services get the shared ones captured at registration, while the fly item, the
 * stage view and the progress bar get none. Register has to run before a layout that names one of
 * these components is built.
 */
#include "wordgame/levelrush/LevelRushLayouts.h"

#include "wordgame/levelrush/LevelRushRewardFlyItem.h"

#include "platform/animation/engine/AnimatorComponent.h"
#include "platform/ui/LayoutReaders.h"
#include "ui/effects/EffectLayoutMembers.h"
#include "ui/popups/framework/PopupLayouts.h"

#include <array>

namespace Corvella::Tillora::Presentation {

using Popups::PopupLayouts;

namespace {

using namespace Engine::UI::LayoutReaders;

// The members `keys` present, in order, into `list`.
template <typename T, std::size_t N>
void RefList(Engine::GameObject& go, const nlohmann::json& c, const std::array<const char*, N>& keys,
             const std::string& what, const Later& later, std::vector<Engine::ObjectPtr<T>>& list) {
    // Keys the JSON lacks leave no gap: with only `_toonImage1` and `_toonImage3` present, the
    // third picture lands at index 1. An index therefore matches the key's number less one only
    // while the earlier keys are all there.
    for (const char* key : keys) {
        if (Member(c, key) == nullptr) {
            continue;
        }
        // The slot is made first and filled by the setter, so the list follows the order of `keys`
        // in whatever order the references resolve. The setter keeps the index and not the slot's
        // address, because a later emplace_back may move the slots. It holds `list` by reference
        // too, so the list must stay in place and must not shrink until its setters have run.
        const std::size_t index = list.size();
        list.emplace_back();
        Ref<T>(go, c, key, what, later, [&list, index](T* found) { list[index].Reset(found); });
    }
}

} // namespace

// The builders hold copies of these shared pointers, so the services live at least as long as the
// builders do, and popups built from one registration share the same objects. Nulls are handed on
// to the popups as they are; only the completion builder looks inside one of them, `main`, and
// tests it first.
void LevelRushLayouts::Register(Engine::UI::UILayoutLoader& loader,
                                std::shared_ptr<const LevelRushBuyTimeServices> buyTime,
                                std::shared_ptr<const LevelRushMainPopupServices> main,
                                std::shared_ptr<LevelRushLobbyState> lobby,
                                std::shared_ptr<ITournamentLobbyIcons> tournamentIcons) {
    PopupLayouts::Register<LevelRushCompletePopup>(
        loader, "LevelRushCompletePopup",
        [lobby, tournamentIcons, main](LevelRushCompletePopup& popup, Engine::GameObject& go, const nlohmann::json& c,
                                       const PopupLayouts::Later& later) {
            PopupLayouts::Reference(go, c, "_customItemValue", later, popup._customItemValue);
            PopupLayouts::Reference(go, c, "_itemName", later, popup._itemName);
            PopupLayouts::Reference(go, c, "_collectButton", later, popup._collectButton);
            // The layout names an object here while the popup keeps its transform, so the setter
            // takes the transform from the object found. The other position and title members
            // below work the same way; `_headerRoot` alone keeps the object itself.
            PopupLayouts::Object(go, c, "_skusOutPosition", later, [&popup](Engine::GameObject& target) {
                popup._skusOutPosition.Reset(target.GetTransform());
            });
            PopupLayouts::Object(go, c, "_flyStartTransform", later, [&popup](Engine::GameObject& start) {
                popup._flyStartTransform.Reset(start.GetTransform());
            });
            PopupLayouts::Object(go, c, "_skusPoolRoot", later, [&popup](Engine::GameObject& root) {
                popup._skusPoolRoot.Reset(root.GetTransform());
            });
            PopupLayouts::Object(go, c, "_title", later,
                                 [&popup](Engine::GameObject& title) { popup._title.Reset(title.GetTransform()); });
            PopupLayouts::Object(go, c, "_titleSlogan", later, [&popup](Engine::GameObject& slogan) {
                popup._titleSlogan.Reset(slogan.GetTransform());
            });
            PopupLayouts::Object(go, c, "_tapToClaim", later, [&popup](Engine::GameObject& claim) {
                popup._tapToClaim.Reset(claim.GetTransform());
            });
            PopupLayouts::Reference(go, c, "_background", later, popup._background);
            PopupLayouts::Reference(go, c, "_sku", later, popup._sku);
            PopupLayouts::Reference(go, c, "_customItem", later, popup._customItem);
            PopupLayouts::Object(go, c, "_headerRoot", later,
                                 [&popup](Engine::GameObject& header) { popup._headerRoot.Reset(&header); });
            PopupLayouts::Reference(go, c, "_customHeaderItem", later, popup._customHeaderItem);
            PopupLayouts::Reference(go, c, "_customHeaderItemValue", later, popup._customHeaderItemValue);
            PopupLayouts::Reference(go, c, "_skusFlyPoolInstance", later, popup._skusFlyPoolInstance);
            // The names are kept in the order of the JSON, duplicates included. A value that is no
            // array, or an entry that is no string, is reported under the object's name and the
            // member's, so the message points at the place in the layout.
            if (const nlohmann::json* sprites = Member(c, "_featuresSprites")) {
                const std::string what = go.Name() + ".LevelRushCompletePopup._featuresSprites";
                if (!sprites->is_array()) {
                    Fail(what, "expected a list of sprite names");
                }
                for (const nlohmann::json& sprite : *sprites) {
                    if (!sprite.is_string()) {
                        Fail(what, "expected a list of sprite names");
                    }
                    popup._dataContainer._featuresSprites.push_back(sprite.get<std::string>());
                }
            }
            // A missing member and an empty list end alike: the whole container is replaced by the
            // game's own, not just its sprite names. A list of one name is enough to keep the
            // layout's container.
            if (popup._dataContainer._featuresSprites.empty()) {
                popup._dataContainer = LevelRushDataContainer::Game();
            }
            // The clips read go into the popup's own `_clips`. Without an animator from the
            // reader, `_mainAnimator` stays as it was, so the popup has to cope with having none.
            if (auto* animator = Effects::LayoutMembers::ReadAnimatorClips(go, c, go.Name() + ".LevelRushCompletePopup",
                                                                           &popup._clips)) {
                popup._mainAnimator.Reset(animator);
            }
            popup.SetLobby(lobby);
            popup.SetTournamentIcons(tournamentIcons);
            // `main` is optional in Register, and its mode source is read through the pointer, so
            // the test must stay. Without it the popup is given no mode source.
            popup.SetCurrentMode(main ? main->CurrentMode : nullptr);
        });
    loader.RegisterComponent(
        "LevelRushRewardFlyItem", [](Engine::GameObject& go, const nlohmann::json& c, const Later& later) {
            auto* item = go.AddComponent<LevelRushRewardFlyItem>();
            const std::string what = go.Name() + ".LevelRushRewardFlyItem";
            Ref<Engine::UI::Image>(go, c, "_customItem", what, later,
                                   [item](Engine::UI::Image* found) { item->_customItem.Reset(found); });
            Ref<Engine::UI::TextLabel>(go, c, "_customItemValue", what, later,
                                       [item](Engine::UI::TextLabel* found) { item->_customItemValue.Reset(found); });
            Ref<Engine::GameObject>(go, c, "_trail", what, later,
                                    [item](Engine::GameObject* found) { item->_trail.Reset(found); });
            // Half a second holds when the layout gives no duration; a number given there replaces
            // it before the check below.
            float duration = 0.5f;
            IfNumber(c, "duration", what, [&duration](double v) { duration = static_cast<float>(v); });
            // The test is written as a negated range so that NaN, which fails both comparisons, is
            // refused as well. 0 is refused, 60 is still accepted.
            if (!(duration > 0.0f && duration <= 60.0f)) {
                Fail(what + ".duration", "expected more than 0 and at most 60 seconds");
            }
            // The popup scales the item and switches it on; the arc only carries it.
            auto* arc = go.AddComponent<Effects::MoveByArcEffect>();
            arc->duration = duration;
            arc->disableOnStart = false;
            arc->isScaled = false;
            // The arc is added by this builder, so the layout gives the flight's duration on the
            // fly item's own entry, and the item reaches its effect through `FX`.
            item->FX.Reset(arc);
        });
    loader.RegisterComponent(
        "LevelRushStageView", [](Engine::GameObject& go, const nlohmann::json& c, const Later& later) {
            auto* view = go.AddComponent<LevelRushStageView>();
            const std::string what = go.Name() + ".LevelRushStageView";
            Ref<Engine::GameObject>(go, c, "_selector", what, later,
                                    [view](Engine::GameObject* found) { view->_selector.Reset(found); });
            Ref<Engine::UI::Image>(go, c, "_customItem", what, later,
                                   [view](Engine::UI::Image* found) { view->_customItem.Reset(found); });
            Ref<Engine::UI::TextLabel>(go, c, "_customItemValue", what, later,
                                       [view](Engine::UI::TextLabel* found) { view->_customItemValue.Reset(found); });
            // A stage with fewer than three pictures just leaves the other keys out, and the list
            // is then as long as the pictures it names.
            RefList(go, c, std::array{"_toonImage1", "_toonImage2", "_toonImage3"}, what, later, view->_toonImages);
            Ref<Engine::GameObject>(go, c, "_overAllToon", what, later,
                                    [view](Engine::GameObject* found) { view->_overAllToon.Reset(found); });
            Ref<Engine::GameObject>(go, c, "_particles", what, later,
                                    [view](Engine::GameObject* found) { view->_particles.Reset(found); });
            Ref<Engine::UI::RectTransform>(go, c, "_indicator", what, later,
                                           [view](Engine::UI::RectTransform* found) { view->_indicator.Reset(found); });
        });
    loader.RegisterComponent("LevelRushProgressBarView", [](Engine::GameObject& go, const nlohmann::json& c,
                                                            const Later& later) {
        auto* bar = go.AddComponent<LevelRushProgressBarView>();
        const std::string what = go.Name() + ".LevelRushProgressBarView";
        Ref<Engine::UI::Slider>(go, c, "_mainSlider", what, later,
                                [bar](Engine::UI::Slider* found) { bar->_mainSlider.Reset(found); });
        // The three lists below are filled independently. One level has the same index in all of
        // them only if the layout leaves out the same keys in each: without `_levelSlider2`,
        // slider 3 sits at index 1 while container 3 stays at index 2.
        RefList(go, c, std::array{"_levelSlider1", "_levelSlider2", "_levelSlider3"}, what, later, bar->_levelsSliders);
        RefList(go, c, std::array{"_levelContainer1", "_levelContainer2", "_levelContainer3"}, what, later,
                bar->_levelContainers);
        RefList(go, c, std::array{"_levelContainerBack1", "_levelContainerBack2", "_levelContainerBack3"}, what, later,
                bar->_levelContainersBack);
        IfNumber(c, "_progressSpeed", what, [bar](double value) { bar->_progressSpeed = static_cast<float>(value); });
    });
    PopupLayouts::Register<LevelRushMainPopup>(
        loader, "LevelRushMainPopup",
        [main](LevelRushMainPopup& popup, Engine::GameObject& go, const nlohmann::json& c,
               const PopupLayouts::Later& later) {
            PopupLayouts::Reference(go, c, "_progressBar", later, popup._progressBar);
            PopupLayouts::Reference(go, c, "_timerText", later, popup._timerText);
            PopupLayouts::Reference(go, c, "_infoText", later, popup._infoText);
            PopupLayouts::Reference(go, c, "_playButton", later, popup._playButton);
            const std::string what = go.Name() + ".LevelRushMainPopup";
            // The tabs keep the order of the keys, first stage first, so index 0 is `_stage1` when
            // the layout names it.
            RefList(go, c, std::array{"_stage1", "_stage2", "_stage3"}, what, later, popup._stageTab);
            if (auto* animator = Effects::LayoutMembers::ReadAnimatorClips(go, c, what, &popup._clips)) {
                popup._mainAnimator.Reset(animator);
            }
            // Each entry starts from a fresh `read`, so a member it leaves out takes the struct's
            // default and not the value of the entry before. Entries are appended in order, and
            // two of the same type are both kept.
            for (const nlohmann::json& entry : Effects::LayoutMembers::ListMember(c, "spriteTypes", what)) {
                const std::string member = what + ".spriteTypes";
                LevelRushSpriteType read;
                if (!entry.is_object()) {
                    Fail(member, "expected {type, sprite}");
                }
                // The range is checked on the integer before the cast, so that no number outside
                // the enum's range gets into the container. GAE is the upper bound: a type added
                // after it is refused until this check and its message are changed. -1 is refused
                // too.
                IfInteger(entry, "type", member, [&read, &member](std::int32_t type) {
                    if (type < 0 || type > static_cast<std::int32_t>(LevelRushTypes::GAE)) {
                        Fail(member + ".type", "expected a rush type (0 to 2)");
                    }
                    read.type = static_cast<LevelRushTypes>(type);
                });
                IfText(entry, "sprite", member, [&read](std::string sprite) { read.sprite = std::move(sprite); });
                popup._spriteContainer.spriteTypes.push_back(std::move(read));
            }
            // The popup gets the same `main` object whose mode source the completion popup uses,
            // so both work from one set of services.
            popup.SetServices(main);
        });
    PopupLayouts::Register<LevelRushBuyTimePopup>(
        loader, "LevelRushBuyTimePopup",
        [buyTime](LevelRushBuyTimePopup& popup, Engine::GameObject& go, const nlohmann::json& c,
                  const PopupLayouts::Later& later) {
            PopupLayouts::Reference(go, c, "_saveBonus", later, popup._saveBonus);
            PopupLayouts::Reference(go, c, "_loseBonus", later, popup._loseBonus);
            PopupLayouts::Reference(go, c, "_videoBonus", later, popup._videoBonus);
            PopupLayouts::Reference(go, c, "_saveBonusValue", later, popup._saveBonusValue);
            PopupLayouts::Reference(go, c, "_trophyCupValue", later, popup._trophyCupValue);
            PopupLayouts::Reference(go, c, "_time", later, popup._time);
            // Unlike the completion and main popups, this one passes no clip list to the reader
            // and keeps just the animator.
            if (auto* animator =
                    Effects::LayoutMembers::ReadAnimatorClips(go, c, go.Name() + ".LevelRushBuyTimePopup")) {
                popup._mainAnimator.Reset(animator);
            }
            popup.SetServices(buyTime);
        });
    // This builder captures nothing, as the view takes no services: it ties up its two buttons and
    // the animator, and whoever shows it has to supply the behaviour.
    PopupLayouts::Register<LevelRushTimeOut>(
        loader, "LevelRushTimeOut",
        [](LevelRushTimeOut& popup, Engine::GameObject& go, const nlohmann::json& c, const PopupLayouts::Later& later) {
            PopupLayouts::Reference(go, c, "_continue", later, popup._continue);
            PopupLayouts::Reference(go, c, "_quit", later, popup._quit);
            if (auto* animator = Effects::LayoutMembers::ReadAnimatorClips(go, c, go.Name() + ".LevelRushTimeOut")) {
                popup._mainAnimator.Reset(animator);
            }
        });
}

} // namespace Corvella::Tillora::Presentation
