/*
 * Interpolation can run on plain arrays of four doubles: a value enters through ToValue, the
 * operators work on all four components at once, and FromValue turns the result back into the
 * animated type. The concepts look at which fields a type has and so pick its TweenTraits
 * specialisation, the wider vector shapes ruling out the narrower ones. Tweenable then accepts a
 * type for which both conversions exist.
 */
#pragma once

// The value a tween animates, held as up to four components, and the traits that convert the animated types
// to and from it: arithmetic values (integers are rounded), and any struct with fields x, y (z, w) or r, g, b, a,
// so the engine's vectors and colours tween without this layer knowing them.

#include <array>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <type_traits>

namespace Corvella::Engine {

struct TweenValue {
    std::array<double, 4> c{};

    // Components a type does not use leave ToValue as 0 and stay 0 through sums, differences and
    // finite scaling, so the operators need not know the component count.
    friend TweenValue operator+(const TweenValue& a, const TweenValue& b) {
        return {{a.c[0] + b.c[0], a.c[1] + b.c[1], a.c[2] + b.c[2], a.c[3] + b.c[3]}};
    }
    friend TweenValue operator-(const TweenValue& a, const TweenValue& b) {
        return {{a.c[0] - b.c[0], a.c[1] - b.c[1], a.c[2] - b.c[2], a.c[3] - b.c[3]}};
    }
    friend TweenValue operator*(const TweenValue& a, double s) {
        return {{a.c[0] * s, a.c[1] * s, a.c[2] * s, a.c[3] * s}};
    }
};

// A type with both r, g, b, a and x, y, z, w would match this and Vector4Like equally, leaving its
// TweenTraits ambiguous.
template <typename T>
concept ColorLike = requires(T v) {
    v.r;
    v.g;
    v.b;
    v.a;
};
template <typename T>
concept Vector4Like = requires(T v) {
    v.x;
    v.y;
    v.z;
    v.w;
};
// A four-field vector also has x, y and z. Without the exclusion it would match two
// specialisations, neither of them more specialised than the other.
template <typename T>
concept Vector3Like = !Vector4Like<T> && requires(T v) {
    v.x;
    v.y;
    v.z;
};
template <typename T>
concept Vector2Like = !Vector4Like<T> && !Vector3Like<T> && requires(T v) {
    v.x;
    v.y;
};

// Declared but not defined, so a type that fits no specialisation has no conversions and fails
// Tweenable.
template <typename T> struct TweenTraits;

template <typename T>
requires std::is_arithmetic_v<T>
struct TweenTraits<T> {
    static constexpr int Components = 1;
    static TweenValue ToValue(T v) { return {{static_cast<double>(v), 0, 0, 0}}; }
    static T FromValue(const TweenValue& v) {
        if constexpr (std::is_integral_v<T>) {
            // Rounds to the nearest integer, halves away from zero: 2.5 gives 3 and -2.5 gives -3,
            // where a bare cast would give 2 and -2.
            return static_cast<T>(std::llround(v.c[0]));
        } else {
            return static_cast<T>(v.c[0]);
        }
    }
};

template <ColorLike T> struct TweenTraits<T> {
    static constexpr int Components = 4;
    static TweenValue ToValue(const T& v) { return {{double(v.r), double(v.g), double(v.b), double(v.a)}}; }
    static T FromValue(const TweenValue& v) {
        // Starts from a value-initialised T, so a field outside these four gets its default and
        // not the value the animated object held.
        T out{};
        out.r = static_cast<decltype(out.r)>(v.c[0]);
        out.g = static_cast<decltype(out.g)>(v.c[1]);
        out.b = static_cast<decltype(out.b)>(v.c[2]);
        out.a = static_cast<decltype(out.a)>(v.c[3]);
        return out;
    }
};

template <Vector4Like T> struct TweenTraits<T> {
    static constexpr int Components = 4;
    static TweenValue ToValue(const T& v) { return {{double(v.x), double(v.y), double(v.z), double(v.w)}}; }
    static T FromValue(const TweenValue& v) {
        T out{};
        out.x = static_cast<decltype(out.x)>(v.c[0]);
        out.y = static_cast<decltype(out.y)>(v.c[1]);
        out.z = static_cast<decltype(out.z)>(v.c[2]);
        out.w = static_cast<decltype(out.w)>(v.c[3]);
        return out;
    }
};

template <Vector3Like T> struct TweenTraits<T> {
    static constexpr int Components = 3;
    static TweenValue ToValue(const T& v) { return {{double(v.x), double(v.y), double(v.z), 0}}; }
    static T FromValue(const TweenValue& v) {
        T out{};
        out.x = static_cast<decltype(out.x)>(v.c[0]);
        out.y = static_cast<decltype(out.y)>(v.c[1]);
        out.z = static_cast<decltype(out.z)>(v.c[2]);
        return out;
    }
};

template <Vector2Like T> struct TweenTraits<T> {
    static constexpr int Components = 2;
    static TweenValue ToValue(const T& v) { return {{double(v.x), double(v.y), 0, 0}}; }
    static T FromValue(const TweenValue& v) {
        T out{};
        out.x = static_cast<decltype(out.x)>(v.c[0]);
        out.y = static_cast<decltype(out.y)>(v.c[1]);
        return out;
    }
};

template <typename T>
concept Tweenable = requires(const T& v, const TweenValue& tv) {
    { TweenTraits<T>::ToValue(v) } -> std::same_as<TweenValue>;
    { TweenTraits<T>::FromValue(tv) } -> std::same_as<T>;
};

} // namespace Corvella::Engine
