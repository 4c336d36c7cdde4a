// The Chord Maker as a user meets it in a real terminal: browsing the
// shipped library and inserting a chord, removing one, a full library, a
// barre no shape holds, a damaged library, and the marker flickering in the
// box left open (what that costs is measured in bench/).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "e2e/TerminalChecks.h"

namespace {

using namespace TerminalChecks;
namespace fs = std::filesystem;

constexpr int green = 2;
constexpr int red = 4;

// The staves are back: the second row of the top staff.
const char* const staffRow = " B |---";

std::string bytesOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeFile(const fs::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

const std::string shippedLibrary = bytesOf(fs::path(FRETLY_DATA_DIR) / "chrdbs.dat");

PtySession::Prepare withLibrary(const std::string& bytes)
{
    return [bytes](const fs::path& folder) { writeFile(folder / "chrdbs.dat", bytes); };
}

// The marker flickers: wait until it is seen on the slot's marker column.
bool markerSeenAt(PtySession& session, int row, int column)
{
    return session.waitUntil(
        [&](const VirtualScreen& s) { return s.text(row, column, 1) == "►" && s.pcColour(row, column) == green; }, timeout);
}

// The blinking cursor: wait until its block is seen at the place.
bool cursorSeenAt(PtySession& session, int row, int column)
{
    return session.waitUntil([&](const VirtualScreen& s) { return s.text(row, column, 1) == "█"; }, timeout);
}

// Down from the first cell: the cursor goes one string down.
bool arrowsMoveTheCursor(PtySession& session)
{
    session.send("<Down>");
    return cursorSeenAt(session, 2, 5);
}

bool opensTheBox(PtySession& session)
{
    return shows(session, 1, 1, "   ╔══Chord Maker══") && shows(session, 13, 66, " [Add]║");
}

// Opens the Chord Maker and moves the marker with one arrow to the slot
// whose marker stands at the place.
bool openAndSelect(PtySession& session, const char* arrow, int row, int column)
{
    session.send("C");
    if (!opensTheBox(session))
        return false;
    session.send(arrow);
    return markerSeenAt(session, row, column);
}

// A library of `count` chords named K1, K2, ...
std::string libraryOf(int count)
{
    std::string text = std::to_string(count) + ",";
    for (int k = 1; k <= count; ++k)
        text += "\"K" + std::to_string(k) + "\",\"  " + std::to_string(k % 10) + "         \"\r\n";
    return text;
}

// The column of a window from its high E row down, as shown.
std::string columnShown(const VirtualScreen& screen, int firstRow, int column)
{
    std::string cells;
    for (int row = firstRow; row < firstRow + 6; ++row)
        cells += screen.text(row, column, 1);
    return cells;
}

// The cells (high E string first) are seen in the column of the window,
// the box is gone and the cursor is at the place.
bool insertedWithCursorAt(PtySession& session, const std::string& cells, int firstRow, int column, int cursorRow,
                          int cursorColumn)
{
    return session.waitUntil(
        [&](const VirtualScreen& s) {
            return columnShown(s, firstRow, column) == cells && s.text(14, 1, 4) == " E +" &&
                   s.text(cursorRow, cursorColumn, 1) == "█";
        },
        timeout);
}

TEST(ChordMakerInATerminal, PickingAChordPutsItIntoTheCursorColumn)
{
    PtySession session({FRETLY_BINARY}, withLibrary(shippedLibrary));
    ASSERT_TRUE(session.waitForText(helpHint, timeout));
    session.send("<Right>");
    ASSERT_TRUE(cursorSeenAt(session, 1, 6));

    session.send("C");
    ASSERT_TRUE(opensTheBox(session));
    EXPECT_TRUE(shows(session, 5, 7, "C#"));
    EXPECT_TRUE(shows(session, 4, 13, "A#"));
    EXPECT_TRUE(markerSeenAt(session, 4, 6));

    session.send("<Down>");
    ASSERT_TRUE(markerSeenAt(session, 5, 6));
    session.send("<Enter>");  // C#: x 4 6 6 6 4
    EXPECT_TRUE(insertedWithCursorAt(session, "46664-", 1, 6, 1, 7));
    EXPECT_EQ(bytesOf(session.folder() / "chrdbs.dat"), shippedLibrary);
}

TEST(ChordMakerInATerminal, InsertingAtTheLastColumnOfEitherWindow)
{
    PtySession session({FRETLY_BINARY}, withLibrary(shippedLibrary));
    ASSERT_TRUE(session.waitForText(helpHint, timeout));
    struct Step {
        int windowRow;
        int cursorRow, cursorColumn;  // afterwards
    };
    // From the top window on into the bottom window; there back one column.
    for (const Step step : {Step{1, 9, 5}, Step{9, 9, 71}}) {
        SCOPED_TRACE(step.windowRow);
        session.send("<End>");
        ASSERT_TRUE(cursorSeenAt(session, step.windowRow, 72));
        session.send("C");
        ASSERT_TRUE(opensTheBox(session));
        session.send("<Enter>");  // C: x 3 2 0 1 0
        ASSERT_TRUE(insertedWithCursorAt(session, "01023-", step.windowRow, 72, step.cursorRow, step.cursorColumn));
    }
}

TEST(ChordMakerInATerminal, RemovingAChordAfterTheQuestion)
{
    PtySession session({FRETLY_BINARY}, withLibrary(shippedLibrary));
    ASSERT_TRUE(session.waitForText(helpHint, timeout));
    ASSERT_TRUE(openAndSelect(session, "<Down>", 5, 6));

    session.send("d");
    ASSERT_TRUE(shows(session, 23, 1, "Are You Sure? (y/n)"));
    session.send("y");
    ASSERT_TRUE(shows(session, 5, 7, "D    "));  // C# is gone, the rest moved up
    EXPECT_TRUE(markerSeenAt(session, 4, 6));
    EXPECT_TRUE(shows(session, 23, 1, "Are You Sure? (y/n)"));
    const std::string after = bytesOf(session.folder() / "chrdbs.dat");
    EXPECT_EQ(after.substr(0, 8), "92,\"C\",\"");
    EXPECT_EQ(after.find("\"C#\""), std::string::npos);
    EXPECT_EQ(bytesOf(session.folder() / "chrdbs.old"), shippedLibrary);
    EXPECT_FALSE(fs::exists(session.folder() / "chrdbs.new"));

    session.send("d");
    // The question still stands from the first removal, and a key typed
    // before it is asked again does not answer it: "n" until the box goes
    // ("n" means nothing to the editor).
    bool left = false;
    for (int tries = 0; tries < 25 && !left; ++tries) {
        session.send("n");  // keeps the chord and leaves
        left = session.waitUntil([](const VirtualScreen& s) { return s.text(2, 1, 7) == staffRow; },
                                 std::chrono::milliseconds(200));
    }
    ASSERT_TRUE(left);
    EXPECT_TRUE(shows(session, 23, 1, std::string(30, ' ')));
    EXPECT_EQ(bytesOf(session.folder() / "chrdbs.dat"), after);
}

TEST(ChordMakerInATerminal, ARemovalThatCannotBeWrittenIsReported)
{
    // A folder named like the kept library stands in the way, as a folder
    // that cannot be written would (which root could write all the same).
    PtySession session({FRETLY_BINARY}, [](const fs::path& folder) {
        writeFile(folder / "chrdbs.dat", libraryOf(12));
        fs::create_directory(folder / "chrdbs.old");
    });
    ASSERT_TRUE(session.waitForText(helpHint, timeout));
    ASSERT_TRUE(openAndSelect(session, "<Down>", 5, 6));
    session.send("d");
    ASSERT_TRUE(shows(session, 23, 1, "Are You Sure? (y/n)"));
    session.send("y");
    ASSERT_TRUE(shows(session, 23, 37, "*Disk Error*"));
    EXPECT_EQ(bytesOf(session.folder() / "chrdbs.dat"), libraryOf(12));
    EXPECT_TRUE(fs::is_directory(session.folder() / "chrdbs.old"));

    session.send("x");
    ASSERT_TRUE(shows(session, 23, 37, std::string(12, ' ')));
    EXPECT_TRUE(arrowsMoveTheCursor(session));
}

TEST(ChordMakerInATerminal, AFullLibraryRefusesToAddAndEscapeLeaves)
{
    PtySession session({FRETLY_BINARY}, withLibrary(libraryOf(109)));
    ASSERT_TRUE(session.waitForText(helpHint, timeout));
    ASSERT_TRUE(openAndSelect(session, "<Up>", 13, 66));
    EXPECT_TRUE(shows(session, 12, 67, "K109"));
    session.send("<Enter>");
    ASSERT_TRUE(shows(session, 23, 1, "Chord library full (109)"));
    EXPECT_TRUE(opensTheBox(session));

    session.send("<Esc>");
    ASSERT_TRUE(shows(session, 2, 1, staffRow));
    EXPECT_TRUE(shows(session, 23, 1, std::string(30, ' ')));
    EXPECT_TRUE(arrowsMoveTheCursor(session));
}

TEST(ChordMakerInATerminal, AddingTheChordUnderTheCursor)
{
    PtySession session({FRETLY_BINARY}, withLibrary(libraryOf(12)));
    ASSERT_TRUE(session.waitForText(helpHint, timeout));
    // A minor typed in chord mode, from the high E string down to the A string.
    session.send("c");
    ASSERT_TRUE(shows(session, 1, 79, "C"));
    const std::string frets = "01220";
    for (int row = 1; row <= 5; ++row) {
        ASSERT_TRUE(cursorSeenAt(session, row, 5));
        session.send(frets.substr(static_cast<std::size_t>(row - 1), 1));
        ASSERT_TRUE(shows(session, row, 5, frets.substr(static_cast<std::size_t>(row - 1), 1)));
        if (row < 5)
            session.send("<Down>");
    }

    ASSERT_TRUE(openAndSelect(session, "<Up>", 13, 66));
    session.send("<Enter>");
    ASSERT_TRUE(shows(session, 23, 1, " Is the correct area flashing? (Y/n)"));
    session.send("y");
    ASSERT_TRUE(shows(session, 23, 1, " Chord = 'x02210'    Enter name for chord:? "));
    EXPECT_TRUE(shows(session, 23, 63, "[Length < 6]"));
    session.send("Aminor<Enter>");
    ASSERT_TRUE(shows(session, 23, 1, std::string(74, ' ')));
    EXPECT_EQ(bytesOf(session.folder() / "chrdbs.dat"),
              "13," + libraryOf(12).substr(3) + "\"Amino\",\"  0 2 2 1 0 \"\r\n");
    EXPECT_EQ(bytesOf(session.folder() / "chrdbs.old"), libraryOf(12));

    session.send("C");  // the new chord is the last
    ASSERT_TRUE(opensTheBox(session));
    EXPECT_TRUE(shows(session, 6, 13, "Amino"));
}

// The barre 8-10-10-9-8-8 as posted, its tens over two columns: no shape
// holds it, so [Add] refuses it and the library stays as it was.
TEST(ChordMakerInATerminal, ABarreWithFretsAboveNineIsNotStored)
{
    PtySession session({FRETLY_BINARY}, [](const fs::path& folder) {
        writeFile(folder / "chrdbs.dat", libraryOf(12));
        writeFile(folder / "barre.txt", "e|8---|\nB|8---|\nG|9---|\nD|10--|\nA|10--|\nE|8---|\n");
    });
    ASSERT_TRUE(session.waitForText(helpHint, timeout));
    session.send("l");
    ASSERT_TRUE(shows(session, 23, 1, "Enter Filename:? "));
    session.send("barre.txt<Enter>");
    ASSERT_TRUE(shows(session, 4, 5, "10"));

    ASSERT_TRUE(openAndSelect(session, "<Up>", 13, 66));
    session.send("<Enter>");
    ASSERT_TRUE(shows(session, 23, 1, " Is the correct area flashing? (Y/n)"));
    session.send("y");
    ASSERT_TRUE(shows(session, 23, 1, "Chord shapes hold frets 0 to 9" + std::string(20, ' ')));
    session.send("x");  // ends the message only
    ASSERT_TRUE(shows(session, 23, 1, std::string(40, ' ')));
    EXPECT_TRUE(shows(session, 1, 5, "8"));
    EXPECT_EQ(bytesOf(session.folder() / "chrdbs.dat"), libraryOf(12));
    EXPECT_FALSE(fs::exists(session.folder() / "chrdbs.old"));
}

TEST(ChordMakerInATerminal, ADamagedLibraryIsReportedAndLeftAlone)
{
    const std::string damaged = "40," + libraryOf(12).substr(3);
    PtySession session({FRETLY_BINARY}, withLibrary(damaged));
    ASSERT_TRUE(session.waitForText(helpHint, timeout));
    session.send("C");
    ASSERT_TRUE(shows(session, 23, 37, "*Bad File Format*"));
    EXPECT_EQ(session.screen().pcColour(23, 37), red);
    session.send("x");
    ASSERT_TRUE(shows(session, 23, 37, std::string(17, ' ')));
    session.send("7");  // editing goes on
    EXPECT_TRUE(shows(session, 1, 5, "7"));
    EXPECT_EQ(bytesOf(session.folder() / "chrdbs.dat"), damaged);
    EXPECT_FALSE(fs::exists(session.folder() / "chrdbs.old"));
}

// The marker flickers while the box waits for a key: it goes and comes back.
TEST(ChordMakerInATerminal, TheMarkerFlickersWhileTheBoxIsOpen)
{
    PtySession session({FRETLY_BINARY}, withLibrary(shippedLibrary));
    ASSERT_TRUE(session.waitForText(helpHint, timeout));
    session.send("C");
    ASSERT_TRUE(opensTheBox(session));

    ASSERT_TRUE(markerSeenAt(session, 4, 6));
    EXPECT_TRUE(session.waitUntil([](const VirtualScreen& s) { return s.text(4, 6, 1) == " "; }, timeout));
    EXPECT_TRUE(markerSeenAt(session, 4, 6));
}

}  // namespace
