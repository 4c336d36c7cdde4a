#include "music/TabMusic.h"

#include <algorithm>
#include <array>
#include <optional>

#include "core/StaffReading.h"

namespace Music {
namespace {

// What each string carries from one column to the next.
struct StringState {
    int lastNote = -1;  // the string's latest note in Piece::notes
    std::optional<Approach> pending;  // a joining mark waiting for its note
    int pendingStep = 0;
    bool tapPending = false;
};

void addNote(Piece& piece, StringState& state, Note note)
{
    if (state.pending) {
        note.approach = *state.pending;
        note.joinStep = state.pendingStep;
        note.from = state.lastNote;
        if (note.from < 0 && note.continuesSound()) {
            note.approach = Approach::Picked;
            note.joinStep = note.start;
        }
    }
    note.tapped = state.tapPending;
    state.pending.reset();
    state.tapPending = false;
    if (state.lastNote >= 0) {
        Note& before = piece.notes[state.lastNote];
        before.length = note.start - before.start;
    }
    state.lastNote = static_cast<int>(piece.notes.size());
    piece.notes.push_back(note);
}

// The cells of the text that begins at the column.
std::string textFrom(const TabDocument& document, const StaffReading::Staff& reading, int staff, int string,
                     int column)
{
    std::string text;
    for (; column < Tab::Columns && reading.at(string, column).kind == StaffReading::Kind::Text; ++column)
        text += document[Tab::cellIndex(staff, string, column)];
    return text;
}

void joinNext(StringState& state, Approach approach, int step)
{
    state.pending = approach;
    state.pendingStep = step;
}

}  // namespace

Piece read(const TabDocument& document)
{
    Piece piece;
    piece.tempo = document.tempo;
    piece.tuning = document.tuning;
    piece.lastStaff = document.lastStaffInUse();
    std::array<StringState, Tab::Strings> strings{};
    int step = 0;
    for (int staff = 0; staff <= piece.lastStaff; ++staff) {
        const StaffReading::Staff reading = StaffReading::read(document, staff);
        for (int column = 0; column < Tab::Columns; ++column) {
            piece.columnSteps.push_back(step);
            if (reading.isMeasureLine(column)) {
                piece.measureLines.push_back(step);
                continue;
            }
            for (int string = 0; string < Tab::Strings; ++string) {
                const StaffReading::Meaning& cell = reading.at(string, column);
                StringState& state = strings[string];
                Note note;
                note.string = string;
                note.staff = staff;
                note.column = column;
                note.start = step;
                note.joinStep = step;
                if (cell.kind == StaffReading::Kind::Fret) {
                    note.fret = cell.fret;
                    note.pitch = document.tuning.pitchOf(string, note.fret);
                    addNote(piece, state, note);
                    continue;
                }
                if (cell.kind == StaffReading::Kind::Text) {
                    if (column == 0 || reading.at(string, column - 1).kind != StaffReading::Kind::Text)
                        piece.words.push_back({step, staff, string, column, textFrom(document, reading, staff, string, column)});
                    continue;
                }
                if (cell.kind != StaffReading::Kind::Mark)
                    continue;
                switch (cell.mark) {
                case 'h': joinNext(state, Approach::HammerOn, step); break;
                case 'p': joinNext(state, Approach::PullOff, step); break;
                case 'b': joinNext(state, Approach::Bend, step); break;
                case 'r': joinNext(state, Approach::Release, step); break;
                case '/':
                case '\\': joinNext(state, Approach::Slide, step); break;
                case 't': state.tapPending = true; break;
                case '~':
                    if (state.lastNote >= 0)
                        piece.notes[state.lastNote].vibrato = true;
                    break;
                case 'x':
                    note.muted = true;
                    note.pitch = document.tuning.pitchOf(string, 0);
                    state.pending.reset();
                    addNote(piece, state, note);
                    break;
                }
            }
            piece.places.push_back({staff, column});
            ++step;
        }
    }
    piece.steps = step;
    for (const StringState& state : strings)
        if (state.lastNote >= 0) {
            Note& last = piece.notes[state.lastNote];
            last.length = piece.steps - last.start;
        }
    return piece;
}

int Piece::stepOf(int staff, int column) const
{
    const std::size_t at = static_cast<std::size_t>(staff) * Tab::Columns + column;
    return staff >= 0 && at < columnSteps.size() ? columnSteps[at] : steps;
}

std::vector<Measure> Piece::measures() const
{
    std::vector<Measure> out;
    int first = 0;
    const auto close = [&](int end) {
        if (end > first)
            out.push_back({first, end - first});
        first = end;
    };
    for (const int line : measureLines)
        close(line);
    close(steps);
    return out;
}

}  // namespace Music
