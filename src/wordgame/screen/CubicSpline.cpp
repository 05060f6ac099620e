/*
 * Turns knots into two coefficients per interval and evaluates the cubic between them. Fit solves
 * for the knot slopes in double and keeps only the coefficients and its own copy of the points.
 * Eval then looks up the interval through a remembered index, so evaluating changes the object and
 * one instance must not be evaluated from two threads at once. FitParametric runs two such splines
 * over one shared distance axis.
 */
#include "wordgame/screen/CubicSpline.h"

#include "framework/core/Exceptions.h"

#include <algorithm>

namespace Corvella::Lexiweave {

void CubicSpline::Fit(std::span<const float> x, std::span<const float> y) {
    if (x.size() != y.size()) {
        throw ArgumentException("The spline needs as many y values as x values.", "y");
    }
    const std::size_t n = x.size();
    if (n < 2) {
        throw ArgumentException("The spline needs at least two points.", "x");
    }
    for (std::size_t i = 1; i < n; ++i) {
        // Equal x values would give a zero width to divide by below. The negated form also rejects
        // NaN, for which x[i] <= x[i - 1] would be false.
        if (!(x[i] > x[i - 1])) {
            throw ArgumentException("The spline's x values must strictly increase.", "x");
        }
    }

    // The slopes k at the knots: a tridiagonal system (natural ends), solved by the Thomas algorithm in double.
    std::vector<double> sub(n, 0.0);
    std::vector<double> diag(n, 0.0);
    std::vector<double> sup(n, 0.0);
    std::vector<double> rhs(n, 0.0);
    // Every interval adds to the rows of both its end knots. For x = 0, 1, 2 and y = 0, 1, 0 the
    // diagonal is 2, 4, 2, the right side 3, 0, -3, and the slopes come out as 1.5, 0, -1.5.
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0) {
            const double h = static_cast<double>(x[i]) - x[i - 1];
            const double dy = static_cast<double>(y[i]) - y[i - 1];
            sub[i] = 1.0 / h;
            diag[i] += 2.0 / h;
            rhs[i] += 3.0 * dy / (h * h);
        }
        if (i + 1 < n) {
            const double h = static_cast<double>(x[i + 1]) - x[i];
            const double dy = static_cast<double>(y[i + 1]) - y[i];
            sup[i] = 1.0 / h;
            diag[i] += 2.0 / h;
            rhs[i] += 3.0 * dy / (h * h);
        }
    }
    // No pivoting is needed: each diagonal entry is twice the sum of its neighbours, so it stays
    // positive during elimination.
    for (std::size_t i = 1; i < n; ++i) {
        const double m = sub[i] / diag[i - 1];
        diag[i] -= m * sup[i - 1];
        rhs[i] -= m * rhs[i - 1];
    }
    std::vector<double> k(n, 0.0);
    k[n - 1] = rhs[n - 1] / diag[n - 1];
    // The test decrements first, so the unsigned index runs from n - 2 down to 0 and the loop ends
    // there.
    for (std::size_t i = n - 1; i-- > 0;) {
        k[i] = (rhs[i] - sup[i] * k[i + 1]) / diag[i];
    }

    a_.assign(n - 1, 0.0f);
    b_.assign(n - 1, 0.0f);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const double h = static_cast<double>(x[i + 1]) - x[i];
        const double dy = static_cast<double>(y[i + 1]) - y[i];
        a_[i] = static_cast<float>(k[i] * h - dy);
        b_[i] = static_cast<float>(-k[i + 1] * h + dy);
    }
    // The members change only after all checks, so rejected input leaves the earlier spline
    // usable.
    xOrig_.assign(x.begin(), x.end());
    yOrig_.assign(y.begin(), y.end());
    lastIndex_ = 0;
}

std::size_t CubicSpline::FindInterval(float x) {
    const std::size_t last = xOrig_.size() - 2;
    if (lastIndex_ > last || x < xOrig_[lastIndex_]) {
        lastIndex_ = 0;
    }
    // A knot belongs to the interval on its left, and the search stops at the last interval: with
    // knots 0, 1, 2, x = 2.5 gives interval 1 and t = 1.5.
    while (lastIndex_ < last && x > xOrig_[lastIndex_ + 1]) {
        ++lastIndex_;
    }
    return lastIndex_;
}

float CubicSpline::Eval(float x) {
    if (xOrig_.size() < 2) {
        throw InvalidOperationException("The spline has not been fitted.");
    }
    const std::size_t i = FindInterval(x);
    const double h = static_cast<double>(xOrig_[i + 1]) - xOrig_[i];
    const double t = (static_cast<double>(x) - xOrig_[i]) / h;
    const double u = 1.0 - t;
    const double value = u * yOrig_[i] + t * yOrig_[i + 1] + t * u * (a_[i] * u + b_[i] * t);
    return static_cast<float>(value);
}

void CubicSpline::FitParametric(std::span<const Engine::Vector2> points, std::size_t count,
                                std::vector<Engine::Vector2>& out) {
    if (points.size() < 2) {
        throw ArgumentException("A parametric spline needs at least two points.", "points");
    }
    if (count < 2) {
        throw ArgumentException("A parametric spline is sampled at two points or more.", "count");
    }
    std::vector<float> distance(points.size(), 0.0f);
    std::vector<float> xs(points.size(), 0.0f);
    std::vector<float> ys(points.size(), 0.0f);
    for (std::size_t i = 0; i < points.size(); ++i) {
        xs[i] = points[i].x;
        ys[i] = points[i].y;
        if (i > 0) {
            distance[i] = distance[i - 1] + Engine::Vector2::Distance(points[i - 1], points[i]);
        }
    }
    // Both fits work on copies and finish before `out` is cleared, so `points` may view `out`
    // itself, and a rejected fit leaves it unchanged.
    CubicSpline xSpline;
    CubicSpline ySpline;
    xSpline.Fit(distance, xs);
    ySpline.Fit(distance, ys);

    const float total = distance.back();
    out.clear();
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // The last sample is the last point exactly, not a rounded step short of it.
        const float s = i + 1 == count ? total : total * static_cast<float>(i) / static_cast<float>(count - 1);
        out.push_back({xSpline.Eval(s), ySpline.Eval(s)});
    }
}

} // namespace Corvella::Lexiweave
