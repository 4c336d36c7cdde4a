/*
 * Decides when the tab needs a journal, hands copies of it to the writer, and brings back a
 * journal left behind. offerRecovery runs first and passes the opened state folder, and on a yes
 * the old journal too, to the writer. After that, keep compares the editor's revision and work
 * file with those last handed over, waits out the delay and calls handOver. Journals are written
 * on the writer's thread, so a failure shows only later, when takeNotice asks whyOff.
 */
#include "files/Journal.h"

#include <cstdio>
#include <ctime>
#include <memory>

#include "core/Failure.h"
#include "core/FilePaths.h"
#include "editor/Drawing.h"
#include "editor/Editor.h"
#include "editor/FailureReport.h"
#include "editor/Prompt.h"
#include "editor/TabEditing.h"
#include "seam/FileSystem.h"

namespace {

// JournalWriter.cpp has its own copy of this ending; if the two differed, journalsOf would pass
// over the writer's journals.
constexpr std::string_view ending = ".journal";
// A notice stands on the prompt row alone.
constexpr std::size_t noticeWidth = TextScreen::Columns - 1;
// A hidden file older than this was left by an editor that ended while it
// made a journal.
constexpr std::int64_t leftoverSeconds = 60;

// FNV-1a: the folder and the file name in sixteen hexadecimal digits, a
// name any folder takes whatever the path's length.
std::string hashOf(std::string_view text)
{
    // Journals are found again by this hash in their names, so another basis or prime would leave
    // those already on the disk unfound.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        // Without the cast, a negative char would be sign-extended and change the upper bits as
        // well.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    return digits;
}

// The values go in by position and must follow the order of View's fields: two numbers swapped
// here would still compile.
JournalFormat::View viewOf(const Editor& editor)
{
    const EditorState& state = editor.state;
    return {state.topStaff,       state.cursorRow,         state.cursorColumn,   state.chordMode,
            state.solverTolerance, editor.document.tuning, editor.document.tempo};
}

std::tm localTime(std::int64_t secondsSince1970)
{
    const std::time_t when = static_cast<std::time_t>(secondsSince1970);
    std::tm local{};
    localtime_r(&when, &local);
    return local;
}

// The local time of day, with the date before it unless it is today's.
std::string whenWritten(std::int64_t writtenAt, std::int64_t now)
{
    const std::tm when = localTime(writtenAt);
    const std::tm today = localTime(now);
    char text[64];
    if (when.tm_year == today.tm_year && when.tm_yday == today.tm_yday)
        std::snprintf(text, sizeof text, "%02d:%02d", when.tm_hour, when.tm_min);
    else
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", when.tm_year + 1900, when.tm_mon + 1,
                      when.tm_mday, when.tm_hour, when.tm_min);
    return text;
}

// A name or a folder put between two texts, its start left out where the
// whole would be wider than a notice.
std::string fitted(std::string_view before, const std::string& name, std::string_view after)
{
    // The min keeps the subtraction from wrapping when the fixed texts alone fill the row. With
    // room for 20, a name of 30 bytes becomes three dots and its last 17.
    const std::size_t room = noticeWidth - std::min(noticeWidth, before.size() + after.size());
    const std::string shown = name.size() <= room ? name : "..." + name.substr(name.size() - (room - 3));
    return std::string(before) + shown + std::string(after);
}

std::string offText(FolderTrouble trouble, const std::string& where)
{
    switch (trouble) {
    case FolderTrouble::NotPrivate: return fitted("Recovery is off: the state folder ", where, " is not private");
    case FolderTrouble::NotAFolder: return fitted("Recovery is off: a file stands in place of ", where, "");
    case FolderTrouble::ReadOnly: return fitted("Recovery is off: ", where, " cannot be written");
    case FolderTrouble::Full: return fitted("Recovery is off: the disk of ", where, " is full");
    case FolderTrouble::Failed: break;
    }
    return fitted("Recovery is off: no journal can be written in ", where, "");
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
        // The journal stores only the top staff; its reader limits that so that a staff below
        // exists.
        state.bottomStaff = state.topStaff + 1;
        state.cursorRow = content.view.cursorRow;
        state.cursorColumn = content.view.cursorColumn;
    }
    editor.state.chordMode = content.view.chordMode;
    editor.state.solverTolerance = content.view.solverTolerance;
    redrawEditorScreen(editor);
}

// What the state folder holds for one work file.
struct Found {
    std::unique_ptr<HeldFile> newest;  // the newest journal no one holds, locked
    JournalFormat::Content content;    // and what it holds
    bool damaged = false;              // a journal no one holds that cannot be read
    bool heldElsewhere = false;        // another editor keeps a journal of it
};

Found journalsOf(PrivateFolder& folder, const JournalTarget& target)
{
    Found found;
    const std::string prefix = target.key + ".";
    for (const std::string& name : folder.names()) {
        // For a key K and process 41 this takes K.journal, K.41.journal and K.41-2.journal, the
        // names the writer tries.
        if (!name.starts_with(prefix) || !name.ends_with(ending))
            continue;
        bool heldElsewhere = false;
        std::unique_ptr<HeldFile> journal = folder.take(name, heldElsewhere);
        found.heldElsewhere = found.heldElsewhere || heldElsewhere;
        if (!journal)
            continue;
        JournalFormat::Content content;
        try {
            content = JournalFormat::read(journal->read(FileSystem::defaultReadLimit));
        } catch (const Failure&) {
            found.damaged = true;
            continue;
        } catch (const FolderFailure&) {
            found.damaged = true;
            continue;
        }
        const JournalFormat::Header& header = content.header;
        if (header.folder != target.header.folder || header.name != target.header.name)
            continue;  // another file's, whose name has the same hash
        // Of two journals written in the same second, the one met first stays. An older one loses
        // its handle here but is not removed.
        if (!found.newest || content.writtenAt > found.content.writtenAt) {
            found.newest = std::move(journal);
            found.content = std::move(content);
        }
    }
    return found;
}

}  // namespace

// The writer is built from place_, since the parameter has been moved from; this needs place_
// declared before writer_.
Journal::Journal(FileSystem& files, JournalPlace place)
    : files_(files), place_(std::move(place)), writer_(files, place_.stateFolder, place_.processId)
{
}

const std::optional<JournalTarget>& Journal::targetOf(const std::string& workFile)
{
    // The last answer, a missing folder included, is reused until another name is asked for. The
    // reference returned is to target_, which such a call overwrites.
    if (targetFile_ == workFile)
        return target_;
    targetFile_ = workFile;
    const std::optional<std::string> folder = files_.realFolder(FilePaths::folderOf(workFile));
    if (!folder) {
        target_.reset();
        return target_;
    }
    const std::string name = FilePaths::fileNameOf(workFile);
    // A path cannot contain a null byte, so /a with bc and /ab with c give different texts to
    // hash.
    target_ = JournalTarget{hashOf(*folder + '\0' + name), {place_.processId, *folder, name}};
    return target_;
}

void Journal::offerRecovery(Editor& editor)
{
    const std::optional<JournalTarget> target = targetOf(editor.workFile);
    if (!target)
        return;  // told by the notice
    std::unique_ptr<PrivateFolder> folder;
    Found found;
    try {
        folder = files_.openPrivateFolder(place_.stateFolder);
        folder->removeLeftovers(leftoverSeconds);
        found = journalsOf(*folder, *target);
    } catch (const FolderFailure& failure) {
        // Nothing sets private_ back to true, so keep hands over no tab for the rest of the run.
        // After any other trouble the writer opens the folder anew at its next write.
        if (failure.trouble == FolderTrouble::NotPrivate)
            private_ = false;
        else
            writer_.begin(failure.trouble);
        return;
    }
    // The folder can be moved only after journalsOf has used it. The writer gets it even where
    // another editor holds a journal, as this one can then keep its own under another name.
    writer_.begin(std::move(folder));
    if (found.heldElsewhere) {
        notices_.push_back(editor.workFile.empty() ? "The unnamed tab of this folder is open in another Fretly"
                                                   : fitted("", editor.workFile, " is open in another Fretly"));
        return;
    }
    if (found.damaged)
        reportError(editor, FailureMessage::DamagedJournal);
    if (!found.newest)
        return;

    const std::int64_t writtenAt = found.content.writtenAt;
    const std::optional<std::int64_t> saved =
        editor.workFile.empty() ? std::nullopt : files_.lastWritten(editor.workFile);
    const std::string question = "Recover unsaved work from " + whenWritten(writtenAt, std::time(nullptr)) +
                                 (saved && writtenAt < *saved ? ", older than the saved file" : "") + "? (y/n)";
    // The journal stays locked while the question stands. After a no, a failed removal is passed
    // over and start-up goes on.
    if (!Prompt::askYesNo(editor, question, false)) {
        try {
            found.newest->remove();
        } catch (const FolderFailure&) {
        }
        return;
    }
    restore(editor, found.content);
    // The writer has no earlier copy to compare an adopted file with, so its next write replaces
    // the whole text. Without handedOver_, a later Save would leave the journal behind.
    writer_.adopt(std::move(found.newest), *target);
    handedOver_ = true;
}

std::optional<TimePoint> Journal::keep(Editor& editor)
{
    // Checked before private_ and the revision, so that a journal goes as soon as nothing is left
    // to recover. The delay is dropped too, or an old due time would cut short the wait after the
    // next change.
    if (!editor.undo.unsaved() || !editor.document.holdsAnyNote()) {
        if (handedOver_)
            writer_.remove();
        handedOver_ = false;
        dueAt_.reset();
        handedRevision_ = editor.undo.revision();
        return std::nullopt;
    }
    if (!private_ || (editor.undo.revision() == handedRevision_ && editor.workFile == handedFile_))
        return std::nullopt;
    const TimePoint now = editor.terminal.now();
    // The delay counts from the first change noticed and later keys do not extend it: with changes
    // at 0, 200 and 400 ms the copy is made at 500 ms, so steady typing cannot put it off. The
    // time returned is when keep has work again.
    if (!dueAt_)
        dueAt_ = now + delay;
    if (now < *dueAt_)
        return dueAt_;
    dueAt_.reset();
    handOver(editor);
    return std::nullopt;
}

// A copy of the tab for the journal's thread: the editor goes on at once.
void Journal::handOver(const Editor& editor)
{
    // Noted before the target is looked up: without a folder, keep would otherwise start a new
    // delay for the same unchanged tab again and again.
    handedRevision_ = editor.undo.revision();
    handedFile_ = editor.workFile;
    const std::optional<JournalTarget>& target = targetOf(editor.workFile);
    if (!target)
        return;
    // Shared, because the writer keeps the content it last wrote to work out which cells the next
    // batch needs.
    auto content = std::make_shared<JournalContent>();
    for (CellIndex index = 0; index < Tab::Cells; ++index)
        content->cells[index] = CompactCell(editor.document[index]);
    content->view = viewOf(editor);
    writer_.write(*target, std::move(content));
    handedOver_ = true;
}

std::optional<std::string> Journal::whyOff() const
{
    if (!private_)
        return offText(FolderTrouble::NotPrivate, place_.stateFolder);
    if (targetFile_ && !target_) {
        return FilePaths::hasFolder(*targetFile_) ? fitted("Recovery is off: the folder of ", *targetFile_, " is missing")
                                                  : "Recovery is off: this folder was deleted";
    }
    if (const std::optional<FolderTrouble> trouble = writer_.trouble())
        return offText(*trouble, place_.stateFolder);
    return std::nullopt;
}

std::optional<std::string> Journal::takeNotice()
{
    if (!notices_.empty()) {
        std::string notice = std::move(notices_.front());
        notices_.pop_front();
        return notice;
    }
    std::optional<std::string> off = whyOff();
    // Only a change is told: a new reason once, the same one not again, and its end as recovery
    // being on.
    if (off == reportedOff_)
        return std::nullopt;
    reportedOff_ = off;
    return off ? off : "Recovery is on again";
}

void Journal::remove()
{
    if (!handedOver_)
        return;
    // The removal takes the place of a write still waiting, and settle outlasts one already
    // running, so no journal reappears afterwards. keep does not wait like this.
    writer_.remove();
    writer_.settle();
    handedOver_ = false;
}

void Journal::settle()
{
    writer_.settle();
}

std::optional<std::string> Journal::rescueFolder()
{
    if (!private_)
        return std::nullopt;
    // The folder is opened only to learn whether it can be used now; the handle is dropped at
    // once.
    try {
        files_.openPrivateFolder(place_.stateFolder);
    } catch (const FolderFailure&) {
        return std::nullopt;
    }
    return place_.stateFolder;
}
