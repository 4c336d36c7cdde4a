#include "chords/ChordDatabase.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

#include "core/Failure.h"
#include "editor/Editor.h"
#include "files/DataFiles.h"
#include "files/ItemReader.h"

namespace ChordDatabase {
namespace {

std::string quotedItem(std::string_view text)
{
    std::string item = "\"";
    for (char character : text)
        item += character == '"' ? '\'' : character;
    return item + "\"";
}

}  // namespace

std::vector<ChordRecord> readChords(Editor& editor)
{
    return recordsOf(editor.files.read(DataFiles::pathOf(editor.files, fileName)));
}

// Every record there is counts, whatever the count says: a count lower than
// the records (an older program's slip) must not lose the rest at the next
// change, which writes the count true. A count higher than the records is a
// file cut short.
std::vector<ChordRecord> recordsOf(std::string_view text)
{
    ItemReader reader(text);
    const int count = reader.number();
    if (count < 0)
        throw Failure(FailureMessage::BadFileFormat);
    std::vector<ChordRecord> records;
    while (!reader.atEnd()) {
        ChordRecord record;
        record.name = reader.text();
        record.shape = reader.text();
        records.push_back(std::move(record));
    }
    if (static_cast<int>(records.size()) < count)
        throw Failure(FailureMessage::BadFileFormat);
    return records;
}

std::vector<std::string> readChordNames(Editor& editor)
{
    std::vector<std::string> names;
    for (ChordRecord& record : readChords(editor))
        names.push_back(std::move(record.name));
    return names;
}

FileSystem::Written changeChords(Editor& editor,
                                const std::function<bool(std::vector<ChordRecord>& records)>& change)
{
    const std::unique_ptr<FileSystem::Lock> lock = editor.files.lock(DataFiles::pathOf(editor.files, fileName));
    std::vector<ChordRecord> records = readChords(editor);
    if (!change(records))
        return FileSystem::Written::Confirmed;
    return replaceDatabase(editor, records);
}

FileSystem::Written removeChord(Editor& editor, int slot, const std::optional<ChordRecord>& shown)
{
    return changeChords(editor, [&](std::vector<ChordRecord>& records) {
        const bool inRange = slot >= 1 && slot <= static_cast<int>(records.size());
        auto gone = records.end();
        if (inRange && (!shown || records[static_cast<std::size_t>(slot - 1)] == *shown))
            gone = records.begin() + (slot - 1);
        else if (shown)
            // Another editor changed the library since it was shown: the
            // chord shown goes wherever it now stands; one gone already is
            // no change.
            gone = std::find(records.begin(), records.end(), *shown);
        else
            throw Failure(FailureMessage::BadFileFormat);
        if (gone == records.end())
            return false;
        records.erase(gone);
        return true;
    });
}

FileSystem::Written appendChord(Editor& editor, const ChordRecord& chord)
{
    return changeChords(editor, [&](std::vector<ChordRecord>& records) {
        records.push_back(chord);
        return true;
    });
}

FileSystem::Written replaceDatabase(Editor& editor, const std::vector<ChordRecord>& records)
{
    return editor.files.replace(fileName, databaseText(records), {.keepPrevious = oldFileName});
}

std::string databaseText(const std::vector<ChordRecord>& records)
{
    std::string text = std::to_string(records.size()) + ",";
    for (const ChordRecord& record : records)
        text += quotedItem(record.name) + "," + quotedItem(record.shape) + "\r\n";
    return text;
}

}  // namespace ChordDatabase
