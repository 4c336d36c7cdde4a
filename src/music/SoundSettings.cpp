/*
 * Asks for a tuning or a tempo and puts the parsed answer into the document. Both commands parse
 * before they change anything, then go through TabEditing::setMusic and redraw the screen. As that
 * call takes tuning and tempo together, a command passes the document's present value for the one
 * it does not ask about.
 */
#include "music/SoundSettings.h"

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "core/TimeSignature.h"
#include "core/Tuning.h"
#include "editor/Drawing.h"
#include "editor/Editor.h"
#include "editor/Prompt.h"
#include "editor/TabEditing.h"

namespace SoundSettings {
namespace {

// The number must fill the whole text: for "120bpm" from_chars stops at the "b", short of the end,
// and the answer is refused. A number too large for an int comes back as an error.
std::optional<int> tempoOf(std::string_view answer)
{
    int tempo = 0;
    const auto [end, error] = std::from_chars(answer.data(), answer.data() + answer.size(), tempo);
    if (error != std::errc() || end != answer.data() + answer.size() || tempo < Tab::minTempo ||
        tempo > Tab::maxTempo)
        return std::nullopt;
    return tempo;
}

}  // namespace

void askTuning(Editor& editor)
{
    const std::optional<std::string> answer = Prompt::askLine(editor, "Enter Tuning");
    if (!answer || answer->empty())
        return;
    const std::optional<Tuning> tuning = Tunings::parse(*answer);
    if (!tuning) {
        Prompt::showUntilKey(editor, "Unknown tuning", Prompt::AfterMessage::ActsAsUsual);
        return;
    }
    TabEditing::setMusic(editor, *tuning, editor.document.tempo);
    redrawEditorScreen(editor);
}

void askTempo(Editor& editor)
{
    const std::optional<std::string> answer = Prompt::askLine(editor, "Enter Tempo");
    if (!answer || answer->empty())
        return;
    const std::string_view words = *answer;
    const std::size_t blank = words.find(' ');
    // With no blank, `blank` is npos and substr takes the whole answer. An answer that starts with
    // a blank gives an empty word, which is refused as a tempo.
    const std::optional<int> tempo = tempoOf(words.substr(0, blank));
    if (!tempo) {
        Prompt::showUntilKey(editor, "Tempo is " + std::to_string(Tab::minTempo) + " to " + std::to_string(Tab::maxTempo),
                             Prompt::AfterMessage::ActsAsUsual);
        return;
    }
    std::optional<TimeSignature> timeSignature;
    if (blank != std::string_view::npos) {
        const std::string_view rest = words.substr(words.find_first_not_of(' ', blank));
        timeSignature = TimeSignatures::parse(rest);
        if (!timeSignature) {
            Prompt::showUntilKey(editor, "Time signature is 1 to 32 over 2, 4, 8 or 16",
                                 Prompt::AfterMessage::ActsAsUsual);
            return;
        }
    }
    TabEditing::setMusic(editor, editor.document.tuning, *tempo, timeSignature);
    redrawEditorScreen(editor);
}

}  // namespace SoundSettings
