#pragma once

#include <string>
#include <utility>

#include "core/Failure.h"

// A file that cannot be imported: damaged, cut short or of another kind.
// It is reported as "*Bad File Format*" like any file that is not ours,
// with the reason in words that follow the file's name ("ends early (at
// byte 1523)", "is not a zip archive"), for the command line.
class ImportFailure : public Failure {
public:
    explicit ImportFailure(std::string reason) : Failure(FailureMessage::BadFileFormat, std::move(reason)) {}
};
