#include "app/OutputCommand.h"

#include <string>

#include "app/OutputWriters.h"
#include "editor/Editor.h"
#include "editor/Prompt.h"
#include "files/ReplaceQuestion.h"
#include "files/TabOutput.h"
#include "files/WrittenReport.h"
#include "sound/WavOutput.h"

namespace OutputCommand {

// The whole file is put together first and written in one step, so that a
// "n" or a failure leaves an existing file as it was.
void run(Editor& editor)
{
    const std::string name = TabOutput::askOutputName(editor);
    if (name.empty())
        return;
    const OutputWriters::Writer* writer = OutputWriters::forName(name);
    if (!writer) {
        TabOutput::writeAsciiTab(editor, name);
        return;
    }
    if (!writer->write) {
        WavOutput::fromEditor(editor, name);
        return;
    }
    if (!ReplaceQuestion::mayReplace(editor, name))
        return;
    OutputWriters::Request request{name, {}, {}, editor.state};
    if (writer->asksHeading) {
        std::optional<TabOutput::Heading> heading = TabOutput::askHeading(editor);
        if (!heading)
            return;
        request.title = std::move(heading->title);
        request.artist = std::move(heading->artist);
    }
    const FileSystem::Written written = editor.files.replace(name, writer->write(editor.document, request));
    WrittenReport::show(editor, "Wrote " + name + " (" + std::string(WrittenReport::everyStaff) + ")", written,
                        Prompt::AfterMessage::ActsAsUsual);
}

}  // namespace OutputCommand
