#include "sound/Playback.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <variant>
#include <vector>

#include "core/CellIndex.h"
#include "core/ScreenGeometry.h"
#include "editor/CursorBlock.h"
#include "editor/Drawing.h"
#include "editor/Editor.h"
#include "editor/Prompt.h"
#include "sound/Synthesizer.h"
#include "sound/WavFormat.h"
#include "sound/WavStream.h"

namespace Playback {
namespace {

constexpr std::string_view playing = "Playing ... [any key] to stop";
// The device is given its notes this far ahead, so that the first is not late.
constexpr double deviceLeadMs = 20;
// A file being written catches up at least this often, so that it holds
// what was played until a moment ago.
constexpr double catchUpMs = 100;

// Puts the cursor on the place's column, on the string it stands on, and
// turns the pages when the place's staff is not shown.
void moveCursorTo(Editor& editor, const Music::StepPlace& place)
{
    EditorState& state = editor.state;
    const int string = Geometry::stringOfRow(state.cursorRow);
    if (place.staff != state.topStaff && place.staff != state.bottomStaff) {
        state.topStaff = std::min(place.staff, Tab::Staves - 2);
        state.bottomStaff = state.topStaff + 1;
        redrawEditorScreen(editor);
    }
    const bool bottom = place.staff == state.bottomStaff;
    state.cursorRow = Geometry::rowOfString(bottom ? Geometry::bottomWindowRow : Geometry::topWindowRow, string);
    state.cursorColumn = Geometry::screenColumnOf(place.column);
}

// Renders into the file what has been played up to the moment given.
class FileWriter {
public:
    FileWriter(Synthesizer& synthesizer, FileSystem& files, const std::filesystem::path& path)
        : synthesizer_(synthesizer), stream_(files, path) {}

    void catchUp(double playedMs)
    {
        const auto due = static_cast<std::uint32_t>(std::lround(playedMs * WavFormat::sampleRate / 1000));
        if (due <= stream_.frames())
            return;
        block_.resize(std::size_t{due - stream_.frames()} * WavFormat::channels);
        synthesizer_.render(block_);
        stream_.write(block_);
    }

private:
    Synthesizer& synthesizer_;
    WavStream stream_;
    std::vector<std::int16_t> block_;
};

}  // namespace

void showProblem(Editor& editor, SoundSetup::Problem problem)
{
    Prompt::showUntilKey(editor, SoundSetup::message(problem), Prompt::AfterMessage::ActsAsUsual);
}

void follow(Editor& editor, const Schedule::Plan& plan, const std::function<void(double playedMs)>& advance)
{
    using Milliseconds = std::chrono::duration<double, std::milli>;
    // Every key stops playback, a global one too, and none is acted on:
    // however it ends (a file that cannot be written), the keys pressed
    // meanwhile go and the prompt row is blanked.
    const std::uint64_t pressesBefore = editor.keyboard.presses();
    struct Ending {
        Editor& editor;
        std::uint64_t pressesBefore;
        ~Ending()
        {
            editor.keyboard.discardSince(pressesBefore);
            Prompt::blank(editor, static_cast<int>(playing.size()));
        }
    } ending{editor, pressesBefore};
    Prompt::show(editor, playing);
    const TimePoint start = editor.terminal.now();
    const auto at = [&](double ms) { return start + std::chrono::duration_cast<Clock::duration>(Milliseconds(ms)); };
    for (;;) {
        const double playedMs = Milliseconds(editor.terminal.now() - start).count();
        advance(std::min(playedMs, plan.endMs));
        if (playedMs >= plan.endMs)
            break;
        const auto step = std::min(static_cast<std::size_t>(playedMs / plan.msPerStep), plan.path.size() - 1);
        moveCursorTo(editor, plan.path[step]);
        const double nextMs = step + 1 < plan.path.size() ? (step + 1) * plan.msPerStep : plan.endMs;
        if (CursorBlock::waitWithBlock(editor, at(std::min({nextMs, plan.endMs, playedMs + catchUpMs})))) {
            advance(std::min(Milliseconds(editor.terminal.now() - start).count(), plan.endMs));
            break;
        }
    }
}

void run(Editor& editor)
{
    const auto found = SoundSetup::find();
    if (const auto* problem = std::get_if<SoundSetup::Problem>(&found)) {
        showProblem(editor, *problem);
        return;
    }
    const auto& sound = std::get<SoundSetup::Found>(found);
    const Music::Piece piece = Music::read(editor.document);
    const CursorCell cursor = cellIndexAtCursor(editor.state);
    const Schedule::Plan plan = Schedule::forPlayback(piece, piece.stepOf(cursor.staff, cursor.column));
    if (plan.events.empty())
        return;
    std::optional<Synthesizer> synthesizer;
    try {
        synthesizer.emplace(sound.api, sound.soundFont);
    } catch (const std::runtime_error&) {
        showProblem(editor, SoundSetup::Problem::NoSoundFont);
        return;
    }
    if (const auto file = SoundSetup::target().file) {
        FileWriter writer(*synthesizer, editor.files, *file);
        synthesizer->scheduleForRendering(plan.events);
        follow(editor, plan, [&](double playedMs) { writer.catchUp(playedMs); });
        return;
    }
    if (!synthesizer->startDevice()) {
        showProblem(editor, SoundSetup::Problem::NoDevice);
        return;
    }
    synthesizer->schedule(plan.events, deviceLeadMs);
    follow(editor, plan, [](double) {});
}

}  // namespace Playback
