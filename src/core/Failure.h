#pragma once

#include <exception>

// What the failure report says. Most failures leave it to the file command
// under way; a command that knows better names the report itself.
enum class FailureMessage { ByFileCommand, FileNotFound, DiskError, BadFileFormat, DamagedJournal };

// A run-time failure (a file that cannot be opened, a read past the end, a
// failed write). It carries nothing but the fact of failure, where the
// command chose one its report, and where the system gave one its reason:
// the main loop catches it, reports it on the prompt row and goes on.
class Failure : public std::exception {
public:
    Failure() = default;
    explicit Failure(FailureMessage message, int systemError = 0) : message_(message), systemError_(systemError) {}

    FailureMessage message() const { return message_; }
    // The system's error number (errno) behind the failure; 0 where there
    // was none, as for a file that is there but holds no work file.
    int systemError() const { return systemError_; }
    const char* what() const noexcept override { return "file operation failed"; }

private:
    FailureMessage message_ = FailureMessage::ByFileCommand;
    int systemError_ = 0;
};
