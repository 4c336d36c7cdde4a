#include "editor/UndoHistory.h"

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
// after; cells that end as they began are no change.
void UndoHistory::close(const EditorState& state)
{
    if (--openChanges_ != 0)
        return;
    std::erase_if(pending_.cells, [](const CellChange& c) { return c.before == c.after; });
    pendingSlot_.clear();
    pending_.setsMusic = pending_.setsMusic && pending_.musicBefore != pending_.musicAfter;
    if (pending_.cells.empty() && !pending_.setsMusic) {
        pending_ = Step{};
        return;
    }
    pending_.after = placeOf(state);
    steps_.resize(done_);
    steps_.push_back(std::move(pending_));
    pending_ = Step{};
    if (steps_.size() > capacity)
        steps_.pop_front();
    done_ = steps_.size();
}

void UndoHistory::record(CellIndex index, std::string_view before, std::string_view after)
{
    if (openChanges_ == 0)
        return;
    const auto [slot, isNew] = pendingSlot_.try_emplace(index, pending_.cells.size());
    if (isNew)
        pending_.cells.push_back({index, TabCell(before), TabCell(after)});
    else
        pending_.cells[slot->second].after = after;
}

void UndoHistory::record(const Music& before, const Music& after)
{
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
    return &steps_[--done_];
}

const UndoHistory::Step* UndoHistory::redo()
{
    if (done_ == steps_.size())
        return nullptr;
    return &steps_[done_++];
}
