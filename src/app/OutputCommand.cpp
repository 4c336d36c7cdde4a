#include "app/OutputCommand.h"

#include <string>

#include "app/OutputWriters.h"
#include "editor/Editor.h"
#include "editor/FileOperation.h"
#include "files/ReplaceQuestion.h"
#include "files/TabOutput.h"
#include "sound/WavOutput.h"

namespace OutputCommand {

// The whole file is put together first and written in one step, so that a
// "n" or a failure leaves an existing file as it was.
void run(Editor& editor)
{
    FileOperation operation(editor.state, FileOpKind::AsciiOutput);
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
    OutputWriters::Request request{name, {}, {}};
    if (writer->asksHeading) {
        TabOutput::Heading heading = TabOutput::askHeading(editor);
        request.title = std::move(heading.title);
        request.artist = std::move(heading.artist);
    }
    editor.files.replace(name, writer->write(editor.document, request));
}

}  // namespace OutputCommand
