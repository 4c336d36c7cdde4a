// Tunings by name and by their six notes, with a capo; the names of the
// notes; the tunings that a posted tab's labels name.
#include <gtest/gtest.h>

#include <string>

#include "core/Tuning.h"

namespace {

struct AnswerCase {
    const char* answer;
    // The spelling counts too: half step down is described with flats, drop C# with sharps.
    const char* notes;  // Tunings::describe of the tuning read; "" for a wrong answer
    // Pitch of the lowest string, open[0], in semitones where 40 is E2. It tells apart tunings
    // whose note names are alike.
    int lowPitch;
    int capo;
};

// Case and extra spaces don't matter, and notes may be run together. Notes without octaves are
// placed near the standard strings, but a written octave is taken as it stands: E1 gives 28,
// twelve below the usual 40, though both are described as E. A capo may be 0 to 12 and needs a
// tuning before it, so "capo 2" alone is wrong.
const AnswerCase answers[] = {
    {"standard", "E A D G B E", 40, 0},
    {"Drop D", "D A D G B E", 38, 0},
    {"drop c#", "C# G# C# F# A# D#", 37, 0},
    {"DROP C", "C G C F A D", 36, 0},
    {"half step down", "Eb Ab Db Gb Bb Eb", 39, 0},
    {"whole step down", "D G C F A D", 38, 0},
    {"DADGAD", "D A D G A D", 38, 0},
    {"open d", "D A D F# A D", 38, 0},
    {"open e", "E B E G# B E", 40, 0},
    {"Open G", "D G D G B D", 38, 0},
    {"open a", "E A E A C# E", 40, 0},
    {"open c", "C G C G C E", 36, 0},
    {"  drop   d  capo 2", "D A D G B E", 38, 2},
    {"DADGBE", "D A D G B E", 38, 0},
    {"dadgbe", "D A D G B E", 38, 0},
    {"D A D G B E", "D A D G B E", 38, 0},
    {"Eb Ab Db Gb Bb Eb", "Eb Ab Db Gb Bb Eb", 39, 0},
    {"ebabdbgbbbeb", "Eb Ab Db Gb Bb Eb", 39, 0},
    {"C#G#C#F#A#D# Capo 12", "C# G# C# F# A# D#", 37, 12},
    {"D2 A2 D3 G3 B3 E4", "D A D G B E", 38, 0},
    {"E1 A2 D3 G3 B3 E4", "E A D G B E", 28, 0},
    {"standard capo 0", "E A D G B E", 40, 0},
    {"", "", 0, 0},
    {"drop e", "", 0, 0},
    {"DADGB", "", 0, 0},
    {"DADGBEE", "", 0, 0},
    {"H A D G B E", "", 0, 0},
    {"standard capo 13", "", 0, 0},
    {"standard capo", "", 0, 0},
    {"capo 2", "", 0, 0},
    {"standard capo -1", "", 0, 0},
};

class AnswerTable : public testing::TestWithParam<AnswerCase> {};

TEST_P(AnswerTable, ReadsTheTuning)
{
    const AnswerCase& c = GetParam();
    const std::optional<Tuning> tuning = Tunings::parse(c.answer);
    // Empty notes mark an answer that must be refused. The return is needed because there is then
    // no tuning for the checks below to look into.
    if (std::string(c.notes).empty()) {
        EXPECT_FALSE(tuning) << c.answer;
        return;
    }
    ASSERT_TRUE(tuning) << c.answer;
    EXPECT_EQ(Tunings::describe(*tuning), c.notes);
    EXPECT_EQ(tuning->open[0], c.lowPitch);
    EXPECT_EQ(tuning->capo, c.capo);
}

INSTANTIATE_TEST_SUITE_P(Tunings, AnswerTable, testing::ValuesIn(answers));

// Each note goes to the octave nearest its standard string. For the low E at 40, C could be 36 or
// 48, and 36 is closer; for the B at 59, C is 60, one step up.
TEST(Tunings, NotesAreTakenNearTheStandardStrings)
{
    // Open C's high strings go up, its low ones down.
    EXPECT_EQ(Tunings::parse("open c")->open, (std::array<int, 6>{36, 43, 48, 55, 60, 64}));
    // The same six pitches come out whether the tuning is named or spelled.
    EXPECT_EQ(Tunings::parse("CGCGCE")->open, Tunings::parse("open c")->open);
    // A tritone away goes down.
    EXPECT_EQ(Tunings::parse("A# A D G B E")->open[0], 34);
    EXPECT_TRUE(Tunings::parse("standard")->isStandard());
    EXPECT_FALSE(Tunings::parse("drop d")->isStandard());
}

// A pitch divided by 12 gives the octave plus one, and the remainder gives the note: 63 is 5 times
// 12 plus 3, so Eb4, and 0 is C-1. The flag picks flats or sharps for the black keys.
TEST(Tunings, ScientificNamesBothWays)
{
    EXPECT_EQ(Tunings::scientificName(40, false), "E2");
    EXPECT_EQ(Tunings::scientificName(63, true), "Eb4");
    EXPECT_EQ(Tunings::scientificName(61, false), "C#4");
    EXPECT_EQ(Tunings::scientificName(0, false), "C-1");
    // Both spellings of every pitch from 0 to 127 must read back as the same number.
    for (int pitch = 0; pitch <= 127; ++pitch)
        for (const bool flats : {false, true}) {
            const auto back = Tunings::parseScientific(Tunings::scientificName(pitch, flats));
            ASSERT_TRUE(back);
            EXPECT_EQ(back->pitch, pitch);
        }
    // Upper case, an octave and nothing after it are required. G#9 is well formed but would be
    // pitch 128, one past the highest.
    for (const char* wrong : {"", "E", "H2", "e2", "E22", "G9x", "G#9", "E 2"})
        EXPECT_FALSE(Tunings::parseScientific(wrong)) << wrong;
}

TEST(Tunings, LabelsOfAPostedTab)
{
    using Labels = std::array<std::string, 6>;
    // Labels run from the lowest string to the highest, and a small e is accepted for the high
    // one.
    EXPECT_EQ(Tunings::fromLabels(Labels{"D", "A", "D", "G", "B", "e"}), Tunings::named("drop d"));
    EXPECT_EQ(Tunings::fromLabels(Labels{"D", "A", "D", "G", "A", "D"}), Tunings::named("dadgad"));
    EXPECT_EQ(Tunings::fromLabels(Labels{"Eb", "Ab", "Db", "Gb", "Bb", "eb"}), Tunings::named("half step down"));
    // Sharps give the same tuning as the flats above, since D# and Eb are one pitch.
    EXPECT_EQ(Tunings::fromLabels(Labels{"D#", "G#", "C#", "F#", "A#", "D#"}), Tunings::named("half step down"));
    // A real note is not enough: F on the low string is refused here, just as an empty label or
    // one with a stray letter is.
    EXPECT_FALSE(Tunings::fromLabels(Labels{"F", "A", "D", "G", "B", "E"}));
    EXPECT_FALSE(Tunings::fromLabels(Labels{"", "A", "D", "G", "B", "E"}));
    EXPECT_FALSE(Tunings::fromLabels(Labels{"Ex", "A", "D", "G", "B", "E"}));
}

// Rows count down from the highest string while open[] starts at the lowest, so row 5 is open[0]
// and row 2 is open[3]. That is F# in open D, and Gb in half step down.
TEST(Tunings, StringLabelsFromTheTopRowDown)
{
    const Tuning dropD = *Tunings::named("drop d");
    EXPECT_EQ(Tunings::label(dropD, 5), "D");
    EXPECT_EQ(Tunings::label(dropD, 0), "E");
    EXPECT_EQ(Tunings::label(*Tunings::named("half step down"), 2), "Gb");
    EXPECT_EQ(Tunings::label(*Tunings::named("open d"), 2), "F#");
}

}  // namespace
