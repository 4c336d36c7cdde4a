#pragma once

#include <exception>
#include <string>
#include <utility>

// What the failure report says. Most failures leave it to the file command
// under way; a command that knows better names the report itself.
enum class FailureMessage { ByFileCommand, FileNotFound, DiskError, BadFileFormat, DamagedJournal };

// A run-time failure (a file that cannot be opened, a read past the end, a
// failed write). It carries nothing but the fact of failure and, where the
// command chose one, its report: the main loop catches it, reports it on the
// prompt row and goes on. A failure may also say what is wrong with a file,
// in words that follow the file's name ("has 7-string staves; ..."), for the
// command line, which has room for them.
class Failure : public std::exception {
public:
    Failure() = default;
    explicit Failure(FailureMessage message) : message_(message) {}
    Failure(FailureMessage message, std::string reason) : message_(message), reason_(std::move(reason)) {}

    FailureMessage message() const { return message_; }
    // Empty when the report says all there is.
    const std::string& reason() const { return reason_; }
    const char* what() const noexcept override { return "file operation failed"; }

private:
    FailureMessage message_ = FailureMessage::ByFileCommand;
    std::string reason_;
};
