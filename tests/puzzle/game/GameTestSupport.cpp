// The fakes of GameTestSupport.h, compiled once for the tests and benchmarks that use them
// (test_puzzle_game_support).

#include "GameTestSupport.h"

namespace Corvella::Tillora::Testing {

// Each fake's vtable and virtual functions are emitted here, by its destructor.
FakeSegments::~FakeSegments() = default;
FakeImages::~FakeImages() = default;
FakeBank::~FakeBank() = default;

} // namespace Corvella::Tillora::Testing
