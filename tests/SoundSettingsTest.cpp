// "T" (tuning and capo) and "M" (tempo and time signature): what the answers set, what a wrong
// or empty answer leaves, undo and redo of them, and erase all setting them
// back with undo bringing them back.
#include <gtest/gtest.h>

#include "support/Harness.h"

namespace {

// Tuning and capo are taken from one answer or not at all: "standard capo 13" leaves drop D in
// place and does not set standard tuning without the capo. An empty answer keeps the old tuning
// without a message.
TEST(SoundSettings, TuningAnswers)
{
    struct Case {
        const char* keys;
        const char* lowLabel;  // row 6, columns 2 and 3
        int lowPitch;
        int capo;
        const char* prompt;  // row 23 once the keys are used up
    };
    const Case cases[] = {
        {"T<wait>dadgad<Enter>", "D ", 38, 0, ""},
        {"T<wait>Eb Ab Db Gb Bb Eb capo 3<Enter>", "Eb", 39, 3, ""},
        {"T<wait>drop d<Enter><wait>T<wait>standard<Enter>", "E ", 40, 0, ""},
        {"T<wait>drop d<Enter><wait>T<wait>drop x<Enter>", "D ", 38, 0, "Unknown tuning"},
        {"T<wait>drop d<Enter><wait>T<wait><Enter>", "D ", 38, 0, ""},
        {"T<wait>drop d<Enter><wait>T<wait>standard capo 13<Enter>", "D ", 38, 0, "Unknown tuning"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Harness h(c.keys);
        EXPECT_EQ(h.text(6, 2, 2), c.lowLabel);
        EXPECT_EQ(h.text(14, 2, 2), c.lowLabel);
        // open[0] is the low string, the opposite of the cells' numbering, where the low string is
        // 5. Pitches count semitones, so E is 40, Eb 39 and D 38.
        EXPECT_EQ(h.editor().document.tuning.open[0], c.lowPitch);
        EXPECT_EQ(h.editor().document.tuning.capo, c.capo);
        // Without a capo the six cells must be blank, so an earlier label has to be wiped.
        EXPECT_EQ(h.text(7, 5, 6), c.capo ? "Capo " + std::to_string(c.capo) : "      ");
        EXPECT_EQ(h.text(23, 1, 14).substr(0, std::string(c.prompt).size()), c.prompt);
    }
}

// The first item is the tempo, from 20 to 400 with both ends allowed, and the rest is the time
// signature. So "6/8" alone is refused as a tempo, and "90 bpm" as a signature.
TEST(SoundSettings, TempoAnswers)
{
    const char* const wrongSignature = "Time signature is 1 to 32 over 2, 4, 8 or 16";
    struct Case {
        const char* keys;
        int tempo;
        const char* signature;  // "": none
        const char* prompt;
    };
    // A tempo given alone removes an earlier signature, whereas an empty or refused answer leaves
    // both as they were: after "100 6/8", the answer "90" gives 90 with none, but "90 x" keeps 100
    // and 6/8. The untouched tempo is 120.
    const Case cases[] = {
        {"M<wait>90<Enter>", 90, "", ""},
        {"M<wait>20<Enter>", 20, "", ""},
        {"M<wait>400<Enter>", 400, "", ""},
        {"M<wait>19<Enter>", 120, "", "Tempo is 20 to 400"},
        {"M<wait>fast<Enter>", 120, "", "Tempo is 20 to 400"},
        {"M<wait>6/8<Enter>", 120, "", "Tempo is 20 to 400"},
        {"M<wait><Enter>", 120, "", ""},
        {"M<wait>100 6/8<Enter>", 100, "6/8", ""},
        {"M<wait>  100   3/4 <Enter>", 100, "3/4", ""},
        {"M<wait>100 32/16<Enter>", 100, "32/16", ""},
        {"M<wait>100 6/8<Enter><wait>M<wait>90<Enter>", 90, "", ""},
        {"M<wait>100 6/8<Enter><wait>M<wait>90 x<Enter>", 100, "6/8", wrongSignature},
        {"M<wait>90 bpm<Enter>", 120, "", wrongSignature},
        {"M<wait>100 6/7<Enter>", 120, "", wrongSignature},
        {"M<wait>100 0/4<Enter>", 120, "", wrongSignature},
        {"M<wait>100 33/4<Enter>", 120, "", wrongSignature},
        {"M<wait>100 6/8 fast<Enter>", 120, "", wrongSignature},
        {"M<wait>100 -6/8<Enter>", 120, "", wrongSignature},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Harness h(c.keys);
        EXPECT_EQ(h.editor().document.tempo, c.tempo);
        const auto& signature = h.editor().document.timeSignature;
        EXPECT_EQ(signature ? TimeSignatures::text(*signature) : "", c.signature);
        EXPECT_EQ(h.text(23, 1, 50).substr(0, std::string(c.prompt).size()), c.prompt);
    }
}

TEST(SoundSettings, AWrongAnswersKeyActsAfterTheMessage)
{
    Harness h("T<wait>drop x<Enter>");
    // One key press does both things: it clears the message and is typed as a note.
    h.run("7");
    EXPECT_EQ(h.editor().document[0], "7");
    EXPECT_EQ(h.text(23, 1, 14), std::string(14, ' '));
}

TEST(SoundSettings, UndoAndRedoTakeThemBack)
{
    // Each answer is one undo step, however much it sets. The first "u" takes back tempo and
    // signature together and leaves the tuning, and the second takes back tuning and capo.
    Harness h("T<wait>drop d capo 2<Enter><wait>M<wait>90 6/8<Enter>");
    h.run("u");
    EXPECT_EQ(h.editor().document.tempo, 120);
    EXPECT_FALSE(h.editor().document.timeSignature);
    EXPECT_EQ(h.editor().document.tuning, *Tunings::parse("drop d capo 2"));
    h.run("u");
    EXPECT_TRUE(h.editor().document.tuning.isStandard());
    EXPECT_EQ(h.text(6, 2, 2), "E ");
    EXPECT_EQ(h.text(7, 5, 6), "      ");
    // Redo goes the other way round, the tuning first and then the tempo.
    h.run("U<wait>U");
    EXPECT_EQ(h.text(6, 2, 2), "D ");
    EXPECT_EQ(h.text(7, 5, 6), "Capo 2");
    EXPECT_EQ(h.editor().document.tempo, 90);
    EXPECT_EQ(h.editor().document.timeSignature, (TimeSignature{6, 8}));
}

// Undo and redo of a note made after the settings must not carry older settings back with them, so
// they are checked after both keys.
TEST(SoundSettings, UndoingANoteKeepsThem)
{
    Harness h("T<wait>drop d<Enter><wait>M<wait>90<Enter><wait>7<wait>u");
    EXPECT_EQ(h.editor().document[0], "");
    EXPECT_EQ(h.editor().document.tuning, *Tunings::named("drop d"));
    EXPECT_EQ(h.editor().document.tempo, 90);
    h.run("U");
    EXPECT_EQ(h.editor().document[0], "7");
    EXPECT_EQ(h.editor().document.tuning, *Tunings::named("drop d"));
    EXPECT_EQ(h.editor().document.tempo, 90);
    EXPECT_EQ(h.text(6, 2, 2), "D ");
}

TEST(SoundSettings, EraseAllSetsThemBackAndUndoBringsThemBack)
{
    // Erase all, confirmed with "y", is a single step: one "u" returns the note, tuning, tempo and
    // signature at once.
    Harness h("7<wait>T<wait>open g<Enter><wait>M<wait>60 3/8<Enter><wait>e<wait>y");
    EXPECT_TRUE(h.editor().document.tuning.isStandard());
    EXPECT_EQ(h.editor().document.tempo, 120);
    EXPECT_FALSE(h.editor().document.timeSignature);
    EXPECT_EQ(h.text(6, 2, 2), "E ");
    h.run("u");
    EXPECT_EQ(h.editor().document[0], "7");
    EXPECT_EQ(h.editor().document.tuning, *Tunings::named("open g"));
    EXPECT_EQ(h.editor().document.tempo, 60);
    EXPECT_EQ(h.editor().document.timeSignature, (TimeSignature{3, 8}));
    // The low string of open G is tuned to D, so the label proves that the screen follows the
    // restored tuning.
    EXPECT_EQ(h.text(6, 2, 2), "D ");
}

}  // namespace
