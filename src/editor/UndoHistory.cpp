#include "editor/UndoHistory.h"

#include <algorithm>
#include <new>
#include <utility>

UndoHistory::Change::Change(UndoHistory& history, const EditorState& state) : history_(history), state_(state)
{
    history_.open(state_);
}

UndoHistory::Change::~Change()
{
    history_.close(state_);
}

UndoHistory::Place UndoHistory::placeOf(const EditorState& state)
{
    return {state.cursorRow, state.cursorColumn, state.topStaff};
}

void UndoHistory::open(const EditorState& state)
{
    if (openChanges_++ == 0)
        pending_.before = placeOf(state);
}

// A cell written more than once keeps its first text before and its last
// after; cells that end as they began are no change. Never fails: it runs
// as a change's end, also while a failure unwinds.
void UndoHistory::close(const EditorState& state)
{
    if (--openChanges_ != 0)
        return;
    std::erase_if(pending_.cells, [](const CellChange& c) { return c.before == c.after; });
    pendingSlot_.clear();
    pending_.setsMusic = pending_.setsMusic && pending_.musicBefore != pending_.musicAfter;
    if (!pending_.cells.empty() || pending_.setsMusic) {
        try {
            keep(state);
        } catch (const std::bad_alloc&) {
            forget();
        }
    } else {
        pending_ = Step{};
    }
    if (std::exchange(savedAtClose_, false))
        savedSerial_ = currentSerial();
}

// Memory ran out as a change was to be kept: the steps no longer lead to
// the tab as it stands, so they go, and the tab is one that was never saved.
// Nothing here takes memory.
void UndoHistory::forget()
{
    steps_.clear();
    done_ = 0;
    bytes_ = 0;
    pending_ = Step{};
    baseSerial_ = nextSerial_++;
}

void UndoHistory::markSaved()
{
    if (openChanges_ > 0)
        savedAtClose_ = true;
    else
        savedSerial_ = currentSerial();
}

bool UndoHistory::unsaved() const
{
    if (openChanges_ > 0 && !savedAtClose_ &&
        (std::any_of(pending_.cells.begin(), pending_.cells.end(),
                     [](const CellChange& c) { return !(c.before == c.after); }) ||
         (pending_.setsMusic && pending_.musicBefore != pending_.musicAfter)))
        return true;
    return !savedAtClose_ && savedSerial_ != currentSerial();
}

// The pending change becomes the last step; the steps undone before are gone.
// Where memory runs out, it throws with the history whole.
void UndoHistory::keep(const EditorState& state)
{
    pending_.after = placeOf(state);
    pending_.cells.shrink_to_fit();
    pending_.serial = nextSerial_;
    while (steps_.size() > done_) {
        bytes_ -= bytesOf(steps_.back());
        steps_.pop_back();
    }
    const std::size_t added = bytesOf(pending_);
    steps_.push_back(std::move(pending_));
    ++nextSerial_;
    bytes_ += added;
    pending_ = Step{};
    while (bytes_ > byteLimit && steps_.size() > 1) {
        bytes_ -= bytesOf(steps_.front());
        baseSerial_ = steps_.front().serial;
        steps_.pop_front();
    }
    done_ = steps_.size();
}

std::size_t UndoHistory::bytesOf(const Step& step)
{
    return sizeof(Step) + step.cells.capacity() * sizeof(CellChange);
}

void UndoHistory::record(CellIndex index, std::string_view before, std::string_view after)
{
    ++revision_;
    if (openChanges_ == 0)
        return;
    if (const auto slot = pendingSlot_.find(index); slot != pendingSlot_.end()) {
        pending_.cells[slot->second].after = after;
        return;
    }
    // Where memory runs out, the cell is not recorded, and not written.
    pending_.cells.push_back({index, CompactCell(before), CompactCell(after)});
    try {
        pendingSlot_.emplace(index, pending_.cells.size() - 1);
    } catch (const std::bad_alloc&) {
        pending_.cells.pop_back();
        throw;
    }
}

void UndoHistory::record(const Music& before, const Music& after)
{
    ++revision_;
    if (openChanges_ == 0)
        return;
    if (!pending_.setsMusic)
        pending_.musicBefore = before;
    pending_.setsMusic = true;
    pending_.musicAfter = after;
}

const UndoHistory::Step* UndoHistory::undo()
{
    if (done_ == 0)
        return nullptr;
    ++revision_;
    return &steps_[--done_];
}

const UndoHistory::Step* UndoHistory::redo()
{
    if (done_ == steps_.size())
        return nullptr;
    ++revision_;
    return &steps_[done_++];
}
