#pragma once

// The arguments of one placement invocation: the invoked placement (set by the collection), the user flow,
// an integer (which also carries a flag: true is 1, false 0, any other value reads as true) and an object
// (a text, a payment-page option, a puzzle item, ...). Without a funnel, the first read of Funnel() makes a
// default one and keeps it; GetFunnelString does not.

#include "framework/common/Funnel.h"

#include <any>
#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

namespace Corvella::Tillora {

class Placement;
using FunnelPtr = std::shared_ptr<const Funnel>;

class PlacementArgs {
public:
    PlacementArgs() = default;
    // ArgumentNullException "funnel" for the forms with a funnel when it is null.
    explicit PlacementArgs(FunnelPtr funnel);
    explicit PlacementArgs(std::int32_t intParam) : intParams_(intParam) {}
    PlacementArgs(std::int32_t intParam, FunnelPtr funnel);
    explicit PlacementArgs(bool boolParam) : intParams_(boolParam ? 1 : 0) {}
    // The text is the object parameter.
    explicit PlacementArgs(std::string text);
    explicit PlacementArgs(const char* text) : PlacementArgs(std::string(text != nullptr ? text : "")) {}
    // A null object sets no object parameter.
    template <typename T>
    requires(!std::is_same_v<std::remove_const_t<T>, Corvella::Funnel>) explicit PlacementArgs(
        std::shared_ptr<T> object) {
        SetObject(std::move(object));
    }
    template <typename T>
    PlacementArgs(std::shared_ptr<T> object, FunnelPtr funnel) : PlacementArgs(std::move(funnel)) {
        SetObject(std::move(object));
    }

    const std::shared_ptr<Placement>& GetPlacement() const noexcept { return placement_; }
    // Makes the default funnel on the first read when none was given.
    const FunnelPtr& Funnel();
    // The funnel as given (null when none was given or made).
    const FunnelPtr& StoredFunnel() const noexcept { return funnel_; }
    std::int32_t IntParam() const noexcept { return intParams_; }
    bool BoolParam() const noexcept { return intParams_ != 0; }
    bool HasObjectParam() const noexcept { return objectParams_.has_value(); }
    // A std::string or a std::shared_ptr of the object's type; empty without one.
    const std::any& ObjectParam() const noexcept { return objectParams_; }
    template <typename T> std::shared_ptr<T> ObjectParamAs() const {
        const auto* object = std::any_cast<std::shared_ptr<T>>(&objectParams_);
        return object != nullptr ? *object : nullptr;
    }
    // The text object parameter, or null.
    const std::string* TextParam() const noexcept { return std::any_cast<std::string>(&objectParams_); }

    // Sets the placement and clears the funnel.
    void Reset(std::shared_ptr<Placement> placement);
    void SetPlacement(std::shared_ptr<Placement> placement) { placement_ = std::move(placement); }

    // The object's text when there is an object that has one; otherwise the integer in decimal.
    std::string GetParamString() const;
    // The funnel's id, or "NULL" when none is stored.
    std::string GetFunnelString() const;
    // With an object parameter, the placement's tag alone; otherwise "<tag>(<integer>)".
    std::string ToString() const;

private:
    using TextOf = std::optional<std::string> (*)(const std::any&);

    template <typename T> void SetObject(std::shared_ptr<T> object) {
        if (!object) {
            return;
        }
        objectParams_ = std::move(object);
        objectText_ = [](const std::any& value) -> std::optional<std::string> {
            const auto& held = *std::any_cast<std::shared_ptr<T>>(&value);
            if constexpr (requires {
                              { held->ToString() } -> std::convertible_to<std::string>;
                          }) {
                return held->ToString();
            } else {
                return std::nullopt;
            }
        };
    }

    std::shared_ptr<Placement> placement_;
    FunnelPtr funnel_;
    std::int32_t intParams_ = 0;
    std::any objectParams_;
    TextOf objectText_ = nullptr;
};

} // namespace Corvella::Tillora
