#include "files/AsciiTabReader.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "files/TextLines.h"

namespace AsciiTabReader {
namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
constexpr int tabStop = 8;
constexpr char unknown = '?';  // what a cell holds for a character it cannot
constexpr char emptyCell = '-';
constexpr char measureLine = '|';
constexpr std::string_view borders = "|+:";
constexpr std::string_view noteLetters = "ABCDEFGabcdefg";
constexpr std::string_view accidentals = "#b";
// Dashes, frets, measure lines and the marks of playing techniques.
constexpr std::string_view tabCharacters = "-0123456789|/\\~^()[]<>.*=+:hpbrtxsv";
constexpr std::size_t longestLetterRun = 2;  // "PM", "x2": no word yet
// The width of the program's own string line: label "E +", cells, closing.
constexpr std::size_t ownLabelWidth = 3;
constexpr std::size_t ownLineWidth = ownLabelWidth + Tab::Columns + 1;

using Staff = std::array<std::string, Tab::Strings>;

bool isBorder(char character)
{
    return borders.find(character) != std::string_view::npos;
}

// The bytes of the UTF-8 character at the start of `bytes`; 1 for a byte
// that starts none.
std::size_t utf8Length(std::string_view bytes)
{
    const auto lead = static_cast<unsigned char>(bytes.front());
    const std::size_t length = lead >= 0xF5 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 1;
    if (length > bytes.size())
        return 1;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80)
            return 1;
    return length;
}

// A line as a text editor shows it, one character a column: printable ASCII
// as it is, a tab character as blanks up to the next tab stop, and any other
// character (a whole UTF-8 sequence, or a single byte) as "?".
std::string columnsOf(std::string_view line)
{
    std::string columns;
    std::size_t i = 0;
    while (i < line.size()) {
        const auto byte = static_cast<unsigned char>(line[i]);
        if (byte == '\t') {
            columns.append(tabStop - columns.size() % tabStop, ' ');
            ++i;
        } else if (byte >= 32 && byte <= 126) {
            columns += line[i];
            ++i;
        } else {
            columns += unknown;
            i += utf8Length(line.substr(i));
        }
    }
    return columns;
}

std::size_t skipBlanks(std::string_view line, std::size_t at)
{
    return std::min(line.find_first_not_of(' ', at), line.size());
}

// The program's own output: a note name (a letter and a blank, or a letter
// and its sharp or flat), a border, exactly 68 cells and the same border
// again. Its cells count whatever they hold, so that text typed across a
// string reads back as well.
bool isOwnLine(std::string_view line)
{
    return line.size() == ownLineWidth && noteLetters.find(line[0]) != std::string_view::npos &&
           (line[1] == ' ' || accidentals.find(line[1]) != std::string_view::npos) &&
           (line[2] == '|' || line[2] == '+') && line.back() == line[2];
}

// Where a line's cells start, and the column its opening border stands for,
// if it has one. Beside a label that is the column just after the label's
// first letter, so that "D|", "D |" and "F#|" line up; a line without a
// label gives its border's own column.
struct Opening {
    std::size_t cellsStart = 0;
    std::optional<std::size_t> border;
    std::string label;  // empty when the line has none
};

// The optional label (a string's letter in either case, with "#" or "b"
// before a border) and the optional opening border.
Opening openingOf(std::string_view line)
{
    std::size_t at = skipBlanks(line, 0);
    bool twoLetters = false;
    std::string label;
    const std::size_t first = at;
    if (at < line.size() && noteLetters.find(line[at]) != std::string_view::npos) {
        ++at;
        if (at < line.size() && accidentals.find(line[at]) != std::string_view::npos) {
            const std::size_t after = skipBlanks(line, at + 1);
            if (after < line.size() && isBorder(line[after])) {
                ++at;
                twoLetters = true;
            }
        }
        label = line[first];  // a letter, and the accidental where it has one
        if (twoLetters)
            label += line[first + 1];
        at = skipBlanks(line, at);
    }
    if (at < line.size() && isBorder(line[at]))
        return {at + 1, label.empty() ? at : first + 1, std::move(label)};
    return {at, std::nullopt, std::move(label)};
}

// The cells end before the last bar when nothing but blanks or text without
// a dash follows it ("x2", "(let ring)"): that bar closes the line. Else
// they run to the end of the line, without its trailing blanks.
std::string_view withoutClosing(std::string_view cells)
{
    const std::size_t bar = cells.find_last_of(borders);
    if (bar != std::string_view::npos && cells.find(emptyCell, bar + 1) == std::string_view::npos)
        return cells.substr(0, bar);
    return cells.substr(0, cells.find_last_not_of(' ') + 1);
}

bool isLetter(char character)
{
    return (character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z');
}

// At least one dash, three in four of the characters other than blanks those
// of a tab, and no word: a tab's letters stand alone ("5h7"), those of text,
// chord names and lyrics do not.
bool looksLikeCells(std::string_view cells)
{
    if (cells.find(emptyCell) == std::string_view::npos)
        return false;
    std::size_t marks = 0;
    std::size_t tabLike = 0;
    std::size_t lettersInARow = 0;
    for (const char character : cells) {
        lettersInARow = isLetter(character) ? lettersInARow + 1 : 0;
        if (lettersInARow == longestLetterRun + 1)
            return false;
        if (character == ' ')
            continue;
        ++marks;
        if (tabCharacters.find(character) != std::string_view::npos)
            ++tabLike;
    }
    return tabLike * 4 >= marks * 3;
}

// A string line: its cells, one character a cell, without label, borders
// and what follows the closing bar; and where it opens, to line it up with
// the lines around it.
struct StringLine {
    std::string cells;
    std::optional<std::size_t> border;
    std::string label;  // the string's name, when the line gives one
};

// Nothing for a line that does not look like a string line.
std::optional<StringLine> stringLineOf(std::string_view line)
{
    if (isOwnLine(line))
        return StringLine{std::string(line.substr(ownLabelWidth, Tab::Columns)), 1,
                          std::string(line.substr(0, line[1] == ' ' ? 1 : 2))};
    Opening opening = openingOf(line);
    const std::string_view cells = withoutClosing(line.substr(opening.cellsStart));
    if (!looksLikeCells(cells))
        return std::nullopt;
    return StringLine{std::string(cells), opening.border, std::move(opening.label)};
}

bool isMeasureLine(const Staff& staff, std::size_t column)
{
    return std::all_of(staff.begin(), staff.end(), [&](const std::string& cells) {
        return column < cells.size() && cells[column] == measureLine;
    });
}

// How many of the staff's columns from `start` fill one staff of the tab:
// all that are left when they fit, else up to and with the last measure
// line within the 68 columns, else 68.
std::size_t pieceWidth(const Staff& staff, std::size_t start, std::size_t width)
{
    if (width - start <= Tab::Columns)
        return width - start;
    for (std::size_t column = start + Tab::Columns - 1; column > start; --column)
        if (isMeasureLine(staff, column))
            return column - start + 1;
    return Tab::Columns;
}

// Lays a staff of the text over as many staves of the tab as it needs; a
// short line ends in empty cells.
class TabBuilder {
public:
    // Once the tab is full, what does not fit is left out and the tab is
    // marked cut.
    void add(const Staff& staff)
    {
        std::size_t width = 0;
        for (const std::string& cells : staff)
            width = std::max(width, cells.size());
        for (std::size_t start = 0; start < width;) {
            if (tab_.staves == Tab::Staves) {
                tab_.cut = true;
                return;
            }
            const std::size_t piece = pieceWidth(staff, start, width);
            for (int string = 0; string < Tab::Strings; ++string)
                addCells(staff[string], start, piece, string);
            ++tab_.staves;
            start += piece;
        }
    }

    // The labels of the first staff, from the top line down, name the tuning.
    void label(const std::array<std::string, Tab::Strings>& topDown)
    {
        if (labelled_)
            return;
        labelled_ = true;
        std::array<std::string, Tuning::Strings> lowToHigh;
        std::copy(topDown.rbegin(), topDown.rend(), lowToHigh.begin());
        tab_.tuning = Tunings::fromLabels(lowToHigh);
    }

    std::optional<AsciiTab> result()
    {
        if (tab_.staves == 0)
            return std::nullopt;
        return std::move(tab_);
    }

private:
    void addCells(const std::string& cells, std::size_t start, std::size_t piece, int string)
    {
        const std::size_t end = std::min(cells.size(), start + piece);
        for (std::size_t column = start; column < end; ++column)
            if (cells[column] != emptyCell)
                tab_.cells.emplace_back(Tab::cellIndex(tab_.staves, string, static_cast<int>(column - start)),
                                        TabCell(1, cells[column]));
    }

    AsciiTab tab_;
    bool labelled_ = false;
};

// How many strings the staves of a row of lined-up string lines have: six
// when the row is staves of six in a row; fewer than four lines (a rhythm
// line, a staff that text breaks up) are no staff, 0. A row of another
// length is staves of the largest other count that divides it (fourteen
// lines are two of seven), else one staff of that many lines.
int stringsOfRow(std::size_t lines)
{
    constexpr std::size_t fewestStrings = 4;
    constexpr std::size_t otherCounts[] = {8, 7, 5, 4};
    if (lines < fewestStrings)
        return 0;
    if (lines % Tab::Strings == 0)
        return Tab::Strings;
    for (const std::size_t count : otherCounts)
        if (lines % count == 0)
            return static_cast<int>(count);
    return static_cast<int>(lines);
}

// Each six lines of the row, in turn, as a staff.
void addStaves(TabBuilder& builder, std::vector<StringLine>& row)
{
    for (std::size_t first = 0; first < row.size(); first += Tab::Strings) {
        Staff staff;
        std::array<std::string, Tab::Strings> labels;
        for (int string = 0; string < Tab::Strings; ++string) {
            staff[string] = std::move(row[first + string].cells);
            labels[string] = std::move(row[first + string].label);
        }
        builder.label(labels);
        builder.add(staff);
    }
}

}  // namespace

Reading read(std::string_view text)
{
    if (text.starts_with(byteOrderMark))
        text.remove_prefix(byteOrderMark.size());
    TabBuilder builder;
    int otherStrings = 0;
    std::vector<StringLine> row;  // string lines in a row that line up
    const auto endRow = [&] {
        const int strings = stringsOfRow(row.size());
        if (strings == Tab::Strings)
            addStaves(builder, row);
        else if (strings != 0 && otherStrings == 0)
            otherStrings = strings;
        row.clear();
    };
    while (!text.empty()) {
        std::optional<StringLine> line = stringLineOf(columnsOf(TextLines::next(text)));
        // Lines that do not line up with those before them (a palm-mute
        // line above a staff, say) start a row of their own.
        if (!line || (!row.empty() && line->border != row.back().border))
            endRow();
        if (line)
            row.push_back(std::move(*line));
    }
    endRow();
    if (otherStrings != 0)
        return {std::nullopt, otherStrings};
    return {builder.result()};
}

}  // namespace AsciiTabReader
