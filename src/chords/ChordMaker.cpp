#include "chords/ChordMaker.h"

// Not written yet: the browser picks nothing and inserts nothing.
namespace ChordMaker {
void runChordMaker(Editor&, std::string&, std::string&) {}
void insertChord(Editor&, const std::string&) {}
}  // namespace ChordMaker
