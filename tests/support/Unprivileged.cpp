/*
 * Forks a child that gives up root, runs the test body there and turns its exit code into an
 * Outcome. The parent makes the folder and hands it to the user before the fork, then waits, so
 * the folder outlives the child. The four exit codes are the only channel for the result; the
 * expectations' text goes straight to the shared output.
 */
#include "support/Unprivileged.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

#include "support/TempFolder.h"

namespace Unprivileged {
namespace {

constexpr int passed = 0;
constexpr int failed = 1;
constexpr int cannotDrop = 2;
constexpr int cannotReachFolder = 3;

// In the child: never returns, never runs the parent's clean-up. It starts
// in its folder, since the user may not reach the folder the tests run in.
[[noreturn]] void runChild(const std::function<void()>& body, const std::string& folder)
{
    if (::chdir(folder.c_str()) != 0)
        std::_Exit(cannotReachFolder);
    // Groups go before the user, because after setuid the process may no longer change them. The
    // last call must fail: regaining root would mean the drop did not hold.
    if (::setenv("TMPDIR", folder.c_str(), 1) != 0 || ::setgroups(0, nullptr) != 0 || ::setgid(id) != 0 ||
        ::setuid(id) != 0 || ::setuid(0) == 0)
        std::_Exit(cannotDrop);
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        std::_Exit(cannotReachFolder);
    body();
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(::testing::Test::HasFailure() ? failed : passed);
}

}  // namespace

Outcome run(const std::function<void()>& body)
{
    TempFolder folder;
    if (::chown(folder.path().c_str(), id, id) != 0)
        return {Outcome::Kind::NotPossible, "the temporary folder cannot be given to user 65534"};
    // Text still buffered at the fork would be copied into the child and printed twice.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    if (child < 0)
        return {Outcome::Kind::NotPossible, "no child process"};
    if (child == 0)
        runChild(body, folder.path().string());

    int status = 0;
    // A signal may interrupt the wait with EINTR, which only means waiting again.
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return {Outcome::Kind::Failed, "the child was lost"};
    if (WIFSIGNALED(status))
        return {Outcome::Kind::Failed, "the child died of signal " + std::to_string(WTERMSIG(status))};
    switch (WEXITSTATUS(status)) {
    case passed: return {Outcome::Kind::Passed, ""};
    case cannotDrop: return {Outcome::Kind::NotPossible, "the privileges cannot be dropped"};
    case cannotReachFolder:
        return {Outcome::Kind::NotPossible, "user 65534 cannot reach the temporary folder " + folder.path().string()};
    default: return {Outcome::Kind::Failed, "expectations failed in the unprivileged run (printed above)"};
    }
}

}  // namespace Unprivileged
