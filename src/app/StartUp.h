#pragma once

#include <optional>
#include <string>

#include "files/WorkFileFormat.h"

struct Editor;

// A work file named on the command line, read before the editor starts.
struct StartFile {
    std::string name;  // completed as a work file's name
    WorkFile content;  // nothing in it when there is no file of that name yet
};

// Starts the editor and runs it until the user quits; a start file is shown
// as if it had been loaded.
void startEditor(Editor& editor, const std::optional<StartFile>& file = std::nullopt);

// Puts the editor in its start state: an empty tab, every field at its start
// value, the main screen drawn and the global keys bound. Start-up and erase
// all both begin here. The undo history stays: after erase all, undo brings
// the tab back (the options and the current file name stay at their start).
void resetEditor(Editor& editor);
