// The ASCII tab output: completed file names and the text of the staves.
#include <gtest/gtest.h>

#include "files/TabOutput.h"

namespace {

TEST(TabOutput, CompleteFileName)
{
    struct Case {
        const char* typed;
        FileKind kind;
        const char* completed;
    };
    // A tab name without a dot is cut to eight characters before ".tab" is added, and the path
    // counts: "tabs/mysongfile" keeps "tabs/mys", and "c:\tabs\" already fills all eight, so
    // nothing of "song" is left. A name with a dot stays as typed, even when the dot comes last.
    // Work file names are not cut.
    const Case cases[] = {
        {"song", FileKind::AsciiTab, "song.tab"},
        {"mysongfile", FileKind::AsciiTab, "mysongfi.tab"},
        {"MySong", FileKind::AsciiTab, "MySong.tab"},
        {"song.txt", FileKind::AsciiTab, "song.txt"},
        {"a.b.c", FileKind::AsciiTab, "a.b.c"},
        {"song.", FileKind::AsciiTab, "song."},
        {"c:\\tabs\\song", FileKind::AsciiTab, "c:\\tabs\\.tab"},
        {"tabs/mysongfile", FileKind::AsciiTab, "tabs/mys.tab"},
        {"song", FileKind::WorkFile, "song.frx"},
        {"mysongfile", FileKind::WorkFile, "mysongfile.frx"},
        {"song.txt", FileKind::WorkFile, "song.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TabOutput::completeFileName(c.typed, c.kind), c.completed) << c.typed;
}

std::string dashes(int count)
{
    // The cast makes the sign conversion explicit; count must not be negative.
    return std::string(static_cast<std::size_t>(count), '-');
}

TEST(TabOutput, WriteTabLinesByteForByte)
{
    TabDocument document;
    document[Tab::cellIndex(0, 0, 0)] = "7";
    document[Tab::cellIndex(0, 1, 67)] = " ";   // a blank typed in freestyle
    document[Tab::cellIndex(0, 2, 1)] = "12";   // two characters make the line longer
    for (int string = 0; string < Tab::Strings; ++string)
        document[Tab::cellIndex(0, string, 10)] = "|";
    document[Tab::cellIndex(1, 0, 0)] = "9";    // the bottom window's staff

    // A line is a label of two characters, a border, 68 cells, a border and the line end. On the
    // first, the 7, nine dashes, the bar and 57 dashes make 68. An empty cell becomes a dash but a
    // typed blank stays a blank, and "12" is not cut, so the G line is one character longer. The
    // outer strings have "+" for borders, the others "|".
    const std::string expected = "E +7" + dashes(9) + "|" + dashes(57) + "+\r\n" +
                                 "B |" + dashes(10) + "|" + dashes(56) + " |\r\n" +
                                 "G |-12" + dashes(8) + "|" + dashes(57) + "|\r\n" +
                                 "D |" + dashes(10) + "|" + dashes(57) + "|\r\n" +
                                 "A |" + dashes(10) + "|" + dashes(57) + "|\r\n" +
                                 "E +" + dashes(10) + "|" + dashes(57) + "+\r\n" +
                                 "\r\n\r\n";
    EXPECT_EQ(TabOutput::writeTab(document, 0), expected);

    // Through the top window's staff: the second staff follows in the same form.
    const std::string both = TabOutput::writeTab(document, 1);
    EXPECT_EQ(both.substr(0, expected.size()), expected);
    // 74 is the length of a full line: 3 + 68 + 1 and two for the line end.
    EXPECT_EQ(both.substr(expected.size(), 74), "E +9" + dashes(67) + "+\r\n");
    EXPECT_EQ(both.size(), 2 * expected.size() - 1);  // less the one longer line
}

TEST(TabOutput, TheTuningInTheLabelsAndAfterTheArtist)
{
    TabDocument document;
    document[Tab::cellIndex(0, 5, 0)] = "0";
    document.tuning = *Tunings::parse("drop d capo 2");
    const std::string dropD = TabOutput::outputText(document, 0, TabOutput::Heading{"Song", "Band"});
    // The heading lists the strings from low to high, while the staff starts with the highest; so
    // the D of drop d comes first in one and labels the last line of the other.
    EXPECT_TRUE(dropD.starts_with("Song\r\nBand\r\nTuning: D A D G B E\r\nCapo: 2\r\n\r\n\r\nE +-"));
    EXPECT_NE(dropD.find("\r\nD +0---"), std::string::npos);

    // Appended: no heading, so no tuning either.
    EXPECT_TRUE(TabOutput::outputText(document, 0, std::nullopt).starts_with("\r\n\r\nE +"));

    document.tuning = *Tunings::named("half step down");
    const std::string flat = TabOutput::writeTab(document, 0);
    // A flat takes the place of the blank after the letter, so the borders stay in their columns.
    const char* labels[] = {"Eb+", "Bb|", "Gb|", "Db|", "Ab|", "Eb+"};
    std::size_t at = 0;
    for (const char* label : labels) {
        EXPECT_EQ(flat.substr(at, 3), label);
        // Past the label and border (3) and the cells (68) comes the closing border, which must be
        // the same character as the opening one.
        EXPECT_EQ(flat[at + 3 + 68], label[2]);
        // Moves past the line end to the first character of the next string.
        at = flat.find("\r\n", at) + 2;
    }
    // The new tuning replaced the whole value, capo included, so no capo line is left.
    EXPECT_TRUE(TabOutput::outputText(document, 0, TabOutput::Heading{"Song", "Band"})
                    .starts_with("Song\r\nBand\r\nTuning: Eb Ab Db Gb Bb Eb\r\n\r\n"));

    // Standard tuning with a capo: only the capo is told.
    document.tuning = *Tunings::parse("standard capo 1");
    EXPECT_TRUE(TabOutput::outputText(document, 0, TabOutput::Heading{"Song", "Band"})
                    .starts_with("Song\r\nBand\r\nCapo: 1\r\n\r\n"));
}

}  // namespace
