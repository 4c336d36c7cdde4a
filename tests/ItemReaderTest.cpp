/*
 * Checks how ItemReader takes a text of commas and lines apart into numbers and texts, one item
 * per call. Tables pair each input with the items expected in order, and expectItem asks for each
 * by the kind it holds. Good inputs must end with atEnd() true; bad ones must throw Failure at the
 * item named. The last tests read two shipped data files through PosixFileSystem, so they check
 * the files as well as the reader.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/Failure.h"
#include "platform/PosixFileSystem.h"
#include "files/ItemReader.h"

namespace {

// An item as the file's reader asks for it: a number or a text.
using Item = std::variant<int, std::string>;

// The kind held by item decides the call, not the text: "12" is the number 12 or the text "12"
// depending on what is asked for.
void expectItem(ItemReader& reader, const Item& item)
{
    if (const int* number = std::get_if<int>(&item))
        EXPECT_EQ(reader.number(), *number);
    else
        EXPECT_EQ(reader.text(), std::get<std::string>(item));
}

struct GoodCase {
    std::string_view text;
    std::vector<Item> items;
};

TEST(ItemReader, ReadsItemAfterItemToTheEnd)
{
    // Blanks around a bare item are dropped and those within it kept; quotes keep them all. Blank
    // lines are skipped, and a comma after the last item starts no further one.
    const GoodCase cases[] = {
        {"12", {12}},
        {"-7,+3, 0,007", {-7, 3, 0, 7}},
        {"  42  ,x", {42, "x"}},
        {"999999999,-999999999", {999999999, -999999999}},
        {"12", {"12"}},
        {"\"a, b \",c", {"a, b ", "c"}},
        {"\"  3 2 0 1 0\"", {"  3 2 0 1 0"}},
        {"abc  \t,d e  \r\n", {"abc", "d e"}},
        {"ab\"c", {"ab\"c"}},
        {"\"\",\"\"", {"", ""}},
        {"\"\"  ,1", {"", 1}},
        {"1,2\r\n3\r\n\"x\"\r\n", {1, 2, 3, "x"}},
        {"1,2\n3\n\"x\"\n", {1, 2, 3, "x"}},
        {"1,2\r3\r", {1, 2, 3}},
        {"1,\r\n\r\n  2\r\n\t\"x\",", {1, 2, "x"}},
        {"43\r\n1,5,8,0,0,0,\"\"\r\n1,4,8,0,0,0,\"m\"\r\n", {43, 1, 5, 8, 0, 0, 0, "", 1, 4, 8, 0, 0, 0, "m"}},
    };
    for (const GoodCase& c : cases) {
        SCOPED_TRACE(c.text);
        ItemReader reader(c.text);
        for (const Item& item : c.items) {
            // Also shows that asking for the end uses up no item, since the read that follows
            // still finds it.
            EXPECT_FALSE(reader.atEnd());
            expectItem(reader, item);
        }
        EXPECT_TRUE(reader.atEnd());
    }
}

struct BadCase {
    std::string_view text;
    std::vector<Item> before;  // read well before the bad item
    Item bad;                  // the kind of item asked for where it fails
};

TEST(ItemReader, FailsAtAMissingOrMalformedItem)
{
    // Nothing between two commas is a missing item even when a text is asked for; an empty text
    // has to be written as "". A quoted text must close on its own line, with only blanks before
    // the next comma or line end.
    const BadCase cases[] = {
        {"", {}, 0},
        {"", {}, ""},
        {"  \r\n\t\r\n", {}, ""},
        {"1,", {1}, 0},
        {"1,2", {1, 2}, ""},
        {"1,,2", {1}, 0},
        {"1,,2", {1}, ""},
        {",x", {}, ""},
        {"1\r\n,2", {1}, 0},
        {"\"abc", {}, ""},
        {"\"ab\r\ncd\",x", {}, ""},
        {"\"ab\ncd\",x", {}, ""},
        {"\"ab\"cd,x", {}, ""},
        {"\"ab\" x", {}, ""},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.text);
        ItemReader reader(c.text);
        for (const Item& item : c.before)
            expectItem(reader, item);
        // Only the kind of c.bad counts; its value is not compared, since the read throws first.
        EXPECT_THROW(expectItem(reader, c.bad), Failure);
    }
}

TEST(ItemReader, FailsAtAnItemThatIsNoWholeNumberInRange)
{
    // Nine digits are the most allowed: 999999999 passes above, 1000000000 fails here. The longest
    // entry would overflow any integer type if its digits were summed unchecked.
    const std::string_view notNumbers[] = {
        "abc", "12.5", "1e3", "0x10", "1 2", "+", "-,1", "- 5", "\"12\"",
        "1000000000", "-1000000000", "99999999999999999999999",
    };
    for (const std::string_view text : notNumbers) {
        SCOPED_TRACE(text);
        ItemReader reader(text);
        EXPECT_THROW(reader.number(), Failure);
    }
}

TEST(ItemReader, NeverLooksPastTheEndOfItsText)
{
    const std::string_view file = "\"abc\",123";
    // The view ends just before the closing quote, which does follow in memory: a reader that ran
    // on would return abc instead of failing.
    ItemReader openQuote(file.substr(0, 4));
    EXPECT_THROW(openQuote.text(), Failure);

    // Views only the "12" of 123; reading one character too far would give 123.
    ItemReader shortNumber(file.substr(6, 2));
    EXPECT_EQ(shortNumber.number(), 12);
    EXPECT_TRUE(shortNumber.atEnd());
    EXPECT_THROW(shortNumber.number(), Failure);
}

TEST(ItemReader, RewindGoesBackToTheFirstItem)
{
    ItemReader reader("3,\"C\"\r\n4");
    EXPECT_EQ(reader.number(), 3);
    EXPECT_EQ(reader.text(), "C");
    reader.rewind();
    EXPECT_EQ(reader.number(), 3);
    EXPECT_EQ(reader.text(), "C");
    // One item further than before the rewind, so the reader also goes on correctly across the
    // line end.
    EXPECT_EQ(reader.number(), 4);
}

// Reads a shipped data file whole: its count, that many records, then the end.
template <typename ReadRecord>
void readShippedFile(const char* name, ReadRecord readRecord)
{
    PosixFileSystem files;
    const std::string content = files.read(std::string(FRETLY_DATA_DIR) + "/" + name);
    ItemReader reader(content);
    const int count = reader.number();
    // With a count of 0 the loop would check no record at all.
    EXPECT_GT(count, 0);
    for (int record = 0; record < count; ++record)
        readRecord(reader);
    // Fails if the file holds more records than its count says; fewer make a read in the loop
    // throw.
    EXPECT_TRUE(reader.atEnd());
}

TEST(ShippedDataFiles, ChordChartReadsWholeToItsEnd)
{
    // A chart record is six intervals from 0 to 12, then a text that may be empty.
    readShippedFile("chdcht.dat", [](ItemReader& reader) {
        for (int place = 0; place < 6; ++place) {
            const int interval = reader.number();
            EXPECT_GE(interval, 0);
            EXPECT_LE(interval, 12);
        }
        reader.text();
    });
}

TEST(ShippedDataFiles, ChordDatabaseReadsWholeToItsEnd)
{
    // A database record is two texts, neither empty; each call reads the next one.
    readShippedFile("chrdbs.dat", [](ItemReader& reader) {
        EXPECT_FALSE(reader.text().empty());
        EXPECT_FALSE(reader.text().empty());
    });
}

}  // namespace
