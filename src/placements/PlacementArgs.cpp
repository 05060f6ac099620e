/*
 * Holds the parameters of one invocation and renders them as text for logs. The object parameter
 * is type-erased, so a reader function that knows its real type is stored beside it.
 */
#include "placements/PlacementArgs.h"

#include "placements/Placement.h"

#include "framework/core/Exceptions.h"

namespace Corvella::Tillora {

PlacementArgs::PlacementArgs(FunnelPtr funnel) : funnel_(std::move(funnel)) {
    // Checks the member because the parameter has already been moved from.
    if (!funnel_) {
        throw ArgumentNullException("funnel");
    }
}

PlacementArgs::PlacementArgs(std::int32_t intParam, FunnelPtr funnel) : PlacementArgs(std::move(funnel)) {
    intParams_ = intParam;
}

PlacementArgs::PlacementArgs(std::string text) {
    objectParams_ = std::move(text);
    // The reader is set together with the value it casts, so the cast matches; changing one
    // without the other would dereference null.
    objectText_ = [](const std::any& value) -> std::optional<std::string> {
        return *std::any_cast<std::string>(&value);
    };
}

const FunnelPtr& PlacementArgs::Funnel() {
    if (!funnel_) {
        funnel_ = Corvella::Funnel::CreateDefault();
    }
    return funnel_;
}

void PlacementArgs::Reset(std::shared_ptr<Placement> placement) {
    placement_ = std::move(placement);
    // The integer and the object stay. The next Funnel() call makes a new default funnel.
    funnel_.reset();
}

std::string PlacementArgs::GetParamString() const {
    if (objectParams_.has_value() && objectText_ != nullptr) {
        // An object without text yields nullopt and falls through to the integer.
        if (auto text = objectText_(objectParams_)) {
            return *text;
        }
    }
    return std::to_string(intParams_);
}

std::string PlacementArgs::GetFunnelString() const {
    return funnel_ ? funnel_->ToString() : "NULL";
}

std::string PlacementArgs::ToString() const {
    const std::string tag = placement_ ? placement_->Tag() : std::string();
    if (objectParams_.has_value()) {
        return tag;
    }
    // Tag "shop" with integer 3 gives "shop(3)"; without a placement it is "(3)".
    return tag + "(" + std::to_string(intParams_) + ")";
}

} // namespace Corvella::Tillora
