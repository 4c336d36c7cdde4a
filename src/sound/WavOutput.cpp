#include "sound/WavOutput.h"

#include <memory>
#include <variant>

#include "editor/Editor.h"
#include "files/ReplaceQuestion.h"
#include "music/TabMusic.h"
#include "sound/SoundSetup.h"
#include "sound/Synthesizer.h"
#include "sound/WavRender.h"

namespace WavOutput {

void fromEditor(Editor& editor, const std::string& name)
{
    auto made = SoundSetup::synthesizer(SoundSetup::systemOf(editor));
    if (const auto* problem = std::get_if<SoundSetup::Problem>(&made)) {
        SoundSetup::showProblem(editor, *problem);
        return;
    }
    if (!ReplaceQuestion::mayReplace(editor, name))
        return;
    Synthesizer& synthesizer = *std::get<std::unique_ptr<Synthesizer>>(made);
    editor.files.replace(name, WavRender::render(synthesizer, Music::read(editor.document)));
}

}  // namespace WavOutput
