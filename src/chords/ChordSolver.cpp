#include "chords/ChordSolver.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "chords/ChordChart.h"
#include "chords/Pitches.h"
#include "chords/RegionSelection.h"
#include "chords/SolverScreen.h"
#include "chords/SoundingName.h"
#include "core/CellIndex.h"
#include "core/StaffReading.h"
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
    // unique drops only equal neighbours, so the sort must come first: 8, 3, 8, 12, 3, 8 becomes
    // 3, 8, 12.
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    return distinct;
}

// The frets of the cursor column as the tolerance reads them, by solver
// string.
Pitches::Frets fretsAtCursor(const Editor& editor)
{
    const CursorCell cursor = cellIndexAtCursor(editor.state);
    const auto frets =
        StaffReading::fretsAt(editor.document, cursor.staff, cursor.column, editor.state.solverTolerance);
    Pitches::Frets bySolverString;
    std::reverse_copy(frets.begin(), frets.end(), bySolverString.begin());
    return bySolverString;
}

int intervalMask(int root, const std::vector<int>& distinct)
{
    int mask = 0;
    // The masks are added, so a pitch listed twice would be counted twice; distinctPitches rules
    // that out. For root 8 in 3, 8, 12 the intervals are 8, 1 and 5.
    for (int pitch : distinct)
        mask += ChordChart::maskOf(Pitches::intervalAbove(root, pitch));
    return mask;
}

// A chord the chart names on a root.
struct NamedChord {
    int root;
    std::string chartName;
};

// One row of the table for each root, its chords as the chart lists them.
// Gives the chord that names the column best: the first on the bass note's
// row, else the first listed.
std::optional<NamedChord> listChords(TextScreen& screen, ItemReader& chart, const std::vector<int>& distinct,
                                     std::optional<int> bass)
{
    std::optional<NamedChord> first;
    std::optional<NamedChord> onTheBass;
    for (std::size_t place = 0; place < distinct.size(); ++place) {
        const int root = distinct[place];
        const int row = SolverScreen::tableRow(static_cast<int>(place));
        SolverScreen::drawRootAndNotes(screen, row, root, distinct);
        SolverScreen::ChordList chords(screen, row, root);
        ChordChart::forEachMatch(chart, intervalMask(root, distinct), [&](const std::string& name) {
            chords.add(name);
            if (!first)
                first = NamedChord{root, name};
            if (!onTheBass && root == bass)
                onTheBass = NamedChord{root, name};
        });
        chords.finish();
    }
    return onTheBass ? onTheBass : first;
}

}  // namespace

void run(Editor& editor)
{
    if (!RegionSelection::confirmArea(editor, editor.state.solverTolerance, false)) {
        RegionSelection::restoreMainScreen(editor);
        return;
    }
    const Tuning& tuning = editor.document.tuning;
    const Pitches::Frets frets = fretsAtCursor(editor);
    const Pitches::StringPitches pitches = Pitches::ofFrets(frets, tuning);

    TextScreen& screen = editor.screen;
    SolverScreen::drawBox(screen, tuning);
    editor.boxShown = true;
    SolverScreen::drawNotes(screen, pitches);
    screen.setColour(Colour::BrightWhite);
    SolverScreen::drawTable(screen);

    // The chart is read even when no string sounds, so that a missing one
    // is reported every time.
    const std::string chartText = editor.files.read(DataFiles::pathOf(editor.files, ChordChart::fileName));
    ItemReader chart(chartText);
    const std::optional<NamedChord> named =
        listChords(screen, chart, distinctPitches(pitches), Pitches::bassOf(frets, tuning));
    // Under a capo a guitarist names the shape and the chord that sounds.
    if (named && tuning.capo > 0)
        SolverScreen::drawCapoLine(screen, tuning.capo,
                                   SoundingName::underCapo(named->root, named->chartName, tuning.capo));

    // Only a key pressed once the result is shown ends it, and does nothing
    // else.
    editor.keyboard.discardSince(Wait::forPress(editor));
    RegionSelection::restoreMainScreen(editor);
}

}  // namespace ChordSolver
