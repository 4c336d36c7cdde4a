/*
 * Each command asks for one line of text, parses it and calls TabEditing::setMusic only when the
 * parse succeeds, so an empty or wrong answer returns before the document is touched.
 */
#include "music/SoundSettings.h"

#include <charconv>
#include <optional>
#include <string>

#include "core/Tuning.h"
#include "editor/Drawing.h"
#include "editor/Editor.h"
#include "editor/Prompt.h"
#include "editor/TabEditing.h"

namespace SoundSettings {
namespace {

std::optional<int> tempoOf(const std::string& answer)
{
    int tempo = 0;
    const auto [end, error] = std::from_chars(answer.data(), answer.data() + answer.size(), tempo);
    // The whole answer must be one number in range. std::from_chars stops at the first character
    // it cannot use, so "120x" leaves `end` short of the text and is refused; a leading space or
    // plus sign and a value too large for int fail too.
    if (error != std::errc() || end != answer.data() + answer.size() || tempo < Tab::minTempo ||
        tempo > Tab::maxTempo)
        return std::nullopt;
    return tempo;
}

}  // namespace

void askTuning(Editor& editor)
{
    const std::string answer = Prompt::askLine(editor, "Enter Tuning");
    if (answer.empty())
        return;
    const std::optional<Tuning> tuning = Tunings::parse(answer);
    if (!tuning) {
        Prompt::showUntilKey(editor, "Unknown tuning", Prompt::AfterMessage::ActsAsUsual);
        return;
    }
    // setMusic takes tuning and tempo together, so the current tempo is passed along.
    TabEditing::setMusic(editor, *tuning, editor.document.tempo);
    redrawEditorScreen(editor);
}

void askTempo(Editor& editor)
{
    const std::string answer = Prompt::askLine(editor, "Enter Tempo");
    if (answer.empty())
        return;
    const std::optional<int> tempo = tempoOf(answer);
    if (!tempo) {
        Prompt::showUntilKey(editor, "Tempo is " + std::to_string(Tab::minTempo) + " to " + std::to_string(Tab::maxTempo),
                             Prompt::AfterMessage::ActsAsUsual);
        return;
    }
    TabEditing::setMusic(editor, editor.document.tuning, *tempo);
}

}  // namespace SoundSettings
