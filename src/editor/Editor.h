#pragma once

#include <span>
#include <string>

#include "core/EditorState.h"
#include "core/StaffLines.h"
#include "core/TabDocument.h"
#include "editor/KeyTable.h"
#include "editor/Keyboard.h"
#include "editor/SelectionState.h"
#include "editor/UndoHistory.h"
#include "editor/WorkKeeper.h"
#include "seam/Environment.h"
#include "seam/FileSystem.h"
#include "seam/Library.h"
#include "seam/Terminal.h"
#include "screen/TextScreen.h"

// The editor's whole context, handed by reference to every operation.
struct Editor {
    Editor(Terminal& terminal, FileSystem& files, Library& library, const Environment& environment)
        : terminal(terminal), files(files), library(library), environment(environment)
    {
    }

    Terminal& terminal;
    FileSystem& files;
    Library& library;                // the synthesizer is loaded through it
    const Environment& environment;  // read by sound only
    EditorState state;
    TabDocument document;
    TextScreen screen;
    std::span<const Command> commands;  // the main screen's keys, its global keys among them
    Keyboard keyboard;
    UndoHistory undo;  // kept for the whole run: erase all does not reset it
    // The work file the tab came from or was last saved to, or the name it
    // was started with: what its recovery journal belongs to. Neither an
    // output ("o") nor erase all changes it.
    std::string workFile;
    SelectionState selection;
    StaffLines copied;  // the columns "c" or "x" kept for "i", for the whole run
    bool quitRequested = false;  // set by the quit command; ends the main loop
    bool boxShown = false;       // a pop-up box (help, options, a chord tool) stands over the staves
    WorkKeeper* keeper = nullptr;  // the recovery journal, where one is kept
};
