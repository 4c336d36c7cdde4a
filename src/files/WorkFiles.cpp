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
    std::optional<AsciiTab> tab = AsciiTabReader::read(text);
    if (!tab)
        throw Failure(FailureMessage::BadFileFormat);
    LoadedTab loaded;
    loaded.file.cells = std::move(tab->cells);
    loaded.file.tuning = tab->tuning;
    loaded.cut = tab->cut;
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
// view, cursor and options; what the file leaves out starts as after
// start-up, but the options stay as they are.
void takeOver(Editor& editor, const WorkFile& file)
{
    const EditorState start;
    EditorState& state = editor.state;
    TabEditing::clearTab(editor);
    for (const auto& [index, text] : file.cells)
        TabEditing::setCell(editor, index, text);
    TabEditing::setMusic(editor, file.tuningOrStandard(), file.tempoOrStart());
    state.topStaff = file.topStaff.value_or(start.topStaff);
    state.bottomStaff = state.topStaff + 1;
    state.cursorRow = file.cursor ? file.cursor->row : start.cursorRow;
    state.cursorColumn = file.cursor ? file.cursor->column : start.cursorColumn;
    state.chordMode = file.chordMode.value_or(state.chordMode);
    state.solverTolerance = file.solverTolerance.value_or(state.solverTolerance);
}

}  // namespace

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
    editor.undo.markSaved();
    redrawEditorScreen(editor);
}

namespace {

// The new file is written beside the old and renamed over it, so that a
// failure at any moment leaves the old one whole. A folder that cannot
// take the new file fails before anything is asked. Any failure is a
// disk's. The name written, or the empty text when nothing was.
std::string writeWorkFile(Editor& editor)
{
    const std::string name = askWorkFileName(editor);
    if (name.empty())
        return {};
    try {
        if (!ReplaceQuestion::mayReplace(editor, name))
            return {};
        editor.files.replace(name, WorkFileFormat::write(editor.document, editor.state));
    } catch (const Failure&) {
        throw Failure(FailureMessage::DiskError);
    }
    return name;
}

}  // namespace

// Once the file is written, the Current File box names it at once and row 23
// says so until the next key, which then acts as usual.
void save(Editor& editor)
{
    const std::string name = writeWorkFile(editor);
    if (name.empty())
        return;
    editor.state.currentFileName = name;
    editor.undo.markSaved();
    redrawEditorScreen(editor);  // as Load draws it: a long name runs on past the box
    editor.screen.setColour(Colour::BrightWhite);
    Prompt::showUntilKey(editor, "Saved " + name, Prompt::AfterMessage::ActsAsUsual);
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
