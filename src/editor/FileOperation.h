#pragma once

#include <exception>

#include "core/EditorState.h"

// Marks a file command as under way for the failure report, for as long as
// the command runs. Leaving the command by any way sets the kind back to
// none; a failure leaves it for the report, which reads it to choose its
// message and then sets it back.
class FileOperation {
public:
    FileOperation(EditorState& state, FileOpKind kind)
        : state_(state), unwinding_(std::uncaught_exceptions())
    {
        state_.fileOpKind = kind;
    }
    ~FileOperation()
    {
        if (std::uncaught_exceptions() == unwinding_)
            state_.fileOpKind = FileOpKind::None;
    }
    FileOperation(const FileOperation&) = delete;
    FileOperation& operator=(const FileOperation&) = delete;

private:
    EditorState& state_;
    int unwinding_;
};
