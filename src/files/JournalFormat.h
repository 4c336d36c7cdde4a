#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/TabDocument.h"

// The text of a recovery journal: a header naming its writer, the folder
// and the file name it belongs to, then batches of changes, each ended by a
// commit line with the time it was written. The first batch holds every
// cell that is not empty; each later one the cells that changed since (an
// emptied cell with the empty text). A batch without its commit (the
// writer was killed while writing it) is left out.
namespace JournalFormat {

// Who wrote a journal, and for which work file: its folder, links
// resolved, and its name.
struct Header {
    int writer = 0;  // the process id
    std::string folder;
    std::string name;
};

// Where the cursor stood, the options, and the tab's tuning, capo and
// tempo, as the work file keeps them.
struct View {
    int topStaff = 0;
    int cursorRow = 1;
    int cursorColumn = 5;
    bool chordMode = false;
    int solverTolerance = 3;
    Tuning tuning;
    int tempo = Tab::startTempo;
    bool operator==(const View&) const = default;
};

struct Batch {
    std::vector<std::pair<CellIndex, TabCell>> cells;
    View view;
    std::int64_t writtenAt = 0;  // seconds since 1970
};

std::string header(const Header& header);
std::string batch(const Batch& batch);

// What a journal holds once every committed batch is applied.
struct Content {
    Header header;
    std::unique_ptr<TabDocument> document;  // too large for the stack
    View view;
    std::int64_t writtenAt = 0;
};

// Reads the header alone; fails with "*Bad File Format*" for a text that
// is no journal.
Header readHeader(std::string_view text);

// Reads the whole journal; fails with "*Bad File Format*" where anything
// but an uncommitted last batch is amiss, or no batch is committed.
Content read(std::string_view text);

}  // namespace JournalFormat
