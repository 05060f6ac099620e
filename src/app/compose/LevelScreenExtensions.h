#pragma once

// What the parts of the game add to every level screen, each in the order the installers added them (their order in
// the table): the services the level is played with (also those of a pre-level interstitial), the screen's own
// services (its HUD is wrapped by each in turn, the first added innermost), its views once it stands (built under it
// in this order, so drawn in this order), and their release before the screen goes.

#include "app/LevelScreenView.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Corvella::App {

class LevelScreenExtensions {
public:
    using GameServicesHook = std::function<void(Tillora::WordGameServices&)>;
    using ScreenServicesHook = std::function<void(LevelScreenView::Services&)>;
    using AttachHook = std::function<void(const std::shared_ptr<LevelScreenView>&)>;
    using ReleaseHook = std::function<void()>;

    void AddGameServices(GameServicesHook hook) { game_.push_back(std::move(hook)); }
    void AddScreenServices(ScreenServicesHook hook) { screen_.push_back(std::move(hook)); }
    void AddAttach(AttachHook hook) { attach_.push_back(std::move(hook)); }
    void AddRelease(ReleaseHook hook) { release_.push_back(std::move(hook)); }

    void FillGameServices(Tillora::WordGameServices& services) const {
        for (const auto& hook : game_) {
            hook(services);
        }
    }
    void FillScreenServices(LevelScreenView::Services& services) const {
        for (const auto& hook : screen_) {
            hook(services);
        }
    }
    void Attach(const std::shared_ptr<LevelScreenView>& view) const {
        for (const auto& hook : attach_) {
            hook(view);
        }
    }
    void Release() const {
        for (const auto& hook : release_) {
            hook();
        }
    }
    void Clear() {
        game_.clear();
        screen_.clear();
        attach_.clear();
        release_.clear();
    }

private:
    std::vector<GameServicesHook> game_;
    std::vector<ScreenServicesHook> screen_;
    std::vector<AttachHook> attach_;
    std::vector<ReleaseHook> release_;
};

} // namespace Corvella::App
