#pragma once

// What the player has not yet seen of the rush while the game runs (memory only): the stage rewards earned since the
// last completion popup (a reset clears them: the campaign sends 0), the last SKU reward, and whether a new stage was
// reached since the main popup last closed. It listens to the rush's three messages while registered. Main thread
// only.

#include "events/levelrush/LevelRushMessages.h"

#include "framework/app/IMessenger.h"
#include "player/skus/SkuItem.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Corvella::Tillora::Presentation {

class LevelRushLobbyState final : public IRecipient<LevelRushProgressChangedMessage>,
                                  public IRecipient<LevelRushRewardReceivedMessage>,
                                  public IRecipient<LevelRushStageUnlockMessage> {
public:
    LevelRushLobbyState() = default;
    ~LevelRushLobbyState() override;
    LevelRushLobbyState(const LevelRushLobbyState&) = delete;
    LevelRushLobbyState& operator=(const LevelRushLobbyState&) = delete;

    // Listens on the messenger until Unregister or the end of the object.
    void Register(std::shared_ptr<IMessenger> messenger);
    void Unregister();

    std::int32_t UnseenProgress() const noexcept { return unseenProgress_; }
    const std::optional<SkuItem>& UnseenSkuReward() const noexcept { return unseenReward_; }
    bool StageUnlocked() const noexcept { return stageUnlocked_; }
    // A completion popup has closed while the game runs (no flow reads it yet).
    bool WasShowInSession() const noexcept { return wasShowInSession_; }
    void SetShownInSession() { wasShowInSession_ = true; }
    // The completion popup closed.
    void SetProgressViewed();
    // The main popup closed.
    void SetUnlockStateViewed() { stageUnlocked_ = false; }

    void Receive(LevelRushProgressChangedMessage& message) override;
    void Receive(LevelRushRewardReceivedMessage& message) override;
    void Receive(LevelRushStageUnlockMessage& message) override;

private:
    std::shared_ptr<IMessenger> messenger_;
    std::int32_t unseenProgress_ = 0;
    std::optional<SkuItem> unseenReward_;
    bool stageUnlocked_ = false;
    bool wasShowInSession_ = false;
};

} // namespace Corvella::Tillora::Presentation
