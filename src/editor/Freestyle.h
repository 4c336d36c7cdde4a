#pragma once

struct Editor;

// Freestyle ("a"): every printable character typed is stored, a cell each,
// as a note is, until Enter. Other keys store nothing.
namespace Freestyle {

void run(Editor& editor);

}  // namespace Freestyle
