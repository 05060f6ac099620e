#pragma once

// The objects behind the features the game reads through seams of its own, one each (FeatureSeamsInstaller): the
// feature composition takes them through its makers and its collection hands them out, and the game's screens read
// these same ones (made when first asked for, by the composition or by a screen built before it).
//
// Main thread only.

#include <memory>

namespace Corvella::Tillora {
class GiftsFeature;
class LocalizationFeature;
class LocationRewardFeature;
class IDailyWordFeature;
class IDailyWordCalendarFeature;
class NotificationsFeature;
} // namespace Corvella::Tillora

namespace Corvella::App {

class IFeatureSeams {
public:
    virtual ~IFeatureSeams() = default;

    virtual std::shared_ptr<Tillora::GiftsFeature> Gifts() = 0;
    // The stand-in language feature until the composition's.
    virtual std::shared_ptr<Tillora::LocalizationFeature> Localization() = 0;
    // The rewards of the built-in data set "location_reward" (none when it does not read; logged).
    virtual std::shared_ptr<Tillora::LocationRewardFeature> LocationReward() = 0;
    // The puzzle the composition built, once it has; before, a puzzle that offers none.
    virtual std::shared_ptr<Tillora::IDailyWordFeature> DailyWord() = 0;
    // The calendar the composition built, once it has (null before: the lobby shows no calendar).
    virtual std::shared_ptr<Tillora::IDailyWordCalendarFeature> DailyWordCalendar() = 0;
    // The composition's notifications feature (a stand-in only when its step failed or before it).
    virtual std::shared_ptr<Tillora::NotificationsFeature> Notifications() = 0;
};

// The seams the living root holds, or null (also without a root).
std::shared_ptr<IFeatureSeams> FindFeatureSeams();
// Each seam's object of the seams the living root holds, or null without them.
std::shared_ptr<Tillora::GiftsFeature> FoundGifts();
std::shared_ptr<Tillora::LocalizationFeature> FoundLanguageFeature();
std::shared_ptr<Tillora::LocationRewardFeature> FoundLocationReward();
std::shared_ptr<Tillora::IDailyWordFeature> FoundDailyWord();
std::shared_ptr<Tillora::IDailyWordCalendarFeature> FoundDailyWordCalendar();
std::shared_ptr<Tillora::NotificationsFeature> FoundNotifications();

} // namespace Corvella::App
