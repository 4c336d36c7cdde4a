// The one table of the main screen's keys against what the user reads about
// them: every key line of the help pages names a key of the table with the
// table's words, every key of the table is on them (but the few the help
// never listed), and README's key tables list exactly the table's keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/MainScreenKeys.h"
#include "help/HelpTexts.h"
#include "support/KeyNotation.h"

namespace {

using Keys = std::set<std::string>;  // keys in the notation, so a failure names them

std::string trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The keys a label of a help line stands for: "[T]", "[b],[r]", "[PGUP]",
// "Arrows".
std::vector<KeyEvent> keysOfLabel(const std::string& label)
{
    static const std::map<std::string, std::string> named = {
        {"Arrows", "<Up><Down><Left><Right>"}, {"[PGUP]", "<PageUp>"}, {"[PGDN]", "<PageDown>"},
        {"[HOME]", "<Home>"},                   {"[END]", "<End>"},       {"[SPACE]", " "},
        {"[BKSP]", "<Backspace>"},              {"[INS]", "<Insert>"},
    };
    if (const auto found = named.find(label); found != named.end())
        return KeyNotation::keysOf(found->second);
    std::vector<KeyEvent> keys;
    for (std::size_t at = 0; at + 2 < label.size(); at += 4) {  // "[x]" and ",[y]"
        EXPECT_EQ(label[at], '[') << label;
        keys.push_back(Key::of(label[at + 1]));
    }
    return keys;
}

// "key: words" for every key on the help pages; a line that goes on below
// its key line (indented to the words) is part of its words.
std::multimap<std::string, std::string> keyLinesOfTheHelp()
{
    const std::regex entry(R"((\[[^\]]+\](?:,\[[^\]]+\])*|Arrows) - )");
    std::multimap<std::string, std::string> lines;
    for (int number = 1; number <= HelpTexts::pageCount; ++number) {
        std::vector<std::pair<std::string, std::string>> onPage;
        for (std::string_view row : HelpTexts::helpPage(number).body) {
            const std::string text(row);
            if (text.starts_with("          ") && !onPage.empty()) {
                onPage.back().second += " " + trimmed(text);
                continue;
            }
            std::vector<std::smatch> labels;
            for (auto match = std::sregex_iterator(text.begin(), text.end(), entry); match != std::sregex_iterator();
                 ++match)
                labels.push_back(*match);
            for (std::size_t i = 0; i < labels.size(); ++i) {
                const auto wordsStart = static_cast<std::size_t>(labels[i].position() + labels[i].length());
                const auto wordsEnd = i + 1 < labels.size() ? static_cast<std::size_t>(labels[i + 1].position())
                                                            : text.size();
                onPage.emplace_back(labels[i][1].str(), trimmed(text.substr(wordsStart, wordsEnd - wordsStart)));
            }
        }
        for (const auto& [label, words] : onPage)
            for (const KeyEvent& key : keysOfLabel(label))
                lines.emplace(KeyNotation::print(key), words);
    }
    return lines;
}

// The table's words for a key, one a line of the help that lists it.
std::vector<std::string> helpWordsOf(const Command& command)
{
    std::vector<std::string> words;
    std::istringstream lines{std::string(command.help)};
    for (std::string line; std::getline(lines, line);)
        words.push_back(line);
    return words;
}

// The keys of the first column of README's key tables (the main screen's
// and its global keys'): `x`, `0`..`9`, `\|`, and names such as Space,
// Page Down, F1 and "arrows".
Keys keysOfReadme()
{
    std::ifstream file(std::filesystem::path(FRETLY_DATA_DIR).parent_path() / "README.md");
    std::stringstream whole;
    whole << file.rdbuf();
    const std::string text = whole.str();
    const std::size_t start = text.find("\n## Keys\n");
    const std::size_t end = text.find("\nIn a selection", start);
    EXPECT_NE(start, std::string::npos);
    EXPECT_NE(end, std::string::npos);

    static const std::map<std::string, std::string> named = {
        {"arrows", "<Up><Down><Left><Right>"}, {"Page Down", "<PageDown>"}, {"Page Up", "<PageUp>"},
        {"Home", "<Home>"},   {"End", "<End>"},     {"Delete", "<Delete>"},     {"Space", " "},
        {"Backspace", "<Backspace>"}, {"Insert", "<Insert>"}, {"F1", "<F1>"}, {"F2", "<F2>"},
        {"F5", "<F5>"},
    };
    const std::regex quoted(R"(`([^`]+)`(?:\.\.`([^`]+)`)?)");
    Keys keys;
    std::istringstream lines(text.substr(start, end - start));
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("| ") || line.starts_with("| key |"))
            continue;
        std::string cell = line.substr(2, line.find(" |", 2) - 2);
        if (cell.find('`') != std::string::npos) {
            for (auto match = std::sregex_iterator(cell.begin(), cell.end(), quoted); match != std::sregex_iterator();
                 ++match) {
                const std::string first = (*match)[1] == "\\|" ? "|" : (*match)[1].str();
                const std::string last = (*match)[2].matched ? (*match)[2].str() : first;
                for (char c = first[0]; c <= last[0]; ++c)
                    keys.insert(KeyNotation::print(Key::of(c)));
            }
            continue;
        }
        std::istringstream names(cell);
        for (std::string name; std::getline(names, name, '/');) {
            const auto found = named.find(trimmed(name));
            EXPECT_NE(found, named.end()) << "README names a key this test does not know: " << name;
            if (found != named.end())
                for (const KeyEvent& key : KeyNotation::keysOf(found->second))
                    keys.insert(KeyNotation::print(key));
        }
    }
    return keys;
}

TEST(MainScreenKeys, EveryKeyIsOnTheHelpPagesWithTheTablesWords)
{
    // Keys the help pages have never listed: the fret digits, Delete and
    // the function keys, which the main screen's own box names.
    const Keys notOnTheHelp = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "<Delete>", "<F1>", "<F2>", "<F5>"};
    const std::multimap<std::string, std::string> help = keyLinesOfTheHelp();
    Keys inTable;
    for (const Command& command : MainScreenKeys::table()) {
        const std::string key = KeyNotation::print(command.key);
        inTable.insert(key);
        const auto [first, last] = help.equal_range(key);
        std::vector<std::string> shown;
        for (auto line = first; line != last; ++line)
            shown.push_back(line->second);
        if (notOnTheHelp.contains(key)) {
            EXPECT_TRUE(shown.empty()) << key << " is on the help pages now: give the table its words";
            continue;
        }
        EXPECT_FALSE(shown.empty()) << key << " is on no help page";
        EXPECT_EQ(helpWordsOf(command), shown) << key << ": the table's words against the help pages'";
    }
    for (const auto& [key, words] : help)
        EXPECT_TRUE(inTable.contains(key)) << "the help lists " << key << " (\"" << words << "\"), the table has no such key";
}

TEST(MainScreenKeys, ReadmeListsExactlyTheKeysOfTheTable)
{
    Keys inTable;
    for (const Command& command : MainScreenKeys::table())
        inTable.insert(KeyNotation::print(command.key));
    const Keys inReadme = keysOfReadme();
    for (const std::string& key : inTable)
        EXPECT_TRUE(inReadme.contains(key)) << key << " is missing from README's key tables";
    for (const std::string& key : inReadme)
        EXPECT_TRUE(inTable.contains(key)) << "README lists " << key << ", which is no key of the main screen";
}

// Each key once in the table, and the global keys are exactly those that
// act while the help or the options are shown.
TEST(MainScreenKeys, EachKeyOnceAndTheGlobalOnes)
{
    Keys seen;
    Keys global;
    for (const Command& command : MainScreenKeys::table()) {
        EXPECT_TRUE(seen.insert(KeyNotation::print(command.key)).second) << KeyNotation::print(command.key) << " twice";
        if (command.global)
            global.insert(KeyNotation::print(command.key));
    }
    EXPECT_EQ(global, (Keys{"<Up>", "<Down>", "<Left>", "<Right>", "<PageUp>", "<PageDown>", "<Home>", "<End>",
                            "<Delete>", "<F1>", "<F2>", "<F5>"}));
}

}  // namespace
