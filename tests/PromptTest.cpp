// The prompt row's dialogues: line input and its answer rules, questions.
#include <gtest/gtest.h>

#include "editor/Prompt.h"
#include "support/Fixtures.h"
#include "support/WorkingFolder.h"

namespace {

// Tests the prompt row's dialogues at three depths. A table checks the pure answer rule without an
// editor, the line and yes/no tests feed scripted keys to a Harness and compare the result with
// what stands on rows 23 to 25, and the last test runs whole commands. Keys are queued before a
// dialogue starts, since one that still wants a key when the script is used up ends in ScriptDone.
TEST(Prompt, AnswerRules)
{
    struct Case {
        const char* line;
        bool accepted;
        const char* answer;
    };
    // Blanks outside quotes are trimmed, those inside kept. A quote that opens the line ends the
    // answer at its partner, so " rest" is dropped, yet a comma after it still refuses the line. A
    // quote further in stays in the text and still shields its comma.
    const Case cases[] = {
        {"song", true, "song"},
        {"   song  ", true, "song"},
        {"my song", true, "my song"},
        {"\"  a, b  \"", true, "  a, b  "},
        {"  \"quoted\" rest", true, "quoted"},
        {"\"never closed, at all", true, "never closed, at all"},
        {"\"\"", true, ""},
        {"", true, ""},
        {"     ", true, ""},
        {"a,b", false, ""},
        {"\"a\",b", false, ""},
        {"ab\"c,d\"", true, "ab\"c,d\""},
        {",", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const Prompt::LineAnswer answer = Prompt::answerOf(c.line);
        EXPECT_EQ(answer.accepted, c.accepted);
        if (c.accepted) {
            EXPECT_EQ(answer.text, c.answer);
        }
    }
}

// Runs inputLine at row 23, column 1 on the keys, as a command does.
std::string typeLine(Harness& h, std::string_view keys)
{
    h.terminal().add(keys);
    h.editor().screen.moveTo(23, 1);
    return Prompt::inputLine(h.editor(), "Enter Filename:");
}

TEST(Prompt, InputLineEchoesAndEndsOnEnter)
{
    Harness h("");
    // Two Backspaces cut "  songs" to "  son", the g makes "  song", and Escape, F3 and Left add
    // nothing. The answer loses the leading blanks, while the echo keeps them.
    EXPECT_EQ(typeLine(h, "  songs<Backspace><Backspace>g<Esc><F3><Left><Enter>"), "song");
    EXPECT_EQ(h.text(23, 1, 24), "Enter Filename:?   song ");
    EXPECT_EQ(h.screen().cursorRow(), 24);
    EXPECT_EQ(h.screen().cursorColumn(), 1);
}

TEST(Prompt, InputLineBackspaceOnAnEmptyLineDoesNothing)
{
    Harness h("");
    EXPECT_EQ(typeLine(h, "<Backspace><Backspace>a<Enter>"), "a");
    EXPECT_EQ(h.text(23, 1, 19), "Enter Filename:? a ");
}

TEST(Prompt, InputLineKeepsAtMost255Characters)
{
    Harness h("");
    const std::string typed(300, 'x');
    EXPECT_EQ(typeLine(h, typed + "<Enter>"), std::string(255, 'x'));
    // The prompt takes 17 columns of row 23, so rows 23 to 25 have room for 63 + 80 + 80 = 223 of
    // the 255 characters kept.
    EXPECT_EQ(h.text(25, 1, 80), std::string(80, 'x'));  // and the echo stops at the screen's end
}

TEST(Prompt, InputLineRefusesACommaOutsideQuotesAndAsksAgain)
{
    Harness h("");
    h.terminal().add("a,b<Enter>");
    h.editor().screen.moveTo(23, 1);
    // The refused line is not returned: the question comes again, finds no keys left and throws.
    EXPECT_THROW(Prompt::inputLine(h.editor(), "Enter Song Title"), ScriptDone);
    EXPECT_EQ(h.text(23, 1, 20), "Enter Song Title?   ");
    EXPECT_EQ(h.text(24, 1, 15), "Redo from start");

    EXPECT_EQ(typeLine(h, "\"a,b\"<Enter>"), "a,b");
}

TEST(Prompt, YesNoQuestionTakesOnlyItsAnswers)
{
    struct Case {
        const char* keys;
        bool enterMeansYes;
        bool yes;
    };
    // In "xY<Enter>n" a capital Y and an Enter without a default are passed over, and the n
    // answers.
    const Case cases[] = {
        {"y", false, true}, {"n", false, false}, {"xY<Enter>n", false, false},
        {"<Enter>", true, true}, {"Nn", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Harness h("");
        h.terminal().add(std::string("<wait>") + c.keys);
        EXPECT_EQ(Prompt::askYesNo(h.editor(), "Replace it? (y/n) ", c.enterMeansYes), c.yes);
        EXPECT_EQ(h.text(23, 1, 20), std::string(20, ' '));
    }
}

// Escape at any question of a line leaves the command: nothing is set,
// written or read, and the prompt row is blank again.
TEST(Prompt, EscapeCancelsEveryLineQuestion)
{
    const char* const cases[] = {
        "T<wait>drop d<Esc>",         // tuning
        "M<wait>90<Esc>",             // tempo
        "k<wait>x32010<Esc>",         // chord
        "s<wait>song<Esc>",           // save's file name
        "l<wait>song<Esc>",           // load's file name
        "o<wait>song<Esc>",           // output's file name
        "o<wait>song<Enter>Title<Esc>",               // the song title
        "o<wait>song.musicxml<Enter>T<Enter>A<Esc>",  // the artist
    };
    for (const char* keys : cases) {
        SCOPED_TRACE(keys);
        // Declared before the Harness, so that the folder outlives the editor working in it.
        WorkingFolder folder{""};
        Harness h(std::string("5") + keys);
        EXPECT_EQ(h.editor().document.tuning, Tuning{});
        EXPECT_EQ(h.editor().document.tempo, Tab::startTempo);
        EXPECT_EQ(h.editor().document[Tab::cellIndex(0, 0, 0)], "5");
        EXPECT_EQ(h.editor().document[Tab::cellIndex(0, 5, 1)], "");
        EXPECT_EQ(folder.listing(), "");
        EXPECT_EQ(h.text(23, 1, 62), std::string(62, ' '));
    }
}

}  // namespace
