#include "sound/Playback.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include "core/CellIndex.h"
#include "core/ScreenGeometry.h"
#include "editor/CursorBlock.h"
#include "editor/Drawing.h"
#include "editor/Editor.h"
#include "sound/SoundKeys.h"
#include "sound/SoundSetup.h"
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
    FileWriter(Synthesizer& synthesizer, FileSystem& files, const std::string& path, double plannedMs)
        : synthesizer_(synthesizer), stream_(files, path, WavFormat::framesIn(plannedMs)) {}

    void catchUp(double playedMs)
    {
        const std::uint32_t due = WavFormat::framesIn(playedMs);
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

void follow(Editor& editor, const Schedule::Plan& plan, const std::function<void(double playedMs)>& advance)
{
    using Milliseconds = std::chrono::duration<double, std::milli>;
    // Every key stops playback, a global one too, and none is acted on.
    SoundKeys keys(editor);
    keys.show(playing);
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
    auto made = SoundSetup::synthesizer(SoundSetup::systemOf(editor));
    if (const auto* problem = std::get_if<SoundSetup::Problem>(&made)) {
        SoundSetup::showProblem(editor, *problem);
        return;
    }
    Synthesizer& synthesizer = *std::get<std::unique_ptr<Synthesizer>>(made);
    const Music::Piece piece = Music::read(editor.document);
    const CursorCell cursor = cellIndexAtCursor(editor.state);
    const Schedule::Plan plan = Schedule::forPlayback(piece, piece.stepOf(cursor.staff, cursor.column));
    if (plan.events.empty())
        return;
    if (const auto file = SoundSetup::target(editor.environment).file) {
        FileWriter writer(synthesizer, editor.files, *file, plan.endMs);
        synthesizer.scheduleForRendering(plan.events);
        follow(editor, plan, [&](double playedMs) { writer.catchUp(playedMs); });
        return;
    }
    // The audio systems' threads may print at any time while they play.
    const auto capture = editor.library.captureOutput();
    if (!synthesizer.startDevice()) {
        SoundSetup::showProblem(editor, SoundSetup::Problem::NoDevice);
        return;
    }
    synthesizer.schedule(plan.events, deviceLeadMs);
    follow(editor, plan, [](double) {});
}

}  // namespace Playback
