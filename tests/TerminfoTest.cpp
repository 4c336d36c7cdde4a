// The terminal's description read from the compiled terminfo database, and
// its codes with their parameters put in, checked against the terminfo
// library itself (ncurses' libtinfo, linked by the tests only) for every
// description installed, and against the terminfo language as documented.
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/TerminfoEntry.h"
#include "platform/TerminfoParameters.h"
#include "support/WorkingFolder.h"

// Last: it defines a macro for every capability's name.
#include <term.h>

namespace {

namespace fs = std::filesystem;

// Every compiled description in the folders the system keeps them in.
std::vector<fs::path> installedEntries()
{
    std::vector<fs::path> files;
    for (const char* folder : {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"}) {
        std::error_code missing;
        for (const auto& file : fs::recursive_directory_iterator(folder, missing))
            if (file.is_regular_file() && file.path().parent_path() != fs::path(folder))
                files.push_back(file.path());
    }
    return files;
}

// The library's reading of a type, for as long as the object lives.
class LibraryEntry {
public:
    explicit LibraryEntry(const std::string& type)
    {
        const int nowhere = open("/dev/null", O_WRONLY);
        int status = 0;
        loaded_ = setupterm(type.c_str(), nowhere, &status) == 0;
        close(nowhere);
    }
    ~LibraryEntry()
    {
        if (loaded_)
            del_curterm(cur_term);
    }
    LibraryEntry(const LibraryEntry&) = delete;
    LibraryEntry& operator=(const LibraryEntry&) = delete;
    bool loaded() const { return loaded_; }

private:
    bool loaded_ = false;
};

std::optional<std::string> libraryString(const char* name)
{
    const char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<char*>(-1))
        return std::nullopt;
    return std::string(value);
}

// What the library writes for a code with parameters, its padding left out
// as the terminal is never sent it.
std::string libraryExpanded(const std::string& code, int first = 0, int second = 0)
{
    const char* expanded = tiparm(code.c_str(), first, second);
    std::string result = expanded != nullptr ? expanded : "";
    for (std::size_t start; (start = result.find("$<")) != std::string::npos;) {
        const std::size_t end = result.find('>', start);
        if (end == std::string::npos)
            break;
        result.erase(start, end + 1 - start);
    }
    return result;
}

TEST(TerminfoEntry, EveryInstalledDescriptionReadsAsTheTerminfoLibraryReadsIt)
{
    const std::vector<fs::path> files = installedEntries();
    ASSERT_GT(files.size(), 20u) << "the system's terminal descriptions are missing";
    int compared = 0;
    for (const fs::path& file : files) {
        const std::string type = file.filename().string();
        SCOPED_TRACE(file.string());
        const LibraryEntry library(type);
        const std::optional<TerminfoEntry> entry = TerminfoEntry::read(fileBytes(file));
        ASSERT_EQ(entry.has_value(), library.loaded());
        if (!entry)
            continue;
        // The found one is the first in the database: the library's too.
        ASSERT_TRUE(TerminfoEntry::find(type));
        const TerminfoEntry found = *TerminfoEntry::find(type);
        for (std::size_t place = 0; boolnames[place] != nullptr; ++place)
            EXPECT_EQ(found.flag(place), tigetflag(boolnames[place]) == 1) << boolnames[place];
        // The library gives the size it found where the description has none.
        for (std::size_t place = 0; numnames[place] != nullptr; ++place) {
            const std::string_view name = numnames[place];
            if (name != "cols" && name != "lines") {
                EXPECT_EQ(found.number(place), std::max(tigetnum(numnames[place]), -1)) << name;
            }
        }
        for (std::size_t place = 0; strnames[place] != nullptr; ++place)
            EXPECT_EQ(found.string(place), libraryString(strnames[place])) << strnames[place];
        ++compared;
    }
    EXPECT_GT(compared, 20);
}

TEST(TerminfoEntry, ATruncatedOrForeignFileIsNoDescription)
{
    const std::string xterm = fileBytes("/lib/terminfo/x/xterm-256color");
    ASSERT_TRUE(TerminfoEntry::read(xterm));
    // Cut within the names, the flags, the numbers, the places of the strings
    // and the strings themselves.
    for (const std::size_t length : {0ul, 5ul, 12ul, 40ul, 90ul, 500ul, 1000ul, 2000ul}) {
        SCOPED_TRACE(length);
        EXPECT_FALSE(TerminfoEntry::read(xterm.substr(0, length)));
    }
    EXPECT_FALSE(TerminfoEntry::read("\x7f" "ELF\x02\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00"));
}

TEST(TerminfoEntry, ANameThatCouldBeNoFilesNameIsNoType)
{
    for (const char* name : {"", ".", "..", "../x/xterm", "x/xterm", "no-such-terminal"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(TerminfoEntry::find(name));
    }
    EXPECT_TRUE(TerminfoEntry::find("vt100"));
}

// The codes with parameters that the program uses, for every installed
// description: the cursor's place, a column, steps left and right, the
// colours.
TEST(TerminfoParameters, TheCodesOfEveryInstalledDescriptionComeOutAsTheLibraryWritesThem)
{
    const char* const withOne[] = {"hpa", "cub", "cuf", "setaf", "setab"};
    for (const fs::path& file : installedEntries()) {
        const std::string type = file.filename().string();
        SCOPED_TRACE(type);
        const LibraryEntry library(type);
        if (!library.loaded())
            continue;
        if (const auto cup = libraryString("cup")) {
            for (int row = 0; row < 30; row += 7)
                for (int column = 0; column < 120; column += 9)
                    ASSERT_EQ(Terminfo::expand(*cup, {row, column}), libraryExpanded(*cup, row, column))
                        << "cup " << row << " " << column;
        }
        for (const char* name : withOne) {
            const auto code = libraryString(name);
            for (const int value : {0, 1, 7, 8, 9, 15, 16, 100, 255}) {
                if (code) {
                    ASSERT_EQ(Terminfo::expand(*code, {value}), libraryExpanded(*code, value)) << name << " " << value;
                }
            }
        }
    }
}

TEST(TerminfoParameters, TheLanguageAsDocumented)
{
    struct Case {
        const char* code;
        int first, second;
        const char* expected;
    };
    const Case cases[] = {
        {"\033[%i%p1%d;%p2%dH", 4, 9, "\033[5;10H"},               // %i counts from 1
        {"\033[%p1%d;%p1%dH", 3, 0, "\033[3;3H"},                   // a parameter twice
        {"%p1%02d|%p2%3d|%p1%x|%p2%X|%p1%o", 5, 255, "05|255|5|FF|5"},
        {"%p1%:-4d|", 7, 0, "7   |"},                               // ":" makes "-" a flag
        {"%p1%p2%-%d", 9, 4, "5"},                                  // ...and "%-" is subtraction
        {"%p1%p2%+%d %p1%p2%*%d %p1%p2%/%d %p1%p2%m%d", 17, 5, "22 85 3 2"},
        {"%p1%{0}%/%d", 7, 0, "0"},                                 // no division by zero
        {"%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;", 3, 0, "33"},  // a colour
        {"%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;", 12, 0, "94"},
        {"%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;", 200, 0, "38;5;200"},
        {"%?%p1%t%?%p2%tboth%eone%;%eneither%;", 1, 1, "both"},   // nested conditions
        {"%?%p1%t%?%p2%tboth%eone%;%eneither%;", 1, 0, "one"},
        {"%?%p1%t%?%p2%tboth%eone%;%eneither%;", 0, 1, "neither"},
        {"%p1%Pa%p2%PZ%gZ%ga%-%d", 2, 10, "8"},                     // variables
        {"%p1%' '%+%c%p2%' '%+%c", 0, 33, " A"},                   // characters, as vt52 places the cursor
        {"%p1%c", 0, 0, "\x80"},                                    // a NUL cannot be sent
        {"%{65}%c%{1}%{2}%=%d%{3}%{2}%>%d%p1%!%d%p2%~%d", 0, 0, "A011-1"},
        {"%p1%p2%&%d %p1%p2%|%d %p1%p2%^%d %p1%p2%A%d %p1%p2%O%d", 6, 3, "2 7 5 1 1"},
        {"100%% $<5*>done$<2/>", 0, 0, "100% done"},                // padding is left out
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Terminfo::expand(c.code, {c.first, c.second}), c.expected);
        EXPECT_EQ(libraryExpanded(c.code, c.first, c.second), c.expected) << "the library reads it otherwise";
    }
    // A number where the language takes a string: its digits.
    EXPECT_EQ(Terminfo::expand("%p1%s:%p1%l%d", {12345}), "12345:5");
}

// Whatever the text, the result stays small: no mark that makes no sense,
// no stack run dry and no field width makes it grow or fail.
TEST(TerminfoParameters, NonsenseStaysSmall)
{
    const char* const nonsense[] = {"%", "%p", "%p0%d", "%{", "%{99999999999}%d", "%'", "%?%t", "%e%e%;%;",
                                    "%9999999d", "%.9999999d", "%-%-%-%d", "%l%l%c%c", "%P", "%g", "%Pz%g~"};
    for (const char* code : nonsense) {
        SCOPED_TRACE(code);
        EXPECT_LE(Terminfo::expand(code, {1, 2}).size(), 200u);
    }
    std::string huge;
    for (int i = 0; i < 10000; ++i)
        huge += "%{1}%{1}%+%d";
    EXPECT_LE(Terminfo::expand(huge).size(), 4200u);
}

}  // namespace
