// Opening a song: a Guitar Pro 5 file of 50 bars and five tracks read and
// its first six-string track laid out as tab, and the same for a MusicXML
// score of twenty staves as "o" writes it. Besides the time, each reports
// the most heap in use while it runs, against the file's size and the size
// of the tab it leaves.
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include "files/AsciiTabReader.h"
#include "music/SongImport.h"
#include "music/TabScore.h"
#include "music/TrackChoice.h"
#include "music/TrackLayout.h"
#include "platform/PosixSystem.h"
#include "support/GuitarProWriter.h"
#include "support/SongBuilder.h"

namespace {

// The heap in use, counted while `counting` is set: every allocation of
// the program's own code and of pugixml (libzip's are not counted).
std::atomic<bool> counting = false;
std::atomic<long long> live = 0;
std::atomic<long long> peak = 0;

void counted(void* block, bool allocated)
{
    if (!block || !counting)
        return;
    const auto size = static_cast<long long>(malloc_usable_size(block));
    const long long now = live += allocated ? size : -size;
    long long high = peak;
    while (now > high && !peak.compare_exchange_weak(high, now)) {
    }
}

void* allocate(std::size_t size)
{
    void* block = std::malloc(std::max<std::size_t>(size, 1));
    counted(block, true);
    return block;
}

void release(void* block)
{
    counted(block, false);
    std::free(block);
}

struct Measured {
    long long peak = 0;  // bytes
    long long tab = 0;   // of them, what the tab holds once the song is gone
};

template <typename Open>
Measured measure(Open open)
{
    live = 0;
    peak = 0;
    counting = true;
    Measured measured;
    {
        const TabLayout layout = open();
        measured.tab = live;
        benchmark::DoNotOptimize(layout.notes);
    }
    counting = false;
    measured.peak = peak;
    return measured;
}

void report(benchmark::State& state, std::size_t fileBytes, const Measured& memory, const TabLayout& layout)
{
    state.counters["file_kB"] = static_cast<double>(fileBytes) / 1024;
    state.counters["notes"] = layout.notes;
    state.counters["staves"] = static_cast<double>(layout.staves.size());
    state.counters["peak_kB"] = static_cast<double>(memory.peak) / 1024;
    state.counters["tab_kB"] = static_cast<double>(memory.tab) / 1024;
    state.counters["peak_less_tab_per_file_byte"] =
        static_cast<double>(memory.peak - memory.tab) / static_cast<double>(fileBytes);
}

// A song as bands write them: a rhythm guitar in palm-muted eighth-note
// chords with their names, a lead in sixteenths with legato, bends,
// slides, vibrato and triplets, a bass, drums, and a clean guitar in two
// voices.
Song fiftyBarsFiveTracks()
{
    constexpr int bars = 50;
    constexpr int eighth = Song::ticksPerQuarter / 2;
    constexpr int sixteenth = Song::ticksPerQuarter / 4;
    Song song;
    song.title = "Benchmark";
    song.artist = "Fretly";
    song.tempo = 132;
    for (int bar = 0; bar < bars; ++bar) {
        Song::Bar header;
        header.start = bar * 4 * Song::ticksPerQuarter;
        header.repeatStart = bar % 8 == 0;
        header.repeatTimes = bar % 8 == 7 ? 2 : 0;
        header.marker = bar % 8 == 0 ? "Part " + std::to_string(bar / 8 + 1) : "";
        song.bars.push_back(header);
    }
    song.texts = {"E5", "G5", "A5", "C5"};
    const std::vector<int> guitar = {64, 59, 55, 50, 45, 40};
    // The note a beat of one or more notes ends with.
    const auto beat = [](Song::Track& into, int bar, int start, int duration, int voice,
                         const std::vector<std::pair<int, int>>& notes) -> Song::Note& {
        SongBuilder::beat(into, bar, start, duration, notes, voice);
        return into.notes.back();
    };

    Song::Track& rhythm = SongBuilder::addTrack(song, "Rhythm Guitar", guitar);
    for (int bar = 0; bar < bars; ++bar)
        for (int at = 0; at < 8; ++at) {
            const int root = (bar + at / 4) % 4 * 2 + 1;
            Song::Note& last = beat(rhythm, bar, at * eighth, eighth, 0, {{4, root + 2}, {5, root + 2}, {6, root}});
            last.palmMute = at < 6;
            if (at % 4 == 0)
                rhythm.beats.back().chord = (bar + at / 4) % 4;
        }
    Song::Track& lead = SongBuilder::addTrack(song, "Lead Guitar", guitar);
    for (int bar = 0; bar < bars; ++bar) {
        if (bar % 4 == 3) {
            for (int at = 0; at < 12; ++at) {
                beat(lead, bar, at * 320, 320, 0, {{2 + at % 2, 5 + at % 5}});
                lead.beats.back().tupletEnters = 3;
                lead.beats.back().tupletTimes = 2;
            }
            continue;
        }
        for (int at = 0; at < 16; ++at) {
            Song::Note& note = beat(lead, bar, at * sixteenth, sixteenth, 0, {{1 + at % 3, 12 + (at * 5) % 7}});
            if (at % 4 == 0)
                note.legato = Song::Legato::ByFrets;
            if (at % 8 == 5)
                note.bend = 2;
            if (at % 8 == 6)
                note.slideOut = Song::SlideOut::Shift;
            note.vibrato = at == 15;
        }
    }
    Song::Track& bass = SongBuilder::addTrack(song, "Bass", {43, 38, 33, 28});
    for (int bar = 0; bar < bars; ++bar)
        for (int at = 0; at < 8; ++at)
            beat(bass, bar, at * eighth, eighth, 0, {{4, (bar % 4) * 2 + 3}});
    Song::Track& drums = SongBuilder::addTrack(song, "Drums", guitar, true);
    for (int bar = 0; bar < bars; ++bar)
        for (int at = 0; at < 16; ++at)
            beat(drums, bar, at * sixteenth, sixteenth, 0,
                 at % 4 == 0 ? std::vector<std::pair<int, int>>{{1, 42}, {6, 36}} : std::vector<std::pair<int, int>>{{1, 42}});
    Song::Track& clean = SongBuilder::addTrack(song, "Clean Guitar", guitar);
    for (int bar = 0; bar < bars; ++bar) {
        for (int at = 0; at < 4; ++at)
            beat(clean, bar, at * Song::ticksPerQuarter, Song::ticksPerQuarter, 0, {{1, 0}, {2, 1}, {3, 0}});
        for (int at = 0; at < 2; ++at)
            beat(clean, bar, at * 2 * Song::ticksPerQuarter, 2 * Song::ticksPerQuarter, 1, {{5, 3}});
    }
    return song;
}

TabLayout open(const std::string& name, const std::string& file)
{
    static PosixSystem machine;
    const Song song = SongImport::read(name, file, machine.library);
    return TrackLayout::lay(song, TrackChoice::firstPlayable(song).value_or(0));
}

void openFile(benchmark::State& state, const std::string& name, const std::string& file)
{
    TabLayout layout;
    for (auto _ : state) {
        layout = open(name, file);
        benchmark::DoNotOptimize(layout.staves.data());
    }
    report(state, file.size(), measure([&] { return open(name, file); }), layout);
}

void openGuitarProFiveFile(benchmark::State& state)
{
    openFile(state, "song.gp5", GuitarProWriter::write(fiftyBarsFiveTracks()));
}
BENCHMARK(openGuitarProFiveFile)->Unit(benchmark::kMillisecond);

// Twenty staves of riffs, as "o" writes them.
void openMusicXmlFile(benchmark::State& state)
{
    std::string riff;
    const std::string line = "|--5h7--7b9r7-|-x--5/7--t12~-|";
    for (int staff = 0; staff < Tab::Staves; ++staff)
        for (int string = 0; string < Tab::Strings; ++string)
            riff += std::string("eBGDAE").substr(static_cast<std::size_t>(string), 1) + line + line + "\n";
    TabDocument document;
    const std::optional<AsciiTab> tab = AsciiTabReader::read(riff).tab;
    for (const auto& [index, cell] : tab->cells)
        document[index] = cell;
    openFile(state, "song.musicxml", TabScore::musicXml(document, "Benchmark", "Fretly"));
}
BENCHMARK(openMusicXmlFile)->Unit(benchmark::kMillisecond);

struct CountedXml {
    CountedXml() { pugi::set_memory_management_functions(allocate, release); }
} countedXml;

}  // namespace

void* operator new(std::size_t size)
{
    if (void* block = allocate(size))
        return block;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
    return operator new(size);
}
void operator delete(void* block) noexcept
{
    release(block);
}
void operator delete[](void* block) noexcept
{
    release(block);
}
void operator delete(void* block, std::size_t) noexcept
{
    release(block);
}
void operator delete[](void* block, std::size_t) noexcept
{
    release(block);
}
