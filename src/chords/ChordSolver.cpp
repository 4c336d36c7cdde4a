#include "chords/ChordSolver.h"

#include <algorithm>
#include <string>
#include <vector>

#include "chords/ChordChart.h"
#include "chords/FretReading.h"
#include "chords/Pitches.h"
#include "chords/RegionSelection.h"
#include "chords/SolverScreen.h"
#include "core/CellIndex.h"
#include "editor/Editor.h"
#include "editor/Wait.h"
#include "files/DataFiles.h"
#include "files/ItemReader.h"
#include "screen/Colour.h"

namespace ChordSolver {
namespace {

// The pitches that sound, each once, lowest first.
std::vector<int> distinctPitches(const Pitches::StringPitches& pitches)
{
    std::vector<int> distinct;
    for (const auto& pitch : pitches)
        if (pitch)
            distinct.push_back(*pitch);
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    return distinct;
}

int intervalMask(int root, const std::vector<int>& distinct)
{
    int mask = 0;
    for (int pitch : distinct)
        mask += ChordChart::maskOf(Pitches::intervalAbove(root, pitch));
    return mask;
}

// One row of the table for each root, its chords as the chart lists them.
void listChords(TextScreen& screen, ItemReader& chart, const std::vector<int>& distinct)
{
    for (std::size_t place = 0; place < distinct.size(); ++place) {
        const int root = distinct[place];
        const int row = SolverScreen::tableRow(static_cast<int>(place));
        SolverScreen::drawRootAndNotes(screen, row, root, distinct);
        SolverScreen::ChordList chords(screen, row, root);
        ChordChart::forEachMatch(chart, intervalMask(root, distinct),
                                 [&](const std::string& name) { chords.add(name); });
        chords.finish();
    }
}

}  // namespace

void run(Editor& editor)
{
    if (!RegionSelection::confirmArea(editor, editor.state.solverTolerance, false)) {
        RegionSelection::restoreMainScreen(editor);
        return;
    }
    const CursorCell cursor = cellIndexAtCursor(editor.state);
    const Pitches::StringPitches pitches = Pitches::ofFrets(
        FretReading::readFrets(editor.document, cursor.staff, cursor.column, editor.state.solverTolerance),
        editor.document.tuning);

    TextScreen& screen = editor.screen;
    SolverScreen::drawBox(screen);
    editor.boxShown = true;
    SolverScreen::drawNotes(screen, pitches);
    screen.setColour(Colour::BrightWhite);
    SolverScreen::drawTable(screen);

    // The chart is read even when no string sounds, so that a missing one
    // is reported every time.
    const std::string chartText = editor.files.read(DataFiles::pathOf(ChordChart::fileName));
    ItemReader chart(chartText);
    listChords(screen, chart, distinctPitches(pitches));

    // Only a key pressed once the result is shown ends it, and does nothing
    // else.
    editor.keyboard.discardSince(Wait::forPress(editor));
    RegionSelection::restoreMainScreen(editor);
}

}  // namespace ChordSolver
