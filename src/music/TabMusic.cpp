/*
 * Turns the grid of cells into a list of notes with steps, pitches and lengths in a single pass,
 * column by column and string by string. Each string has a StringState that outlives columns and
 * staves: marks leave a waiting approach or tap in it, and the next note on that string takes it
 * up in addNote. A note's length is known only when its successor arrives, so read settles the
 * last note of each string at the end. The Piece lookups then work from the steps and measure
 * lines recorded on the way.
 */
#include "music/TabMusic.h"

#include <algorithm>
#include <array>
#include <optional>

namespace Music {
namespace {

// The one character of a cell; 0 for an empty cell or one of two characters.
char symbolOf(const TabCell& cell)
{
    return cell.size() == 1 ? cell[0] : '\0';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Keep this in line with the letter cases in read: a mark letter missing here would turn a run
// such as "hp" into a word, and read would skip it.
bool isMarkLetter(char c)
{
    return c == 'h' || c == 'p' || c == 'b' || c == 'r' || c == 'x' || c == 't';
}

// The letters of one staff that belong to words: runs of two or more
// letters not all of which are marks.
std::array<bool, Tab::CellsPerStaff> wordLetters(const TabDocument& document, int staff)
{
    std::array<bool, Tab::CellsPerStaff> word{};
    for (int string = 0; string < Tab::Strings; ++string) {
        const CellIndex base = Tab::cellIndex(staff, string, 0);
        int column = 0;
        while (column < Tab::Columns) {
            if (!isLetter(symbolOf(document[base + column]))) {
                ++column;
                continue;
            }
            const int first = column;
            bool allMarks = true;
            for (; column < Tab::Columns && isLetter(symbolOf(document[base + column])); ++column)
                allMarks = allMarks && isMarkLetter(symbolOf(document[base + column]));
            // A lone letter is never a word, and a run of marks only, such as "hp", keeps its
            // meaning. In "Chorus" the h and r are marks, but the C is not, so all six cells are
            // flagged.
            if (column - first >= 2 && !allMarks)
                std::fill(word.begin() + string * Tab::Columns + first, word.begin() + string * Tab::Columns + column,
                          true);
        }
    }
    return word;
}

// What each string carries from one column to the next.
struct StringState {
    int lastNote = -1;  // the string's latest note in Piece::notes
    std::optional<Approach> pending;  // a joining mark waiting for its note
    int pendingStep = 0;
    bool tapPending = false;
    int digitRun = 0;  // digits in a row just before, on this staff
};

void addNote(Piece& piece, StringState& state, Note note)
{
    if (state.pending) {
        note.approach = *state.pending;
        note.joinStep = state.pendingStep;
        note.from = state.lastNote;
        // A bend or release with no earlier note has no sound to continue, so it becomes a picked
        // note with no glide. A hammer-on, pull-off or slide keeps its approach with `from` at -1.
        if (note.from < 0 && note.continuesSound()) {
            note.approach = Approach::Picked;
            note.joinStep = note.start;
        }
    }
    note.tapped = state.tapPending;
    state.pending.reset();
    state.tapPending = false;
    // Both values are steps, so the length runs on across staves and leaves measure lines out.
    if (state.lastNote >= 0) {
        Note& before = piece.notes[state.lastNote];
        before.length = note.start - before.start;
    }
    state.lastNote = static_cast<int>(piece.notes.size());
    piece.notes.push_back(note);
}

// A later mark replaces one still waiting: with "h" at step 4, "p" at step 5 and a fret at step 6,
// the note is a pull-off with joinStep 5.
void joinNext(StringState& state, Approach approach, int step)
{
    state.pending = approach;
    state.pendingStep = step;
}

}  // namespace

bool isMeasureLine(const TabDocument& document, int staff, int column)
{
    for (int string = 0; string < Tab::Strings; ++string)
        if (document[Tab::cellIndex(staff, string, column)] != "|")
            return false;
    return true;
}

Piece read(const TabDocument& document)
{
    Piece piece;
    piece.tempo = document.tempo;
    piece.tuning = document.tuning;
    piece.lastStaff = document.lastStaffInUse();
    std::array<StringState, Tab::Strings> strings{};
    int step = 0;
    for (int staff = 0; staff <= piece.lastStaff; ++staff) {
        const auto word = wordLetters(document, staff);
        // A fret never spans two staves, so only the digit count restarts here; the last note and
        // the waiting marks carry over.
        for (StringState& state : strings)
            state.digitRun = 0;
        for (int column = 0; column < Tab::Columns; ++column) {
            // Recorded before the measure line test so that every column has an entry, as stepOf's
            // index needs. A line does not advance `step`, so it shares the step of the column
            // after it.
            piece.columnSteps.push_back(step);
            if (isMeasureLine(document, staff, column)) {
                piece.measureLines.push_back(step);
                for (StringState& state : strings)
                    state.digitRun = 0;
                continue;
            }
            // Strings inside columns give notes ordered by start and then string; TabScore relies
            // on this to gather the notes of one step into a chord.
            for (int string = 0; string < Tab::Strings; ++string) {
                StringState& state = strings[string];
                const CellIndex index = Tab::cellIndex(staff, string, column);
                const char symbol = word[string * Tab::Columns + column] ? '\0' : symbolOf(document[index]);
                // Odd digits of a run begin a fret and even ones are skipped, having been read
                // ahead: "123" gives fret 12, then fret 3.
                if (!isDigit(symbol)) {
                    state.digitRun = 0;
                } else if (++state.digitRun % 2 == 0) {
                    continue;  // the second digit of a fret
                }
                Note note;
                note.string = string;
                note.staff = staff;
                note.column = column;
                note.start = step;
                note.joinStep = step;
                switch (symbol) {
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
                    // A muted note is always picked, so a waiting join is dropped before addNote
                    // can apply it; a waiting tap still counts.
                    state.pending.reset();
                    addNote(piece, state, note);
                    break;
                default:
                    if (!isDigit(symbol))
                        break;
                    note.fret = symbol - '0';
                    if (column + 1 < Tab::Columns) {
                        const char next = symbolOf(document[index + 1]);
                        if (isDigit(next) && !word[string * Tab::Columns + column + 1])
                            note.fret = note.fret * 10 + (next - '0');
                    }
                    note.pitch = document.tuning.pitchOf(string, note.fret);
                    addNote(piece, state, note);
                    break;
                }
            }
            piece.places.push_back({staff, column});
            ++step;
        }
    }
    piece.steps = step;
    // The last note on each string has no successor to set its length, so it rings to the end of
    // the tab.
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
    // Lines at steps 0, 16 and 16 in a tab of 20 steps give the measures {0, 16} and {16, 4}: the
    // line at 0 and the repeated one enclose no steps.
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
