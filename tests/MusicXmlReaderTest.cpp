// MusicXML read into a song: parts as tracks, the TAB staff's strings and
// frets or strings chosen for the pitches, time from durations, backups and
// voices, and the bars' repeats, endings, sections, chords and words.
#include <gtest/gtest.h>

#include "music/ImportFailure.h"
#include "support/ImportedFile.h"
#include "support/ZipFixture.h"

namespace {

// Builds small MusicXML documents from strings, reads them with importedSong and compares the Song
// with short text lines. The score function wraps parts in a header, note and tabNote write single
// notes, and beats flattens one track into a line per beat. Durations in the XML count divisions
// of a quarter note, while a Song counts 960 ticks to the quarter, so most expected starts are a
// sum of durations times 960 over the divisions. The part list names P1 "Lead" and P2 "Kit" in
// each document, even where a test supplies P1 alone.
std::string score(const std::string& parts, const std::string& head = "")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE score-partwise PUBLIC \"-//Recordare//DTD MusicXML 4.0 Partwise//EN\" "
           "\"http://www.musicxml.org/dtds/partwise.dtd\">\n<score-partwise version=\"4.0\">" +
           head + "<part-list><score-part id=\"P1\"><part-name>Lead</part-name></score-part>"
                  "<score-part id=\"P2\"><part-name>Kit</part-name></score-part></part-list>" +
           parts + "</score-partwise>";
}

// A note of a pitch written "C4", "Eb4", "F#3"; `more` holds what goes
// before its pitch and, after a "|", what goes after its duration.
std::string note(const std::string& pitch, int duration, const std::string& more = "")
{
    // The step is the first character and the octave the last, so an octave has to be a single
    // digit.
    const std::string step = pitch.substr(0, 1);
    // Three characters mean an accidental in the middle: "#" raises by one semitone and any other
    // character lowers by one.
    const std::string alter = pitch.size() == 3 ? (pitch[1] == '#' ? "<alter>1</alter>" : "<alter>-1</alter>") : "";
    // Without a "|" find returns npos, so substr keeps the whole of `more` before the pitch and
    // nothing follows the duration.
    return "<note>" + more.substr(0, more.find('|')) + "<pitch><step>" + step + "</step>" + alter + "<octave>" +
           pitch.substr(pitch.size() - 1) + "</octave></pitch><duration>" + std::to_string(duration) +
           "</duration>" + (more.find('|') == std::string::npos ? "" : more.substr(more.find('|') + 1)) + "</note>";
}

// Every beat of a track: "bar:tick" (a grace note's with "g"), its voice,
// its chord name and text, and its notes ("string:fret" and marks).
std::vector<std::string> beats(const Song& song, int trackIndex = 0)
{
    const Song::Track& track = song.tracks[static_cast<std::size_t>(trackIndex)];
    std::vector<std::string> lines;
    for (const Song::Beat& beat : track.beats) {
        // The start counts from the beginning of the beat's bar, not of the song.
        std::string line = std::to_string(beat.bar) + ":" + std::to_string(beat.start) + (beat.grace ? "g" : "") +
                           " v" + std::to_string(beat.voice);
        if (beat.chord != Song::noText)
            line += " [" + song.textAt(beat.chord) + "]";
        if (beat.text != Song::noText)
            line += " \"" + song.textAt(beat.text) + "\"";
        // The notes of a track lie in one list and a beat owns a run of it, noteCount long from
        // firstNote. A beat with no notes gives a line that ends after its voice and texts.
        for (std::uint32_t index = beat.firstNote; index < beat.firstNote + beat.noteCount; ++index) {
            const Song::Note& one = track.notes[index];
            line += " " + std::to_string(one.string) + ":" + std::to_string(one.fret);
            if (one.tied)
                line += " tied";
            if (one.dead)
                line += " x";
            if (one.legato == Song::Legato::HammerOn)
                line += " h";
            if (one.legato == Song::Legato::PullOff)
                line += " p";
            // Slides of different kinds print alike.
            if (one.slideOut != Song::SlideOut::None)
                line += " /";
            // A release is shown only together with a bend: "b2r" is a bend of 2 that is let down
            // again.
            if (one.bend != 0)
                line += " b" + std::to_string(one.bend) + (one.bendReleased ? "r" : "");
            if (one.vibrato)
                line += " ~";
            if (one.tapped)
                line += " t";
            if (one.harmonic == Song::Harmonic::Natural)
                line += " harm";
        }
        lines.push_back(line);
    }
    return lines;
}

const std::string tabAttributes =
    "<attributes><divisions>4</divisions><time><beats>4</beats><beat-type>4</beat-type></time>"
    "<staves>2</staves><clef number=\"1\"><sign>G</sign><line>2</line></clef>"
    "<clef number=\"2\"><sign>TAB</sign><line>5</line></clef>"
    "<staff-details number=\"2\"><staff-lines>6</staff-lines>"
    "<staff-tuning line=\"1\"><tuning-step>E</tuning-step><tuning-alter>-1</tuning-alter><tuning-octave>2</tuning-octave></staff-tuning>"
    "<staff-tuning line=\"2\"><tuning-step>A</tuning-step><tuning-alter>-1</tuning-alter><tuning-octave>2</tuning-octave></staff-tuning>"
    "<staff-tuning line=\"3\"><tuning-step>D</tuning-step><tuning-alter>-1</tuning-alter><tuning-octave>3</tuning-octave></staff-tuning>"
    "<staff-tuning line=\"4\"><tuning-step>G</tuning-step><tuning-alter>-1</tuning-alter><tuning-octave>3</tuning-octave></staff-tuning>"
    "<staff-tuning line=\"5\"><tuning-step>B</tuning-step><tuning-alter>-1</tuning-alter><tuning-octave>3</tuning-octave></staff-tuning>"
    "<staff-tuning line=\"6\"><tuning-step>E</tuning-step><tuning-alter>-1</tuning-alter><tuning-octave>4</tuning-octave></staff-tuning>"
    "<capo>2</capo></staff-details></attributes>";

// The note goes on staff 2, the TAB staff of tabAttributes. Pitch, string and fret are written
// independently, with no check that they agree. `technical` adds techniques after the fret, and
// `before` goes in front of the pitch.
std::string tabNote(const std::string& pitch, int duration, int string, int fret, const std::string& technical = "",
                    const std::string& before = "")
{
    return note(pitch, duration,
                before + "|<staff>2</staff><notations><technical><string>" + std::to_string(string) +
                    "</string><fret>" + std::to_string(fret) + "</fret>" + technical + "</technical></notations>");
}

TEST(MusicXmlReader, ATabStaffGivesItsStringsFretsTuningAndCapo)
{
    // The notation note fills 16 divisions and the backup returns by the same 16, so the TAB notes
    // start at 0 again. Their durations 8, 4 and 4 put them at 0, 8 * 960 / 4 = 1920 and 2880.
    // Without the backup they would follow the C4.
    const std::string part =
        "<part id=\"P1\"><measure number=\"1\">" + tabAttributes +
        "<direction><sound tempo=\"90\"/></direction>"
        // The notation staff, read past: its notes stand on the TAB staff too.
        + note("C4", 16, "|<staff>1</staff>") + "<backup><duration>16</duration></backup>" +
        tabNote("B2", 8, 5, 3) + tabNote("F4", 4, 1, 1, "<hammer-on type=\"start\">H</hammer-on>") +
        tabNote("G4", 4, 1, 3) + "</measure></part>";
    const Song song = importedSong("tab.musicxml",
                                       score(part, "<work><work-title>Riff</work-title></work><identification>"
                                                   "<creator type=\"composer\">Band</creator></identification>"));
    EXPECT_EQ(song.title, "Riff");
    EXPECT_EQ(song.artist, "Band");
    EXPECT_EQ(song.tempo, 90);
    // The header declares two parts, but a part without measures of its own makes no track.
    ASSERT_EQ(song.tracks.size(), 1u);
    const Song::Track& track = song.tracks.front();
    EXPECT_EQ(track.name, "Lead");
    // Listed from the top string down, the reverse of the order of the tuning lines in the file.
    EXPECT_EQ(track.tuning, (std::vector<int>{63, 58, 54, 49, 44, 39}));
    EXPECT_TRUE(track.flats);
    EXPECT_EQ(track.capo, 2);
    // The hammer-on stands on the note it starts from, fret 1, and not on the fret 3 it leads to.
    // The frets are those written in the file, with the capo kept apart in track.capo.
    EXPECT_EQ(beats(song), (std::vector<std::string>{"0:0 v0 5:3", "0:1920 v0 1:1 h", "0:2880 v0 1:3"}));
}

TEST(MusicXmlReader, NotesWithoutStringsArePlacedAsAGuitaristPlaysThem)
{
    // Guitar notation sounds an octave below where it is written: C4 E4
    // G4 C5 E5 written are the open C chord.
    const Song song = importedSong(
        "chord.xml", score("<part id=\"P1\"><measure number=\"1\"><attributes><divisions>1</divisions><transpose>"
                           "<chromatic>0</chromatic><octave-change>-1</octave-change></transpose></attributes>" +
                           note("C4", 4) + note("E4", 4, "<chord/>") + note("G4", 4, "<chord/>") +
                           note("C5", 4, "<chord/>") + note("E5", 4, "<chord/>") + "</measure></part>"));
    // No tuning is given, so standard tuning is taken.
    EXPECT_EQ(song.tracks.front().tuning, (std::vector<int>{64, 59, 55, 50, 45, 40}));
    // Written C4 is 60 and sounds as 48, which is 45 + 3, string 5 at fret 3; written C5 sounds as
    // 60, string 2 at fret 1. The chord elements put all five notes on one beat.
    EXPECT_EQ(beats(song), (std::vector<std::string>{"0:0 v0 5:3 4:2 3:0 2:1 1:0"}));
}

TEST(MusicXmlReader, TimeFromDurationsBackupsAndVoices)
{
    // With two divisions to the quarter the E4 lasts 480 ticks and the A4, three divisions, 1440.
    // The forward brings the position to eight divisions, the full bar, so that the backup of
    // eight lands at its start for voice 2. The second bar changes to six divisions, where a
    // duration of 2 is 320 ticks and no longer 960.
    const std::string part =
        "<part id=\"P1\"><measure number=\"1\"><attributes><divisions>2</divisions></attributes>" +
        note("E4", 1, "|<voice>1</voice>") + note("G4", 1, "<grace/>|<voice>1</voice>") +
        note("A4", 3, "|<voice>1</voice><dot/>") + "<forward><duration>4</duration></forward>" +
        "<backup><duration>8</duration></backup>" + note("E2", 8, "|<voice>2</voice>") +
        "</measure><measure number=\"2\"><attributes><divisions>6</divisions></attributes>" +
        note("B3", 2, "|<voice>1</voice><time-modification><actual-notes>3</actual-notes>"
                      "<normal-notes>2</normal-notes></time-modification>") +
        note("B3", 2, "|<voice>1</voice>") + "</measure></part>";
    const Song song = importedSong("time.musicxml", score(part));
    ASSERT_EQ(song.bars.size(), 2u);
    EXPECT_EQ(song.bars[1].start, 3840);
    // The grace note takes no time from the bar, although it carries a duration: the A4 still
    // starts at 480 and the grace note is set 120 ticks before it. Within a bar the beats of voice
    // 0 come before those of voice 1.
    EXPECT_EQ(beats(song), (std::vector<std::string>{"0:0 v0 1:0", "0:360g v0 1:3", "0:480 v0 1:5", "0:0 v1 6:0",
                                                      "1:0 v0 2:0", "1:320 v0 2:0"}));
    // Index 2 is the dotted A4, after the E4 and the grace note; index 4 is the first beat of the
    // second bar, as the E2 of the other voice takes index 3.
    EXPECT_EQ(song.tracks.front().beats[2].dots, 1);
    EXPECT_EQ(song.tracks.front().beats[4].tupletEnters, 3);
    EXPECT_EQ(song.tracks.front().beats[4].duration, 320);
}

TEST(MusicXmlReader, RepeatsEndingsSectionsChordsAndWords)
{
    const auto measure = [](int number, const std::string& inside) {
        return "<measure number=\"" + std::to_string(number) + "\">" + inside + "</measure>";
    };
    const std::string harmonyAm =
        "<harmony><root><root-step>A</root-step></root><kind>minor</kind></harmony>";
    const std::string harmonyGB = "<harmony><root><root-step>G</root-step></root><kind>major</kind>"
                                  "<bass><bass-step>B</bass-step></bass></harmony>";
    // Measures 2 and 3 share the first ending, which starts in one and stops in the other with the
    // repeat. Measure 4 is a single ending for the second and third times through.
    const std::string part =
        "<part id=\"P1\">" +
        measure(1, "<attributes><divisions>1</divisions><time><beats>3</beats><beat-type>4</beat-type></time>"
                   "</attributes><barline location=\"left\"><repeat direction=\"forward\"/></barline>"
                   "<direction><direction-type><rehearsal>Verse</rehearsal></direction-type></direction>" +
                       harmonyAm + note("A2", 3)) +
        measure(2, "<barline location=\"left\"><ending number=\"1\" type=\"start\"/></barline>"
                   "<direction><direction-type><words>let ring</words></direction-type></direction>" +
                       harmonyGB + note("B2", 3)) +
        measure(3, note("B2", 3) + "<barline location=\"right\"><ending number=\"1\" type=\"stop\"/>"
                                   "<repeat direction=\"backward\" times=\"3\"/></barline>") +
        measure(4, "<barline location=\"left\"><ending number=\"2, 3\" type=\"start\"/></barline>" + note("C3", 3) +
                       "<barline location=\"right\"><ending number=\"2, 3\" type=\"discontinue\"/></barline>") +
        "</part>";
    const Song song = importedSong("form.musicxml", score(part));
    ASSERT_EQ(song.bars.size(), 4u);
    EXPECT_TRUE(song.bars[0].repeatStart);
    EXPECT_EQ(song.bars[0].marker, "Verse");
    EXPECT_EQ(song.bars[0].numerator, 3);
    // A bar of 3/4 is 3 * 960 = 2880 ticks, and three of them come before the fourth bar.
    EXPECT_EQ(song.bars[3].start, 3 * 2880);
    EXPECT_EQ(song.bars[1].endings, 1u);
    // The ending also covers the bar where it stops, though that bar has no start element.
    EXPECT_EQ(song.bars[2].endings, 1u);
    EXPECT_EQ(song.bars[2].repeatTimes, 3);
    // Endings are a set of bits, the first being bit 0: "2, 3" is 2 + 4 = 6.
    EXPECT_EQ(song.bars[3].endings, 6u);
    // The rehearsal mark went to the bar's marker, while plain words stay with the beat. A chord
    // name belongs to the beat it stands before and is not carried on, so the third bar shows
    // none.
    EXPECT_EQ(beats(song), (std::vector<std::string>{"0:0 v0 [Am] 5:0", "1:0 v0 [G/B] \"let ring\" 5:2",
                                                      "2:0 v0 5:2", "3:0 v0 5:3"}));
}

TEST(MusicXmlReader, TechniquesOfTheNotes)
{
    // Six notes of two divisions and one of four fill the bar of 16, so the starts are 480 ticks
    // apart. The pitch is E4 throughout, while strings and frets vary: what the file gives as
    // string and fret decides the place.
    const std::string part =
        "<part id=\"P1\"><measure number=\"1\">" + tabAttributes +
        tabNote("E4", 2, 1, 5, "<pull-off type=\"start\">P</pull-off>") +
        tabNote("E4", 2, 1, 3, "<bend><bend-alter>2</bend-alter></bend><bend><bend-alter>-2</bend-alter><release/></bend>") +
        tabNote("E4", 2, 2, 7, "<tap>T</tap>") +
        note("E4", 2, "|<staff>2</staff><notehead>x</notehead><notations><technical><string>6</string><fret>0</fret>"
                     "</technical></notations>") +
        note("E4", 2, "|<staff>2</staff><notations><slide type=\"start\"/><ornaments><wavy-line type=\"start\"/>"
                     "</ornaments><technical><string>3</string><fret>5</fret></technical></notations>") +
        note("E4", 2, "|<staff>2</staff><tie type=\"stop\"/><notations><ornaments><wavy-line type=\"stop\"/>"
                     "</ornaments><technical><string>3</string><fret>5</fret></technical></notations>") +
        tabNote("E4", 4, 1, 12, "<harmonic><natural/></harmonic>") + "</measure></part>";
    const Song song = importedSong("techniques.musicxml", score(part));
    // The second bend element only marks the release and leaves the bend at 2. The wavy line stops
    // on the very next note, so that tied note has no vibrato of its own.
    EXPECT_EQ(beats(song), (std::vector<std::string>{"0:0 v0 1:5 p", "0:480 v0 1:3 b2r", "0:960 v0 2:7 t",
                                                      "0:1440 v0 6:0 x", "0:1920 v0 3:5 / ~", "0:2400 v0 3:5 tied",
                                                      "0:2880 v0 1:12 harm"}));
}

// A wavy line is vibrato from the note it starts on to the one it stops
// on, that one too; a line stopping on the next note marks the first alone,
// as Fretly writes the vibrato of a single note.
TEST(MusicXmlReader, AWavyLineIsVibratoOverItsNotes)
{
    const auto wavy = [](const char* type) {
        return std::string("|<notations><ornaments><wavy-line type=\"") + type + "\"/></ornaments></notations>";
    };
    // The first line runs from E4 to G4, so F4 gets vibrato without any mark of its own, and A4
    // after the stop gets none. The second starts on B4 and stops on C5, the next note, which
    // stays plain.
    const std::string part = "<part id=\"P1\"><measure number=\"1\"><attributes><divisions>1</divisions></attributes>" +
                             note("E4", 1, wavy("start")) + note("F4", 1) + note("G4", 1, wavy("stop")) +
                             note("A4", 1) + note("B4", 1, wavy("start")) + note("C5", 1, wavy("stop")) +
                             note("D5", 1) + "</measure></part>";
    // The seven quarters stay in bar 0 up to tick 5760: notes past four beats are not moved to a
    // new bar.
    EXPECT_EQ(beats(importedSong("vibrato.musicxml", score(part))),
              (std::vector<std::string>{"0:0 v0 1:0 ~", "0:960 v0 1:1 ~", "0:1920 v0 1:3 ~", "0:2880 v0 1:5",
                                        "0:3840 v0 1:7 ~", "0:4800 v0 1:8", "0:5760 v0 1:10"}));
}

TEST(MusicXmlReader, APercussionPartIsATrackOfDrums)
{
    // The percussion clef marks the second part as drums; its note is unpitched and has no string
    // or fret to read.
    const std::string parts =
        "<part id=\"P1\"><measure number=\"1\"><attributes><divisions>1</divisions></attributes>" + note("E4", 4) +
        "</measure></part><part id=\"P2\"><measure number=\"1\"><attributes><divisions>1</divisions>"
        "<clef><sign>percussion</sign></clef></attributes><note><unpitched><display-step>C</display-step>"
        "<display-octave>5</display-octave></unpitched><duration>4</duration></note></measure></part>";
    const Song song = importedSong("band.musicxml", score(parts));
    // An ASSERT, since the checks below index the second track and must not run without it.
    ASSERT_EQ(song.tracks.size(), 2u);
    EXPECT_EQ(song.tracks[1].name, "Kit");
    EXPECT_TRUE(song.tracks[1].percussion);
    // The track is kept, with its name, but the unpitched hit adds no note to it.
    EXPECT_TRUE(song.tracks[1].notes.empty());
    EXPECT_FALSE(song.tracks[0].percussion);
}

TEST(MusicXmlReader, AnMxlIsReadThroughItsContainer)
{
    const std::string part = "<part id=\"P1\"><measure number=\"1\"><attributes><divisions>1</divisions>"
                             "</attributes>" + note("E2", 4) + "</measure></part>";
    // The score lies in a subfolder under a name that the container's rootfile entry gives, so it
    // is found by following that path. The upper-case ending of the file name must not matter
    // either.
    const std::string file = ZipFixture::archive({
        {"mimetype", "application/vnd.recordare.musicxml", false},
        {"META-INF/container.xml", "<container><rootfiles><rootfile full-path=\"songs/riff.musicxml\"/></rootfiles>"
                                   "</container>"},
        {"songs/riff.musicxml", score(part)},
    });
    const Song song = importedSong("Riff.MXL", file);
    // E2 is 40, the open lowest string in standard tuning.
    EXPECT_EQ(beats(song), (std::vector<std::string>{"0:0 v0 6:0"}));
}

}  // namespace
