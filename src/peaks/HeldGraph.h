// A window that works on one graph-list entry while the list changes under it (graphs closed, a "Fit"
// graph inserted in front) keeps what the entry held when the window took it: its data slot and its name.
// Before the window changes or writes anything it checks that the entry still holds that graph.
#pragma once

#include <cstdint>
#include <string>

namespace peaks {

class HeldGraph {
public:
    // Takes entry GrpNo as it is now (a free entry holds no graph).
    void Take(int16_t GrpNo);
    int16_t GrpNo() const { return grpNo_; }
    // True when the entry still lists the graph it held when taken; otherwise a message says the graph was
    // closed or has moved, and the answer is false.
    bool StillHeld() const;

private:
    int16_t grpNo_ = 0;
    int16_t dataNo_ = -1;
    std::string name_;
};

} // namespace peaks
