/*
 * Makes a message's missing funnel on first demand and takes its default text form from the
 * object's dynamic type.
 */
#include "framework/app/Message.h"

#include "framework/common/Disposable.h"

#include <typeinfo>

namespace Corvella {

const std::shared_ptr<const Funnel>& Message::MakeFunnel() const {
    // The flag lets a null result count as made, so CreateFunnel is not asked again.
    funnelCreated_ = true;
    funnel_ = CreateFunnel();
    return funnel_;
}

std::string Message::ToString() const {
    return ShortTypeName(typeid(*this).name());
}

std::shared_ptr<const Funnel> Message::CreateFunnel() const {
    return Corvella::Funnel::CreateDefault();
}

} // namespace Corvella
