// The Chord Maker: the box and its names, the selection moved by the arrows,
// picking, adding and removing chords, the marker's flicker, and inserting
// a picked chord into the tab.
#include <gtest/gtest.h>

#include <vector>

#include "chords/ChordMaker.h"
#include "chords/ChordMakerSlots.h"
#include "screen/Colour.h"
#include "support/CurrentFolder.h"
#include "support/Fixtures.h"
#include "support/Golden.h"
#include "support/ShownViews.h"

namespace {

using ChordMaker::addEntry;

// A library of chords named "K1", "K2", ...: the file holding the given
// ones, or the first `count` of them, or all of these but one. Chord k
// sounds fret k mod 10 on the A string.
std::string libraryOf(const std::vector<int>& chords)
{
    // The file starts with its record count and a comma, then one quoted name and shape per
    // CRLF-ended record. libraryOf({11}) gives 1,"K11" and a shape with 1 at position 2, which is
    // the A string's place; k mod 10 keeps the fret to that one character.
    std::string text = std::to_string(chords.size()) + ",";
    for (const int k : chords)
        text += "\"K" + std::to_string(k) + "\",\"  " + std::to_string(k % 10) + "         \"\r\n";
    return text;
}

// Chords count from 1, so the default except of 0 matches none and the list stays whole.
std::vector<int> firstChords(int count, int except = 0)
{
    std::vector<int> chords;
    for (int k = 1; k <= count; ++k)
        if (k != except)
            chords.push_back(k);
    return chords;
}

// The count written comes from the filtered list, so libraryOf(112, 1) starts with 111 and then
// K2. That is the whole file a removal of K1 must leave behind.
std::string libraryOf(int count, int except = 0)
{
    return libraryOf(firstChords(count, except));
}

bool showsMarkerAt(const TextScreen& screen, int slot)
{
    const ChordMaker::SlotPlace place = ChordMaker::placeOf(slot);
    return screen.byteAt(place.row, place.markerColumn) == 16 && screen.colourAt(place.row, place.markerColumn) == Colour::Green;
}

// Whether the marker, where it was last shown, stood on the slot: a scripted
// run may end in either half of the flicker.
bool markerAt(const Harness& h, int slot)
{
    // Searching backwards finds the latest frame with a marker even if the run ended in the hidden
    // half. Row 1 of that frame must still equal row 1 of the final screen; otherwise a box that
    // has since closed would count as showing its marker.
    const auto& shown = h.terminal().shown();
    for (auto frame = shown.rbegin(); frame != shown.rend(); ++frame)
        for (int candidate = 1; candidate <= ChordMaker::addEntry; ++candidate)
            if (showsMarkerAt(frame->screen, candidate))
                return candidate == slot && frame->screen.rowText(1) == h.screen().rowText(1);
    return false;
}

// A move does not take the number of chords; settle() does, and brings the result onto a chord or
// [Add]. Left and Right step ten slots: of 12 chords, Left from 12 gives 2, while Right from 5
// would reach 15, past the last chord, and gives [Add]. The counts 99, 100 and 109 pin the limits:
// Left from [Add] gives 99 with 99 chords but 1 with 100.
TEST(ChordMaker, ArrowsMoveTheSelectionThroughTheSlots)
{
    struct Case {
        int chords;
        const char* key;
        int from, to;
    };
    const Case cases[] = {
        {12, "Up", 5, 4},       {12, "Up", 1, addEntry},   {12, "Up", addEntry, 12},   {12, "Down", 3, 4},
        {12, "Down", 12, addEntry}, {12, "Down", addEntry, 1}, {12, "Left", 12, 2},    {12, "Left", 5, addEntry},
        {12, "Left", addEntry, 12}, {12, "Right", 2, 12},  {12, "Right", 5, addEntry}, {12, "Right", addEntry, 1},
        {1, "Up", 1, addEntry},  {1, "Up", addEntry, 1},    {1, "Down", 1, addEntry},  {1, "Down", addEntry, 1},
        {1, "Left", addEntry, 1}, {1, "Right", 1, addEntry}, {1, "Right", addEntry, 1},
        {0, "Up", addEntry, addEntry},   {0, "Down", addEntry, addEntry},
        {0, "Left", addEntry, addEntry}, {0, "Right", addEntry, addEntry},
        {99, "Up", addEntry, 99}, {99, "Left", addEntry, 99}, {99, "Right", 95, addEntry}, {99, "Right", 99, addEntry},
        {99, "Left", 99, 89},
        {100, "Up", addEntry, 100}, {100, "Left", addEntry, 1}, {100, "Right", 91, addEntry},
        {100, "Right", 100, addEntry}, {100, "Left", 100, 90},
        {109, "Up", addEntry, 1}, {109, "Left", addEntry, 1}, {109, "Down", 109, addEntry}, {109, "Right", 99, 109},
        {109, "Right", 100, addEntry}, {109, "Right", 105, 1}, {109, "Up", 1, addEntry}, {109, "Down", addEntry, 1},
    };
    using Selection = ChordMaker::SlotSelection;
    // Lambdas without captures convert to plain function pointers, so the table can pair each
    // key's name with its move. A key name in a case that matches no entry would leave the
    // selection unmoved.
    const std::pair<const char*, void (*)(Selection&)> moves[] = {
        {"Up", [](Selection& s) { s.up(); }}, {"Down", [](Selection& s) { s.down(); }},
        {"Left", [](Selection& s) { s.left(); }}, {"Right", [](Selection& s) { s.right(); }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " from " << c.from << " of " << c.chords);
        ChordMaker::SlotSelection selection(c.from);
        for (const auto& [key, move] : moves)
            if (std::string_view(key) == c.key)
                move(selection);
        EXPECT_EQ(selection.settle(c.chords), c.to);
    }
}

TEST(ChordMaker, TheBoxWithTheShippedLibrary)
{
    // The folder has to exist before the harness, because the harness runs its keys while it is
    // constructed and C reads the library then.
    CurrentFolder folder{{"chrdbs.dat", shippedDataFile("chrdbs.dat")}};
    Harness h("C");
    Golden::expectScreen(h.screen(), "chord-maker");
}

TEST(ChordMaker, NamesInTheirSlots)
{
    // The three records cover the ways a name is shown: an empty one appears as M, one longer than
    // five characters is cut to five with a blank after it, and a short one stays as it is.
    CurrentFolder folder{{"chrdbs.dat", "3,\"\",\"0 \"\r\n\"Longname\",\"1 \"\r\n\"D\",\"2 \"\r\n"}};
    Harness h("C");
    EXPECT_EQ(h.text(4, 7, 1), "M");
    EXPECT_EQ(h.text(5, 7, 6), "Longn ");
    EXPECT_EQ(h.text(6, 7, 1), "D");
}

TEST(ChordMaker, MoreChordsThanSlotsShowTheFirst109AndKeepTheRest)
{
    // K110 to K112 have no slot. The removal rewrites the file from the whole library, so these
    // three must still be in it although the box never showed them.
    CurrentFolder folder{{"chrdbs.dat", libraryOf(112)}};
    Harness h("C");
    EXPECT_EQ(h.text(12, 67, 5), "K109 ");
    EXPECT_EQ(h.text(13, 66, 7), " [Add]║");
    h.run("C<wait>d<wait>y");
    EXPECT_EQ(folder.read("chrdbs.dat"), libraryOf(112, 1));
}

// Presses in one "<wait>" group arrive together: one an arrow held while
// the marker shows, the next ones during the hidden half.
struct Browse {
    const char* name;
    int chords;
    const char* keys;
    // A slot number from 1, or addEntry for the [Add] entry.
    int selection;         // where the marker is afterwards; 0 when closed
    const char* prompt;    // on row 23 afterwards
    int removed;           // the chord taken out of the file; 0 for none
};

void expectBrowsing(const Browse& c)
{
    SCOPED_TRACE(c.name);
    CurrentFolder folder{{"chrdbs.dat", libraryOf(c.chords)}};
    Harness h(c.keys);
    if (c.selection != 0)
        EXPECT_TRUE(markerAt(h, c.selection));
    else
        EXPECT_NE(h.text(1, 7, 11), "Chord Maker");
    // The padding makes the comparison cover all 30 columns, so remains of a longer prompt fail
    // it. A prompt in the table must not exceed 30 characters, or the unsigned subtraction wraps
    // round.
    EXPECT_EQ(h.text(23, 1, 30), std::string(c.prompt) + std::string(30 - std::string_view(c.prompt).size(), ' '));
    EXPECT_EQ(folder.read("chrdbs.dat"), libraryOf(c.chords, c.removed));
    if (c.selection == 0) {
        // The cursor starts on row 1, so a Down that reaches the editor puts it on row 2. If the
        // box were still taking the arrows, the row would stay 1.
        h.run("<wait><Down>");
        EXPECT_EQ(h.state().cursorRow, 2) << "the arrows move the cursor again";
    }
}

TEST(ChordMaker, Browsing)
{
    // After a removal the question stays on row 23 while the marker is back on slot 1, so those
    // cases expect both. In the case of the held arrow the two Downs go from 1 to 2 to 3.
    const Browse cases[] = {
        {"it opens on the first chord", 12, "C", 1, "", 0},
        {"an empty library opens on [Add]", 0, "C", addEntry, "", 0},
        {"the arrows stay on [Add] of an empty library", 0, "C<wait><Up><wait><Left><wait><Down><wait><Right>",
         addEntry, "", 0},
        {"an arrow held while the marker shows moves it after", 12, "C<wait><Down><wait><Down>", 3, "", 0},
        {"d on [Add] does nothing", 12, "C<wait><Up><wait>d", addEntry, "", 0},
        {"d on the only chord does nothing", 1, "C<wait>d", 1, "", 0},
        {"upper case D is no removal", 12, "C<wait>D", 1, "", 0},
        {"d then y removes the first and starts again", 12, "C<wait>d<wait>y", 1, "Are You Sure? (y/n)", 1},
        {"d then Enter removes it as well", 12, "C<wait>d<wait><Enter>", 1, "Are You Sure? (y/n)", 1},
        {"d waits for y, n or Enter", 12, "C<wait>d<wait>x<wait>Y<wait>n", 0, "", 0},
        {"d then n leaves", 12, "C<wait>d<wait>n", 0, "", 0},
        {"a full library refuses [Add]", 109, "C<wait><Up><wait><Enter>", addEntry, "Chord library full (109)", 0},
        {"Escape leaves", 12, "C<wait><Esc>", 0, "", 0},
    };
    for (const Browse& c : cases)
        expectBrowsing(c);
}

TEST(ChordMaker, ArrowsOnTheListLeaveTheCursorWhereItIs)
{
    CurrentFolder folder{{"chrdbs.dat", libraryOf(30)}};
    Harness h("");
    place(h, {.row = 3, .column = 30});
    // The marker goes from 1 to 2, 12, 2 and 12 again. With 30 chords each of these slots holds a
    // chord, so no step ends on [Add].
    h.run("C<wait><Down><wait><Right><wait><Left><wait><Right>");
    EXPECT_TRUE(markerAt(h, 12));
    EXPECT_EQ(h.state().cursorRow, 3);
    EXPECT_EQ(h.state().cursorColumn, 30);
}

TEST(ChordMaker, RemovalActsOnTheChordSelectedWhenDWasTyped)
{
    CurrentFolder folder{{"chrdbs.dat", libraryOf(3)}};
    // The d is typed on slot 2. The Down between the question and the y must not shift the removal
    // to K3, so the file has to lose K2.
    Harness h("C<wait><Down><wait>d<wait><Down><wait>y");
    EXPECT_EQ(folder.read("chrdbs.dat"), libraryOf(3, 2));
}

TEST(ChordMaker, EnterOnAChordInsertsItAtTheCursor)
{
    CurrentFolder folder{{"chrdbs.dat", shippedDataFile("chrdbs.dat")}};
    Harness h("");
    // Row 11 lies in the bottom window, which shows staff 5 when the top staff is 4, and column 20
    // is cell 15. The 9 stands on the low E string, which this chord mutes, so the insertion has
    // to clear it and not just write the fretted strings.
    place(h, {.row = 11, .column = 20, .topStaff = 4, .cells = {{Tab::cellIndex(5, 5, 15), "9"}}});
    h.run("C<wait><Down><wait><Enter>");  // C#: x 4 6 6 6 4
    // High string first, the reverse of the shape's order; the muted low E comes last as an empty
    // cell, which the screen shows as a dash.
    const std::vector<std::string> expected = {"4", "6", "6", "6", "4", ""};
    for (int string = 0; string < Tab::Strings; ++string) {
        EXPECT_EQ(h.editor().document[Tab::cellIndex(5, string, 15)], expected[static_cast<std::size_t>(string)]);
        EXPECT_EQ(h.text(9 + string, 20, 1), expected[static_cast<std::size_t>(string)].empty() ? "-" : expected[static_cast<std::size_t>(string)]);
    }
    EXPECT_EQ(h.state().cursorColumn, 21);
    EXPECT_EQ(h.text(1, 6, 10), "----------");  // the box is gone
}

// The library holds shapes of standard tuning: in another tuning the shape
// is fitted to sound as its name, and row 23 says so until the next key,
// which then acts as usual.
TEST(ChordMaker, AChordInsertedIntoAnotherTuningIsFittedToIt)
{
    struct Case {
        const char* tuning;
        std::vector<std::string> cells;  // high string first
        const char* message;
    };
    // The shape 3 5 5 sounds G, D, G. Drop D lowers the low string by two frets, so its 3 becomes
    // 5; open G lowers the two lowest strings by two each, giving 5 7 5. A capo alone moves all
    // strings alike, so standard tuning keeps the shape and shows no message, and the open G
    // message leaves the capo out.
    const Case cases[] = {
        {"drop d", {"", "", "", "5", "5", "5"}, "G5 fitted to drop D"},
        {"open g capo 2", {"", "", "", "5", "7", "5"}, "G5 fitted to open G"},
        {"C G D G B D", {"", "", "", "5", "7", "7"}, "G5 fitted to C G D G B D"},
        {"standard capo 3", {"", "", "", "5", "5", "3"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tuning);
        CurrentFolder folder{{"chrdbs.dat", "1,\"G5\",\"3 5 5       \"\r\n"}};
        Harness h("");
        h.editor().document.tuning = *Tunings::parse(c.tuning);
        place(h, {.column = 20});
        h.run("C<wait><Enter>");
        for (int string = 0; string < Tab::Strings; ++string)
            EXPECT_EQ(h.editor().document[Tab::cellIndex(0, string, 15)], c.cells[static_cast<std::size_t>(string)]);
        EXPECT_EQ(h.text(6, 20, 1), c.cells[5]);
        const std::string message = c.message;
        EXPECT_EQ(h.text(23, 1, 80), message + std::string(80 - message.size(), ' '));
        // The insertion moved the cursor from column 20 to 21, so the 7 belongs in cell 16.
        // Finding it there shows that the key both cleared the message and was typed.
        h.run("<wait>7");
        EXPECT_EQ(h.editor().document[Tab::cellIndex(0, 0, 16)], "7") << "the key after the message acts as usual";
        EXPECT_EQ(h.text(23, 1, 80), std::string(80, ' '));
    }
}

TEST(ChordMaker, ClosingGivesTheArrowsBackToTheCursor)
{
    // The three ways out are Escape, inserting a chord and declining a removal. After each, the
    // arrows must reach the cursor and the options view opened by F5 must stay open; an Escape
    // left over from the box would close it.
    for (const char* keys : {"C<wait><Esc>", "C<wait><Enter>", "C<wait>d<wait>n"}) {
        SCOPED_TRACE(keys);
        CurrentFolder folder{{"chrdbs.dat", libraryOf(12)}};
        Harness h(keys);
        h.run("<Down>");
        EXPECT_EQ(h.state().cursorRow, 2);
        h.run("<wait><F5>");
        EXPECT_EQ(shownViews(h.terminal()).back(), "options") << "no Escape of the Chord Maker closes it";
    }
}

TEST(ChordMaker, EnterOnAddGoesOnToTheColumnUnderTheCursor)
{
    // The region selection that follows is not part of this test; the
    // Chord Maker hands over with nothing chosen and nothing cancelled.
    CurrentFolder folder{{"chrdbs.dat", libraryOf(12)}};
    Harness h("");
    // The keys are queued and runChordMaker is called directly, since a run through the editor
    // would act on the choice instead of returning it. Up from the first slot wraps to [Add],
    // which Enter then picks.
    h.terminal().add("<wait><Up><wait><Enter>");
    EXPECT_EQ(ChordMaker::runChordMaker(h.editor()).kind, ChordMaker::Choice::Kind::Add);
    EXPECT_EQ(h.state().cursorRow, 1) << "the Up moved the list's marker";
}

TEST(ChordMaker, TheMarkerBlinksInRealTimeAndTheLoopBlocks)
{
    CurrentFolder folder{{"chrdbs.dat", libraryOf(12)}};
    // The x arrives at 3000 ms, so the box stays open long enough for several flickers.
    Harness h("C<@3000>x");
    // What the user saw at each moment, from the first flicker on.
    std::vector<std::pair<long long, bool>> shown;
    for (const ScriptTerminal::Shown& frame : h.terminal().shown()) {
        const bool marker = frame.screen.byteAt(4, 6) == 16;  // the triangle on slot 1
        // Nothing is recorded until the marker first appears; after that only changes are. Frames
        // of off, on, on, off leave two entries, on and off, each with the time it began.
        if (shown.empty() ? marker : shown.back().second != marker)
            shown.emplace_back(frame.atMs, marker);
    }
    ASSERT_GE(shown.size(), 6u);
    // Entry i lasts until entry i + 1 begins. Stopping at 3000 leaves out a half that the x may
    // have cut short.
    for (std::size_t i = 1; i + 1 < shown.size() && shown[i + 1].first < 3000; ++i) {
        const long long half = shown[i + 1].first - shown[i].first;
        EXPECT_EQ(half, shown[i].second ? ChordMaker::markerShown.count() : ChordMaker::markerHidden.count()) << "at " << shown[i].first;
    }
    // Two pictures a flicker and no more: the loop waits, it does not spin.
    const long long flickers = 3000 / (ChordMaker::markerShown + ChordMaker::markerHidden).count() + 1;
    EXPECT_LE(h.terminal().shown().size(), static_cast<std::size_t>(2 * flickers + 4));
}

TEST(ChordMaker, AMissingLibraryIsReportedOverTheBox)
{
    CurrentFolder folder;
    Harness h("C");
    EXPECT_EQ(h.text(23, 37, 16), "*File Not Found*");
    EXPECT_EQ(h.text(1, 7, 11), "Chord Maker");
    // The x only dismisses the report. The Down after it moves the cursor, so the box has closed
    // as well.
    h.run("x<wait><Down>");
    EXPECT_EQ(h.state().cursorRow, 2);
}

TEST(ChordMaker, AFailedRemovalIsReportedAndTheLibraryStaysWhole)
{
    CurrentFolder folder{{"chrdbs.dat", libraryOf(12)}};
    Harness h("");
    // The failure is set before the keys run, so it strikes while the removal is replacing the
    // library. The old file must then be intact and no chrdbs.new left beside it.
    h.files().failAt(FileStep::Rename);
    h.run("C<wait>d<wait>y");
    EXPECT_EQ(h.text(23, 37, 12), "*Disk Error*");
    EXPECT_EQ(folder.read("chrdbs.dat"), libraryOf(12));
    EXPECT_FALSE(folder.read("chrdbs.new"));
    h.run("x<wait><Down>");
    EXPECT_EQ(h.state().cursorRow, 2);
}

TEST(ChordMaker, ADamagedLibraryIsReportedAndLeftAsItWas)
{
    CurrentFolder folder;
    // Dropping the first three characters takes off "12,", so the header promises 40 records where
    // 12 follow.
    const std::string damaged = "40," + libraryOf(12).substr(3);
    folder.write("chrdbs.dat", damaged);
    Harness h("C");
    EXPECT_EQ(h.text(23, 37, 17), "*Bad File Format*");
    EXPECT_EQ(folder.read("chrdbs.dat"), damaged);
    EXPECT_FALSE(folder.read("chrdbs.old"));
}

TEST(ChordMaker, InsertingAChord)
{
    struct Case {
        const char* name;
        Placement start;
        bool chordMode;
        const char* shape;
        int row, column;  // the cursor afterwards
    };
    // Moving on from the last column keeps the string: row 3 is the third row of the top window
    // and row 11 the third of the bottom one.
    const Case cases[] = {
        {"the last column of the top window goes on in the bottom window", {.row = 3, .column = 72}, false,
         "0 2 2 1 0 0 ", 11, 5},
        {"the last column of the bottom window goes back one", {.row = 12, .column = 72}, false, "0 2 2 1 0 0 ", 12, 71},
        {"chord mode does not keep the cursor", {.row = 2, .column = 30}, true, "0 2 2 1 0 0 ", 2, 31},
        {"a blank at position 1 empties the low E cell", {.row = 1, .column = 5, .cells = {{Tab::cellIndex(0, 5, 0), "7"}}},
         false, "  3 2 0 1 0 ", 1, 6},
        {"a short shape empties the strings it does not reach", {.row = 1, .column = 5, .cells = {{Tab::cellIndex(0, 0, 0), "7"}}},
         false, "3 2", 1, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h("");
        place(h, c.start);
        h.state().chordMode = c.chordMode;
        const int column = c.start.column;
        const int windowRow = c.start.row >= 9 ? 9 : 1;
        const int staff = c.start.row >= 9 ? 1 : 0;
        ChordMaker::insertChord(h.editor(), {"", c.shape});
        for (int string = 0; string < Tab::Strings; ++string) {
            // A shape gives each string two characters, low E first: string 5 is at position 0 and
            // string 0 at position 10. A position past the end counts as blank, so "3 2" fills
            // strings 5 and 4 and empties the other four.
            const std::size_t position = static_cast<std::size_t>(2 * (5 - string));
            const char character = position < std::string_view(c.shape).size() ? c.shape[position] : ' ';
            const std::string cell = character == ' ' ? "" : std::string(1, character);
            EXPECT_EQ(h.editor().document[Tab::cellIndex(staff, string, column - 5)], cell);
            EXPECT_EQ(h.text(windowRow + string, column, 1), cell.empty() ? "-" : cell);
            EXPECT_EQ(h.screen().colourAt(windowRow + string, column), cell.empty() ? Colour::BrightWhite : Colour::Yellow);
        }
        EXPECT_EQ(h.state().cursorRow, c.row);
        EXPECT_EQ(h.state().cursorColumn, c.column);
    }
}

}  // namespace
