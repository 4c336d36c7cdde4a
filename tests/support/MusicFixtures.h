#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/TabDocument.h"
#include "music/TabMusic.h"

// Tabs written the way they look, for the tests of the music layer.
namespace MusicFixtures {

// A tab of the staves given, each as its six strings from the top row
// down, "-" an empty cell ("|" in all six strings at one column is a
// measure line). Too large for the stack, so it comes on the heap.
std::unique_ptr<TabDocument> tabOf(const std::vector<std::vector<std::string_view>>& staves);

// Every staff full, every column a step, as a long piece is: on the top
// string a note in every other column, hammered on and pulled off in
// between, a chord every eight columns, a hammer-on and a bend on every
// staff; at the tempo given.
std::unique_ptr<TabDocument> fullTab(int tempo = 120);

// A note in short: "string:fret@start+length", then the approach
// (h p / b r) with the index of the note it comes from, "~", "x", "t".
std::string describe(const Music::Note& note);
std::vector<std::string> describe(const Music::Piece& piece);

}  // namespace MusicFixtures
