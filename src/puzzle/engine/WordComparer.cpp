/*
 * Builds the comparer with case ignored, rejecting a null culture before the comparer it wraps is
 * constructed.
 */
#include "puzzle/engine/WordComparer.h"

#include "framework/core/Exceptions.h"

namespace Corvella::WordPuzzle {

namespace {
CulturePtr Require(CulturePtr culture) {
    if (!culture) {
        throw ArgumentNullException("culture");
    }
    return culture;
}
} // namespace

WordComparer::WordComparer(CulturePtr culture) : comparer_(Require(std::move(culture)), true) {}

} // namespace Corvella::WordPuzzle
