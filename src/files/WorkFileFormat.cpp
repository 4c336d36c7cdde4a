/*
 * Converts a tab with its view, cursor and options into the text of a work file, and such a text
 * back into a WorkFile. write gives one keyword line to each setting and to each filled cell. read
 * splits the text with Lines, takes each line apart with Fields and collects the values; every
 * mismatch ends in badFormat, which throws, so the caller gets a whole result or none. The two
 * directions mirror each other: a keyword or an escape added to one needs its match in the other.
 */
#include "files/WorkFileFormat.h"

#include <charconv>

#include "core/Failure.h"
#include "core/ScreenGeometry.h"
#include "files/LineEnd.h"
#include "files/TextLines.h"

namespace WorkFileFormat {
namespace {

constexpr std::string_view header = "FRETLY WORK FILE";
// write puts this number in the second line, and read takes any number from firstVersion up to it.
// Raising it calls for a look at holdsMusic in read, which ties keywords to versions.
constexpr int version = 2;
constexpr int firstVersion = 1;  // without tuning, capo and tempo
constexpr std::string_view hexDigits = "0123456789ABCDEF";
constexpr int lowestTolerance = 1;  // the Chord Solver's columns per string
constexpr int highestTolerance = 3;

// As this never returns, the code after a failed check may rely on what was checked.
[[noreturn]] void badFormat()
{
    throw Failure(FailureMessage::BadFileFormat);
}

// A cell's text between double quotes: printable ASCII as it is, the quote
// and the backslash escaped, every other byte as \xHH.
std::string quoted(std::string_view text)
{
    std::string result = "\"";
    for (const char character : text) {
        // Where char is signed, a byte from 128 up would be negative and index outside hexDigits.
        // Byte 233 gives 14 and 9, so it is written as \xE9.
        const auto byte = static_cast<unsigned char>(character);
        if (character == '"' || character == '\\') {
            result += '\\';
            result += character;
        } else if (byte >= 32 && byte <= 126) {
            result += character;
        } else {
            result += "\\x";
            result += hexDigits[byte >> 4];
            result += hexDigits[byte & 15];
        }
    }
    return result + "\"";
}

// The fields of one line, separated by single blanks. Anything that is not
// what the caller asks for fails.
class Fields {
public:
    // Only a view is kept: the text the line comes from must outlive this object and the words
    // taken from it.
    explicit Fields(std::string_view line) : rest_(line) {}

    std::string_view word()
    {
        const std::size_t end = rest_.find(' ');
        const std::string_view field = rest_.substr(0, end);
        rest_ = end == std::string_view::npos ? std::string_view{} : rest_.substr(end + 1);
        // Two blanks in a row, a leading blank or a missing field all show up here as an empty
        // field. Callers may therefore use front() on a word without a test.
        if (field.empty())
            badFormat();
        return field;
    }

    int number(int lowest, int highest)
    {
        const std::string_view field = word();
        int value = 0;
        const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
        // from_chars stops at the first character that is no digit, so "12a" is caught by the end
        // test, and a number too large for int by the error. The test for "-" refuses "-0", which
        // the range alone would let through.
        if (error != std::errc() || end != field.data() + field.size() || field.front() == '-' ||
            value < lowest || value > highest)
            badFormat();
        return value;
    }

    // A quoted text, as `quoted` writes it, and the last field of its line.
    std::string text()
    {
        // The size test keeps a lone quote from passing as both the opening and the closing one.
        // All that is left of the line is taken, so the text may hold blanks.
        if (rest_.size() < 2 || rest_.front() != '"' || rest_.back() != '"')
            badFormat();
        const std::string_view inside = rest_.substr(1, rest_.size() - 2);
        rest_ = {};
        std::string result;
        for (std::size_t i = 0; i < inside.size(); ++i) {
            const auto byte = static_cast<unsigned char>(inside[i]);
            // Escaped quotes are consumed further down and never get here, so a quote seen at this
            // point is a bare one.
            if (byte < 32 || byte > 126 || inside[i] == '"')
                badFormat();
            if (inside[i] != '\\') {
                result += inside[i];
                continue;
            }
            // Steps onto the character after the backslash; a backslash at the very end has none.
            if (++i == inside.size())
                badFormat();
            if (inside[i] == '"' || inside[i] == '\\') {
                result += inside[i];
            } else if (inside[i] == 'x' && i + 2 < inside.size()) {
                // For \xE9 the index stands on the "x": the two digits after it give 233, and the
                // index moves on to the last digit, which the loop then steps past.
                result += static_cast<char>(hexValue(inside.substr(i + 1, 2)));
                i += 2;
            } else {
                badFormat();
            }
        }
        return result;
    }

    // Called once a line's values are taken, so that surplus fields fail instead of being ignored.
    void end() const
    {
        if (!rest_.empty())
            badFormat();
    }

private:
    static int hexValue(std::string_view digits)
    {
        int value = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
        // Both characters must be digits: "4g" stops after one, and "-1" would otherwise be read
        // as a negative number.
        if (error != std::errc() || end != digits.data() + digits.size() || digits.front() == '-')
            badFormat();
        return value;
    }

    std::string_view rest_;
};

// The lines of the text, each without its line end (CR LF, or LF alone).
class Lines {
public:
    explicit Lines(std::string_view text) : rest_(text) {}

    bool atEnd() const { return rest_.empty(); }

    std::string_view next()
    {
        // Running out of lines is an error, which is how a text without its "end" line is found
        // out.
        if (rest_.empty())
            badFormat();
        return TextLines::next(rest_);
    }

private:
    std::string_view rest_;
};

// Fails on a setting given twice, rather than letting the later line win.
template <typename T>
void setOnce(std::optional<T>& field, T value)
{
    if (field)
        badFormat();
    field = value;
}

WorkFile::Cursor readCursor(Fields& fields)
{
    const std::string_view window = fields.word();
    if (window != "top" && window != "bottom")
        badFormat();
    // The file names a window, a string and a column, whereas WorkFile keeps screen positions; the
    // window decides which row the string falls on.
    const int windowRow = window == "top" ? Geometry::topWindowRow : Geometry::bottomWindowRow;
    const int string = fields.number(0, Tab::Strings - 1);
    const int column = fields.number(0, Tab::Columns - 1);
    return {Geometry::rowOfString(windowRow, string), Geometry::screenColumnOf(column)};
}

bool readSwitch(Fields& fields)
{
    const std::string_view value = fields.word();
    if (value != "on" && value != "off")
        badFormat();
    return value == "on";
}

void readCell(Fields& fields, WorkFile& file, std::vector<bool>& seen)
{
    // Each call takes the next field off the line, so these statements must keep the order in
    // which write puts the fields.
    const int staff = fields.number(0, Tab::Staves - 1);
    const int string = fields.number(0, Tab::Strings - 1);
    const int column = fields.number(0, Tab::Columns - 1);
    std::string text = fields.text();
    const CellIndex index = Tab::cellIndex(staff, string, column);
    // write leaves empty cells out, so an empty text is refused, as is a second line for the same
    // cell.
    if (text.empty() || seen[index])
        badFormat();
    seen[index] = true;
    file.cells.emplace_back(index, std::move(text));
}

// Six scientific pitches, low string to high; written with a flat, one
// spells the tuning with flats.
Tuning readTuning(Fields& fields)
{
    Tuning tuning;
    // Set explicitly, since the loop only ever turns it on: one flat among the six pitches is
    // enough.
    tuning.flats = false;
    // Too few pitches fail in word(), too many in the end() that read calls after each line. The
    // capo is not set here, as it has a line of its own.
    for (int& open : tuning.open) {
        const std::optional<Tunings::SpelledPitch> pitch = Tunings::parseScientific(fields.word());
        if (!pitch)
            badFormat();
        open = pitch->pitch;
        tuning.flats = tuning.flats || pitch->flat;
    }
    return tuning;
}

std::string tuningLine(const Tuning& tuning)
{
    std::string line = "tuning";
    for (const int open : tuning.open)
        line += " " + Tunings::scientificName(open, tuning.flats);
    return line;
}

void appendLine(std::string& text, std::string_view line)
{
    text += line;
    text += lineEnd;
}

}  // namespace

std::string write(const TabDocument& document, const EditorState& state)
{
    std::string text;
    appendLine(text, header);
    appendLine(text, "version " + std::to_string(version));
    appendLine(text, "top-staff " + std::to_string(state.topStaff));
    appendLine(text, std::string("cursor ") + (Geometry::inBottomWindow(state.cursorRow) ? "bottom " : "top ") +
                         std::to_string(Geometry::stringOfRow(state.cursorRow)) + " " +
                         std::to_string(Geometry::cellColumnOf(state.cursorColumn)));
    appendLine(text, std::string("chord-mode ") + (state.chordMode ? "on" : "off"));
    appendLine(text, "solver-tolerance " + std::to_string(state.solverTolerance));
    appendLine(text, tuningLine(document.tuning));
    appendLine(text, "capo " + std::to_string(document.tuning.capo));
    appendLine(text, "tempo " + std::to_string(document.tempo));
    // Cells come out by staff, then string, then column; read does not depend on that order.
    for (int staff = 0; staff < Tab::Staves; ++staff)
        for (int string = 0; string < Tab::Strings; ++string)
            for (int column = 0; column < Tab::Columns; ++column) {
                const TabCell& cell = document[Tab::cellIndex(staff, string, column)];
                if (!cell.empty())
                    appendLine(text, "cell " + std::to_string(staff) + " " + std::to_string(string) + " " +
                                         std::to_string(column) + " " + quoted(cell));
            }
    // Lets read tell a complete file from one cut off between two lines.
    appendLine(text, "end");
    return text;
}

WorkFile read(std::string_view text)
{
    Lines lines(text);
    if (lines.next() != header)
        badFormat();
    Fields versionLine(lines.next());
    if (versionLine.word() != "version")
        badFormat();
    const int fileVersion = versionLine.number(firstVersion, version);
    versionLine.end();
    // In a version 1 file the tuning, capo and tempo keywords count as unknown and fail.
    const bool holdsMusic = fileVersion >= 2;

    WorkFile file;
    // One flag for each cell of the tab, by cell index, for finding duplicates.
    std::vector<bool> seen(Tab::Cells, false);
    for (;;) {
        Fields fields(lines.next());
        const std::string_view keyword = fields.word();
        if (keyword == "end") {
            fields.end();
            break;
        }
        // Lines may come in any order, and an unknown keyword fails. The top staff stops at
        // Tab::Staves - 2 because the bottom window shows the staff after it.
        if (keyword == "cell")
            readCell(fields, file, seen);
        else if (keyword == "top-staff")
            setOnce(file.topStaff, fields.number(0, Tab::Staves - 2));
        else if (keyword == "cursor")
            setOnce(file.cursor, readCursor(fields));
        else if (keyword == "chord-mode")
            setOnce(file.chordMode, readSwitch(fields));
        else if (keyword == "solver-tolerance")
            setOnce(file.solverTolerance, fields.number(lowestTolerance, highestTolerance));
        else if (holdsMusic && keyword == "tuning")
            setOnce(file.tuning, readTuning(fields));
        else if (holdsMusic && keyword == "capo")
            setOnce(file.capo, fields.number(0, Tuning::maxCapo));
        else if (holdsMusic && keyword == "tempo")
            setOnce(file.tempo, fields.number(Tab::minTempo, Tab::maxTempo));
        else
            badFormat();
        fields.end();
    }
    // Nothing may follow the "end" line, not even an empty line.
    if (!lines.atEnd())
        badFormat();
    return file;
}

}  // namespace WorkFileFormat

Tuning WorkFile::tuningOrStandard() const
{
    Tuning result = tuning.value_or(Tuning{});
    // Set whether or not there is a tuning: a file with only "capo 2" gives standard tuning with
    // capo 2.
    result.capo = capo.value_or(0);
    return result;
}
