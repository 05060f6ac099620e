/*
 * Turns the consent enums into fixed names. Each switch lists all its enumerators and has no
 * default label, so a compiler's switch warning can point at one added later without a name. The
 * zero enumerator breaks out to the last return, which also serves numbers outside the enum.
 */
#include "ads/consent/ConsentStatuses.h"

namespace Corvella::Ads {

const char* ToString(ConsentStatus value) noexcept {
    switch (value) {
    case ConsentStatus::NotRequired:
        return "NotRequired";
    case ConsentStatus::Required:
        return "Required";
    case ConsentStatus::Obtained:
        return "Obtained";
    case ConsentStatus::Unknown:
        break;
    }
    // A value cast from 9, for example, ends here too, so the result is never null.
    return "Unknown";
}

const char* ToString(PrivacyOptionsRequirementStatus value) noexcept {
    switch (value) {
    case PrivacyOptionsRequirementStatus::NotRequired:
        return "NotRequired";
    case PrivacyOptionsRequirementStatus::Required:
        return "Required";
    case PrivacyOptionsRequirementStatus::Unknown:
        break;
    }
    return "Unknown";
}

// Unlike the other three, the fallback name here is "NotDetermined".
const char* ToString(TrackingAuthorizationStatus value) noexcept {
    switch (value) {
    case TrackingAuthorizationStatus::Restricted:
        return "Restricted";
    case TrackingAuthorizationStatus::Denied:
        return "Denied";
    case TrackingAuthorizationStatus::Authorized:
        return "Authorized";
    case TrackingAuthorizationStatus::NotDetermined:
        break;
    }
    return "NotDetermined";
}

const char* ToString(ConsentFormStatus value) noexcept {
    switch (value) {
    case ConsentFormStatus::Available:
        return "Available";
    case ConsentFormStatus::Unavailable:
        return "Unavailable";
    case ConsentFormStatus::Unknown:
        break;
    }
    return "Unknown";
}

} // namespace Corvella::Ads
