// Damaged, cut short and foreign files are "*Bad File Format*" with a
// reason, never a crash, a hang or a song read in part.
#include <functional>

#include <gtest/gtest.h>

#include "music/ImportFailure.h"
#include "support/CaseName.h"
#include "support/GuitarProWriter.h"
#include "support/ImportedFile.h"
#include "support/LayoutTab.h"
#include "support/SongNotes.h"
#include "support/WorkingFolder.h"
#include "support/ZipFixture.h"

namespace {

// The reason a file is refused for; "" when it is read.
std::string refusal(const std::string& name, const std::string& bytes)
{
    try {
        // The song itself is dropped, since only whether the import throws matters here. An
        // exception of another type is not caught and fails the calling test, so a stray library
        // error cannot pass for a refusal.
        importedSong(name, bytes);
        return "";
    } catch (const ImportFailure& failure) {
        // These checks are non-fatal, so the reason is still returned and the caller can compare
        // it even when the message is wrong.
        EXPECT_EQ(failure.message(), FailureMessage::BadFileFormat);
        EXPECT_FALSE(failure.reason().empty());
        return failure.reason();
    }
}

// A cut sample is refused, or read whole: a file may end without its last
// bar's line break, which holds nothing.
TEST(ImportDamage, CutSamplesAreRefusedNeverReadInPart)
{
    const std::vector<std::filesystem::path> samples = SongNotes::samples();
    if (samples.empty())
        GTEST_SKIP() << "no Guitar Pro samples in " << SongNotes::samplesFolder();
    for (const std::filesystem::path& sample : samples) {
        const std::string name = sample.filename().string();
        const std::string whole = fileBytes(sample);
        // The song read from the whole file is the measure for every cut of it. This call stands
        // outside the try block below, so a sample that is refused whole fails the test instead of
        // counting as a refusal.
        const std::vector<std::string> song = SongNotes::describe(importedSong(name, whole));
        // The lengths mix fixed cuts near the start with cuts relative to the size, down to a
        // single missing byte. A fixed length beyond the end of a small sample is harmless: substr
        // stops at the end, and the whole file must then give the same song.
        for (const std::size_t length : {std::size_t{0}, std::size_t{1}, std::size_t{31}, std::size_t{200},
                                         whole.size() / 4, whole.size() / 2, whole.size() * 3 / 4, whole.size() - 2,
                                         whole.size() - 1}) {
            SCOPED_TRACE(name + " cut to " + std::to_string(length) + " bytes");
            const std::string cut = whole.substr(0, length);
            try {
                // Both outcomes are allowed, but a song that is returned must match the full
                // description. One missing note or bar is therefore a failure, while a refusal is
                // checked in the handler.
                EXPECT_EQ(SongNotes::describe(importedSong(name, cut)), song);
            } catch (const ImportFailure& failure) {
                EXPECT_EQ(failure.message(), FailureMessage::BadFileFormat);
                EXPECT_FALSE(failure.reason().empty());
            }
        }
    }
}

// An undamaged song for the Guitar Pro writer. The damage cases override one field of what is
// written from it, and the round trip further down shows that it reads back when nothing is
// overridden.
Song smallSong()
{
    Song song = LayoutTab::song(2);
    LayoutTab::beat(song, 0, 0, 960, {"1:5", "2:6"});
    LayoutTab::beat(song, 1, 0, 3840, {"6:3"});
    return song;
}

// Builds a one-bar score in which the master bar names bar 0, the bar names voice 0 and the voice
// lists the given beat ids, separated by blanks. Only beat 0 is defined, so "0" is sound, "0 7"
// points at a missing beat and "0 0" uses one twice.
std::string gpif(const std::string& beats)
{
    return "<GPIF><Score><Title>T</Title></Score>"
           "<Tracks><Track id=\"0\"><Name>G</Name><Properties><Property name=\"Tuning\"><Pitches>40 45 50 55 59 64"
           "</Pitches></Property></Properties></Track></Tracks>"
           "<MasterBars><MasterBar><Time>4/4</Time><Bars>0</Bars></MasterBar></MasterBars>"
           "<Bars><Bar id=\"0\"><Voices>0 -1</Voices></Bar></Bars>"
           "<Voices><Voice id=\"0\"><Beats>" + beats + "</Beats></Voice></Voices>"
           "<Beats><Beat id=\"0\"><Rhythm ref=\"0\"/></Beat></Beats>"
           "<Rhythms><Rhythm id=\"0\"><NoteValue>Whole</NoteValue></Rhythm></Rhythms></GPIF>";
}

// Packs the score under the entry name that the importer looks for, so that a refusal comes from
// the score's text or its packed size and not from a missing entry.
std::string gp(const std::string& score)
{
    return ZipFixture::archive({{"VERSION", "7.0"}, {"Content/score.gpif", score}});
}

// A complete score, so the cases that use it are refused for their file name or their archive
// alone. The entity test inserts its title before the part-list tag and needs that tag to stay
// here.
const char* const partwise =
    "<score-partwise><part-list><score-part id=\"P1\"><part-name>G</part-name></score-part></part-list>"
    "<part id=\"P1\"><measure number=\"1\"><attributes><divisions>1</divisions></attributes>"
    "<note><pitch><step>E</step><octave>2</octave></pitch><duration>4</duration></note></measure></part>"
    "</score-partwise>";

struct Damage {
    const char* what;
    std::string name;
    // A function rather than a string, so the bytes are made when the case runs. The 65 MiB entry
    // would otherwise be built at program start, even for a run of other tests.
    std::function<std::string()> bytes;
    std::string reason;  // what the reason begins with, in words that follow the file's name
};

// Where one file breaks two limits, the expected reason fixes which is reported. 65 MiB of blanks
// also packs far beyond 200 times, yet the size limit must be named; 4 MiB stays below 64 MiB, so
// only the ratio can refuse it. A beat count of -1 must give the same reason as one that is too
// large.
const Damage damages[] = {
    {"a wrong version string", "song.gp5",
     [] { return GuitarProWriter::write(smallSong(), {.version = "FICHIER GUITAR PRO v6.00"}); },
     "is not a Guitar Pro 3, 4 or 5 file (its version reads \"FICHIER GUITAR PRO v6.00\")"},
    {"a text file named as Guitar Pro", "song.gp4", [] { return std::string("e|--0--3--|\n"); },
     "ends early"},
    {"a count of bars past the file's end", "song.gp5",
     [] { return GuitarProWriter::write(smallSong(), {.bars = 2'000'000'000}); }, "has a count of bars past its end"},
    {"a count of tracks past the file's end", "song.gp5",
     [] { return GuitarProWriter::write(smallSong(), {.tracks = 100'000}); }, "has a count of tracks past its end"},
    {"a count of beats below 0", "song.gp5",
     [] { return GuitarProWriter::write(smallSong(), {.firstVoiceBeats = -1}); }, "has a count of beats past its end"},
    {"a .gp that is no zip", "song.gp", [] { return std::string("GPIF but no zip"); }, "is not a zip archive"},
    {"a .gp without score.gpif", "song.gp", [] { return ZipFixture::archive({{"Content/other.xml", "<a/>"}}); },
     "is a .gp file without Content/score.gpif"},
    {"a zip bomb: an entry larger than 64 MiB", "song.gp",
     [] { return gp(std::string(65u * 1024 * 1024, ' ')); }, "has a file in its archive that unpacks to more than 64 MiB"},
    {"a zip bomb: an entry packed more than 200 times", "song.gp",
     [] { return gp(std::string(4u * 1024 * 1024, ' ')); }, "has a file in its archive that unpacks to more than 200 times"},
    {"an encrypted entry", "song.gp",
     [] { return ZipFixture::archive({{"Content/score.gpif", gpif("0"), true, "secret"}}); },
     "has an encrypted file in its archive"},
    {"a score that is no Guitar Pro score", "song.gp", [] { return gp("<score-partwise/>"); },
     "is no Guitar Pro score"},
    {"a score naming a beat it does not hold", "song.gp", [] { return gp(gpif("0 7")); },
     "has a reference to a missing beat (7)"},
    {"a score using a beat twice", "song.gp", [] { return gp(gpif("0 0")); }, "uses a beat twice (0)"},
    {"ill-formed XML", "song.musicxml", [] { return std::string("<score-partwise><part>"); },
     "is no well-formed XML"},
    {"another kind of XML", "song.xml", [] { return std::string("<html><body/></html>"); },
     "is no MusicXML score"},
    {"a timewise score", "song.musicxml", [] { return std::string("<score-timewise/>"); },
     "is a timewise MusicXML score"},
    {"an .mxl without its container", "song.mxl", [] { return ZipFixture::archive({{"score.musicxml", partwise}}); },
     "is an .mxl file without META-INF/container.xml"},
    {"an .mxl whose container names a missing score", "song.mxl",
     [] {
         // The container is the only entry, so the name gone.xml in the expected reason can come
         // only from its full-path attribute.
         return ZipFixture::archive({{"META-INF/container.xml",
                                      "<container><rootfiles><rootfile full-path=\"gone.xml\"/></rootfiles></container>"}});
     },
     "is an .mxl file without its score gone.xml"},
    {"a name of another kind", "song.txt", [] { return std::string(partwise); },
     "is not of a kind that is imported"},
};

class ImportDamageCase : public testing::TestWithParam<Damage> {};

TEST_P(ImportDamageCase, IsABadFileFormatWithItsReason)
{
    const std::string reason = refusal(GetParam().name, GetParam().bytes());
    // Only the beginning is compared, so a reason may go on with further detail. A file that was
    // wrongly read gives "", which matches no row, and the full reason is printed on failure.
    EXPECT_EQ(reason.substr(0, GetParam().reason.size()), GetParam().reason) << reason;
}

INSTANTIATE_TEST_SUITE_P(Files, ImportDamageCase, testing::ValuesIn(damages), CaseName{});

// The control for the cases made with the writer: without it, they could be refused for a mistake
// in the fixture instead of the damage they name.
TEST(ImportDamage, TheWriterOfTheseFixturesWritesWhatIsRead)
{
    const Song song = smallSong();
    EXPECT_EQ(SongNotes::describe(importedSong("song.gp5", GuitarProWriter::write(song))),
              SongNotes::describe(song));
}

// A "billion laughs": the entities of a DOCTYPE are never expanded, so the
// title stays as written and memory as small.
TEST(ImportDamage, EntitiesOfADoctypeAreNotExpanded)
{
    std::string bomb = "<?xml version=\"1.0\"?>\n<!DOCTYPE score-partwise [\n<!ENTITY lol \"lol\">\n";
    std::string previous = "lol";
    for (int level = 1; level <= 9; ++level) {
        const std::string name = "lol" + std::to_string(level);
        bomb += "<!ENTITY " + name + " \"";
        // Each level refers ten times to the one before, so lol9 would expand to 10^9 copies of
        // "lol", about 3 GB, from a text of well under 2 KB.
        for (int copy = 0; copy < 10; ++copy)
            bomb += "&" + previous + ";";
        bomb += "\">\n";
        previous = name;
    }
    bomb += "]>\n";
    std::string score = partwise;
    score.insert(score.find("<part-list>"), "<work><work-title>&lol9; &amp; more</work-title></work>");
    const Song song = importedSong("bomb.musicxml", bomb + score);
    // The predefined amp entity is still decoded while the declared one stays literal, so the
    // title shows both that text is unescaped and that the DOCTYPE has no effect on it.
    EXPECT_EQ(song.title, "&lol9; & more");
}

}  // namespace
