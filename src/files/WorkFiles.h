#pragma once

struct Editor;

// The program's own work files: Save ("s") and Load ("l").
namespace WorkFiles {
void save(Editor& editor);
void load(Editor& editor);
}  // namespace WorkFiles
