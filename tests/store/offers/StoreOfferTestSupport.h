#pragma once

// The store offer tests' fixture over StoreOfferWorld.

#include "store/offers/StoreOfferWorld.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {

class StoreOfferTest : public ::testing::Test, public StoreOfferWorld {};

} // namespace Corvella::Tillora::Testing
