// The shipped chord library: every shape is what its name says, as the
// Chord Solver reads it from the tab with the shipped chart, in standard
// tuning and fitted to every named tuning.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "chords/ChordDatabase.h"
#include "chords/ChordMaker.h"
#include "chords/ChordShape.h"
#include "chords/ShapeFitting.h"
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

// The cells of a shape, low string first.
ColumnCells cellsOf(const std::string& shape)
{
    ColumnCells cells;
    for (int string = 0; string < Tab::Strings; ++string)
        cells[Tab::Strings - 1 - string] = ChordShape::cellFor(shape, string);
    return cells;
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
        ChordMaker::insertChord(h.editor(), chord);
        h.state().cursorColumn = 5;
        redrawEditorScreen(h.editor());
        h.run("S<wait>y");
        EXPECT_NE(chordsOnRootRow(h, rootOf(chord.name)).find("," + chord.name + ","), std::string::npos)
            << chordsOnRootRow(h, rootOf(chord.name));
    }
}

// In every named tuning, every shape fitted to it is still the chord of its
// name, as the Chord Solver hears it in that tuning.
TEST(ChordLibrary, EveryShapeFittedToATuningIsStillWhatItsNameSays)
{
    CurrentFolder folder{{"chrdbs.dat", shippedDataFile("chrdbs.dat")}, {"chdcht.dat", shippedDataFile("chdcht.dat")}};
    Harness reader("");
    const std::vector<ChordRecord> library = ChordDatabase::readChords(reader.editor());
    for (const char* tuningName : {"drop d", "drop c#", "drop c", "half step down", "whole step down", "dadgad",
                                   "open d", "open e", "open g", "open a", "open c"}) {
        const Tuning tuning = *Tunings::named(tuningName);
        for (const ChordRecord& chord : library) {
            SCOPED_TRACE(std::string(tuningName) + ": " + chord.name + " \"" + chord.shape + "\"");
            Harness h("");
            h.editor().document.tuning = tuning;
            const ColumnCells fitted = ShapeFitting::fitted(cellsOf(chord.shape), tuning);
            for (int string = 0; string < Tab::Strings; ++string)
                h.editor().document[Tab::cellIndex(0, string, 0)] = fitted[Tab::Strings - 1 - string];
            h.state().solverTolerance = 1;
            redrawEditorScreen(h.editor());
            h.run("S<wait>y");
            EXPECT_NE(chordsOnRootRow(h, rootOf(chord.name)).find("," + chord.name + ","), std::string::npos)
                << chordsOnRootRow(h, rootOf(chord.name));
        }
    }
}

}  // namespace

