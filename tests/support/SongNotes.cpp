/*
 * Writes a song out as lines of text and loads a stored notes file into the same form, so that a
 * test can compare the two lists line by line. Both directions pass their NOTE lines through one
 * record and one ordering, so the order of notes in the file or in the song's beats makes no
 * difference. The other lines keep the order they come in and stand before the notes. The text
 * built here must therefore match the files character for character, spaces included.
 */
#include "support/SongNotes.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <tuple>

namespace SongNotes {
namespace {

// The sort keys are kept as numbers beside the finished line, so sorting never has to take the
// text apart again.
struct Struck {
    int start;
    int string;
    std::string line;
};

std::string track(const Song::Track& track, int number)
{
    std::ostringstream line;
    line << "TRACK " << number << " name=\"" << track.name << "\" strings=" << track.strings() << " tuning=";
    for (std::size_t index = 0; index < track.tuning.size(); ++index)
        line << (index > 0 ? "," : "") << track.tuning[index];
    line << " capo=" << track.capo << " percussion=" << (track.percussion ? "true" : "false");
    return line.str();
}

std::vector<std::string> bars(const Song& song)
{
    std::vector<std::string> lines;
    int number = 1;
    for (const Song::Bar& bar : song.bars) {
        // A bar without repeat marks gets no REPEAT line; where there is one, it comes just before
        // the BAR line of the same number.
        if (bar.repeatStart || bar.repeatTimes > 0 || bar.endings != 0)
            lines.push_back("REPEAT bar=" + std::to_string(number) + " start=" + (bar.repeatStart ? "true" : "false") +
                            " count=" + std::to_string(bar.repeatTimes) + " endings=" + std::to_string(bar.endings));
        lines.push_back("BAR " + std::to_string(number) + " time=" + std::to_string(bar.numerator) + "/" +
                        std::to_string(bar.denominator) + " start=" + std::to_string(bar.start));
        ++number;
    }
    return lines;
}

// Comparing numbers puts start 960 before 1920, which plain text order would reverse. The line
// itself comes last, so two notes on one string at one start fall in the same order in both lists.
bool byStartAndString(const Struck& a, const Struck& b)
{
    return std::tie(a.start, a.string, a.line) < std::tie(b.start, b.string, b.line);
}

// Needs at least one track, since front() of an empty list is undefined; describe checks this
// first.
std::vector<std::string> notes(const Song& song)
{
    std::vector<Struck> struck;
    const Song::Track& first = song.tracks.front();
    for (const Song::Beat& beat : first.beats)
        for (std::uint32_t index = beat.firstNote; index < beat.firstNote + beat.noteCount; ++index) {
            const Song::Note& note = first.notes[index];
            if (note.tied)
                continue;
            // A beat's start counts from its bar, so a beat at 960 in a bar that starts at 3840 is
            // written as 4800.
            const int start = song.bars[static_cast<std::size_t>(beat.bar)].start + beat.start;
            struck.push_back({start, note.string,
                              "NOTE " + std::to_string(beat.bar + 1) + " " + std::to_string(start) + " " +
                                  std::to_string(note.string) + " " + std::to_string(note.fret) + " " +
                                  std::to_string(Song::pitchOf(first, note)) + (note.dead ? " dead" : "")});
        }
    std::stable_sort(struck.begin(), struck.end(), byStartAndString);
    std::vector<std::string> lines;
    for (const Struck& one : struck)
        lines.push_back(one.line);
    return lines;
}

}  // namespace

std::vector<std::string> describe(const Song& song)
{
    std::vector<std::string> lines;
    lines.push_back("SCORE title=\"" + song.title + "\" artist=\"" + song.artist +
                    "\" tempo=" + std::to_string(song.tempo) + " bars=" + std::to_string(song.bars.size()));
    for (std::size_t index = 0; index < song.tracks.size(); ++index)
        lines.push_back(track(song.tracks[index], static_cast<int>(index + 1)));
    for (std::string& line : bars(song))
        lines.push_back(std::move(line));
    if (!song.tracks.empty())
        for (std::string& line : notes(song))
            lines.push_back(std::move(line));
    return lines;
}

// NOTE lines move to the end wherever they stood in the file, and empty lines are dropped. A file
// that cannot be opened gives an empty list.
std::vector<std::string> read(const std::filesystem::path& notesFile)
{
    std::ifstream in(notesFile);
    std::vector<std::string> lines;
    std::vector<Struck> struck;
    for (std::string line; std::getline(in, line);) {
        if (line.empty())
            continue;
        if (line.rfind("NOTE ", 0) != 0) {
            lines.push_back(line);
            continue;
        }
        // Only the three numbers after "NOTE " are parsed, and only start and string serve as
        // keys; the line is kept whole for the comparison.
        std::istringstream fields(line.substr(5));
        int bar = 0, start = 0, string = 0;
        fields >> bar >> start >> string;
        struck.push_back({start, string, line});
    }
    std::stable_sort(struck.begin(), struck.end(), byStartAndString);
    for (const Struck& one : struck)
        lines.push_back(one.line);
    return lines;
}

std::filesystem::path samplesFolder()
{
    return FRETLY_GP_SAMPLES;
}

std::vector<std::filesystem::path> samples()
{
    std::vector<std::filesystem::path> found;
    std::error_code error;
    // With the error code given, a folder that cannot be opened yields no entries instead of
    // throwing.
    for (const auto& entry : std::filesystem::directory_iterator(samplesFolder(), error)) {
        const std::filesystem::path path = entry.path();
        // The suffix goes after the full name, so song.gp needs song.gp.notes.txt beside it.
        if (path.extension() != ".txt" && std::filesystem::exists(path.string() + ".notes.txt"))
            found.push_back(path);
    }
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace SongNotes
