#pragma once

// The data a popup is shown with (in-data) and hides with (out-data). Every such object is an IPopupData;
// popups check the concrete type they expect when they are shown or hidden.

#include "framework/common/Funnel.h"

#include <memory>
#include <utility>

namespace Corvella::Popups {

class IPopupData {
public:
    virtual ~IPopupData() = default;
};

using PopupDataPtr = std::shared_ptr<IPopupData>;
using FunnelPtr = std::shared_ptr<const Corvella::Funnel>;

// The usual base of in-data and out-data: the flow the popup belongs to (may be empty).
class PopupData : public IPopupData {
public:
    PopupData() = default;
    explicit PopupData(FunnelPtr funnel) : Funnel(std::move(funnel)) {}

    FunnelPtr Funnel;
};

// Out-data with one result value.
template <typename TResult> class PopupOutData : public IPopupData {
public:
    PopupOutData() = default;
    explicit PopupOutData(TResult result) : Result(std::move(result)) {}

    TResult Result{};
};

// "No data": every generic popup accepts it in place of its in-data type and shows with no in-data.
class DummyPopupData : public IPopupData {};

} // namespace Corvella::Popups
