// Fixed-size arrays indexed from 1, as the fitters number their coefficients, pivots and points.
#pragma once

#include <array>
#include <cstddef>
#include <cstdlib>

namespace store {

// Elements 1..Last by an int index. Element 0 exists (the layout of an array declared "0 To Last") and is
// never read by index. The sanitizer build checks every index; the others compile to a plain array access.
template <typename T, int Last>
struct OneBasedArray {
    static_assert(Last >= 1);

    // The element at index i, 1..Last.
    constexpr T& operator[](int i)
    {
        check(i);
        return elems[static_cast<std::size_t>(i)];
    }
    constexpr const T& operator[](int i) const
    {
        check(i);
        return elems[static_cast<std::size_t>(i)];
    }

    // Sets every element, element 0 included.
    constexpr void fill(const T& value) { elems.fill(value); }
    // The whole storage from element 0, for copies and comparisons.
    constexpr auto begin() { return elems.begin(); }
    constexpr auto end() { return elems.end(); }
    constexpr auto begin() const { return elems.begin(); }
    constexpr auto end() const { return elems.end(); }
    friend constexpr bool operator==(const OneBasedArray&, const OneBasedArray&) = default;

    // Public so that the type stays an aggregate ({} and brace lists as for std::array); index through [].
    std::array<T, static_cast<std::size_t>(Last) + 1> elems;

private:
    static constexpr void check([[maybe_unused]] int i)
    {
#ifdef KORVANE_BOUNDS_CHECK
        if (i < 1 || i > Last)
            std::abort();
#endif
    }
};

} // namespace store
