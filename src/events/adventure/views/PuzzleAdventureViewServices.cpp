#include "events/adventure/views/PuzzleAdventureViewServices.h"

namespace Corvella::Tillora::Presentation {

PuzzleAdventureViewServices& PuzzleAdventureViewServices::Current() {
    static PuzzleAdventureViewServices services;
    return services;
}

} // namespace Corvella::Tillora::Presentation
