#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "support/CurrentFolder.h"
#include "support/Harness.h"

// The folder the file-command tables start every row in, and what they
// type and expect.

// The failure report's messages.
inline constexpr std::string_view diskError = "*Disk Error*";
inline constexpr std::string_view notFound = "*File Not Found*";
inline constexpr std::string_view badFormat = "*Bad File Format*";

// The keys that add the column at the cursor as a chord named Am, and that
// remove the first chord.
inline const std::string addChord = "C<wait><Up><wait><Enter><wait>y<wait>Am<Enter>";
inline const std::string removeChord = "C<wait>d<wait>y";

// A work file holding one note.
inline const std::string workFile = "FRETLY WORK FILE\r\nversion 1\r\ntop-staff 0\r\ncell 0 0 1 \"9\"\r\nend\r\n";

inline constexpr std::filesystem::perms readOnly =
    std::filesystem::perms::owner_read | std::filesystem::perms::group_read | std::filesystem::perms::others_read;

// The data files of the working folder: as they are, damaged and with a
// huge count. Read once before any row runs, also where a row's user could
// not read the shipped files.
struct DataFile {
    std::string whole;
    std::string damaged;
    std::string hugeCount;
};

struct DataFiles {
    DataFiles();
    std::map<std::string, DataFile> files;
};

// What every row starts with: the shipped data files, a tab file and a work
// file to be replaced or appended to, and a folder under each kind's name.
void putStartingFiles(const CurrentFolder& folder, const DataFiles& data);

// A column of A minor at the cursor, for the chord tools.
void placeChordColumn(Harness& h);
