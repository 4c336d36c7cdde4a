#pragma once

#include <optional>
#include <string>

#include "seam/Terminal.h"

struct Editor;

// Keeps the unsaved work safe between saves (the recovery journal). The
// editor's waits hand it their time: before each blocking wait it does what
// is due and says by when it wants to be asked again, so that it needs no
// timer of its own.
class WorkKeeper {
public:
    virtual ~WorkKeeper() = default;

    // Does what is due now; gives the time it is next due, or nothing while
    // nothing waits to be done.
    virtual std::optional<TimePoint> keep(Editor& editor) = 0;

    // What the user is to be told once, between commands: that the work
    // cannot be kept, and why, or that it is kept again. Taken: asked
    // again, it gives the next one, or nothing.
    virtual std::optional<std::string> takeNotice() = 0;
};
