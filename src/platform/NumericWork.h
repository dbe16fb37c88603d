// A stretch of a command's numeric work (a fit, a peak search), inside the user-interface thread.
#pragma once

#include <chrono>

namespace platform {

// Starts with the upper vector halves clear, so the work runs at the speed it has outside the user interface.
// The time inside the outermost stretch, less its interruptions, is summed: the fit benchmark compares it with
// the same work run without Qt.
class NumericWork {
public:
    NumericWork();
    ~NumericWork();
    NumericWork(const NumericWork&) = delete;
    NumericWork& operator=(const NumericWork&) = delete;

    // The time of every stretch this thread has run so far.
    static std::chrono::nanoseconds Total();

    // Other work run from inside a stretch (the event pump, a mark drawn, a log line): its time is not the
    // stretch's, and the vector halves are cleared again when it returns, whether or not a stretch runs.
    class Interruption {
    public:
        Interruption();
        ~Interruption();
        Interruption(const Interruption&) = delete;
        Interruption& operator=(const Interruption&) = delete;

    private:
        bool inWork_;
        std::chrono::nanoseconds begun_{};
    };
};

// Runs work() as one stretch of numeric work and gives back what it returns.
template <class Work>
decltype(auto) AsNumericWork(Work&& work)
{
    const NumericWork stretch;
    return work();
}

} // namespace platform
