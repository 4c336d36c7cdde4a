#pragma once

#include <string>

struct Editor;

// The chord database browser ("C").
namespace ChordMaker {
// Lets the user pick a stored chord; its name and shape are handed back, and
// chordSelection is its slot (0 when none was picked).
void runChordMaker(Editor& editor, std::string& name, std::string& shape);
// Puts the picked shape into the six cells of the cursor column.
void insertChord(Editor& editor, const std::string& shape);
}  // namespace ChordMaker
