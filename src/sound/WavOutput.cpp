#include "sound/WavOutput.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <variant>

#include "editor/CursorBlock.h"
#include "editor/Editor.h"
#include "editor/Wait.h"
#include "files/ReplaceQuestion.h"
#include "files/WrittenReport.h"
#include "music/TabMusic.h"
#include "sound/SoundKeys.h"
#include "sound/SoundSetup.h"
#include "sound/Synthesizer.h"
#include "sound/WavRender.h"

namespace WavOutput {
namespace {

using namespace std::chrono_literals;
using Rendering = WavRender::Rendering;

// A slice of the rendering works this long at most before the editor looks
// at its keys, its blink and the signals again, and waits this long then.
constexpr auto sliceTime = 50ms;
constexpr auto betweenSlices = 1ms;
// A slice ends after so many frames too, also on a clock that does not run
// while it works (the tests').
constexpr std::uint32_t sliceFrames = 8 * Rendering::blockFrames;
// The progress is shown once the rendering has taken this long.
constexpr auto quietTime = 500ms;
// The cursor blinks as it does between commands.

constexpr std::string_view writing = "Writing ";
// What the prompt row holds: "Writing ", the name, " 100 %".
constexpr std::size_t promptRow = 62;
constexpr std::size_t roomForName = promptRow - writing.size() - 6;

std::string progressText(const std::string& name, const Rendering& rendering)
{
    const std::uint64_t percent = std::uint64_t{rendering.framesDone()} * 100 / std::max(rendering.frames(), 1u);
    return std::string(writing) + ReplaceQuestion::shownName(name, roomForName) + " " + std::to_string(percent) + " %";
}

// Renders slice by slice into the file, the editor waiting a moment between
// them; false when Escape cancelled it.
bool renderInSlices(Editor& editor, Rendering& rendering, FileSystem::GrowingFile& file, const std::string& name)
{
    SoundKeys keys(editor);
    const TimePoint start = editor.terminal.now();
    const auto append = [&file](std::string_view bytes) { file.append(bytes); };
    std::string shown;
    while (!rendering.finished()) {
        const TimePoint sliceEnd = editor.terminal.now() + sliceTime;
        for (std::uint32_t frames = 0;
             !rendering.finished() && frames < sliceFrames && editor.terminal.now() < sliceEnd;
             frames += Rendering::blockFrames)
            rendering.renderNext(append);
        const auto elapsed = editor.terminal.now() - start;
        if (elapsed >= quietTime && progressText(name, rendering) != shown) {
            shown = progressText(name, rendering);
            keys.show(shown);
        }
        const TimePoint wakeUp = editor.terminal.now() + betweenSlices;
        const bool blockShown = elapsed / CursorBlock::blinkHalf % 2 == 0;
        const bool pressed = blockShown ? CursorBlock::waitWithBlock(editor, wakeUp) : Wait::until(editor, wakeUp);
        if (pressed && keys.escapePressed())
            return false;
    }
    return true;
}

}  // namespace

void fromEditor(Editor& editor, const std::string& name)
{
    auto made = SoundSetup::synthesizer(SoundSetup::systemOf(editor));
    if (const auto* problem = std::get_if<SoundSetup::Problem>(&made)) {
        SoundSetup::showProblem(editor, *problem);
        return;
    }
    if (!ReplaceQuestion::mayReplace(editor, name))
        return;
    const auto file = editor.files.createGrowing(name, FileSystem::Shown::WhenFinished);
    Rendering rendering(*std::get<std::unique_ptr<Synthesizer>>(made), Music::read(editor.document));
    if (renderInSlices(editor, rendering, *file, name))
        WrittenReport::show(editor, "Wrote " + name + " (" + std::string(WrittenReport::everyStaff) + ")", file->finish(),
                            Prompt::AfterMessage::ActsAsUsual);
}

}  // namespace WavOutput
