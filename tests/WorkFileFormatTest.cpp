// The work-file text format: every cell restored exactly, and every text
// that is no work file refused.
#include <gtest/gtest.h>

#include "core/Failure.h"
#include "files/WorkFileFormat.h"
#include "support/CellValues.h"

namespace {

TEST(WorkFileFormat, RestoresEveryCellTheViewTheCursorAndTheOptions)
{
    const TabDocument document = CellValues::documentWithEveryKind();
    EditorState state;
    // The last places allowed: staves 18 and 19 fill the two windows, and row 14, column 72 is row
    // 5, column 67 within the lower one, since its first cell is at row 9, column 5.
    state.topStaff = 18;
    state.bottomStaff = 19;
    state.cursorRow = 14;
    state.cursorColumn = 72;
    state.chordMode = true;
    state.solverTolerance = 1;

    const WorkFile file = WorkFileFormat::read(WorkFileFormat::write(document, state));
    // The reader returns index and text pairs and no document, so they are put into an empty one
    // before comparing; a cell left out of the file must come back empty.
    TabDocument restored;
    for (const auto& [index, text] : file.cells)
        restored[index] = text;
    EXPECT_TRUE(restored.cells == document.cells);
    EXPECT_EQ(file.topStaff, 18);
    ASSERT_TRUE(file.cursor);
    EXPECT_EQ(file.cursor->row, 14);
    EXPECT_EQ(file.cursor->column, 72);
    EXPECT_EQ(file.chordMode, true);
    EXPECT_EQ(file.solverTolerance, 1);
}

TEST(WorkFileFormat, TextAsDocumented)
{
    TabDocument document;
    document[Tab::cellIndex(0, 0, 0)] = "7";
    // A quote and a tab need escapes: the quote is written as a backslash and a quote, the tab as
    // \x09.
    document[Tab::cellIndex(2, 5, 67)] = "\"\t";
    EditorState state;
    state.topStaff = 1;
    state.bottomStaff = 2;
    state.cursorRow = 9;
    // Screen column 6 becomes column 1 in the file and row 9 becomes row 0 of the bottom window,
    // because cells begin at column 5 and that window at row 9.
    state.cursorColumn = 6;
    EXPECT_EQ(WorkFileFormat::write(document, state),
              "FRETLY WORK FILE\r\n"
              "version 2\r\n"
              "top-staff 1\r\n"
              "cursor bottom 0 1\r\n"
              "chord-mode off\r\n"
              "solver-tolerance 3\r\n"
              "tuning E2 A2 D3 G3 B3 E4\r\n"
              "capo 0\r\n"
              "tempo 120\r\n"
              "cell 0 0 0 \"7\"\r\n"
              "cell 2 5 67 \"\\\"\\x09\"\r\n"
              "end\r\n");
}

TEST(WorkFileFormat, TakesLineFeedsAloneAndLeavesOutWhatIsNotThere)
{
    // The escape takes exactly two hex digits, so the b after \x41 is a letter of its own and the
    // cell reads Ab.
    const WorkFile file = WorkFileFormat::read("FRETLY WORK FILE\nversion 1\ncell 1 2 3 \"\\x41b\"\nend\n");
    ASSERT_EQ(file.cells.size(), 1u);
    EXPECT_EQ(file.cells[0].first, Tab::cellIndex(1, 2, 3));
    EXPECT_EQ(file.cells[0].second, "Ab");
    // Lines not in the file leave their fields unset, which lets a loader tell an absent setting
    // from a stored one; tuningOrStandard and tempoOrStart fill in the defaults.
    EXPECT_FALSE(file.topStaff || file.cursor || file.chordMode || file.solverTolerance);
    EXPECT_TRUE(file.tuningOrStandard() == Tuning{});
    EXPECT_EQ(file.tempoOrStart(), 120);
}

TEST(WorkFileFormat, TuningCapoAndTempoRoundTrip)
{
    // Covers named tunings, one spelled out note by note, and capo 12, the last before the refused
    // 13.
    for (const char* answer : {"drop d capo 2", "half step down capo 12", "C#1 G#2 C#3 F#3 A#3 D#4", "standard capo 5"}) {
        SCOPED_TRACE(answer);
        TabDocument document;
        document.tuning = *Tunings::parse(answer);
        document.tempo = 400;
        const WorkFile file = WorkFileFormat::read(WorkFileFormat::write(document, EditorState{}));
        EXPECT_EQ(file.tuningOrStandard(), document.tuning);
        EXPECT_EQ(file.tempoOrStart(), 400);
    }
    // Flats are read as well as sharps, and notes that match a named tuning compare equal to it.
    const WorkFile written = WorkFileFormat::read("FRETLY WORK FILE\nversion 2\ntuning Eb2 Ab2 Db3 Gb3 Bb3 Eb4\nend\n");
    EXPECT_EQ(written.tuningOrStandard(), *Tunings::named("half step down"));
    EXPECT_FALSE(written.capo || written.tempo || written.timeSignature);
}

// A tab without a time signature is written as version 2, which earlier
// versions of the program read; one with it as version 3.
TEST(WorkFileFormat, TheTimeSignatureRoundTripsInVersionThree)
{
    TabDocument document;
    EXPECT_NE(WorkFileFormat::write(document, EditorState{}).find("version 2\r\n"), std::string::npos);
    document.timeSignature = TimeSignature{6, 8};
    const std::string text = WorkFileFormat::write(document, EditorState{});
    EXPECT_NE(text.find("version 3\r\n"), std::string::npos);
    EXPECT_NE(text.find("tempo 120\r\ntime-signature 6/8\r\n"), std::string::npos);
    EXPECT_EQ(WorkFileFormat::read(text).timeSignature, document.timeSignature);
    // Version 3 permits a time signature but does not demand one.
    EXPECT_FALSE(WorkFileFormat::read("FRETLY WORK FILE\nversion 3\nend\n").timeSignature);
}

// True only for a Failure carrying BadFileFormat. Accepted text and a Failure with another message
// both give false, and an exception of another type passes through and fails the test.
bool isBadFormat(std::string_view text)
{
    try {
        WorkFileFormat::read(text);
    } catch (const Failure& failure) {
        return failure.message() == FailureMessage::BadFileFormat;
    }
    return false;
}

TEST(WorkFileFormat, RefusesWhatIsNoWorkFile)
{
    const std::string head = "FRETLY WORK FILE\r\nversion 1\r\n";
    const char* cases[] = {
        "",
        "Song title\r\nArtist\r\n\r\nE +----+\r\n",
        "\x7f" "ELF\x02\x01\x01\0\0\0",
        "FRETLY WORK FILE\r\nversion 4\r\nend\r\n",
        "FRETLY WORK FILE\r\nversion 2\r\ntime-signature 6/8\r\nend\r\n",  // version 2 knows no time signature
        "FRETLY WORK FILE\r\nversion 1\r\ntempo 120\r\nend\r\n",  // version 1 knows no tuning or tempo
        "FRETLY WORK FILE\r\nversion 1\r\ntuning E2 A2 D3 G3 B3 E4\r\nend\r\n",
        "FRETLY WORK FILE\r\nversion 0\r\nend\r\n",
        "FRETLY WORK FILE\r\nversion -1\r\nend\r\n",
        "fretly work file\r\nversion 1\r\nend\r\n",
    };
    for (const char* text : cases)
        EXPECT_TRUE(isBadFormat(text)) << text;

    // Each body follows a valid version 1 head, so the refusal must come from the body. Numbers
    // lie just outside their range where one applies, such as 68 after the last column 67, and the
    // double space shows that separators are matched exactly.
    const char* bodies[] = {
        "",                                  // no end line
        "end\r\nend\r\n",                    // something after the end
        "end\r\n\r\n",
        "colour blue\r\nend\r\n",            // a line this version does not know
        "top-staff 19\r\nend\r\n",           // the top window shows staves 0..18
        "top-staff 1\r\ntop-staff 2\r\nend\r\n",
        "top-staff\r\nend\r\n",
        "top-staff 1 2\r\nend\r\n",
        "top-staff  1\r\nend\r\n",
        "top-staff x1\r\nend\r\n",
        "cursor middle 0 0\r\nend\r\n",
        "cursor top 6 0\r\nend\r\n",
        "cursor top 0 68\r\nend\r\n",
        "chord-mode yes\r\nend\r\n",
        "solver-tolerance 4\r\nend\r\n",
        "solver-tolerance 0\r\nend\r\n",
        "cell 20 0 0 \"7\"\r\nend\r\n",
        "cell 0 -1 0 \"7\"\r\nend\r\n",
        "cell 0 0 0 \"\"\r\nend\r\n",       // an empty cell is left out, never written
        "cell 0 0 0 \"7\"\r\ncell 0 0 0 \"8\"\r\nend\r\n",
        "cell 0 0 0 7\r\nend\r\n",
        "cell 0 0 0 \"7\r\nend\r\n",
        "cell 0 0 0 \"a\"b\"\r\nend\r\n",
        "cell 0 0 0 \"\\q\"\r\nend\r\n",
        "cell 0 0 0 \"\\x4\"\r\nend\r\n",
        "cell 0 0 0 \"\\x-1\"\r\nend\r\n",
        "cell 0 0 0 \"\\\"\r\nend\r\n",
        "cell 0 0 0 \"\t\"\r\nend\r\n",
        "cell 0 0 \"7\"\r\nend\r\n",
        "cell 0 0 0 \"abc\"\r\nend\r\n",  // no cell holds more than two characters
        "cell 0 0 0 \"\\x41\\x42\\x43\"\r\nend\r\n",
    };
    for (const char* body : bodies)
        EXPECT_TRUE(isBadFormat(head + body)) << body;

    // These need a version 3 head: under version 1 the tuning and tempo lines would be refused for
    // the version alone, and the bad values would go untested.
    const char* musicBodies[] = {
        "tuning E2 A2 D3 G3 B3\r\nend\r\n",
        "tuning E2 A2 D3 G3 B3 E4 E5\r\nend\r\n",
        "tuning E2 A2 D3 G3 B3 H4\r\nend\r\n",
        "tuning E A D G B E\r\nend\r\n",
        "tuning E2 A2 D3 G3 B3 G#9\r\nend\r\n",  // past the highest pitch
        "tuning E2 A2 D3 G3 B3 E4\r\ntuning E2 A2 D3 G3 B3 E4\r\nend\r\n",
        "capo 13\r\nend\r\n",
        "capo -1\r\nend\r\n",
        "tempo 19\r\nend\r\n",
        "tempo 401\r\nend\r\n",
        "tempo 120\r\ntempo 120\r\nend\r\n",
        "time-signature 6/7\r\nend\r\n",
        "time-signature 6\r\nend\r\n",
        "time-signature 6/8 3/4\r\nend\r\n",
        "time-signature 6/8\r\ntime-signature 6/8\r\nend\r\n",
    };
    const std::string headThree = "FRETLY WORK FILE\r\nversion 3\r\n";
    for (const char* body : musicBodies)
        EXPECT_TRUE(isBadFormat(headThree + body)) << body;
}

TEST(WorkFileFormat, EveryCutShortFileIsRefused)
{
    const std::string whole = WorkFileFormat::write(CellValues::documentWithEveryKind(), EditorState{});
    // Searches from the back to find the closing line and not the same letters in an earlier one.
    const std::size_t endLine = whole.rfind("end");
    // The longest cut stops after "en", one letter short of the end mark, so a prefix without the
    // whole mark must be refused wherever it breaks off.
    for (std::size_t length = 0; length < endLine + 3; ++length)
        ASSERT_TRUE(isBadFormat(whole.substr(0, length))) << "cut at " << length;
}

}  // namespace
