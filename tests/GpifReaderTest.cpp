// A Guitar Pro 7 score read into a song: tracks from their staves,
// master bars with repeats, endings, sections and tempos, and beats with
// their rhythms, chord diagrams, texts and notes.
#include <gtest/gtest.h>

#include "music/GpifReader.h"
#include "support/ImportedFile.h"
#include "support/SongNotes.h"
#include "support/ZipFixture.h"

namespace {

// A small score that is linked by ids. The Bars of a master bar name one bar per track, so "2 3"
// is bar 2 for Lead and bar 3 for Kit. A bar names its voices, with -1 for an unused one, a voice
// its beats, and a beat its rhythm and notes. Strings count from 0 at the lowest, and the tuning
// runs from low to high.
const char* const score = R"(<?xml version="1.0" encoding="utf-8"?><GPIF>
<Score><Title><![CDATA[Song]]></Title><Artist><![CDATA[Band]]></Artist></Score>
<MasterTrack><Automations>
  <Automation><Type>Tempo</Type><Bar>0</Bar><Value>100 2</Value></Automation>
  <Automation><Type>Tempo</Type><Bar>1</Bar><Value>140 1</Value></Automation>
</Automations></MasterTrack>
<Tracks>
  <Track id="0"><Name><![CDATA[Lead]]></Name><Staves><Staff><Properties>
    <Property name="CapoFret"><Fret>2</Fret></Property>
    <Property name="Tuning"><Pitches>38 45 50 55 59 64</Pitches></Property>
    <Property name="DiagramCollection"><Items><Item id="c1" name="Am"/></Items></Property>
  </Properties></Staff></Staves></Track>
  <Track id="1"><Name>Kit</Name><InstrumentSet><Type>drumKit</Type></InstrumentSet></Track>
</Tracks>
<MasterBars>
  <MasterBar><Time>4/4</Time><Repeat start="true" end="false" count="0"/>
    <Section><Letter>A</Letter><Text>Intro</Text></Section><Bars>0 1</Bars></MasterBar>
  <MasterBar><Time>3/4</Time><Repeat start="false" end="true" count="3"/><AlternateEndings>1 2</AlternateEndings>
    <Bars>2 3</Bars></MasterBar>
</MasterBars>
<Bars><Bar id="0"><Voices>0 1 -1 -1</Voices></Bar><Bar id="1"><Voices>3 -1 -1 -1</Voices></Bar>
  <Bar id="2"><Voices>2 -1 -1 -1</Voices></Bar><Bar id="3"><Voices>-1 -1 -1 -1</Voices></Bar></Bars>
<Voices><Voice id="0"><Beats>0 1 2</Beats></Voice><Voice id="1"><Beats>3</Beats></Voice>
  <Voice id="2"><Beats>4</Beats></Voice><Voice id="3"><Beats>5</Beats></Voice></Voices>
<Beats>
  <Beat id="0"><Chord>c1</Chord><Rhythm ref="0"/><Notes>0 1</Notes></Beat>
  <Beat id="1"><GraceNotes>BeforeBeat</GraceNotes><Rhythm ref="1"/><Notes>2</Notes></Beat>
  <Beat id="2"><FreeText>loud</FreeText><Rhythm ref="2"/><Notes>3</Notes></Beat>
  <Beat id="3"><Rhythm ref="3"/></Beat>
  <Beat id="4"><Rhythm ref="3"/><Notes>4</Notes></Beat>
  <Beat id="5"><Rhythm ref="3"/><Notes>5</Notes></Beat>
</Beats>
<Notes>
  <Note id="0"><Properties><Property name="String"><String>0</String></Property>
    <Property name="Fret"><Fret>0</Fret></Property><Property name="PalmMuted"><Enable/></Property></Properties></Note>
  <Note id="1"><Vibrato>Slight</Vibrato><Properties><Property name="String"><String>5</String></Property>
    <Property name="Fret"><Fret>5</Fret></Property><Property name="HopoOrigin"><Enable/></Property></Properties></Note>
  <Note id="2"><Properties><Property name="String"><String>5</String></Property><Property name="Fret"><Fret>3</Fret></Property>
    <Property name="Slide"><Flags>16</Flags></Property></Properties></Note>
  <Note id="3"><LetRing/><Properties><Property name="String"><String>5</String></Property>
    <Property name="Fret"><Fret>7</Fret></Property><Property name="Bended"><Enable/></Property>
    <Property name="BendMiddleValue"><Float>100</Float></Property><Property name="BendDestinationValue"><Float>0</Float></Property>
    <Property name="HarmonicType"><HType>Natural</HType></Property><Property name="HarmonicFret"><HFret>7</HFret></Property>
  </Properties></Note>
  <Note id="4"><Tie origin="false" destination="true"/><Properties><Property name="String"><String>2</String></Property>
    <Property name="Fret"><Fret>2</Fret></Property><Property name="Muted"><Enable/></Property>
    <Property name="Tapped"><Enable/></Property></Properties></Note>
  <Note id="5"><Properties><Property name="Midi"><Number>36</Number></Property></Properties></Note>
</Notes>
<Rhythms><Rhythm id="0"><NoteValue>Quarter</NoteValue></Rhythm><Rhythm id="1"><NoteValue>16th</NoteValue></Rhythm>
  <Rhythm id="2"><NoteValue>Eighth</NoteValue><AugmentationDot count="1"/><PrimaryTuplet num="3" den="2"/></Rhythm>
  <Rhythm id="3"><NoteValue>Half</NoteValue></Rhythm></Rhythms>
</GPIF>)";

// The description covers the song's layout and the pitches. The checks after it cover what is
// looked up field by field, such as texts, durations and playing techniques.
TEST(GpifReader, TracksBarsBeatsAndNotes)
{
    std::string xml = score;
    const Song song = Gpif::readScore(xml);
    // A NOTE line gives track, start, string, fret and pitch. Strings are turned round, so string
    // 5 of the score is string 1 here, and the pitch is open string plus capo plus fret: 64 + 2 +
    // 5 = 71 and 38 + 2 + 0 = 40. A quarter is 960 long, so the grace note starts at 960 - 120 =
    // 840, and the second bar at 4 * 960 = 3840. Endings are bits: 1 and 2 give 1 + 2 = 3. The
    // tied note has no line here and is checked below.
    EXPECT_EQ(SongNotes::describe(song),
              (std::vector<std::string>{
                  "SCORE title=\"Song\" artist=\"Band\" tempo=100 bars=2",
                  "TRACK 1 name=\"Lead\" strings=6 tuning=64,59,55,50,45,38 capo=2 percussion=false",
                  "TRACK 2 name=\"Kit\" strings=0 tuning= capo=0 percussion=true",
                  "REPEAT bar=1 start=true count=0 endings=0",
                  "BAR 1 time=4/4 start=0",
                  "REPEAT bar=2 start=false count=3 endings=3",
                  "BAR 2 time=3/4 start=3840",
                  "NOTE 1 0 1 5 71",        // the capo sounds too
                  "NOTE 1 0 6 0 40",
                  "NOTE 1 840 1 3 69",      // a grace note, a 32nd before its beat
                  "NOTE 1 960 1 7 85",      // a natural harmonic at the seventh fret: 19 above the string
              }));
    // The marker is the Text of the section; its Letter, "A", is not part of it.
    EXPECT_EQ(song.bars[0].marker, "Intro");
    // The second number of a tempo is its unit: "100 2" stays 100, while "140 1" is halved to 70
    // quarters a minute.
    EXPECT_EQ(song.bars[1].tempo, 70);  // 140 eighths a minute
    const Song::Track& lead = song.tracks.front();
    // Three beats of voice 0 and one of voice 1 in the first bar, then one in the second. The
    // beats stand bar by bar and, within a bar, voice by voice.
    ASSERT_EQ(lead.beats.size(), 5u);
    // The beat of the score holds the id c1, which is looked up among the track's own diagrams to
    // get the name.
    EXPECT_EQ(song.textAt(lead.beats[0].chord), "Am");
    EXPECT_EQ(song.textAt(lead.beats[2].text), "loud");
    // An eighth is 480, the dot makes it 720, and three in the time of two take 720 * 2 / 3 = 480.
    EXPECT_EQ(lead.beats[2].duration, 480);  // a dotted eighth in a triplet
    // Voices count from 0, so this is the beat of the bar's second voice.
    EXPECT_EQ(lead.beats[3].voice, 1);
    const std::vector<Song::Note>& notes = lead.notes;
    // Notes follow the order of their beats, so the indexes below match the note ids 0 to 4 of the
    // score.
    ASSERT_EQ(notes.size(), 5u);
    EXPECT_TRUE(notes[0].palmMute);
    EXPECT_EQ(notes[1].legato, Song::Legato::ByFrets);
    EXPECT_TRUE(notes[1].vibrato);
    // The score gives the slide as flags, and 16 is the one read as sliding in from below.
    EXPECT_EQ(notes[2].slideIn, Song::SlideIn::FromBelow);
    // The bend is taken from its highest point, the middle value of 100, which becomes 2. Its
    // destination of 0 lies below that, so the bend also counts as released.
    EXPECT_EQ(notes[3].bend, 2);
    EXPECT_TRUE(notes[3].bendReleased);
    EXPECT_TRUE(notes[3].letRing);
    // The score's names differ from the song's: a tie's destination is tied, and Muted is dead,
    // apart from the PalmMuted of the first note.
    EXPECT_TRUE(notes[4].tied && notes[4].dead && notes[4].tapped);
    // The drum's note has no string: the tab has no place for it.
    EXPECT_TRUE(song.tracks[1].notes.empty());
    // The beat stays although its note was left out, and the second bar, whose voices are all -1,
    // adds none.
    EXPECT_EQ(song.tracks[1].beats.size(), 1u);
}

// Wraps the same score in a zip archive beside another entry, so the reader has to find it by its
// path. The title and the number of tracks are enough here, since the test above checks the rest.
TEST(GpifReader, AGpFileIsTheScoreInItsArchive)
{
    const Song song = Gpif::read(ZipFixture::archive({{"VERSION", "7"}, {"Content/score.gpif", score}}), machineLibrary());
    EXPECT_EQ(song.title, "Song");
    EXPECT_EQ(song.tracks.size(), 2u);
}

}  // namespace
