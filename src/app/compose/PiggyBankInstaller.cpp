#include "app/compose/PiggyBankInstaller.h"

#include "app/compose/GameInstaller.h"

#include "app/CodeBuiltUi.h"
#include "app/LobbyScreen.h"
#include "app/PlayGame.h"
#include "app/features/FeatureComposition.h"

#include "rewards/PiggyBreakPopupAction.h"
#include "rewards/popups/PiggyBreakAwardPopup.h"

#include "platform/ui/TextLabel.h"

#include "framework/core/Event.h"

namespace Corvella::App {

namespace {

// "Piggy <coins>/<capacity>"; empty without a current piggy.
std::string PiggyLine(Tillora::PiggyBankFeature& feature) {
    std::shared_ptr<Tillora::PiggyBank> piggy;
    if (!feature.IsInitializedAndEnabled() || !feature.TryGetPiggy(piggy)) {
        return std::string();
    }
    return "Piggy " + std::to_string(piggy->Coins()) + "/" + std::to_string(piggy->Capacity());
}

class PiggyBankInstaller final : public GameInstaller {
public:
    void AddPlacements(GameInstall&, Tillora::PlacementCollection&, GamePlacementRegistrations&) override {
        // The break popup's own listeners are the popup flow's row "PiggyBreakPopupAction".
        Tillora::PiggyBreakPopupAction::SetRewardFollowUp(Tillora::Presentation::PiggyBreakRewardCollect);
    }

    void ListPopups(GameInstall&, ListedPopups& popups) override {
        popups = [inner = std::move(popups)](Engine::UI::UILayoutLoader& loader, std::vector<PopupTemplate>& listed) {
            if (inner) {
                inner(loader, listed);
            }
            Tillora::Presentation::PiggyBreakAwardPopup::RegisterLayout(loader);
            listed.push_back(
                {Popups::PopupID::piggy_bank_break_popup, Tillora::Presentation::PiggyBreakAwardPopup::LayoutKey});
        };
    }

    void Present(GameInstall& install) override {
        const auto game = install.Game();
        if (!game || !install.Facts().Debug || label_.Get() != nullptr) {
            return;
        }
        const auto& features = game->ComposedFeatures();
        std::shared_ptr<Tillora::TilloraPiggyBankFeature> feature = features ? features->PiggyBankFeature() : nullptr;
        LobbyScreen* lobby = game->LobbyScreenView();
        Engine::GameObject* console = lobby != nullptr ? lobby->FindPart("DebugConsole") : nullptr;
        if (!feature || console == nullptr) {
            return;
        }
        // Above the console's toggle, outside its panel: read whether the panel is open or not.
        label_.Reset(CodeBuiltUi::Label("PiggyLine", console, std::string(), 26, {0, 240}, {250, 50}));
        const std::weak_ptr<Tillora::TilloraPiggyBankFeature> weak = feature;
        const Engine::ObjectPtr<Engine::UI::TextLabel> label = label_;
        const auto refresh = [weak, label] {
            const auto held = weak.lock();
            if (Engine::UI::TextLabel* text = label.Get(); text != nullptr && held) {
                text->SetText(PiggyLine(*held));
            }
        };
        changed_ = feature->Changed().Subscribe(refresh);
        initialized_ = feature->Initialized().Subscribe(refresh);
        refresh();
    }

    void Release(GameInstall&) override {
        Tillora::PiggyBreakPopupAction::SetRewardFollowUp(nullptr);
        changed_.Dispose();
        initialized_.Dispose();
        label_.Reset(nullptr);
    }

private:
    Engine::ObjectPtr<Engine::UI::TextLabel> label_;
    EventSubscription changed_;
    EventSubscription initialized_;
};

} // namespace

std::unique_ptr<GameInstaller> MakePiggyBankInstaller() {
    return std::make_unique<PiggyBankInstaller>();
}

} // namespace Corvella::App
