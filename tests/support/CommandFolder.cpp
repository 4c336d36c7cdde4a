/*
 * Prepares the folder that the file-command tests run in. DataFiles reads the shipped files once
 * and derives a damaged and a huge-count text from each; putStartingFiles then writes the whole
 * texts beside an old library, a tab and a work file, so DataFiles must be built first.
 */
#include "support/CommandFolder.h"

#include <gtest/gtest.h>

#include "core/CellIndex.h"
#include "support/Fixtures.h"

namespace fs = std::filesystem;

namespace {

std::string replaced(std::string text, std::string_view what, std::string_view by)
{
    // Only the first match is replaced. A missing one is reported by name before replace throws
    // out_of_range.
    const std::size_t at = text.find(what);
    EXPECT_NE(at, std::string::npos) << what;
    return text.replace(at, what.size(), by);
}

// The count of a data file is its first item.
std::string withHugeCount(const std::string& text)
{
    // A text opening "12," would open "2000000000,", which still fits a 32-bit int.
    return "2000000000" + text.substr(text.find_first_not_of("0123456789"));
}

}  // namespace

DataFiles::DataFiles()
{
    const std::string library = shippedDataFile("chrdbs.dat");
    const std::string chart = shippedDataFile("chdcht.dat");
    files["chrdbs.dat"] = {library, replaced(library, R"("C",")", R"("C" ")"), withHugeCount(library)};
    files["chdcht.dat"] = {chart, replaced(chart, "1,5,8,0,0,0,", "1,five,8,0,0,0,"), withHugeCount(chart)};
    // The work file has no count, so its third text carries a huge cell position instead.
    files["song.frx"] = {workFile, replaced(workFile, "\"9\"", "9"),
                         replaced(workFile, "cell 0 0 1", "cell 2000000000 0 1")};
}

void putStartingFiles(const CurrentFolder& folder, const DataFiles& data)
{
    folder.write("chrdbs.dat", data.files.at("chrdbs.dat").whole);
    folder.write("chdcht.dat", data.files.at("chdcht.dat").whole);
    folder.write("chrdbs.old", "1,\"Old\",\"0 2 2 1 0 0 \"\r\n");  // from an earlier change
    folder.write("song.frx", workFile);
    folder.write("song.tab", "Old Song\r\nOld Artist\r\n\r\n\r\nE +--3--+\r\n");
    // Folders with these extensions let a command meet a name it cannot open as a file.
    fs::create_directory(folder.path() / "folder.tab");
    fs::create_directory(folder.path() / "folder.frx");
}

void placeChordColumn(Harness& h)
{
    // Screen column 10 shows cell column 5. The sixth string stays empty.
    place(h, {.row = 1, .column = 10,
              .cells = {{Tab::cellIndex(0, 0, 5), "0"}, {Tab::cellIndex(0, 1, 5), "1"}, {Tab::cellIndex(0, 2, 5), "2"},
                        {Tab::cellIndex(0, 3, 5), "2"}, {Tab::cellIndex(0, 4, 5), "0"}}});
}
