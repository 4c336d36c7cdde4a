/*
 * Turns journal headers and batches into lines of text and reads them back, checking each number
 * against its range. The writing and reading functions mirror each other field by field, so a
 * change to one needs the same change in the other and a thought for journals already on the disk.
 * read collects cells and view as it goes and moves them into the result only at a commit line,
 * which is how a journal cut off in the middle still yields its last whole state.
 */
#include "files/JournalFormat.h"

#include <limits>

#include "core/ScreenGeometry.h"
#include "files/FormatFields.h"
#include "files/TextLines.h"

namespace JournalFormat {
namespace {

using FormatFields::badFormat;
using FormatFields::Fields;
using FormatFields::quoted;

constexpr std::string_view title = "FRETLY JOURNAL";
// Version 1 named the system's boot after the writer as well.
constexpr int version = 2;
constexpr int largestNumber = std::numeric_limits<int>::max();

// The complete lines of the text: a last line without its line end was cut
// short by a kill and is left out.
std::vector<std::string_view> completeLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    // "a\nb" gives the single line "a"; a text without any line end gives none.
    while (!text.empty()) {
        if (text.find('\n') == std::string_view::npos)
            break;
        lines.push_back(TextLines::next(text));
    }
    return lines;
}

// text() reads the last field of a line, so no end() follows for the folder and name lines.
std::string_view quotedField(Fields& fields, std::string_view keyword, std::string& into)
{
    if (fields.word() != keyword)
        badFormat();
    into = fields.text();
    return keyword;
}

Header readHeaderLines(const std::vector<std::string_view>& lines)
{
    if (lines.size() < 5 || lines[0] != title)
        badFormat();
    Fields versionLine(lines[1]);
    if (versionLine.word() != "version")
        badFormat();
    // An older version is accepted, a higher one than ours fails.
    const int read = versionLine.number(1, version);
    versionLine.end();
    Header header;
    Fields writer(lines[2]);
    if (writer.word() != "writer")
        badFormat();
    header.writer = writer.number(1, largestNumber);
    // Version 1 has one more quoted text here; it is read and dropped so that end() finds the line
    // used up.
    if (read == 1)
        writer.text();
    writer.end();
    Fields folder(lines[3]);
    quotedField(folder, "folder", header.folder);
    Fields name(lines[4]);
    quotedField(name, "name", header.name);
    return header;
}

View readView(Fields& fields)
{
    View view;
    // Two staves are shown, the top one and the next, so the last staff cannot be the top one.
    view.topStaff = fields.number(0, Tab::Staves - 2);
    view.cursorRow = fields.number(Geometry::topWindowRow, Geometry::bottomWindowLastRow);
    // The range just read spans both windows; a row between them holds no cell and fails here.
    if (view.cursorRow > Geometry::topWindowLastRow && view.cursorRow < Geometry::bottomWindowRow)
        badFormat();
    view.cursorColumn = fields.number(Geometry::firstCellColumn, Geometry::lastCellColumn);
    view.chordMode = fields.number(0, 1) == 1;
    view.solverTolerance = fields.number(1, 3);
    return view;
}

// The open strings low to high as key numbers, the spelling, the capo and
// the tempo.
void readMusic(Fields& fields, View& view)
{
    for (int& open : view.tuning.open)
        open = fields.number(Tunings::lowestPitch, Tunings::highestPitch);
    view.tuning.flats = fields.number(0, 1) == 1;
    view.tuning.capo = fields.number(0, Tuning::maxCapo);
    view.tempo = fields.number(Tab::minTempo, Tab::maxTempo);
}

}  // namespace

// Quoting turns a line end inside a folder or file name into \x0A, so the header keeps the five
// lines its reader counts on.
std::string header(const Header& header)
{
    return std::string(title) + "\n" + "version " + std::to_string(version) + "\n" + "writer " +
           std::to_string(header.writer) + "\n" + "folder " + quoted(header.folder) +
           "\n" + "name " + quoted(header.name) + "\n";
}

std::string batch(const Batch& batch)
{
    std::string text;
    for (const auto& [index, cell] : batch.cells) {
        // Takes the index apart for cellIndex to rebuild. If a string had 80 cells and a staff
        // 480, index 653 would be staff 1, string 2, column 13.
        const int staff = index / Tab::CellsPerStaff;
        const int string = index % Tab::CellsPerStaff / Tab::CellsPerString;
        const int column = index % Tab::CellsPerString;
        text += "cell " + std::to_string(staff) + " " + std::to_string(string) + " " + std::to_string(column) + " " +
                quoted(cell) + "\n";
    }
    const View& v = batch.view;
    text += "view " + std::to_string(v.topStaff) + " " + std::to_string(v.cursorRow) + " " +
            std::to_string(v.cursorColumn) + " " + (v.chordMode ? "1" : "0") + " " + std::to_string(v.solverTolerance) +
            "\n";
    text += "music";
    for (const int open : v.tuning.open)
        text += " " + std::to_string(open);
    text += std::string(" ") + (v.tuning.flats ? "1" : "0") + " " + std::to_string(v.tuning.capo) + " " +
            std::to_string(v.tempo) + "\n";
    // The commit has to stay the last line: whatever precedes it counts only once this line is
    // complete.
    text += "commit " + std::to_string(batch.writtenAt) + "\n";
    return text;
}

Header readHeader(std::string_view text)
{
    return readHeaderLines(completeLines(text));
}

Content read(std::string_view text)
{
    const std::vector<std::string_view> lines = completeLines(text);
    Content content;
    content.header = readHeaderLines(lines);
    content.document = std::make_unique<TabDocument>();
    // A batch is applied at its commit: an uncommitted one leaves the tab as
    // the last commit left it.
    std::vector<std::pair<CellIndex, TabCell>> pending;
    View view;
    bool committed = false;
    // The five header lines are done. With cell A, commit 100, cell B and then the end, the result
    // holds A and the time 100, without B.
    for (std::size_t i = 5; i < lines.size(); ++i) {
        Fields fields(lines[i]);
        const std::string_view keyword = fields.word();
        if (keyword == "cell") {
            const int staff = fields.number(0, Tab::Staves - 1);
            const int string = fields.number(0, Tab::Strings - 1);
            const int column = fields.number(0, Tab::Columns - 1);
            std::string cell = fields.text();
            // An overlong text means damage and fails; it is not cut to fit.
            if (cell.size() > Tab::longestCell)
                badFormat();
            pending.emplace_back(Tab::cellIndex(staff, string, column), std::move(cell));
        } else if (keyword == "view") {
            // Copied field by field, because readView leaves tuning and tempo at their defaults:
            // assigning the whole View would wipe out the music read before.
            const View read = readView(fields);
            view.topStaff = read.topStaff;
            view.cursorRow = read.cursorRow;
            view.cursorColumn = read.cursorColumn;
            view.chordMode = read.chordMode;
            view.solverTolerance = read.solverTolerance;
        } else if (keyword == "music") {
            readMusic(fields, view);
        } else if (keyword == "commit") {
            content.writtenAt = fields.longNumber(0, std::numeric_limits<std::int64_t>::max());
            // Applied in the order read, so a later line for the same cell wins, and an empty text
            // clears what an earlier batch put there.
            for (auto& [index, cell] : pending)
                (*content.document)[index] = std::move(cell);
            pending.clear();
            content.view = view;
            committed = true;
        } else {
            badFormat();
        }
        // Complete lines are checked even after the last commit, so a malformed one there still
        // fails the whole journal.
        fields.end();
    }
    // A header with no finished batch holds nothing to recover and counts as damaged.
    if (!committed)
        badFormat();
    return content;
}

}  // namespace JournalFormat
