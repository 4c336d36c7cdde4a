// The chord library's file: the bytes of every rewrite, damaged files, and
// faults while the new file is put in place.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "chords/ChordDatabase.h"
#include "core/Failure.h"
#include "support/CurrentFolder.h"
#include "support/Harness.h"

namespace {

using namespace std::string_literals;

// Each record is a quoted name and a quoted text of six places, two characters each, blank where
// there is no number. The last record has an empty name.
const std::vector<std::string> twelve = {
    R"("C","  3 2 0 1 0 ")",   R"("D","    0 2 3 2 ")",   R"("E","0 2 2 1 0 0 ")",  R"("F","1 3 3 2 1 1 ")",
    R"("G","3 2 0 0 0 3 ")",   R"("A","  0 2 2 2 0 ")",   R"("Am","  0 2 2 1 0 ")", R"("Dm","    0 2 3 1 ")",
    R"("Em","0 2 2 0 0 0 ")",  R"("A7","  0 2 0 2 0 ")",  R"("E5","0 2 2       ")", R"("","    0 2 3   ")",
};

// A file as the program writes it: the count and a comma, then a record a
// line, each ending in CR LF.
std::string fileOf(const std::vector<std::string>& records)
{
    // No line end follows the count, so the first record shares its line.
    std::string text = std::to_string(records.size()) + ",";
    for (const std::string& record : records)
        text += record + "\r\n";
    return text;
}

// Takes its own copy, so that `twelve` stays whole for the comparisons; `index` counts from 0.
std::vector<std::string> without(std::vector<std::string> records, std::size_t index)
{
    records.erase(records.begin() + static_cast<std::ptrdiff_t>(index));
    return records;
}

TEST(ChordDatabase, RemovalKeepsTheOrderAndTheOldFile)
{
    // The first, a middle and the last record; slots count from 1, hence `slot - 1` below.
    for (const int slot : {1, 6, 12}) {
        SCOPED_TRACE(slot);
        CurrentFolder folder{{"chrdbs.dat", fileOf(twelve)}};
        Harness h("");
        ChordDatabase::removeChord(h.editor(), slot);
        const std::string expected = fileOf(without(twelve, static_cast<std::size_t>(slot - 1)));
        // Checks the expected text itself: 12 records less one, with the first record right behind
        // the comma.
        EXPECT_EQ(expected.substr(0, 4), "11,\"");
        EXPECT_EQ(folder.read("chrdbs.dat"), expected);
        EXPECT_EQ(folder.read("chrdbs.old"), fileOf(twelve));
        EXPECT_FALSE(folder.read("chrdbs.new"));
    }
}

TEST(ChordDatabase, ReadsWhatItWritesWhateverTheCountsWidth)
{
    CurrentFolder folder;
    // Nine records become ten, so the count grows from one digit to two and every record moves by
    // a byte.
    std::vector<std::string> records(twelve.begin(), twelve.begin() + 9);
    folder.write("chrdbs.dat", fileOf(records));
    Harness h("");
    ChordDatabase::appendChord(h.editor(), {"B7", "  2 1 2 0 2 "});
    records.push_back(R"("B7","  2 1 2 0 2 ")");
    EXPECT_EQ(folder.read("chrdbs.dat"), fileOf(records));

    std::vector<std::string> many;
    // The twelve records ten times over, so the last, k = 119, is 119 % 12 = 11, the one without a
    // name.
    for (int k = 0; k < 120; ++k)
        many.push_back(twelve[static_cast<std::size_t>(k) % twelve.size()]);
    folder.write("chrdbs.dat", fileOf(many));
    EXPECT_EQ(ChordDatabase::readChords(h.editor()).size(), 120u);
    EXPECT_EQ(ChordDatabase::readChords(h.editor())[119], (ChordRecord{"", "    0 2 3   "}));
}

// A count lower than the records loses none of them: the next change
// writes every record and the true count.
TEST(ChordDatabase, ACountLowerThanTheRecordsKeepsEveryRecord)
{
    // `substr(3)` takes off the true count, "12,", and a 2 goes in its place.
    CurrentFolder folder{{"chrdbs.dat", "2," + fileOf(twelve).substr(3)}};
    Harness h("");
    EXPECT_EQ(ChordDatabase::readChordNames(h.editor()).size(), 12u);
    // The rewrite counts the records found, 12 - 1 = 11, not 2 - 1.
    ChordDatabase::removeChord(h.editor(), 1);
    EXPECT_EQ(folder.read("chrdbs.dat"), fileOf(without(twelve, 0)));
}

TEST(ChordDatabase, DoubleQuotesAreStoredAsApostrophes)
{
    // A double quote ends a text in the file, so one stored inside a name would cut it short.
    EXPECT_EQ(ChordDatabase::databaseText({{"A\"b", "0 \" 2 "}}), "1,\"A'b\",\"0 ' 2 \"\r\n");
}

TEST(ChordDatabase, DamagedFilesFail)
{
    struct Case {
        const char* name;
        std::string bytes;
    };
    // `substr(2)` takes off a one-digit count with its comma, `substr(3)` a two-digit one. The
    // binary case has the `s` suffix so that its zero bytes do not end the string.
    const Case cases[] = {
        {"a count larger than the records", "3," + fileOf({twelve[0], twelve[1]}).substr(2)},
        {"text where the count should be", "twelve," + fileOf(twelve).substr(3)},
        {"a huge count", "999999999," + fileOf(twelve).substr(3)},
        {"a count beyond any number", "99999999999999999999," + fileOf(twelve).substr(3)},
        {"a negative count", "-1,"},
        {"binary", "\x7f" "ELF\x02\x01\x01\x00\x00\x00\xff\xfe,\""s},
        {"an unclosed quote", "1,\"C\",\"  3 2 0 1 0 "},
        {"an empty file", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CurrentFolder folder{{"chrdbs.dat", c.bytes}};
        Harness h("");
        EXPECT_THROW(ChordDatabase::readChords(h.editor()), Failure);
        // Appending must fail as well, or a rewrite could replace the damaged file with what
        // little was read.
        EXPECT_THROW(ChordDatabase::appendChord(h.editor(), {"Am", "  0 2 2 1 0 "}), Failure);
        EXPECT_EQ(folder.read("chrdbs.dat"), c.bytes);
        // The exact listing shows that no backup or half-made file was left either.
        EXPECT_EQ(listingOf(folder.path()), "chrdbs.dat\n");
    }
}

TEST(ChordDatabase, AFailedStepLeavesTheDatabaseWhole)
{
    // `Link` is not among these steps: its failure does not stop the change, as the next test
    // shows.
    for (const FileStep step : {FileStep::Lock, FileStep::Create, FileStep::Write, FileStep::Flush, FileStep::Keep,
                                FileStep::Rename}) {
        SCOPED_TRACE(static_cast<int>(step));
        CurrentFolder folder{{"chrdbs.dat", fileOf(twelve)}};
        Harness h("");
        h.files().failAt(step);
        EXPECT_THROW(ChordDatabase::removeChord(h.editor(), 3), Failure);
        EXPECT_EQ(folder.read("chrdbs.dat"), fileOf(twelve));
        EXPECT_EQ(listingOf(folder.path()), "chrdbs.dat\n") << "no hidden file is left";
    }
}

TEST(ChordDatabase, WithoutHardLinksTheOldFileIsACopy)
{
    CurrentFolder folder{{"chrdbs.dat", fileOf(twelve)}};
    Harness h("");
    // The link fails, but the removal goes through and chrdbs.old still gets the earlier bytes.
    h.files().failAt(FileStep::Link);
    ChordDatabase::removeChord(h.editor(), 12);
    EXPECT_EQ(folder.read("chrdbs.dat"), fileOf(without(twelve, 11)));
    EXPECT_EQ(folder.read("chrdbs.old"), fileOf(twelve));
}

// The new library has a hidden name of its own: what an older Fretly left
// under chrdbs.new is never in the way.
TEST(ChordDatabase, AFolderNamedChrdbsNewIsNotInTheWay)
{
    CurrentFolder folder{{"chrdbs.dat", fileOf(twelve)}};
    // A folder, since a file cannot be renamed over it: a rewrite that used this name would fail.
    std::filesystem::create_directory("chrdbs.new");
    Harness h("");
    ChordDatabase::removeChord(h.editor(), 3);
    EXPECT_EQ(folder.read("chrdbs.dat"), fileOf(without(twelve, 2)));
    EXPECT_EQ(listingOf(folder.path()), "chrdbs.dat\nchrdbs.new\nchrdbs.old\n");
}

TEST(ChordDatabase, AReadOnlyFolder)
{
    CurrentFolder folder{{"chrdbs.dat", fileOf(twelve)}};
    std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // Root may write whatever the permissions say, so the test finds out by creating a file.
    if (std::ofstream(folder.path() / "probe"))
        GTEST_SKIP() << "the folder can still be written (running as root)";
    Harness h("");
    EXPECT_THROW(ChordDatabase::removeChord(h.editor(), 3), Failure);
    EXPECT_EQ(folder.read("chrdbs.dat"), fileOf(twelve));
    EXPECT_FALSE(folder.read("chrdbs.new"));
}

}  // namespace
