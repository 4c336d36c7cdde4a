// The MusicXML writer from a score model: the header, the staff, note
// values and ties, and where each technique is written.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "music/MusicXmlWriter.h"
#include "support/MusicXmlNotes.h"

namespace {

using Lines = std::vector<std::string>;

// Strings count from 1, the highest, to 6, the lowest. The pitch is passed in as a MIDI key and
// not worked out from string and fret, so a test must give one that fits its tuning: in standard
// tuning string 3 at fret 1 is 55 + 1 = 56.
ScoreNote note(int string, int fret, int pitch)
{
    ScoreNote result;
    result.string = string;
    result.fret = fret;
    result.pitch = pitch;
    return result;
}

// Length is in sixteenths, so 16 fills a 4/4 measure. A sound without notes is a rest, and one
// with several is a chord. The two flags tie the sound to its neighbours, which is how a note held
// over a barline is given as two sounds.
ScoreSound sound(int length, std::vector<ScoreNote> notes = {}, bool tiedFromPrevious = false,
                 bool tiedToNext = false)
{
    return ScoreSound{length, std::move(notes), tiedFromPrevious, tiedToNext};
}

TEST(MusicXmlWriter, HeaderPartAndTabStaff)
{
    Score score;
    score.title = "Tom & \"Jerry's\" <Riff>";
    score.artist = "A&B";
    // Names run from the lowest string to the highest, each a semitone below standard tuning.
    score.tuning = *Tunings::parse("Eb Ab Db Gb Bb Eb capo 2");
    score.measures = {ScoreMeasure{16, {4, 4}, {sound(16)}}};
    const std::string xml = MusicXmlWriter::write(score);

    // Reading the text back with a parser undoes the escaping, so the expected title and artist
    // below are the plain strings.
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(xml.c_str()));
    // The declaration is checked in the raw text because pugixml leaves it out of the tree by
    // default. With a start position of 0, rfind can match only at the very beginning.
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u);
    const pugi::xml_node root = document.child("score-partwise");
    EXPECT_STREQ(root.attribute("version").value(), "4.0");
    EXPECT_STREQ(root.child("work").child_value("work-title"), "Tom & \"Jerry's\" <Riff>");
    const pugi::xml_node creator = root.child("identification").child("creator");
    EXPECT_STREQ(creator.attribute("type").value(), "composer");
    EXPECT_STREQ(creator.text().get(), "A&B");
    const pugi::xml_node part = root.child("part-list").child("score-part");
    EXPECT_STREQ(part.child_value("part-name"), "Guitar");
    EXPECT_EQ(part.child("midi-instrument").child("midi-program").text().as_int(), 26);
    // A MusicXML part belongs to the score-part with the same id, so the two must agree whatever
    // the id is.
    EXPECT_STREQ(root.child("part").attribute("id").value(), part.attribute("id").value());

    const pugi::xml_node attributes = root.child("part").child("measure").child("attributes");
    // Four divisions to a quarter note make one unit of duration a sixteenth, the unit of the
    // model's lengths.
    EXPECT_EQ(attributes.child("divisions").text().as_int(), 4);
    EXPECT_STREQ(attributes.child("clef").child_value("sign"), "TAB");
    const pugi::xml_node details = attributes.child("staff-details");
    EXPECT_EQ(details.child("staff-lines").text().as_int(), 6);
    Lines tuning;
    for (pugi::xml_node line : details.children("staff-tuning"))
        tuning.push_back(std::string(line.attribute("line").value()) + ":" + line.child_value("tuning-step") +
                         line.child_value("tuning-alter") + line.child_value("tuning-octave"));
    EXPECT_EQ(tuning, (Lines{"1:E-12", "2:A-12", "3:D-13", "4:G-13", "5:B-13", "6:E-14"}));
    EXPECT_EQ(details.child("capo").text().as_int(), 2);

    score.tuning.capo = 0;
    score.title.clear();
    score.artist.clear();
    // Loading again replaces the whole tree and leaves root, attributes and details pointing into
    // the old one, so the checks below start from the document again.
    ASSERT_TRUE(document.load_string(MusicXmlWriter::write(score).c_str()));
    EXPECT_FALSE(document.child("score-partwise").child("work"));
    EXPECT_FALSE(document.child("score-partwise").child("identification").child("creator"));
    EXPECT_FALSE(document.select_node("//staff-details/capo"));
}

TEST(MusicXmlWriter, TextIsAlwaysWellFormedXml)
{
    struct Case {
        std::string in;
        std::string out;
    };
    // Each byte that cannot be kept becomes its own U+FFFD (EF BF BD), so the three bytes of the
    // surrogate give three. Some literals are split because a hex escape takes in every hex digit
    // after it: "\x01b" would be a single escape.
    const Case cases[] = {
        {"plain", "plain"},
        {"caf\xC3\xA9 \xE2\x99\xAB", "caf\xC3\xA9 \xE2\x99\xAB"},  // UTF-8 kept
        {"a\x01" "b\x1B", "a\xEF\xBF\xBD" "b\xEF\xBF\xBD"},       // control characters
        {"\xFF\xC3", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // no UTF-8, cut short
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // overlong
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
        {"tab\tline\n", "tab\tline\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MusicXmlWriter::xmlText(c.in), c.out) << c.in;
        // The same text also goes through a whole score as its title, where it must leave a
        // document that parses.
        Score score;
        score.title = c.in;
        pugi::xml_document document;
        EXPECT_TRUE(document.load_string(MusicXmlWriter::write(score).c_str())) << c.in;
    }
}

// Sounds of any length become written note values, tied; a time signature
// stands where the length of the measures changes.
TEST(MusicXmlWriter, NoteValuesTiesAndTimes)
{
    Score score;
    const ScoreNote e = note(6, 0, 40);
    const ScoreNote g = note(3, 1, 56);
    // Lengths that no single note value covers are split: 5 into 4 + 1, 10 into 8 + 2, 7 into 6 +
    // 1, 9 into 8 + 1. The 10 and the 7 are one E held across the barline, so its four pieces form
    // one chain of ties, the middle two with both a stop and a start.
    score.measures = {
        ScoreMeasure{16, {4, 4}, {sound(1), sound(5, {e, g}), sound(10, {e}, false, true)}},
        ScoreMeasure{16, {4, 4}, {sound(7, {e}, true, false), sound(9, {g})}},
        ScoreMeasure{12, {3, 4}, {sound(12, {g})}},
        ScoreMeasure{12, {3, 4}, {sound(12)}},
    };
    const std::string xml = MusicXmlWriter::write(score);
    // A measure with no time signature of its own shows its length alone, as the second and fourth
    // do.
    EXPECT_EQ(MusicXmlNotes::measures(xml), (Lines{"4/4 16", "16", "3/4 12", "12"}));
    // The number after the slash is the duration in sixteenths. Each note of a chord carries its
    // own ties.
    EXPECT_EQ(MusicXmlNotes::notes(xml), (Lines{
                                             "rest /1 16th",
                                             "E2 /4 quarter tie:start s6 f0",
                                             "chord G#3 /4 quarter tie:start s3 f1",
                                             "E2 /1 16th tie:stop s6 f0",
                                             "chord G#3 /1 16th tie:stop s3 f1",
                                             "E2 /8 half tie:start s6 f0",
                                             "E2 /2 eighth tie:stop tie:start s6 f0",
                                             "E2 /6 quarter. tie:stop tie:start s6 f0",
                                             "E2 /1 16th tie:stop s6 f0",
                                             "G#3 /8 half tie:start s3 f1",
                                             "G#3 /1 16th tie:stop s3 f1",
                                             "G#3 /12 half. s3 f1",
                                             "rest /12 half.",
                                         }));
}

// Beyond C0 and G9 no octave of MusicXML or key of MIDI reaches: the
// nearest is written, on the staff as for the notes.
TEST(MusicXmlWriter, PitchesBeyondTheRangeAreWrittenAtItsEnds)
{
    Score score;
    // Open strings are listed from the lowest. C0 is MIDI key 12 and G9 is 127, so the open 5 here
    // lies below the range and would need octave -1.
    score.tuning.open = {5, 45, 50, 55, 59, 64};
    score.measures = {ScoreMeasure{16, {4, 4}, {sound(8, {note(6, 0, 5)}), sound(8, {note(1, 99, 175)})}}};
    const std::string xml = MusicXmlWriter::write(score);
    // Only the pitch is moved into the range; string and fret are written as given.
    EXPECT_EQ(MusicXmlNotes::notes(xml), (Lines{"C0 /8 half s6 f0", "G9 /8 half s1 f99"}));
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(xml.c_str()));
    EXPECT_STREQ(document.select_node("//staff-tuning/tuning-octave").node().text().get(), "0");
}

// What starts a sound is written on its first piece, what leads on to the
// next note on its last.
TEST(MusicXmlWriter, TechniquesOnTheirPieces)
{
    // Each technique is set on one note, which the length of 5 below splits into pieces of 4 and
    // 1, so the expected lines show which piece gets which mark.
    ScoreNote bent = note(3, 7, 62);
    bent.bend = 2;
    bent.release = true;
    bent.vibrato = true;
    bent.legatoFrom = Legato::PullOff;
    bent.legatoTo = Legato::HammerOn;
    bent.slideFrom = true;
    bent.slideTo = true;
    ScoreNote dead = note(5, 3, 48);
    // The x of a dead note marks both of its pieces, as it tells how the note looks, while the tap
    // belongs to the attack and stands on the first alone.
    dead.dead = true;
    dead.tapped = true;
    Score score;
    score.measures = {ScoreMeasure{16, {4, 4}, {sound(5, {bent}), sound(11, {dead})}}};
    EXPECT_EQ(MusicXmlNotes::notes(MusicXmlWriter::write(score)),
              (Lines{
                  "D4 /4 quarter tie:start slur:stop slide:stop wavy-line:start1 s3 f7 pull-off:stop bend2 bend-2r",
                  "D4 /1 16th tie:stop slur:start slide:start wavy-line:stop1 s3 f7 hammer-on:start",
                  "C3 /8 half x tie:start s5 f3 tap",
                  "C3 /3 eighth. x tie:stop s5 f3",
              }));
}

// The wavy line of vibrato, one at a time: over each run of sounds with a
// vibrato note, from the first to the last piece of the run, or to the next
// note when the run is one piece; at the score's end, to its final barline.
TEST(MusicXmlWriter, AWavyLineStartsAndStopsOverItsVibratoNotes)
{
    ScoreNote low = note(6, 7, 47);
    low.vibrato = true;
    ScoreNote higher = note(6, 8, 48);
    higher.vibrato = true;
    const ScoreNote open = note(1, 0, 64);
    // Gives the type of the wavy line in the last measure's barline, or "" when there is none:
    // pugixml answers a lookup on a missing node or attribute with an empty one.
    const auto barlineStop = [](const std::string& xml) {
        pugi::xml_document document;
        document.load_string(xml.c_str());
        const pugi::xml_node barline = document.select_node("//measure[last()]/barline").node();
        EXPECT_STREQ(barline.child_value("bar-style"), "light-heavy");
        return std::string(barline.child("wavy-line").attribute("type").value());
    };
    struct Case {
        const char* name;
        std::vector<ScoreMeasure> measures;
        Lines notes;
        const char* atTheBarline;
    };
    // In the first case the run ends on the C3, so the line stops there and not on the open E4
    // that shares its chord. In the second the stop falls on a note without vibrato, since one
    // piece cannot hold both ends. In the last no note follows, which leaves the barline to take
    // the stop.
    const Case cases[] = {
        {"a run of two notes of one piece each, then the next note",
         {ScoreMeasure{8, {2, 4}, {sound(4, {low}), sound(4, {higher, open})}},
          ScoreMeasure{8, {2, 4}, {sound(8, {open})}}},
         {"B2 /4 quarter wavy-line:start1 s6 f7", "C3 /4 quarter wavy-line:stop1 s6 f8", "chord E4 /4 quarter s1 f0",
          "E4 /8 half s1 f0"},
         ""},
        {"one note of one piece: stopped on the next note",
         {ScoreMeasure{16, {4, 4}, {sound(4, {low}), sound(12, {open})}}},
         {"B2 /4 quarter wavy-line:start1 s6 f7", "E4 /12 half. wavy-line:stop1 s1 f0"}, ""},
        {"one note of two pieces", {ScoreMeasure{16, {4, 4}, {sound(5, {low}), sound(11, {open})}}},
         {"B2 /4 quarter tie:start wavy-line:start1 s6 f7", "B2 /1 16th tie:stop wavy-line:stop1 s6 f7",
          "E4 /8 half tie:start s1 f0", "E4 /3 eighth. tie:stop s1 f0"},
         ""},
        {"the score's last note", {ScoreMeasure{16, {4, 4}, {sound(16, {low})}}},
         {"B2 /16 whole wavy-line:start1 s6 f7"}, "stop"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Score score;
        score.measures = c.measures;
        const std::string xml = MusicXmlWriter::write(score);
        EXPECT_EQ(MusicXmlNotes::notes(xml), c.notes);
        EXPECT_EQ(barlineStop(xml), c.atTheBarline);
    }
}

}  // namespace
