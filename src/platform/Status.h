// Outcome of an operation on the file system: success, or failure with a text for the user.
#pragma once

#include <string>
#include <utility>

namespace platform {

struct Status {
    bool ok = true;
    std::string error; // empty when ok

    static Status success() { return {}; }
    static Status failure(std::string error) { return {false, std::move(error)}; }
    explicit operator bool() const { return ok; }
};

} // namespace platform
