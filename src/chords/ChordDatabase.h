#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chords/RegionSelection.h"
#include "seam/FileSystem.h"

struct Editor;

// One stored chord. The shape holds a character for each string, low E
// first, at positions 1, 3, ..., 11 (counted from 1), with a blank filler
// after each; a blank at a string's position means the string is not played.
struct ChordRecord {
    std::string name;
    std::string shape;
    bool operator==(const ChordRecord&) const = default;
};

// The chord library, the file chrdbs.dat in the current directory: the count
// and a comma, then a quoted name and a quoted shape per record, each record
// ending in CR LF. Every operation reads the file again; every change puts a
// whole new file in place in one step and keeps the previous one as
// chrdbs.old. A missing file fails (`Failure`) as "*File Not Found*", a
// damaged one as "*Bad File Format*". Lacking a file of
// its own, an installed Fretly reads the installed library (DataFiles); the
// changed library is always written into the current directory.
namespace ChordDatabase {

inline constexpr const char* fileName = "chrdbs.dat";
inline constexpr const char* oldFileName = "chrdbs.old";

// The longest name the write-chord dialogue stores.
constexpr std::size_t longestName = 5;

// Every record, in file order.
std::vector<ChordRecord> readChords(Editor& editor);

// The records of a file's text; a damaged text fails.
std::vector<ChordRecord> recordsOf(std::string_view text);

// The names of every record, in file order.
std::vector<std::string> readChordNames(Editor& editor);

// Reads the library again and changes its records under the library's
// lock, so that two editors changing one library take turns and neither's
// change is lost; `change` tells whether there is anything to write. Each
// change gives whether the disk confirmed the new library (FileSystem::
// replace): unconfirmed, the change is made all the same.
FileSystem::Written changeChords(Editor& editor, const std::function<bool(std::vector<ChordRecord>& records)>& change);

// Takes record `slot` out; the others keep their order. Given the record
// shown at that slot, it is that record that goes, wherever it stands now.
FileSystem::Written removeChord(Editor& editor, int slot, const std::optional<ChordRecord>& shown = std::nullopt);

// Adds the chord as the last record.
FileSystem::Written appendChord(Editor& editor, const ChordRecord& chord);

// Puts a file holding exactly these records in place of chrdbs.dat.
FileSystem::Written replaceDatabase(Editor& editor, const std::vector<ChordRecord>& records);

// The file's text for these records. A double quote, which the file cannot
// hold inside a quoted item, is written as an apostrophe.
std::string databaseText(const std::vector<ChordRecord>& records);

// Asks on the prompt row for a name and stores the column as a new chord;
// an empty name, or Escape, stores nothing. A column that no shape can hold
// (ChordShape::refusalFor) is not asked about: row 23 says why until a key
// is pressed. In a tab tuned otherwise than standard the chord is stored as
// the shape that sounds the same in standard tuning (ShapeFitting), or
// refused like that when a string would need a fret below 0 or above 9; once
// stored, row 23 says as what until the next key, which then acts as usual.
void writeChordFromTab(Editor& editor, const ColumnCells& columnCells);

}  // namespace ChordDatabase
