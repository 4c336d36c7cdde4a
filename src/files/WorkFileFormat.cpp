/*
 * Turns a document and the editor's view into the lines of a work file and back. Writing puts a
 * header and a version first, then a keyword line for each setting, one for each cell that holds
 * something, and a closing "end". Reading checks the first two lines, then sends each further line
 * by its keyword to a small reader and gathers the values in a WorkFile, where a setting the text
 * lacks stays empty. Whatever does not fit goes to badFormat, which the readers rely on not to
 * return.
 */
#include "files/WorkFileFormat.h"


#include "core/Failure.h"
#include "core/ScreenGeometry.h"
#include "files/FormatFields.h"
#include "files/LineEnd.h"
#include "files/TextLines.h"

namespace WorkFileFormat {
namespace {

constexpr std::string_view header = "FRETLY WORK FILE";
constexpr int version = 3;
constexpr int versionWithoutTimeSignature = 2;
constexpr int firstVersion = 1;  // without tuning, capo and tempo
constexpr int lowestTolerance = 1;  // the Chord Solver's columns per string
constexpr int highestTolerance = 3;

using FormatFields::badFormat;
using FormatFields::Fields;
using FormatFields::quoted;

// The lines of the text, each without its line end (CR LF, or LF alone).
class Lines {
public:
    // Only a view is kept, so the text must outlive this object and the lines it gives.
    explicit Lines(std::string_view text) : rest_(text) {}

    bool atEnd() const { return rest_.empty(); }

    std::string_view next()
    {
        // A text that runs out before its "end" line stops here, which also keeps the endless loop
        // in read from running on.
        if (rest_.empty())
            badFormat();
        return TextLines::next(rest_);
    }

private:
    std::string_view rest_;
};

template <typename T>
void setOnce(std::optional<T>& field, T value)
{
    // A second line for the same setting is refused even when it repeats the value.
    if (field)
        badFormat();
    field = value;
}

WorkFile::Cursor readCursor(Fields& fields)
{
    const std::string_view window = fields.word();
    if (window != "top" && window != "bottom")
        badFormat();
    // The file counts strings and columns from 0 within a window; the cursor is kept as a screen
    // row and column, so this reverses what write does with it.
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
    const int staff = fields.number(0, Tab::Staves - 1);
    const int string = fields.number(0, Tab::Strings - 1);
    const int column = fields.number(0, Tab::Columns - 1);
    std::string text = fields.text();
    const CellIndex index = Tab::cellIndex(staff, string, column);
    // A cell without text is one without a line, so an empty text is refused. So is a second line
    // for the same cell, even with the same text.
    if (text.empty() || text.size() > Tab::longestCell || seen[index])
        badFormat();
    seen[index] = true;
    file.cells.emplace_back(index, std::move(text));
}

// Six scientific pitches, low string to high; written with a flat, one
// spells the tuning with flats.
Tuning readTuning(Fields& fields)
{
    Tuning tuning;
    // Starts false so that the spelling comes from the file alone: one flat among the six makes it
    // true, and later pitches without one do not undo it.
    tuning.flats = false;
    for (int& open : tuning.open) {
        const std::optional<Tunings::SpelledPitch> pitch = Tunings::parseScientific(fields.word());
        if (!pitch)
            badFormat();
        open = pitch->pitch;
        tuning.flats = tuning.flats || pitch->flat;
    }
    return tuning;
}

TimeSignature readTimeSignature(Fields& fields)
{
    const std::optional<TimeSignature> signature = TimeSignatures::parse(fields.word());
    if (!signature)
        badFormat();
    return *signature;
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
    // A document without a time signature is written as version 2, one with it as version 3. Since
    // read refuses a time-signature line under version 2, this choice and the optional line
    // further down must go by the same condition.
    appendLine(text, "version " + std::to_string(document.timeSignature ? version : versionWithoutTimeSignature));
    appendLine(text, "top-staff " + std::to_string(state.topStaff));
    appendLine(text, std::string("cursor ") + (Geometry::inBottomWindow(state.cursorRow) ? "bottom " : "top ") +
                         std::to_string(Geometry::stringOfRow(state.cursorRow)) + " " +
                         std::to_string(Geometry::cellColumnOf(state.cursorColumn)));
    appendLine(text, std::string("chord-mode ") + (state.chordMode ? "on" : "off"));
    appendLine(text, "solver-tolerance " + std::to_string(state.solverTolerance));
    appendLine(text, tuningLine(document.tuning));
    appendLine(text, "capo " + std::to_string(document.tuning.capo));
    appendLine(text, "tempo " + std::to_string(document.tempo));
    if (document.timeSignature)
        appendLine(text, "time-signature " + TimeSignatures::text(*document.timeSignature));
    for (int staff = 0; staff < Tab::Staves; ++staff)
        for (int string = 0; string < Tab::Strings; ++string)
            for (int column = 0; column < Tab::Columns; ++column) {
                const TabCell& cell = document[Tab::cellIndex(staff, string, column)];
                // Only filled cells get a line, in order of staff, string and column, though read
                // takes them in any order.
                if (!cell.empty())
                    appendLine(text, "cell " + std::to_string(staff) + " " + std::to_string(string) + " " +
                                         std::to_string(column) + " " + quoted(cell));
            }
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
    // A keyword counts only from its own version on: "capo" in a version 1 text falls through to
    // badFormat like an unknown word.
    const bool holdsMusic = fileVersion >= 2;
    const bool holdsTimeSignature = fileVersion >= 3;

    WorkFile file;
    std::vector<bool> seen(Tab::Cells, false);
    for (;;) {
        Fields fields(lines.next());
        const std::string_view keyword = fields.word();
        if (keyword == "end") {
            fields.end();
            break;
        }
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
        else if (holdsTimeSignature && keyword == "time-signature")
            setOnce(file.timeSignature, readTimeSignature(fields));
        else
            badFormat();
        fields.end();
    }
    // The line end after "end" was taken off with that line, so a text may finish with it; one
    // more empty line is refused.
    if (!lines.atEnd())
        badFormat();
    return file;
}

}  // namespace WorkFileFormat

// The capo comes from its own field even where a tuning was read, since readTuning does not set
// one. With neither line, as in a version 1 text, the result is the default Tuning with capo 0.
Tuning WorkFile::tuningOrStandard() const
{
    Tuning result = tuning.value_or(Tuning{});
    result.capo = capo.value_or(0);
    return result;
}
