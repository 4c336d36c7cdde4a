// The MIDI file of the tab, read back by the tests' own reader: the header,
// the tempo, the time signatures, the program, the pitches and start times of the notes (a
// measure line taking no time), the techniques as velocities and pitch
// bends, and a tab of every kind of cell still giving a well-formed file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "music/MidiFile.h"
#include "music/Performance.h"
#include "support/CellValues.h"
#include "support/MidiReader.h"
#include "support/MusicFixtures.h"

namespace {

using MusicFixtures::tabOf;
using Strings = std::vector<std::string>;

MidiReader::File midiOf(const TabDocument& document)
{
    const std::optional<MidiReader::File> file = MidiReader::read(MidiFile::write(document, "song"));
    EXPECT_TRUE(file);
    return file.value_or(MidiReader::File{});
}

const std::vector<MidiReader::Event>& onlyTrack(const MidiReader::File& file)
{
    static const std::vector<MidiReader::Event> none;
    return file.tracks.size() == 1 ? file.tracks[0] : none;
}

// "key@tick/velocity" of every note-on, and "-key@tick" of every note-off.
Strings notesOf(const MidiReader::File& file)
{
    Strings out;
    for (const MidiReader::Event& e : onlyTrack(file)) {
        if (e.kind() == 0x90 && e.data2 > 0)
            out.push_back(std::to_string(e.data1) + "@" + std::to_string(e.tick) + "/" + std::to_string(e.data2));
        else if (e.kind() == 0x80 || (e.kind() == 0x90 && e.data2 == 0))
            out.push_back("-" + std::to_string(e.data1) + "@" + std::to_string(e.tick));
    }
    return out;
}

std::vector<std::pair<int, int>> bendsOf(const MidiReader::File& file)
{
    std::vector<std::pair<int, int>> out;
    for (const MidiReader::Event& e : onlyTrack(file))
        if (e.kind() == 0xe0)
            out.emplace_back(e.tick, e.wheel());
    return out;
}

const MidiReader::Event* metaOf(const MidiReader::File& file, int type)
{
    for (const MidiReader::Event& e : onlyTrack(file))
        if (e.status == 0xff && e.type == type)
            return &e;
    return nullptr;
}

TEST(MidiFile, HeaderTrackTempoAndProgram)
{
    auto document = tabOf({{"3"}});
    document->tempo = 90;
    const MidiReader::File file = midiOf(*document);
    EXPECT_EQ(file.format, 1);
    ASSERT_EQ(file.tracks.size(), 1u);
    EXPECT_EQ(file.division, 480);
    ASSERT_TRUE(metaOf(file, 0x03));
    EXPECT_EQ(metaOf(file, 0x03)->meta, "song");
    ASSERT_TRUE(metaOf(file, 0x51));
    EXPECT_EQ(metaOf(file, 0x51)->meta, std::string("\x0a\x2c\x2a", 3));  // 666,666 microseconds a beat
    int programs = 0;
    for (const MidiReader::Event& e : onlyTrack(file)) {
        EXPECT_TRUE(e.status == 0xff || e.channel() == 0);
        if (e.kind() == 0xc0) {
            EXPECT_EQ(e.data1, 25);
            EXPECT_EQ(e.tick, 0);
            ++programs;
        }
    }
    EXPECT_EQ(programs, 1);
    // The end of the track comes with the end of the tab: its one column
    // rounded up to a beat.
    EXPECT_EQ(onlyTrack(file).back().type, 0x2f);
    EXPECT_EQ(onlyTrack(file).back().tick, 4 * 120);
}

// A time signature at the start and where a measure's changes: 3/4, 3/4,
// then 6/8 (the one chosen for twelve sixteenths), 1/4 and 7/8.
TEST(MidiFile, TimeSignaturesWhereTheyChange)
{
    auto document = tabOf({{"|5-----------|5-----------|", "|------------|------------|", "|------------|------------|",
                            "|------------|------------|", "|------------|------------|", "|------------|------------|"},
                           {"5"},
                           {"|5-------------|", "|--------------|", "|--------------|", "|--------------|",
                            "|--------------|", "|--------------|"}});
    const auto signatures = [](const MidiReader::File& file) {
        Strings out;
        for (const MidiReader::Event& e : onlyTrack(file))
            if (e.status == 0xff && e.type == 0x58) {
                std::string text = std::to_string(e.tick) + ":";
                for (const char byte : e.meta)
                    text += " " + std::to_string(static_cast<unsigned char>(byte));
                out.push_back(text);
            }
        return out;
    };
    EXPECT_EQ(signatures(midiOf(*document)), (Strings{"0: 3 2 24 8", "2880: 1 2 24 8", "3360: 7 3 12 8"}));
    document->timeSignature = TimeSignature{6, 8};
    EXPECT_EQ(signatures(midiOf(*document)), (Strings{"0: 6 3 12 8", "2880: 1 2 24 8", "3360: 7 3 12 8"}));
}

TEST(MidiFile, PitchesAndStartTimesAMeasureLineTakingNoTime)
{
    // At 120 beats a minute a column is 120 ticks, a sixteenth.
    auto document = tabOf({{"0---|-", "----|-", "----|-", "----|2", "--3-|-", "3---|-"},
                           {"", "", "", "", "", "-12"}});
    const MidiReader::File file = midiOf(*document);
    ASSERT_TRUE(metaOf(file, 0x51));
    EXPECT_EQ(metaOf(file, 0x51)->meta, std::string("\x07\xa1\x20", 3));  // 500,000: 120 a minute
    // The low string's 3 ends where its 12 starts, at the second staff's
    // second column: the first staff's five steps rounded up to eight, and
    // one more. That 12 is the D string's 2 again: the key is struck anew.
    EXPECT_EQ(notesOf(file), (Strings{"64@0/96", "43@0/96", "48@240/96", "52@480/96", "-43@1080", "-52@1080",
                                      "52@1080/96", "-64@1440", "-48@1440", "-52@1440"}));
}

TEST(MidiFile, TuningAndCapo)
{
    auto document = tabOf({{"0", "", "", "", "", "0"}});
    document->tuning = *Tunings::parse("drop d capo 3");
    EXPECT_EQ(notesOf(midiOf(*document)), (Strings{"67@0/96", "41@0/96", "-67@480", "-41@480"}));
}

TEST(MidiFile, LegatoMutedAndTapped)
{
    auto document = tabOf({{"5h7p5-x-t9"}});
    EXPECT_EQ(notesOf(midiOf(*document)),
              (Strings{"69@0/96", "-69@240", "71@240/64", "-71@480", "69@480/64", "-69@720", "64@720/40",
                       "-64@750", "73@1080/64", "-73@1440"}));
}

TEST(MidiFile, BendsAndSlidesMoveThePitchWheelOverTheirStep)
{
    // A bend of two semitones over the step of its "b", no new note, back
    // after the release; the wheel at the centre when the sound ends.
    const MidiReader::File bent = midiOf(*tabOf({{"7b9r7"}}));
    EXPECT_EQ(notesOf(bent), (Strings{"71@0/96", "-71@960"}));
    const auto bends = bendsOf(bent);
    ASSERT_FALSE(bends.empty());
    const int wholeTone = Music::bendOf(2);
    EXPECT_EQ(wholeTone, 1365);
    EXPECT_EQ(bends.at(7), (std::pair<int, int>{240, wholeTone}));
    EXPECT_EQ(bends.at(15), (std::pair<int, int>{480, 0}));
    EXPECT_EQ(bends.back(), (std::pair<int, int>{960, 0}));
    for (std::size_t i = 1; i < 8; ++i) {
        EXPECT_GT(bends[i].second, bends[i - 1].second);
        EXPECT_GT(bends[i].first, 120);
        EXPECT_LE(bends[i].first, 240);
    }

    // A slide glides up, then the new note starts softly with the wheel back.
    const MidiReader::File slid = midiOf(*tabOf({{"5/7"}}));
    EXPECT_EQ(notesOf(slid), (Strings{"69@0/96", "-69@240", "71@240/64", "-71@480"}));
    const auto glide = bendsOf(slid);
    ASSERT_GE(glide.size(), 2u);
    EXPECT_EQ(glide[glide.size() - 2], (std::pair<int, int>{240, wholeTone}));
    EXPECT_EQ(glide.back(), (std::pair<int, int>{240, 0}));
}

TEST(MidiFile, AUnisonOnTwoStringsIsStruckAgainAndEndsWithTheLonger)
{
    // The open high E rings; the B string's 5 is the same key, struck at
    // step 2 and ended at step 4 by its 7: the key sounds on to the end.
    const MidiReader::File file = midiOf(*tabOf({{"0", "--5-7"}}));
    EXPECT_EQ(notesOf(file), (Strings{"64@0/96", "-64@240", "64@240/96", "66@480/96", "-64@960", "-66@960"}));
}

TEST(MidiFile, VibratoSwaysAndComesBack)
{
    const auto bends = bendsOf(midiOf(*tabOf({{"7~-8"}})));
    ASSERT_GT(bends.size(), 4u);
    const int quarterTone = Music::bendOf(0.25);
    for (const auto& [tick, wheel] : bends) {
        EXPECT_LE(tick, 360);
        EXPECT_LE(std::abs(wheel), quarterTone);
    }
    EXPECT_EQ(bends.back(), (std::pair<int, int>{360, 0}));
}

TEST(MidiFile, EveryKindOfCellAndAFullTabStayWellFormed)
{
    const TabDocument everyKind = CellValues::documentWithEveryKind();
    EXPECT_EQ(midiOf(everyKind).tracks.size(), 1u);

    auto full = std::make_unique<TabDocument>();
    const std::string_view symbols = "99h9p9b9r9/9\\9~x9t|";
    for (CellIndex index = 0; index < Tab::Cells; ++index)
        (*full)[index] = std::string(1, symbols[index % symbols.size()]);
    const std::optional<Tuning> high = Tunings::parse("E9 E9 E9 E9 E9 E9 capo 12");
    ASSERT_TRUE(high);
    full->tuning = *high;  // keys past 127 are kept at 127
    const MidiReader::File file = midiOf(*full);
    ASSERT_EQ(file.tracks.size(), 1u);
    for (const MidiReader::Event& e : file.tracks[0]) {
        if (e.kind() == 0x90) {
            EXPECT_EQ(e.data1, 127);
        }
    }
}

}  // namespace
