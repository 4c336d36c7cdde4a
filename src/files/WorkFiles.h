#pragma once

#include <string>

#include "files/WorkFileFormat.h"

struct Editor;
class FileSystem;

// The program's own work files: Save ("s") and Load ("l").
namespace WorkFiles {
void save(Editor& editor);
void load(Editor& editor);

// The work file of that (completed) name, read and checked whole as Load
// reads it. Fails with "*File Not Found*" when there is none, with "*Bad
// File Format*" when it is no work file, and with the file command's report
// when it cannot be read.
WorkFile read(FileSystem& files, const std::string& name);

// Puts the file's tab in place of the editor's, shows it and makes the name
// the current file, as Load does once the file is read.
void open(Editor& editor, const std::string& name, const WorkFile& file);

// The file's view, cursor and options taken into `state`: what the file
// leaves out starts as after start-up, but the options stay as they are.
void takeView(EditorState& state, const WorkFile& file);
}  // namespace WorkFiles
