#pragma once

#include <exception>
#include <string>
#include <utility>

// What the failure report says.
enum class FailureMessage { FileNotFound, DiskError, BadFileFormat, DamagedJournal };

// A run-time failure (a file that cannot be opened, a read past the end, a
// failed write). It carries nothing but the fact of failure and its report:
// the main loop catches it, reports it on the prompt row and goes on. For
// the command line, which has room for them, a failure may also carry the
// system's reason (errno) or say what is wrong with a file, in words that
// follow the file's name ("has 7-string staves; ...").
class Failure : public std::exception {
public:
    explicit Failure(FailureMessage message, int systemError = 0) : message_(message), systemError_(systemError) {}
    Failure(FailureMessage message, std::string reason) : message_(message), reason_(std::move(reason)) {}

    FailureMessage message() const { return message_; }
    // The system's error number behind the failure; 0 where there was
    // none, as for a file that is there but holds no work file.
    int systemError() const { return systemError_; }
    // Empty when the report says all there is.
    const std::string& reason() const { return reason_; }
    const char* what() const noexcept override { return "file operation failed"; }

private:
    FailureMessage message_;
    int systemError_ = 0;
    std::string reason_;
};
