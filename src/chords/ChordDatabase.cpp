#include "chords/ChordDatabase.h"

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
    return recordsOf(editor.files.read(DataFiles::pathOf(fileName)));
}

std::vector<ChordRecord> recordsOf(std::string_view text)
{
    ItemReader reader(text);
    const int count = reader.number();
    if (count < 0)
        throw Failure();
    // The count is not trusted for reserving: a damaged file's count may be
    // huge, and the reader fails at the end of the text long before.
    std::vector<ChordRecord> records;
    for (int k = 0; k < count; ++k) {
        ChordRecord record;
        record.name = reader.text();
        record.shape = reader.text();
        records.push_back(std::move(record));
    }
    return records;
}

std::vector<std::string> readChordNames(Editor& editor)
{
    std::vector<std::string> names;
    for (ChordRecord& record : readChords(editor))
        names.push_back(std::move(record.name));
    return names;
}

ChordRecord fetchChord(Editor& editor, int slot)
{
    std::vector<ChordRecord> records = readChords(editor);
    if (slot < 1 || slot > static_cast<int>(records.size()))
        throw Failure();  // the file changed under the browser
    return std::move(records[static_cast<std::size_t>(slot - 1)]);
}

void removeChord(Editor& editor, int slot)
{
    std::vector<ChordRecord> records = readChords(editor);
    if (slot < 1 || slot > static_cast<int>(records.size()))
        throw Failure();
    records.erase(records.begin() + (slot - 1));
    replaceDatabase(editor, records);
}

void appendChord(Editor& editor, const ChordRecord& chord)
{
    std::vector<ChordRecord> records = readChords(editor);
    records.push_back(chord);
    replaceDatabase(editor, records);
}

void replaceDatabase(Editor& editor, const std::vector<ChordRecord>& records)
{
    editor.files.replace(fileName, databaseText(records), {.temporary = newFileName, .keepPrevious = oldFileName});
}

std::string databaseText(const std::vector<ChordRecord>& records)
{
    std::string text = std::to_string(records.size()) + ",";
    for (const ChordRecord& record : records)
        text += quotedItem(record.name) + "," + quotedItem(record.shape) + "\r\n";
    return text;
}

}  // namespace ChordDatabase
