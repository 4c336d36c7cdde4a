#pragma once

#include <cstddef>
#include <deque>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/EditorState.h"
#include "core/TabDocument.h"

// The changes of the tab, kept for undo and redo as the cells each one
// changed, never as copies of the tab, and its tuning and tempo where the
// change set them. A change is every cell (and tuning) written while a
// `Change` is open: a command pass, or the Delete key's handler.
class UndoHistory {
public:
    // Changes beyond this many are forgotten, the oldest first.
    static constexpr std::size_t capacity = 1000;

    // Where the cursor stood, with the view: what undo and redo go back to.
    struct Place {
        int row;
        int column;
        int topStaff;
        bool operator==(const Place&) const = default;
    };

    struct CellChange {
        CellIndex index;
        TabCell before;
        TabCell after;
    };

    // What the tab sounds like besides its cells.
    struct Music {
        Tuning tuning;
        int tempo = Tab::startTempo;
        bool operator==(const Music&) const = default;
    };

    struct Step {
        std::vector<CellChange> cells;
        bool setsMusic = false;  // the tuning and tempo were set: from musicBefore to musicAfter
        Music musicBefore;
        Music musicAfter;
        Place before;  // the cursor when the change began
        Place after;   // and when it ended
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

    // The tuning and tempo about to be set, like a cell.
    void record(const Music& before, const Music& after);

    // The step to take back, which becomes the next one to redo; nothing
    // when there is none.
    const Step* undo();
    // The step to do again, which becomes the next one to undo.
    const Step* redo();

    static Place placeOf(const EditorState& state);

private:
    void open(const EditorState& state);
    void close(const EditorState& state);

    std::deque<Step> steps_;
    std::size_t done_ = 0;  // steps_[0, done_) are done, the rest undone
    int openChanges_ = 0;
    Step pending_;
    std::unordered_map<CellIndex, std::size_t> pendingSlot_;  // where a cell is in pending_
};
