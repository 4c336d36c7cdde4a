// The shipped chord library: every shape is what its name says, as the
// Chord Solver reads it from the tab with the shipped chart.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "chords/ChordDatabase.h"
#include "chords/ChordMaker.h"
#include "editor/Drawing.h"
#include "support/CurrentFolder.h"
#include "support/Harness.h"

namespace {

std::string trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The root of a chord name: its letter and a sharp after it.
std::string rootOf(const std::string& name)
{
    return name.substr(0, name.size() > 1 && name[1] == '#' ? 2 : 1);
}

// The chords the solver lists on the row of the root.
std::string chordsOnRootRow(const Harness& h, const std::string& root)
{
    for (int row = 4; row <= 9; ++row)
        if (trimmed(h.text(row, 8, 2)) == root)
            return "," + trimmed(h.text(row, 49, 23)) + ",";
    return "(no row for " + root + ")";
}

TEST(ChordLibrary, EveryShapeIsWhatItsNameSays)
{
    CurrentFolder folder{{"chrdbs.dat", shippedDataFile("chrdbs.dat")}, {"chdcht.dat", shippedDataFile("chdcht.dat")}};
    Harness reader("");
    const std::vector<ChordRecord> library = ChordDatabase::readChords(reader.editor());
    EXPECT_GE(library.size(), 80u);
    for (const ChordRecord& chord : library) {
        SCOPED_TRACE(chord.name + " \"" + chord.shape + "\"");
        EXPECT_LE(chord.name.size(), ChordDatabase::longestName);
        Harness h("");
        ChordMaker::insertChord(h.editor(), chord.shape);
        h.state().cursorColumn = 5;
        redrawEditorScreen(h.editor());
        h.run("S<wait>y");
        EXPECT_NE(chordsOnRootRow(h, rootOf(chord.name)).find("," + chord.name + ","), std::string::npos)
            << chordsOnRootRow(h, rootOf(chord.name));
    }
}

}  // namespace
