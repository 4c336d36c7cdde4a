#include "files/WorkFiles.h"

#include <optional>
#include <string>
#include <string_view>

#include "core/Failure.h"
#include "editor/Drawing.h"
#include "editor/Editor.h"
#include "editor/Prompt.h"
#include "editor/TabEditing.h"
#include "files/AsciiTabReader.h"
#include "files/ReplaceQuestion.h"
#include "files/TabOutput.h"
#include "files/WorkFileFormat.h"
#include "files/WrittenReport.h"
#include "screen/Colour.h"

namespace WorkFiles {
namespace {

// The completed name the user asks for; empty when the answer was empty.
std::string askWorkFileName(Editor& editor)
{
    const std::string typed = TabOutput::askFileName(editor, FileKind::WorkFile);
    return typed.empty() ? typed : TabOutput::completeFileName(typed, FileKind::WorkFile);
}

// The content of a work file. A name under which there is no file (a
// folder, a pipe, a link loop) has no work file; a file far larger than any
// work file is none.
std::string readWorkFile(FileSystem& files, const std::string& name)
{
    const std::optional<std::uintmax_t> length = files.size(name);
    if (!length)
        throw Failure(FailureMessage::FileNotFound);
    if (*length > FileSystem::defaultReadLimit)
        throw Failure(FailureMessage::BadFileFormat);
    return files.read(name);
}

// What Load takes from a file: a work file, or else the staves of a
// plain-text tab, which leaves view, cursor and options to their defaults.
struct LoadedTab {
    WorkFile file;
    bool cut = false;  // a plain-text tab held more staves than the editor
};

LoadedTab readTab(std::string_view text)
{
    try {
        return {WorkFileFormat::read(text)};
    } catch (const Failure&) {
    }
    AsciiTabReader::Reading reading = AsciiTabReader::read(text);
    if (reading.otherStrings != 0)
        throw Failure(FailureMessage::BadFileFormat, "has " + std::to_string(reading.otherStrings) +
                                                         "-string staves; Fretly edits 6-string tabs");
    if (!reading.tab)
        throw Failure(FailureMessage::BadFileFormat);
    LoadedTab loaded;
    loaded.file.cells = std::move(reading.tab->cells);
    loaded.file.tuning = reading.tab->tuning;
    loaded.cut = reading.tab->cut;
    return loaded;
}

// Shown over the loaded tab until a key is pressed; that key goes the way
// of every key typed during a command.
void reportCut(Editor& editor)
{
    editor.screen.setColour(Colour::BrightWhite);
    Prompt::showUntilKey(editor, "Tab cut to 20 staves", Prompt::AfterMessage::Nothing);
}

// Puts the file's tab in place of the editor's, with its tuning, tempo,
// time signature, view, cursor and options.
void takeOver(Editor& editor, const WorkFile& file)
{
    TabEditing::clearTab(editor);
    for (const auto& [index, text] : file.cells)
        TabEditing::setCell(editor, index, text);
    TabEditing::setMusic(editor, file.tuningOrStandard(), file.tempoOrStart(), file.timeSignature);
    takeView(editor.state, file);
}

}  // namespace

void takeView(EditorState& state, const WorkFile& file)
{
    const EditorState start;
    state.topStaff = file.topStaff.value_or(start.topStaff);
    state.bottomStaff = state.topStaff + 1;
    state.cursorRow = file.cursor ? file.cursor->row : start.cursorRow;
    state.cursorColumn = file.cursor ? file.cursor->column : start.cursorColumn;
    state.chordMode = file.chordMode.value_or(state.chordMode);
    state.solverTolerance = file.solverTolerance.value_or(state.solverTolerance);
}

// A plain-text tab is read as well; one of more than 20 staves is cut
// without a word, as nothing is on the screen to say so.
WorkFile read(FileSystem& files, const std::string& name)
{
    return readTab(readWorkFile(files, name)).file;
}

void open(Editor& editor, const std::string& name, const WorkFile& file)
{
    takeOver(editor, file);
    editor.state.currentFileName = name;
    editor.workFile = name;
    editor.undo.markSaved();
    redrawEditorScreen(editor);
}

namespace {

struct Saved {
    std::string name;  // empty when nothing was written
    FileSystem::Written written = FileSystem::Written::Confirmed;
};

// The new file is written beside the old and renamed over it, so that a
// failure at any moment leaves the old one whole. A folder that cannot
// take the new file fails before anything is asked. Any failure is a
// disk's.
Saved writeWorkFile(Editor& editor)
{
    Saved saved{askWorkFileName(editor)};
    if (saved.name.empty())
        return saved;
    try {
        if (!ReplaceQuestion::mayReplace(editor, saved.name))
            return {};
        saved.written = editor.files.replace(saved.name, WorkFileFormat::write(editor.document, editor.state));
    } catch (const Failure&) {
        throw Failure(FailureMessage::DiskError);
    }
    return saved;
}

}  // namespace

// Once the file is in place, the Current File box names it at once and row
// 23 says so until the next key, which then acts as usual; so it does where
// the disk did not confirm it, which row 23 adds.
void save(Editor& editor)
{
    const Saved saved = writeWorkFile(editor);
    if (saved.name.empty())
        return;
    editor.state.currentFileName = saved.name;
    editor.workFile = saved.name;
    editor.undo.markSaved();
    redrawEditorScreen(editor);  // as Load draws it: a long name runs on past the box
    editor.screen.setColour(Colour::BrightWhite);
    Prompt::showUntilKey(editor, WrittenReport::text("Saved " + saved.name, saved.written),
                         Prompt::AfterMessage::ActsAsUsual);
}

// The whole file is read and checked before the tab is touched.
void load(Editor& editor)
{
    const std::string name = askWorkFileName(editor);
    if (name.empty())
        return;
    const LoadedTab loaded = readTab(readWorkFile(editor.files, name));
    if (editor.document.holdsAnyNote() && !Prompt::askYesNo(editor, "Lose all changes? (y/n)", false))
        return;
    open(editor, name, loaded.file);
    if (loaded.cut)
        reportCut(editor);
}

}  // namespace WorkFiles
