#pragma once

struct Editor;

namespace OutputCommand {

// "o": asks the file name (completed as a tab's) and writes the kind of file
// its ending asks for (OutputWriters). An ASCII tab goes as TabOutput writes
// it; any other file replaces what stands under its name after
// "Replace it? (y/n)", with the song title and artist asked where its
// writer wants them.
void run(Editor& editor);

}  // namespace OutputCommand
