#pragma once

#include <optional>
#include <string>

#include "files/WorkFileFormat.h"

struct Editor;
class Journal;

// A work file named on the command line, read before the editor starts.
struct StartFile {
    std::string name;  // completed as a work file's name
    WorkFile content;  // nothing in it when there is no file of that name yet
};

// Binds the main screen's keys, starts the editor and runs it until the
// user quits; a start file is shown
// as if it had been loaded. With a journal, unsaved work that an earlier
// run left in it is offered first, the journal is kept while the editor
// runs (`Editor::keeper`) and removed by the quit.
void startEditor(Editor& editor, const std::optional<StartFile>& file = std::nullopt, Journal* journal = nullptr);

// Puts the editor in its start state: an empty tab, every field at its start
// value and the main screen drawn. Start-up and erase all both begin here. The undo history stays: after erase all, undo brings
// the tab back (the options and the current file name stay at their start).
void resetEditor(Editor& editor);
