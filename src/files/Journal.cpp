#include "files/Journal.h"

#include <cstdio>
#include <ctime>

#include "core/Failure.h"
#include "editor/Drawing.h"
#include "editor/Editor.h"
#include "editor/FailureReport.h"
#include "editor/Prompt.h"
#include "editor/TabEditing.h"
#include "seam/FileSystem.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view ending = ".journal";
// Far more editors than ever run on one file at once.
constexpr int mostNames = 100;

// FNV-1a: the folder and the file name in sixteen hexadecimal digits, a
// name any folder takes whatever the path's length.
std::string hashOf(std::string_view text)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    return digits;
}

JournalFormat::View viewOf(const Editor& editor)
{
    const EditorState& state = editor.state;
    return {state.topStaff,       state.cursorRow,         state.cursorColumn,   state.chordMode,
            state.solverTolerance, editor.document.tuning, editor.document.tempo};
}

std::int64_t wallClockNow()
{
    return static_cast<std::int64_t>(std::time(nullptr));
}

// The local time of day as the question shows it.
std::string timeOfDay(std::int64_t secondsSince1970)
{
    const std::time_t when = static_cast<std::time_t>(secondsSince1970);
    std::tm local{};
    localtime_r(&when, &local);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", local.tm_hour % 100, local.tm_min % 100);
    return text;
}

// Brings back the journal's tab, view and cursor as one change that undo
// can take back.
void restore(Editor& editor, const JournalFormat::Content& content)
{
    {
        const UndoHistory::Change change(editor.undo, editor.state);
        for (CellIndex index = 0; index < Tab::Cells; ++index)
            TabEditing::setCell(editor, index, (*content.document)[index]);
        TabEditing::setMusic(editor, content.view.tuning, content.view.tempo);
        EditorState& state = editor.state;
        state.topStaff = content.view.topStaff;
        state.bottomStaff = state.topStaff + 1;
        state.cursorRow = content.view.cursorRow;
        state.cursorColumn = content.view.cursorColumn;
    }
    editor.state.chordMode = content.view.chordMode;
    editor.state.solverTolerance = content.view.solverTolerance;
    redrawEditorScreen(editor);
}

}  // namespace

Journal::Journal(FileSystem& files, JournalPlace place) : files_(files), place_(std::move(place)) {}

std::string Journal::keyOf(const std::string& fileName) const
{
    return hashOf(place_.currentFolder.string() + '\0' + fileName);
}

JournalFormat::Header Journal::headerFor(const std::string& fileName) const
{
    return {place_.processId, place_.bootId, place_.currentFolder.string(), fileName};
}

bool Journal::gone(const fs::path& path)
{
    try {
        return files_.inspect(path).kind == FileSystem::Entry::Kind::Missing;
    } catch (const Failure&) {
        return false;  // there, but it cannot even be looked at
    }
}

void Journal::offerRecovery(Editor& editor)
{
    const std::string fileName = editor.state.currentFileName;
    const std::string key = keyOf(fileName) + ".";
    const auto writerRuns = [&](const JournalFormat::Header& header) {
        return header.bootId == place_.bootId && place_.running && place_.running(header.writer);
    };
    std::optional<fs::path> newest;
    JournalFormat::Content offered;
    bool damaged = false;
    for (const std::string& name : files_.namesIn(place_.stateFolder)) {
        if (!name.starts_with(key) || !name.ends_with(ending))
            continue;
        const fs::path path = place_.stateFolder / name;
        std::string text;
        try {
            text = files_.read(path);
        } catch (const Failure&) {
            // Gone since the folder was listed (another editor saved): no
            // damage; one that is there and cannot be read is.
            if (gone(path))
                continue;
        }
        try {
            JournalFormat::Content content = JournalFormat::read(text);
            const JournalFormat::Header& header = content.header;
            if (header.folder != place_.currentFolder.string() || header.name != fileName || writerRuns(header))
                continue;
            if (!newest || content.writtenAt > offered.writtenAt) {
                newest = path;
                offered = std::move(content);
            }
        } catch (const Failure&) {
            // One that another editor is still writing is no damage.
            try {
                if (writerRuns(JournalFormat::readHeader(text)))
                    continue;
            } catch (const Failure&) {
            }
            damaged = true;
        }
    }
    if (damaged)
        reportError(editor, FailureMessage::DamagedJournal);
    if (!newest)
        return;

    const std::string question = "Recover unsaved work from " + timeOfDay(offered.writtenAt) + "? (y/n)";
    if (!Prompt::askYesNo(editor, question, false)) {
        try {
            files_.remove(*newest);
        } catch (const Failure&) {
        }
        return;
    }
    restore(editor, offered);
    // Taken over: written anew under this editor's name as its writer.
    try {
        const std::string text = JournalFormat::header(headerFor(fileName)) + snapshot(editor);
        files_.replace(*newest, text);
        path_ = *newest;
        fileName_ = fileName;
        remember(editor);
        added_ = 0;
        wholeSize_ = text.size();
    } catch (const Failure&) {
    }
}

std::optional<TimePoint> Journal::keep(Editor& editor)
{
    if (!editor.undo.unsaved() || !editor.document.holdsAnyNote()) {
        remove();
        dueAt_.reset();
        writtenRevision_ = editor.undo.revision();
        return std::nullopt;
    }
    if (editor.undo.revision() == writtenRevision_ && editor.state.currentFileName == fileName_)
        return std::nullopt;
    const TimePoint now = editor.terminal.now();
    if (!dueAt_)
        dueAt_ = now + delay;
    if (now < *dueAt_)
        return dueAt_;
    dueAt_.reset();
    write(editor);
    return std::nullopt;
}

void Journal::remove()
{
    if (path_.empty())
        return;
    try {
        files_.remove(path_);
    } catch (const Failure&) {
    }
    path_.clear();
}

void Journal::write(Editor& editor)
{
    writtenRevision_ = editor.undo.revision();
    try {
        if (path_.empty() || editor.state.currentFileName != fileName_) {
            start(editor);
            return;
        }
        if (added_ > rewriteAfter && added_ > 2 * wholeSize_) {
            const std::string text = JournalFormat::header(headerFor(fileName_)) + snapshot(editor);
            files_.replace(path_, text);
            remember(editor);
            added_ = 0;
            wholeSize_ = text.size();
            return;
        }
        const JournalFormat::Batch changes = changesSinceLast(editor);
        if (changes.cells.empty() && changes.view == writtenView_)
            return;
        const std::string text = JournalFormat::batch(changes);
        files_.append(path_, text);
        remember(editor);
        added_ += text.size();
    } catch (const Failure&) {
        // Tried again at the next change.
    }
}

// A new journal under the first free name: the plain one, else one with
// this editor's process id. The journal kept so far goes only once the new
// one is there: until then it still holds the work.
void Journal::start(Editor& editor)
{
    const std::string fileName = editor.state.currentFileName;
    files_.makePrivateFolder(place_.stateFolder);
    const std::string text = JournalFormat::header(headerFor(fileName)) + snapshot(editor);
    const std::string key = keyOf(fileName);
    const std::string own = key + "." + std::to_string(place_.processId);
    for (int number = 1; number <= mostNames; ++number) {
        const std::string name = number == 1 ? key : number == 2 ? own : own + "-" + std::to_string(number - 1);
        const fs::path path = place_.stateFolder / (name + std::string(ending));
        if (files_.createNew(path, text)) {
            remove();
            path_ = path;
            fileName_ = fileName;
            remember(editor);
            added_ = 0;
            wholeSize_ = text.size();
            return;
        }
    }
}

std::string Journal::snapshot(const Editor& editor)
{
    JournalFormat::Batch whole;
    for (CellIndex index = 0; index < Tab::Cells; ++index)
        if (!editor.document[index].empty())
            whole.cells.emplace_back(index, editor.document[index]);
    whole.view = viewOf(editor);
    whole.writtenAt = wallClockNow();
    return JournalFormat::batch(whole);
}

JournalFormat::Batch Journal::changesSinceLast(const Editor& editor)
{
    JournalFormat::Batch changes;
    for (CellIndex index = 0; index < Tab::Cells; ++index)
        if (written_[index].text() != editor.document[index])
            changes.cells.emplace_back(index, editor.document[index]);
    changes.view = viewOf(editor);
    changes.writtenAt = wallClockNow();
    return changes;
}

void Journal::remember(const Editor& editor)
{
    for (CellIndex index = 0; index < Tab::Cells; ++index)
        written_[index] = CompactCell(editor.document[index]);
    writtenView_ = viewOf(editor);
}
