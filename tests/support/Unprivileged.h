#pragma once

#include <functional>
#include <string>

// Runs a part of a test as the unprivileged user 65534 (nobody), for the
// checks that root would pass by overriding permissions: a read-only folder
// refuses only when the user is not root.
namespace Unprivileged {

// The user and group the body runs as.
inline constexpr unsigned id = 65534;

struct Outcome {
    enum class Kind { Passed, Failed, NotPossible } kind;
    std::string detail;  // why it failed or could not run
};

// Runs the body in a forked child that has dropped every privilege, with
// the system's temporary folder replaced by one of its own that the user
// may write, and reports what became of it. Data the body needs from files
// the user cannot read must be read before the call. The body's failed
// expectations are printed by the child as it runs; `Failed` says there
// were some. Only to be called by root.
Outcome run(const std::function<void()>& body);

}  // namespace Unprivileged
