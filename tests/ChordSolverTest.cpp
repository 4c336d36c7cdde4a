// The Chord Solver run as the user runs it ("S", the answer, a key): the
// overlay, the notes and intervals of each root, the chords of the chart,
// and what a missing or damaged chart does.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ScreenGeometry.h"
#include "screen/Colour.h"
#include "support/Fixtures.h"
#include "support/Golden.h"
#include "support/WorkingFolder.h"

namespace {

// The table has six rows because six strings sound at most six different notes, each of them
// listed as a root.
constexpr int firstRootRow = 4;
constexpr int lastRootRow = 9;
constexpr int cursorColumn = 30;  // the solver reads cell column 25

// A voicing from the low E string up: "x 3 2 0 1 0", "10 12 12 11 10 10".
// A two-digit fret goes into the cursor column and the one to its right,
// as a user tabs it.
void tabVoicing(Harness& h, const std::string& voicing, int staff = 0)
{
    // Frets are stored by cell column while the cursor works in screen columns; 30 on the screen
    // is cell 25.
    const int column = Geometry::cellColumnOf(cursorColumn);
    std::istringstream frets(voicing);
    std::string fret;
    // The first fret belongs to the low E, which has the highest string number, so the index
    // counts down. A voicing may be shorter than six entries but not longer, or the index would
    // fall below 0.
    for (int string = Tab::Strings - 1; frets >> fret; --string) {
        // An x leaves the cell as it was, so the column has to be empty beforehand. Other signs,
        // such as h or |, are written like frets.
        if (fret == "x")
            continue;
        // One character goes into each cell: "12" puts the 1 into cell column 25 and the 2 into
        // 26.
        for (std::size_t i = 0; i < fret.size(); ++i)
            h.editor().document[Tab::cellIndex(staff, string, column + static_cast<int>(i))] = fret.substr(i, 1);
    }
}

std::string trimmed(const std::string& text)
{
    // A text of nothing but blanks has to be caught here, since substr throws when it starts at
    // npos.
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The table row of a root, 0 when it is not listed.
int rowOfRoot(const Harness& h, const std::string& root)
{
    // The whole trimmed field is compared, so looking for "C" does not stop at the row of "C#".
    for (int row = firstRootRow; row <= lastRootRow; ++row)
        if (trimmed(h.text(row, 8, 2)) == root)
            return row;
    return 0;
}

std::string notesOf(const Harness& h, const std::string& root)
{
    const int row = rowOfRoot(h, root);
    // The notes field covers columns 13 to 46, and a longer list is cut off here. "(no row)" can
    // equal no list of notes, so a missing root shows up plainly in the failure.
    return row ? trimmed(h.text(row, 13, 34)) : "(no row)";
}

// Splits the chord field of a root's row at the commas. A root without a row gives an empty list
// as well, so an empty result alone does not show that the root was listed.
std::vector<std::string> chordsOf(const Harness& h, const std::string& root)
{
    std::vector<std::string> chords;
    const int row = rowOfRoot(h, root);
    std::istringstream list(row ? h.text(row, 49, 23) : "");
    for (std::string chord; std::getline(list, chord, ',');)
        if (!trimmed(chord).empty())
            chords.push_back(trimmed(chord));
    return chords;
}

// Lists the roots from the top row down, so comparing the result checks their order too.
std::vector<std::string> roots(const Harness& h)
{
    std::vector<std::string> found;
    for (int row = firstRootRow; row <= lastRootRow; ++row)
        if (!trimmed(h.text(row, 8, 2)).empty())
            found.push_back(trimmed(h.text(row, 8, 2)));
    return found;
}

// A chart of the test's in the current folder.
void writeChart(std::string_view chart)
{
    // Binary mode keeps the line ends and zero bytes of a chart as the test wrote them. The stream
    // is a temporary and closes at the end of the statement, so the file is complete before the
    // solver opens it.
    std::ofstream("chdcht.dat", std::ios::binary).write(chart.data(), static_cast<std::streamsize>(chart.size()));
}

// An editor in a folder with the shipped data files or a chart of the test's.
struct Solver {
    Solver() : folder(FRETLY_DATA_DIR) {}
    // The folder member is set up before this body runs, so writeChart, which uses a bare file
    // name, writes into it.
    explicit Solver(std::string_view chart) : folder("") { writeChart(chart); }

    // Tabs the voicing and runs the solver up to its last wait.
    Harness& solve(const std::string& voicing, int tolerance = 3)
    {
        tabVoicing(h, voicing);
        h.state().solverTolerance = tolerance;
        place(h, {.column = cursorColumn});
        // S starts the solver and y accepts the area. No key follows for the last wait, so the
        // result is still on the screen when the test reads it.
        h.run("Sy");
        // The reference is to a member, so the Solver has to stay alive as long as the result is
        // read.
        return h;
    }

    // Declared before the editor, so it is set up first and taken down last; the editor runs its
    // whole life inside this folder.
    WorkingFolder folder;
    Harness h{""};
};

TEST(ChordSolver, CMajorOverlay)
{
    Solver solver;
    const Harness& h = solver.solve("x 3 2 0 1 0");
    Golden::expectScreen(h.screen(), "solver-c-major");
    EXPECT_EQ(roots(h), (std::vector<std::string>{"C", "E", "G"}));
    EXPECT_EQ(notesOf(h, "C"), "C(1),E(3),G(5)");
    // Each row measures the same three notes from its own root: from E, the G is three semitones
    // up, a b3, and the C eight, a b6.
    EXPECT_EQ(notesOf(h, "E"), "E(1),G(b3),C(b6)");
    EXPECT_EQ(notesOf(h, "G"), "G(1),C(4),E(6)");
    EXPECT_EQ(chordsOf(h, "C"), std::vector<std::string>{"C"});
}

struct Voicing {
    const char* frets;  // low E to high E
    const char* root;
    const char* chord;  // as listed on the root's row
};

// Chords as guitarists play them, each named on its root's row.
TEST(ChordSolver, NamesTheVoicingsGuitaristsPlay)
{
    // Not every voicing holds the full chord. "3 x 3 4 x x" sounds only G, F and B, with no fifth,
    // and must still be named G7. Others, such as "10 12 12 11 10 10", need their two-digit frets
    // joined first.
    const Voicing voicings[] = {
        // open chords
        {"x 3 2 0 1 0", "C", "C"},      {"x 0 2 2 2 0", "A", "A"},       {"3 2 0 0 0 3", "G", "G"},
        {"0 2 2 1 0 0", "E", "E"},      {"x x 0 2 3 2", "D", "D"},       {"x 0 2 2 1 0", "A", "Am"},
        {"0 2 2 0 0 0", "E", "Em"},     {"x x 0 2 3 1", "D", "Dm"},
        // E- and A-shape barre chords, one of them high up the neck
        {"1 3 3 2 1 1", "F", "F"},      {"1 3 3 1 1 1", "F", "Fm"},      {"1 3 1 2 1 1", "F", "F7"},
        {"1 3 1 1 1 1", "F", "Fm7"},    {"x 1 3 3 3 1", "A#", "A#"},     {"x 2 4 4 3 2", "B", "Bm"},
        {"x 2 4 2 4 2", "B", "B7"},     {"x 2 4 3 4 2", "B", "Bmaj7"},   {"x 3 5 3 4 3", "C", "Cm7"},
        {"10 12 12 11 10 10", "D", "D"}, {"x 12 14 14 13 12", "A", "Am"},
        // power chords
        {"3 5 5 x x x", "G", "G5"},     {"0 2 x x x x", "E", "E5"},      {"x 0 2 x x x", "A", "A5"},
        // sevenths and their shells
        {"3 2 0 0 0 1", "G", "G7"},     {"x 3 2 3 1 0", "C", "C7"},      {"x x 0 2 1 2", "D", "D7"},
        {"x 0 2 0 2 0", "A", "A7"},     {"0 2 0 1 0 0", "E", "E7"},      {"x 3 2 0 0 0", "C", "Cmaj7"},
        {"x 0 2 1 2 0", "A", "Amaj7"},  {"x x 3 2 1 0", "F", "Fmaj7"},   {"x 0 2 0 1 0", "A", "Am7"},
        {"0 2 2 0 3 0", "E", "Em7"},    {"x x 0 2 1 1", "D", "Dm7"},     {"3 x 3 4 x x", "G", "G7"},
        {"3 x 4 4 x x", "G", "Gmaj7"},  {"3 x 3 3 x x", "G", "Gm7"},     {"x 3 2 3 x x", "C", "C7"},
        // sus, add9, sixths
        {"x x 0 2 3 3", "D", "Dsus4"},  {"x x 0 2 3 0", "D", "Dsus2"},   {"x 0 2 2 3 0", "A", "Asus4"},
        {"x 0 2 2 0 0", "A", "Asus2"},  {"x 0 2 0 3 0", "A", "A7sus4"},  {"0 2 0 2 0 0", "E", "E7sus4"},
        {"x 3 2 0 3 0", "C", "Cadd9"},  {"3 2 0 2 0 3", "G", "Gadd9"},   {"x 3 2 2 1 0", "C", "C6"},
        {"x 0 2 2 2 2", "A", "A6"},     {"x 0 2 2 1 2", "A", "Am6"},     {"0 2 2 1 2 0", "E", "E6"},
        // ninths, elevenths, thirteenths
        {"x 3 2 3 3 x", "C", "C9"},     {"0 2 0 1 0 2", "E", "E9"},      {"x 0 5 5 5 7", "A", "Am9"},
        {"x 3 2 4 3 x", "C", "Cmaj9"},  {"x 0 5 5 3 3", "A", "Am11"},    {"3 x 3 4 5 x", "G", "G13"},
        {"x 3 2 3 3 5", "C", "C13"},    {"x 5 4 5 5 x", "D", "D9"},
        // diminished and augmented
        {"x 2 3 4 3 x", "B", "Bdim"},   {"x 3 4 2 4 2", "C", "Cdim7"},   {"x 2 3 2 3 x", "B", "Bm7b5"},
        {"x 3 2 1 1 x", "C", "Caug"},   {"0 1 2 1 3 0", "E", "E7b5"},
        // altered dominants
        {"0 7 6 7 8 0", "E", "E7#9"},   {"3 x 3 1 0 1", "G", "G7b9"},    {"x 3 2 3 4 x", "C", "C7#9"},
        {"x 3 2 3 4 4", "C", "C7#5#9"},
    };
    for (const Voicing& v : voicings) {
        SCOPED_TRACE(std::string(v.frets) + " as " + v.chord);
        // A fresh editor for each voicing, because tabVoicing does not clear the cells of muted
        // strings and the frets of the voicing before would sound along.
        Solver solver;
        const Harness& h = solver.solve(v.frets);
        // The row may list further names beside the expected one, so the test asks only that the
        // name is among them.
        const std::vector<std::string> listed = chordsOf(h, v.root);
        EXPECT_NE(std::find(listed.begin(), listed.end(), v.chord), listed.end())
            << "listed on the " << v.root << " row: " << h.text(rowOfRoot(h, v.root), 49, 23);
    }
}

// In another tuning the frets sound other notes: the solver names what
// sounds, the capo included.
TEST(ChordSolver, NamesTheChordOfTheTuningAndCapo)
{
    struct Case {
        const char* tuning;
        const char* frets;
        const char* root;
        const char* chord;
    };
    // Fingerings whose names change with the tuning: the C shape sounds D with a capo on 2, and
    // the E shape sounds D# when tuned half a step down. In drop D the three lowest open strings
    // are D, A and D, which makes D5.
    const Case cases[] = {
        {"drop d", "0 0 0 x x x", "D", "D5"},
        {"drop d", "x x 0 2 3 2", "D", "D"},
        {"open g", "0 0 0 0 0 0", "G", "G"},
        {"dadgad", "0 0 4 2 0 0", "D", "D"},
        {"standard capo 2", "x 3 2 0 1 0", "D", "D"},
        {"half step down", "0 2 2 1 0 0", "D#", "D#"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tuning) + ": " + c.frets);
        Solver solver;
        // The parsed tuning is dereferenced unchecked, so the cases have to use names that parse
        // knows. It is set before solve, since the solver names the notes of the tuning in force.
        solver.h.editor().document.tuning = *Tunings::parse(c.tuning);
        const Harness& h = solver.solve(c.frets);
        const std::vector<std::string> listed = chordsOf(h, c.root);
        EXPECT_NE(std::find(listed.begin(), listed.end(), c.chord), listed.end())
            << "listed on the " << c.root << " row: " << h.text(rowOfRoot(h, c.root), 49, 23);
    }
}

// The strings are named as the tab is tuned, low to high, a two-letter name
// in the same field as a one-letter one; the notes stand under them.
TEST(ChordSolver, TheStringHeaderNamesTheTabsStrings)
{
    struct Case {
        const char* tuning;
        const char* header;  // row 12 from the low string's field on
        const char* notes;   // row 13, the same columns, of "x 0 2 2 1 0"
    };
    const Case cases[] = {
        {"standard", "══E══╦══A══╦══D══╦══G══╦══B══╦══E══", "     ║  A  ║  E  ║  A  ║  C  ║  E  "},
        {"drop d", "══D══╦══A══╦══D══╦══G══╦══B══╦══E══", "     ║  A  ║  E  ║  A  ║  C  ║  E  "},
        {"open g capo 3", "══D══╦══G══╦══D══╦══G══╦══B══╦══D══", "     ║A#/Bb║  G  ║  C  ║D#/Eb║  F  "},
        {"half step down", "══Eb═╦══Ab═╦══Db═╦══Gb═╦══Bb═╦══Eb═", "     ║G#/Ab║D#/Eb║G#/Ab║  B  ║D#/Eb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tuning);
        Solver solver;
        solver.h.editor().document.tuning = *Tunings::parse(c.tuning);
        const Harness& h = solver.solve("x 0 2 2 1 0");
        EXPECT_EQ(h.text(12, 37, 35), c.header);
        EXPECT_EQ(h.text(13, 37, 35), c.notes);
        EXPECT_EQ(h.screen().colourAt(12, 39), Colour::Magenta);
    }
}

// Under a capo the chord is named twice: by the shape the fingers make and
// by what sounds, the chord over the bass note first.
TEST(ChordSolver, UnderACapoTheShapeAndTheSoundingChordAreNamed)
{
    struct Case {
        const char* tuning;
        const char* frets;
        const char* line;  // row 11 from column 6
    };
    const Case cases[] = {
        {"standard capo 2", "x 3 2 0 1 0", "Capo 2: C shape, sounds D"},
        {"standard capo 2", "0 2 2 0 3 0", "Capo 2: Em7 shape, sounds F#m7"},  // A6 lists first: the bass is F#
        {"standard capo 5", "3 2 0 0 0 3", "Capo 5: G shape, sounds C"},
        {"drop d capo 2", "0 0 0 x x x", "Capo 2: D5 shape, sounds E5"},
        {"standard capo 12", "x 0 2 2 1 0", "Capo 12: Am shape, sounds Am"},
        {"standard capo 2", "x 0 1 x x x", ""},   // no chord: nothing to name
        {"standard", "x 3 2 0 1 0", ""},          // no capo
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tuning) + ": " + c.frets);
        Solver solver;
        solver.h.editor().document.tuning = *Tunings::parse(c.tuning);
        const Harness& h = solver.solve(c.frets);
        EXPECT_EQ(trimmed(h.text(11, 6, 65)), c.line);
    }
    Solver solver;
    solver.h.editor().document.tuning = *Tunings::parse("standard capo 2");
    const Harness& h = solver.solve("x 3 2 0 1 0");
    EXPECT_EQ(chordsOf(h, "D"), std::vector<std::string>{"D"}) << "the table lists what sounds";
    EXPECT_EQ(h.text(11, 4, 1), "║");
    EXPECT_EQ(h.text(11, 72, 1), "║");
}

// docs/chord-chart.md gives a voicing for every record of the chart: each is
// named as it says, "C: `x 3 2 0 1 0`" for the major chord.
TEST(ChordSolver, NamesEveryVoicingOfTheChartsDocumentation)
{
    // The docs folder is looked up beside the data folder, under their common parent.
    std::ifstream document(std::filesystem::path(FRETLY_DATA_DIR).parent_path() / "docs" / "chord-chart.md");
    int voicings = 0;
    for (std::string line; std::getline(document, line);) {
        // A usable table cell reads like "| C: `x 3 2 0 1 0`". The chord name lies between the
        // last "| " before the colon and the colon itself, and the frets between the first pair of
        // backquotes.
        const std::size_t open = line.find('`');
        const std::size_t colon = line.rfind(": `");
        const std::size_t cell = line.rfind("| ", colon);
        // Lines without all three marks, such as headings, are passed over and not counted.
        if (open == std::string::npos || colon == std::string::npos || cell == std::string::npos)
            continue;
        const std::string chord = line.substr(cell + 2, colon - cell - 2);
        const std::string frets = line.substr(open + 1, line.find('`', open + 1) - open - 1);
        // The root is the letter and a sharp if one follows, so "C#m" is looked up on the C# row
        // and "Cm" on the C row.
        const std::string root = chord.substr(0, chord.size() > 1 && chord[1] == '#' ? 2 : 1);
        SCOPED_TRACE(chord + ": " + frets);
        Solver solver;
        const Harness& h = solver.solve(frets);
        const std::vector<std::string> listed = chordsOf(h, root);
        EXPECT_NE(std::find(listed.begin(), listed.end(), chord), listed.end())
            << "listed on the " << root << " row: " << h.text(rowOfRoot(h, root), 49, 23);
        ++voicings;
    }
    // The chart begins with its number of records. Comparing it with the voicings found catches a
    // record without a voicing, and also a document that could not be opened, which would leave
    // the loop without a single check.
    std::ifstream chart(std::filesystem::path(FRETLY_DATA_DIR) / "chdcht.dat");
    int records = 0;
    chart >> records;
    EXPECT_EQ(voicings, records) << "one for each record";
}

TEST(ChordSolver, NotesThatWrapRoundAndASymmetricChord)
{
    Solver wrap;
    const Harness& am = wrap.solve("x 0 2 2 1 0");  // A, C, E
    // Notes are listed in rising order from the row's root, past the octave if need be: from C,
    // the A is the sixth although it was the lowest note played.
    EXPECT_EQ(notesOf(am, "C"), "C(1),E(3),A(6)");
    EXPECT_EQ(notesOf(am, "E"), "E(1),A(4),C(b6)");

    Solver symmetric;
    // The three notes lie four semitones apart all the way round, so each of them sees the same
    // intervals. Every row has to name its own augmented chord and nothing else.
    const Harness& aug = symmetric.solve("x 3 2 1 1 x");  // C, E, G#
    EXPECT_EQ(roots(aug), (std::vector<std::string>{"C", "E", "G#"}));
    for (const char* root : {"C", "E", "G#"})
        EXPECT_EQ(chordsOf(aug, root), std::vector<std::string>{std::string(root) + "aug"}) << root;
}

TEST(ChordSolver, SixNotesFillSixRowsAndALongListRunsOverTheSeparator)
{
    Solver solver;
    // C, A#, D#, G#, C#, F#: the C row's notes need 40 columns.
    const Harness& h = solver.solve("8 1 1 1 2 2");
    EXPECT_EQ(roots(h), (std::vector<std::string>{"A#", "C", "C#", "D#", "F#", "G#"}));
    const int row = rowOfRoot(h, "C");
    // The notes field ends at column 46. The "#" of the last note falls on the separator at 47 and
    // its "(" on 48, which leaves "b7)" for columns 49 to 51.
    EXPECT_EQ(h.text(row, 13, 35), "C(1),C#(b2),D#(b3),F#(b5),G#(b6),A#");
    EXPECT_EQ(h.text(row, 49, 3), "b7)") << "over the separator";
}

TEST(ChordSolver, ChartRecordsMatchByTheirIntervalSetInFileOrder)
{
    // The numbers count semitones with the root as 1, so 1, 5, 8 is a major chord. Zeros are empty
    // places and the order is free, which makes 8,0,1,0,5,0 the same set. The blanks round
    // "spaced" are there to be trimmed.
    const char* chart = "5\r\n8,0,1,0,5,0,\"first\"\r\n1,5,5,0,0,0,\"fourth\"\r\n1,5,8,0,0,0,\" spaced  \"\r\n"
                        "1,6,0,0,0,0,\"a name too long to fit\"\r\n1,6,0,0,0,0,\"later\"\r\n";
    Solver major(chart);
    const Harness& h = major.solve("x 3 2 0 1 0");
    EXPECT_EQ(chordsOf(h, "C"), (std::vector<std::string>{"Cfirst", "Cspaced"}));
    // Read from the screen directly, because chordsOf drops empty pieces and would hide a comma at
    // the end.
    EXPECT_EQ(h.text(rowOfRoot(h, "C"), 48, 16), " Cfirst,Cspaced ") << "no comma after the last";

    Solver fourth(chart);  // C and F: 5 listed twice counts as the 4
    const Harness& cf = fourth.solve("x 3 3 x x x");
    // F lies five semitones above C, number 6 in the chart. The record 1,5,5 matches as if it were
    // 1,6, and leaving out the name that is too long does not stop the record after it.
    EXPECT_EQ(chordsOf(cf, "C"), (std::vector<std::string>{"Cfourth", "Clater"})) << "the long name is left out";
}

TEST(ChordSolver, AnEmptyChartNamesNothing)
{
    // A count of 0 is a valid chart, unlike a file with nothing in it, which is reported as
    // damaged.
    Solver solver("0\r\n1,5,8,0,0,0,\"\"\r\n");  // what follows the count is not read
    const Harness& h = solver.solve("x 3 2 0 1 0");
    EXPECT_EQ(roots(h), (std::vector<std::string>{"C", "E", "G"}));
    for (const char* root : {"C", "E", "G"})
        EXPECT_TRUE(chordsOf(h, root).empty()) << root;
}

TEST(ChordSolver, AColumnWithNoNoteShowsTheEmptyTable)
{
    Solver solver("");  // never read: an empty chart would fail
    // The x entries are skipped, while h, | and - do go into cells; none of them is a fret, so no
    // string sounds.
    const Harness& h = solver.solve("x h x | - x");
    EXPECT_TRUE(roots(h).empty());
    // Six fields of five columns, one for each string, all blank because nothing sounds.
    EXPECT_EQ(h.text(13, 37, 35), "     ║     ║     ║     ║     ║     ");
    EXPECT_EQ(h.text(2, 5, 66), " Root  │ Notes                            │ Possible Chords       ");
    EXPECT_EQ(h.text(23, 37, 16), std::string(16, ' ')) << "no report";
}

TEST(ChordSolver, ReadsTheStaffUnderTheCursor)
{
    Solver solver;
    Harness& h = solver.h;
    tabVoicing(h, "x 0 2 2 1 0", 2);  // Am on the top staff
    tabVoicing(h, "3 2 0 0 0 3", 3);  // G on the bottom one
    // Row 10 lies in the bottom window, which shows staff 3 when topStaff is 2. With a different
    // chord on each staff, reading the wrong one would give Am.
    place(h, {.row = 10, .column = cursorColumn, .topStaff = 2});
    // The wait lets the question be drawn before it is answered, so a picture of it exists to be
    // found below.
    h.run("S<wait>y");
    EXPECT_EQ(chordsOf(h, "G"), std::vector<std::string>{"G"});
    // Searches the pictures from the newest back for the one with the question on row 23; the
    // screen at the end no longer shows the flashing.
    const auto asked = std::find_if(h.terminal().shown().rbegin(), h.terminal().shown().rend(),
                                    [](const auto& shown) { return shown.screen.rowText(23).starts_with(" Is"); });
    // An assertion that ends the test, because the lines below dereference what was found.
    ASSERT_NE(asked, h.terminal().shown().rend());
    // Row 9 is the high E of the bottom window, where the G chord has its 3. The 1 of the Am on
    // row 2 has to stay plain yellow, so only the staff being asked about flashes.
    EXPECT_EQ(asked->screen.colourAt(9, 30), Colour::Yellow + Colour::Blinking) << "its digits flashed";
    EXPECT_EQ(asked->screen.colourAt(2, 30), Colour::Yellow);
}

TEST(ChordSolver, TheToleranceJoinsTwoDigitFrets)
{
    struct Case {
        int tolerance;
        const char* note;  // on the A string: 1 is A#, 12 is A
    };
    // With tolerance 1 the solver reads only the 1 in the cursor column, an A#. From 2 on it takes
    // in the 2 beside it, and fret 12 sounds A.
    for (const Case c : {Case{1, "A#/Bb"}, Case{2, "  A  "}, Case{3, "  A  "}}) {
        Solver solver;
        const Harness& h = solver.solve("x 12 x x x x", c.tolerance);
        // Column 43 is where the second field of the row begins, the one for the A string.
        EXPECT_EQ(h.text(13, 43, 5), c.note) << "tolerance " << c.tolerance;
    }
}

TEST(ChordSolver, OnlyAKeyPressedOnceTheResultIsShownEndsIt)
{
    Solver typedAhead;
    typedAhead.h.run("Syx");  // the x came before the result
    EXPECT_EQ(typedAhead.h.text(1, 7, 12), "Chord Solver");

    Solver solver;
    markScreen(solver.h);
    solver.h.run("Sy<wait>x<wait>7");
    EXPECT_TRUE(screenRedrawn(solver.h));
    EXPECT_EQ(solver.h.editor().document[0], "7") << "the key that ended it was no command; the next one is";
    EXPECT_EQ(solver.h.editor().document[1], "");

    // A global key that ends it does nothing else either.
    Solver ended;
    ended.h.run("Sy<wait><Down><wait>7");
    EXPECT_EQ(ended.h.state().cursorRow, 1);
    EXPECT_EQ(ended.h.editor().document[0], "7");
}

TEST(ChordSolver, EscapeEndsTheLastWaitButNotTheQuestion)
{
    Solver solver;
    tabVoicing(solver.h, "x 3 2 0 1 0");
    place(solver.h, {.column = cursorColumn});
    markScreen(solver.h);
    // The first Escape meets the question and the second the result. The y between them still
    // counts only if the first one was ignored.
    solver.h.run("S<wait><Esc><wait>y<wait><Esc>");
    const auto& shown = solver.h.terminal().shown();
    // The overlay is gone by the end of the script, so the pictures shown on the way are searched
    // for the first note of the C row, right behind the separator.
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const auto& s) { return s.screen.rowText(4).find("│C(1)") != std::string::npos; }))
        << "Escape left the question waiting for the y";
    EXPECT_TRUE(screenRedrawn(solver.h)) << "and then ended the wait on the result";
}

TEST(ChordSolver, DecliningTheAreaNeverOpensTheChart)
{
    // The folder holds no chart, so an attempt to open one would leave a report on row 23.
    WorkingFolder noChart("");
    Harness h("");
    place(h, {.cells = {{0, "3"}}});
    markScreen(h);
    h.run("Sn");
    EXPECT_TRUE(screenRedrawn(h));
    EXPECT_EQ(h.text(23, 37, 16), std::string(16, ' '));
    EXPECT_NE(h.text(1, 7, 12), "Chord Solver");
}

// A chart that cannot be read is reported, and the editor goes on where it
// was with the chart file closed.
TEST(ChordSolver, AMissingOrDamagedChartIsReported)
{
    struct Case {
        const char* name;
        std::optional<std::string> chart;  // nothing: no chart at all
    };
    using namespace std::string_literals;
    const Case cases[] = {
        {"missing", std::nullopt},
        {"empty", ""},
        {"text where a number belongs", "2\r\n1,5,8,0,0,0,\"\"\r\n1,four,8,0,0,0,\"m\"\r\n"},
        {"a decimal number", "1\r\n1,5,8.5,0,0,0,\"\"\r\n"},
        {"a negative count", "-1\r\n1,5,8,0,0,0,\"\"\r\n"},
        {"more records counted than there are", "3\r\n1,5,8,0,0,0,\"\"\r\n"},
        {"a huge count", "999999999\r\n1,5,8,0,0,0,\"\"\r\n"},
        {"a count beyond any number", "99999999999999999999\r\n"},
        {"a name cut short", "1\r\n1,5,8,0,0,0"},
        {"binary", "\x7f" "ELF\x02\x01\x01\x00\x00\x00\xff\xfe,\x01\x02"s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkingFolder folder("");
        if (c.chart)
            writeChart(*c.chart);
        Harness h("");
        tabVoicing(h, "x 3 2 0 1 0");
        place(h, {.column = cursorColumn});
        h.run("Sy");
        const std::string_view message = c.chart ? "*Bad File Format*" : "*File Not Found*";
        EXPECT_EQ(h.text(23, 37, static_cast<int>(message.size())), message);
        EXPECT_EQ(h.screen().colourAt(23, 37), Colour::Red);
        h.run("<wait><F9><wait>7");
        EXPECT_EQ(h.text(23, 37, 17), std::string(17, ' '));
        EXPECT_EQ(h.editor().document[Tab::cellIndex(0, 0, 25)], "7") << "editing goes on at the cursor";
    }
}

TEST(ChordSolver, NumbersOutOfRangeNeverMatch)
{
    // Each record is a C major chord with one number outside 1 to 12 added. Were that number
    // skipped like a zero, or 13 wrapped round to the root, the record would match.
    Solver solver("3\r\n1,5,8,0,0,13,\"thirteen\"\r\n1,5,8,0,-1,0,\"negative\"\r\n1,5,8,999999999,0,0,\"huge\"\r\n");
    const Harness& h = solver.solve("x 3 2 0 1 0");
    EXPECT_TRUE(chordsOf(h, "C").empty());
    // The chart is well formed in spite of such numbers, so nothing is reported.
    EXPECT_EQ(h.text(23, 37, 16), std::string(16, ' '));
}

}  // namespace
