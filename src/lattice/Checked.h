// Arithmetic that faults the way the lattice computations expect: a division by zero, the root of a negative
// number, the logarithm of a value that is not positive, a non-integer power of a negative base or a result
// that is not finite throws ArithmeticFault instead of carrying a NaN or an infinity on. The callers that run
// step by step catch it and leave the faulting step's target unchanged.
#pragma once

#include <cmath>
#include <limits>
#include <stdexcept>

namespace lattice {

class ArithmeticFault : public std::runtime_error {
public:
    ArithmeticFault() : std::runtime_error("arithmetic fault") {}
};

namespace chk {

template <typename T>
T fin(T value)
{
    if (!std::isfinite(value))
        throw ArithmeticFault();
    return value;
}

template <typename T>
T div(T numerator, T denominator)
{
    if (denominator == 0 || !std::isfinite(denominator) || !std::isfinite(numerator))
        throw ArithmeticFault();
    return fin(numerator / denominator);
}

template <typename T>
T sqrt(T value)
{
    if (!(value >= 0) || !std::isfinite(value))
        throw ArithmeticFault();
    return std::sqrt(value);
}

// A value stored into a 32-bit float: beyond the float range the store overflows.
inline float toFloat(double value)
{
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
        throw ArithmeticFault();
    return static_cast<float>(value);
}

inline double log(double value)
{
    if (!(value > 0) || !std::isfinite(value))
        throw ArithmeticFault();
    return std::log(value);
}

inline double exp(double value)
{
    return fin(std::exp(fin(value)));
}

// The real power base^exponent: a negative base only with an integer exponent, zero only with a positive one.
inline double pow(double base, double exponent)
{
    fin(base);
    fin(exponent);
    if (base < 0 && std::trunc(exponent) != exponent)
        throw ArithmeticFault();
    if (base == 0 && exponent < 0)
        throw ArithmeticFault();
    return fin(std::pow(base, exponent));
}

} // namespace chk
} // namespace lattice
