#pragma once

#include <exception>

// What the failure report says.
enum class FailureMessage { FileNotFound, DiskError, BadFileFormat, DamagedJournal };

// A run-time failure (a file that cannot be opened, a read past the end, a
// failed write). It carries nothing but the fact of failure and its report:
// the main loop catches it, reports it on the prompt row and goes on.
class Failure : public std::exception {
public:
    explicit Failure(FailureMessage message) : message_(message) {}

    FailureMessage message() const { return message_; }
    const char* what() const noexcept override { return "file operation failed"; }

private:
    FailureMessage message_;
};
