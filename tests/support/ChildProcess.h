// Runs a piece of a test in a forked child process, so that what it does to the process (a file-size limit,
// a mount namespace, a kill) stays there; the child's text comes back through a pipe.
#pragma once

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

struct ChildOutcome {
    bool exited = false;   // ended by itself (not by a signal)
    int signal = 0;        // the signal that ended it, if any
    std::string text;      // what the body returned
};

// Forks; the child sets RLIMIT_FSIZE to `fileSizeLimit` when given, runs `body` and sends back its text.
// `whileRunning` runs in the parent with the child's pid before the parent waits (to kill it, for example).
inline ChildOutcome runInChild(const std::function<std::string()>& body,
                               std::optional<rlim_t> fileSizeLimit = std::nullopt,
                               const std::function<void(pid_t)>& whileRunning = {})
{
    int pipeEnds[2];
    EXPECT_EQ(::pipe(pipeEnds), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeEnds[0]);
        if (fileSizeLimit) {
            const rlimit limit{*fileSizeLimit, *fileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        const std::string text = body();
        for (std::size_t sent = 0; sent < text.size();) {
            const ssize_t n = ::write(pipeEnds[1], text.data() + sent, text.size() - sent);
            if (n <= 0)
                break;
            sent += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    if (whileRunning)
        whileRunning(pid);
    ChildOutcome outcome;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        outcome.text.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    outcome.exited = WIFEXITED(status);
    outcome.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return outcome;
}

} // namespace testsupport
