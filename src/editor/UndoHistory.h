#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/CompactCell.h"
#include "core/EditorState.h"
#include "core/TabDocument.h"

// The changes of the tab, kept for undo and redo as the cells each one
// changed, never as copies of the tab, and its tuning and tempo where the
// change set them. A change is every cell (and tuning) written while a
// `Change` is open: a command pass, or the Delete key's handler.
class UndoHistory {
public:
    // The history holds at most this many bytes: the oldest changes are
    // forgotten first, the last one is always kept.
    static constexpr std::size_t byteLimit = 32 * 1024 * 1024;

    // Where the cursor stood, with the view: what undo and redo go back to.
    struct Place {
        int row;
        int column;
        int topStaff;
        bool operator==(const Place&) const = default;
    };

    struct CellChange {
        CellIndex index;
        CompactCell before;
        CompactCell after;
    };

    // What the tab sounds like besides its cells.
    struct Music {
        Tuning tuning;
        int tempo = Tab::startTempo;
        std::optional<TimeSignature> timeSignature;
        bool operator==(const Music&) const = default;
    };

    struct Step {
        std::vector<CellChange> cells;
        bool setsMusic = false;  // the tuning and tempo were set: from musicBefore to musicAfter
        Music musicBefore;
        Music musicAfter;
        Place before;  // the cursor when the change began
        Place after;   // and when it ended
        std::uint64_t serial = 0;  // tells the tab it leads to from every other
    };

    // Collects the cells written from its start to its end into one step.
    // Changes opened inside an open one belong to the outer one.
    class Change {
    public:
        Change(UndoHistory& history, const EditorState& state);
        ~Change();
        Change(const Change&) = delete;
        Change& operator=(const Change&) = delete;

    private:
        UndoHistory& history_;
        const EditorState& state_;
    };

    // A cell about to be written; nothing is kept while no change is open.
    void record(CellIndex index, std::string_view before, std::string_view after);

    // The tuning, tempo and time signature about to be set, like a cell.
    void record(const Music& before, const Music& after);

    // The step to take back, which becomes the next one to redo; nothing
    // when there is none.
    const Step* undo();
    // The step to do again, which becomes the next one to undo.
    const Step* redo();

    static Place placeOf(const EditorState& state);

    // The bytes the kept changes take.
    std::size_t bytes() const { return bytes_; }

    // Every cell written, undo and redo included, counts one: whoever keeps
    // a copy of the tab sees by it that the tab may have changed.
    std::uint64_t revision() const { return revision_; }

    // The tab as it stands was saved or loaded (inside an open change: as
    // it stands once the change is closed); `unsaved` then tells whether it
    // differs. An undo back to this point makes it the same again.
    void markSaved();
    bool unsaved() const;

private:
    void keep(const EditorState& state);
    void forget();
    std::uint64_t currentSerial() const { return done_ == 0 ? baseSerial_ : steps_[done_ - 1].serial; }
    static std::size_t bytesOf(const Step& step);
    void open(const EditorState& state);
    void close(const EditorState& state);

    std::deque<Step> steps_;
    std::size_t done_ = 0;  // steps_[0, done_) are done, the rest undone
    int openChanges_ = 0;
    Step pending_;
    std::unordered_map<CellIndex, std::size_t> pendingSlot_;  // where a cell is in pending_
    std::size_t bytes_ = 0;
    std::uint64_t revision_ = 0;
    std::uint64_t nextSerial_ = 1;
    std::uint64_t baseSerial_ = 0;   // the tab before the oldest kept step
    std::uint64_t savedSerial_ = 0;  // the tab last saved or loaded
    bool savedAtClose_ = false;      // marked saved inside the open change
};
