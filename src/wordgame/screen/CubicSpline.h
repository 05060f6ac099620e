#pragma once

// A natural cubic spline (free ends: no second derivative at either end) through a set of points, and the
// parametric form that smooths a polyline: x and y each fitted against the running straight-line distance
// from the first point. Interval i is evaluated as
//     q(t) = (1 - t) y[i] + t y[i+1] + t (1 - t) (a[i] (1 - t) + b[i] t),   t = (x - x[i]) / (x[i+1] - x[i]),
// with a and b from the knot slopes of the tridiagonal system. Evaluating increasing parameters one after
// another starts each interval search where the last one ended.

#include "platform/engine/Vector2.h"

#include <cstddef>
#include <span>
#include <vector>

namespace Corvella::Lexiweave {

class CubicSpline {
public:
    CubicSpline() = default;

    // Fits the spline through (x[i], y[i]). ArgumentException when the lengths differ, when there are fewer
    // than 2 points, or when x does not strictly increase.
    void Fit(std::span<const float> x, std::span<const float> y);
    // The spline at `x`; outside the fitted range the end intervals are extended. InvalidOperationException
    // before Fit.
    float Eval(float x);

    // Fits x and y of `points` against their cumulative distance and writes `count` points sampled at evenly
    // spaced distances from 0 to the whole length, both ends included. Needs at least 2 points and count of
    // at least 2 (ArgumentException), and no two consecutive points equal (they would have no distance).
    static void FitParametric(std::span<const Engine::Vector2> points, std::size_t count,
                              std::vector<Engine::Vector2>& out);

    const std::vector<float>& A() const noexcept { return a_; }
    const std::vector<float>& B() const noexcept { return b_; }
    const std::vector<float>& XOrig() const noexcept { return xOrig_; }
    const std::vector<float>& YOrig() const noexcept { return yOrig_; }

private:
    std::size_t FindInterval(float x);

    std::vector<float> a_;
    std::vector<float> b_;
    std::vector<float> xOrig_;
    std::vector<float> yOrig_;
    std::size_t lastIndex_ = 0;
};

} // namespace Corvella::Lexiweave
