/*
 * Turns the staves of a document into plain text and puts that text into a file the user names.
 * The name is asked and completed first and kept in the editor's state as the current file name.
 * Writing then looks at what stands under the name, lets the user append, overwrite or stop where
 * a file holds something, and hands the finished text over in a single append or replace. The text
 * is built from the document alone; the questions go through the Editor.
 */
#include "files/TabOutput.h"

#include <array>
#include <optional>

#include "core/Failure.h"
#include "core/ScreenGeometry.h"
#include "editor/Editor.h"
#include "editor/Prompt.h"
#include "files/LineEnd.h"
#include "files/ReplaceQuestion.h"
#include "files/WrittenReport.h"
#include "screen/Colour.h"
#include "screen/Flashing.h"

namespace TabOutput {
namespace {

constexpr int patternColumn = 70;
constexpr std::size_t longestTabName = 8;

// The outer strings are bordered with "+", the inner ones with "|".
char borderOf(int string)
{
    return string == 0 || string == Tab::Strings - 1 ? '+' : '|';
}

// The string's open note, two characters wide ("E ", "Eb"), and its border.
std::string labelOf(const Tuning& tuning, int string)
{
    std::string label = Tunings::label(tuning, string);
    // Pads a one-letter name to two columns, so that "E" and "Eb" both put the border in the third
    // column and the cells of all strings start level.
    label.resize(2, ' ');
    return label + borderOf(string);
}

enum class Existing { Append, Overwrite, Cancel };

Existing askAboutExistingFile(Editor& editor)
{
    TextScreen& screen = editor.screen;
    Flashing::start(screen, Colour::LightRed);
    Prompt::show(editor, "File Exists!!");
    Flashing::stop(screen, Colour::LightRed);
    Prompt::blank(editor, 10, 14);
    Prompt::show(editor, "(A)ppend, (O)verwrite, or (C)ancel?", 24);
    screen.setColour(Colour::BrightWhite);
    const KeyEvent key = Prompt::waitForOneOf(editor, {Key::of('a'), Key::of('o'), Key::of('c')});
    if (key == Key::of('a'))
        return Existing::Append;
    Prompt::blank(editor, Geometry::promptStepWidth);
    // Append has already returned, so "o" alone means overwrite; whatever else came back ends as
    // Cancel, which leaves the file alone.
    return key == Key::of('o') ? Existing::Overwrite : Existing::Cancel;
}

}  // namespace

std::string completeFileName(std::string_view name, FileKind kind)
{
    // A dot settles the matter before the cut to 8: "longsongname" becomes "longsong.tab" as a
    // tab, but "longsongname.x" stays whole.
    if (name.find('.') != std::string_view::npos)
        return std::string(name);
    if (kind == FileKind::AsciiTab)
        return std::string(name.substr(0, longestTabName)) + ".tab";
    return std::string(name) + ".frx";
}

std::string writeTab(const TabDocument& document, int topStaff)
{
    std::string text;
    // The bound is inclusive: a topStaff of 0 still gives one staff, and 2 gives three.
    for (int staff = 0; staff <= topStaff; ++staff) {
        for (int string = 0; string < Tab::Strings; ++string) {
            text += labelOf(document.tuning, string);
            for (int column = 0; column < Tab::Columns; ++column) {
                const TabCell& cell = document[Tab::cellIndex(staff, string, column)];
                text += cell.empty() ? "-" : cell;
            }
            text += borderOf(string);
            text += lineEnd;
        }
        text += lineEnd;
        text += lineEnd;
    }
    return text;
}

std::string outputText(const TabDocument& document, int lastStaff, const std::optional<Heading>& heading)
{
    std::string text;
    if (heading) {
        text += heading->title;
        text += lineEnd;
        text += heading->artist;
        text += lineEnd;
        const Tuning& tuning = document.tuning;
        if (!tuning.isStandard()) {
            text += "Tuning: " + Tunings::describe(tuning);
            text += lineEnd;
        }
        if (tuning.capo > 0) {
            text += "Capo: " + std::to_string(tuning.capo);
            text += lineEnd;
        }
    }
    // These stand even without a heading. In an appended text they set the new staves off from
    // what the file already holds, and the first also ends a last line that lacked its line end.
    text += lineEnd;
    text += lineEnd;
    text += writeTab(document, lastStaff);
    return text;
}

std::string askFileName(Editor& editor, FileKind kind)
{
    editor.screen.setColour(Colour::BrightWhite);
    editor.screen.moveTo(Geometry::promptRow, patternColumn);
    editor.screen.write(kind == FileKind::AsciiTab ? "(*.TAB)" : "(*.FRX)");
    const std::optional<std::string> answer = Prompt::askLine(editor, "Enter Filename:");
    // Seven columns are the width of "(*.TAB)" and of "(*.FRX)", so this clears just the pattern.
    Prompt::blank(editor, 7, patternColumn);
    return answer.value_or(std::string{});
}

std::string askOutputName(Editor& editor)
{
    EditorState& state = editor.state;
    // The state takes the answer before it is checked, so a cancelled question leaves the current
    // file name empty. The check has to come before the completion, which would turn an empty name
    // into ".tab".
    state.currentFileName = askFileName(editor, FileKind::AsciiTab);
    if (state.currentFileName.empty())
        return {};
    state.currentFileName = completeFileName(state.currentFileName, FileKind::AsciiTab);
    return state.currentFileName;
}

std::optional<Heading> askHeading(Editor& editor)
{
    std::optional<std::string> title = Prompt::askLine(editor, "Enter Song Title");
    if (!title)
        return std::nullopt;
    std::optional<std::string> artist = Prompt::askLine(editor, "Enter Artist");
    if (!artist)
        return std::nullopt;
    return Heading{std::move(*title), std::move(*artist)};
}

// The whole output is put together first and written in one step, so that
// Cancel or a failure leaves an existing file as it was. Where the file
// cannot be written the way chosen, that is found before the next question:
// before the title of a new file, before the existing-file dialogue where
// neither way could succeed. Any failure is a disk's.
void writeAsciiTab(Editor& editor, const std::string& name)
{
    FileSystem& files = editor.files;
    // Appending leaves this value as it is; replacing puts its own result here for the report.
    FileSystem::Written written = FileSystem::Written::Confirmed;
    try {
        const FileSystem::Entry entry = files.inspect(name);
        if (entry.kind == FileSystem::Entry::Kind::Other)
            throw Failure(FailureMessage::DiskError);
        // Stays as it is for a new name and for a writable file of size 0: neither holds text to
        // lose, so no question is asked.
        Existing choice = Existing::Overwrite;
        // A read-only file cannot be added to: the one question is whether
        // to replace it.
        if (entry.kind == FileSystem::Entry::Kind::Regular && entry.readOnly) {
            if (!files.canReplace(name))
                throw Failure(FailureMessage::DiskError);
            choice = ReplaceQuestion::ask(editor, name, entry, {}) ? Existing::Overwrite : Existing::Cancel;
        } else if (entry.kind == FileSystem::Entry::Kind::Regular && entry.size != 0) {
            // Nothing is chosen yet, so one possible way is enough to ask. Where only appending
            // can work, choosing overwrite fails at the next check.
            if (!files.canReplace(name) && !files.canAppend(name))
                throw Failure(FailureMessage::DiskError);
            choice = askAboutExistingFile(editor);
        }
        if (choice == Existing::Cancel)
            return;
        // For a new name this is the first such check, made before the user types a title.
        if (choice == Existing::Append ? !files.canAppend(name) : !files.canReplace(name))
            throw Failure(FailureMessage::DiskError);

        std::optional<Heading> heading;
        if (choice != Existing::Append) {
            heading = askHeading(editor);
            if (!heading)
                return;
        }
        const std::string text = outputText(editor.document, editor.state.topStaff, heading);
        if (choice == Existing::Append)
            files.append(name, text);
        else
            written = files.replace(name, text);
    } catch (const Failure&) {
        throw Failure(FailureMessage::DiskError);
    }
    WrittenReport::show(editor, "Wrote " + name + " (" + WrittenReport::stavesUpTo(editor.state.topStaff) + ")",
                        written, Prompt::AfterMessage::ActsAsUsual);
}

}  // namespace TabOutput
