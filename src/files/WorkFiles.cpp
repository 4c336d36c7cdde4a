#include "files/WorkFiles.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/Failure.h"
#include "editor/Drawing.h"
#include "editor/Editor.h"
#include "editor/FileOperation.h"
#include "editor/Prompt.h"
#include "files/TabOutput.h"
#include "files/WorkFileFormat.h"

namespace WorkFiles {
namespace {

// The completed name the user asks for; empty when the answer was empty.
std::string askWorkFileName(Editor& editor)
{
    const std::string typed = TabOutput::askFileName(editor, FileKind::WorkFile);
    return typed.empty() ? typed : TabOutput::completeFileName(typed, FileKind::WorkFile);
}

bool holdsAnyNote(const TabDocument& document)
{
    return std::any_of(document.cells.begin(), document.cells.end(), [](const TabCell& cell) { return !cell.empty(); });
}

// The content of a work file. A name that is there but is no file, or a
// file far larger than any work file, is no work file.
std::string readWorkFile(FileSystem& files, const std::string& name)
{
    std::optional<std::uintmax_t> length;
    try {
        length = files.size(name);
    } catch (const Failure&) {
        throw Failure(FailureMessage::BadFileFormat);
    }
    if (!length)
        throw Failure(FailureMessage::FileNotFound);
    if (*length > FileSystem::defaultReadLimit)
        throw Failure(FailureMessage::BadFileFormat);
    return files.read(name);
}

// Puts the file's tab in place of the editor's, with its view, cursor and
// options; what the file leaves out starts as after start-up, but the
// options stay as they are.
void takeOver(Editor& editor, const WorkFile& file)
{
    const EditorState start;
    EditorState& state = editor.state;
    editor.document.clear();
    for (const auto& [index, text] : file.cells)
        editor.document[index] = text;
    state.topStaff = file.topStaff.value_or(start.topStaff);
    state.bottomStaff = state.topStaff + 1;
    state.cursorRow = file.cursor ? file.cursor->row : start.cursorRow;
    state.cursorColumn = file.cursor ? file.cursor->column : start.cursorColumn;
    state.chordMode = file.chordMode.value_or(state.chordMode);
    state.solverTolerance = file.solverTolerance.value_or(state.solverTolerance);
}

}  // namespace

WorkFile read(FileSystem& files, const std::string& name)
{
    return WorkFileFormat::read(readWorkFile(files, name));
}

void open(Editor& editor, const std::string& name, const WorkFile& file)
{
    takeOver(editor, file);
    editor.state.currentFileName = name;
    redrawEditorScreen(editor);
}

// The new file is written beside the old and renamed over it, so that a
// failure at any moment leaves the old one whole. Any failure is a disk's.
void save(Editor& editor)
{
    FileOperation operation(editor.state, FileOpKind::WorkFile);
    const std::string name = askWorkFileName(editor);
    if (name.empty())
        return;
    try {
        if (editor.files.size(name) && !Prompt::askYesNo(editor, "Replace it? (y/n)", false))
            return;
        editor.files.replace(name, WorkFileFormat::write(editor.document, editor.state));
    } catch (const Failure&) {
        throw Failure(FailureMessage::DiskError);
    }
    editor.state.currentFileName = name;
}

// The whole file is read and checked before the tab is touched.
void load(Editor& editor)
{
    FileOperation operation(editor.state, FileOpKind::WorkFile);
    const std::string name = askWorkFileName(editor);
    if (name.empty())
        return;
    const WorkFile file = read(editor.files, name);
    if (holdsAnyNote(editor.document) && !Prompt::askYesNo(editor, "Lose all changes? (y/n)", false))
        return;
    open(editor, name, file);
}

}  // namespace WorkFiles
