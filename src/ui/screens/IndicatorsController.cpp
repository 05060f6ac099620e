/*
 * Answers whether a badge may show by combining the player's progress, the stored preferences, the
 * seasonal-room feature and the farm list. IsInited tells whether the question can be asked yet;
 * IsEnabled gives the answer. Completing a badge writes its key and raises the change event, on
 * which a subscribed badge asks again.
 */
#include "ui/screens/IndicatorsController.h"

#include "platform/engine/PlayerPrefs.h"

namespace Corvella::Screens {

std::string IndicatorTypeName(IndicatorType type) {
    switch (type) {
    case IndicatorType::None:
        return "None";
    case IndicatorType::NewMapSeasonal:
        return "NewMapSeasonal";
    }
    return std::to_string(static_cast<std::int32_t>(type));
}

IndicatorsController::IndicatorsController(std::shared_ptr<IPlayer> player,
                                           std::shared_ptr<Tillora::SeasonalRoomsFeature> seasonalRooms,
                                           std::shared_ptr<IFarmDataSet> farms)
    : player_(std::move(player)), seasonalRooms_(std::move(seasonalRooms)), farms_(std::move(farms)) {}

bool IndicatorsController::IsInited(IndicatorType type) const {
    return type == IndicatorType::NewMapSeasonal && seasonalRooms_ && seasonalRooms_->IsInitializedAndEnabled();
}

bool IndicatorsController::IsEnabled(IndicatorType type) const {
    return type == IndicatorType::NewMapSeasonal && IsSeasonalIndicatorAvailable();
}

bool IndicatorsController::IsSeasonalIndicatorAvailable() const {
    if (!player_ || !seasonalRooms_) {
        return false;
    }
    // The comparison is strict: with a minimum level of 20, level 20 won is not enough and 21 is.
    // The room search runs last, only when the other tests pass.
    return player_->LastLevelWon() > seasonalRooms_->MinLevel() &&
           !Engine::PlayerPrefs::HasKey(IndicatorTypeName(IndicatorType::NewMapSeasonal)) &&
           seasonalRooms_->SeasonalTabEnabled() && IsAnySeasonalRoomAvailable();
}

bool IndicatorsController::IsAnySeasonalRoomAvailable() const {
    if (!farms_ || !seasonalRooms_) {
        return false;
    }
    const auto rooms = seasonalRooms_->SeasonalRooms();
    for (const std::string& farm : farms_->SeasonalFarmTypes()) {
        for (const auto& room : rooms) {
            // A room played before counts even when it is no longer active; a farm with no
            // matching room never counts.
            if (room && farm == room->FarmId() && (IsSeasonalRoomAlreadyPlayed(farm) || room->IsActive())) {
                return true;
            }
        }
    }
    return false;
}

bool IndicatorsController::IsSeasonalRoomAlreadyPlayed(const std::string& farm) const {
    return player_ && player_->DidCompleteOrHasTasksForFarm(farm);
}

void IndicatorsController::CompleteIndicator(IndicatorType type) {
    // Stored before the event, so that a subscriber asking IsEnabled from its handler already
    // finds the key and gets false.
    Engine::PlayerPrefs::SetInt(IndicatorTypeName(type), 0);
    changed_.Raise();
}

} // namespace Corvella::Screens
