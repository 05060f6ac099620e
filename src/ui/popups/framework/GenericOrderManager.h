#pragma once

// The common base of the farm locations' sorting-order managers; it adds nothing.

#include "platform/engine/Behaviour.h"

namespace Corvella::Larkspire {

template <typename T> class GenericOrderManager : public Engine::Behaviour {
protected:
    GenericOrderManager() = default;
    GenericOrderManager(const GenericOrderManager& other) = default;
};

} // namespace Corvella::Larkspire
