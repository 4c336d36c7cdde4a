#pragma once

#include <string>
#include <utility>

#include "core/Failure.h"

// A file that cannot be imported: damaged, cut short or of another kind.
// It is reported as "*Bad File Format*" like any file that is not ours;
// the reason says what was wrong, for the message of --export.
class ImportFailure : public Failure {
public:
    explicit ImportFailure(std::string reason) : Failure(FailureMessage::BadFileFormat), reason_(std::move(reason)) {}

    const std::string& reason() const { return reason_; }

private:
    std::string reason_;
};
