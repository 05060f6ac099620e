#pragma once

// The objects behind the features the game reads through seams of its own (FeatureSeamsInstaller), one each: the
// feature composition takes them through its makers and its collection hands them out, and the game's screens read
// these same ones (made when first asked for, by the composition or by a screen built before it).

#include <memory>

namespace Corvella::Tillora {
class GiftsFeature;
class LocalizationFeature;
class IBoostersPurchasingFeature;
class LocationRewardFeature;
class DailyWordFeature;
class DailyWordCalendarFeature;
class NotificationsFeature;
} // namespace Corvella::Tillora

namespace Corvella::App {

class GameFeatureSeams {
public:
    virtual ~GameFeatureSeams() = default;

    virtual std::shared_ptr<Tillora::GiftsFeature> Gifts() = 0;
    virtual std::shared_ptr<Tillora::LocalizationFeature> LanguageFeature() = 0;
    virtual std::shared_ptr<Tillora::IBoostersPurchasingFeature> BoostersPurchasing() = 0;
    virtual std::shared_ptr<Tillora::LocationRewardFeature> LocationReward() = 0;
    virtual std::shared_ptr<Tillora::DailyWordFeature> DailyWord() = 0;
    virtual std::shared_ptr<Tillora::DailyWordCalendarFeature> DailyWordCalendar() = 0;
    // The composition's notifications feature (a stand-in only when its step failed).
    virtual std::shared_ptr<Tillora::NotificationsFeature> Notifications() = 0;
};

} // namespace Corvella::App
