#include "app/OutputCommand.h"

#include "app/OutputFormats.h"
#include "editor/Editor.h"
#include "editor/FileOperation.h"
#include "editor/Prompt.h"

namespace OutputCommand {

// A file of another format is written whole and replaces what was there,
// after the question Save asks when a file of that name exists.
void run(Editor& editor)
{
    FileOperation operation(editor.state, FileOpKind::AsciiOutput);
    EditorState& state = editor.state;
    state.currentFileName = TabOutput::askFileName(editor, FileKind::AsciiTab);
    if (state.currentFileName.empty())
        return;
    state.currentFileName = TabOutput::completeFileName(state.currentFileName, FileKind::AsciiTab);
    const std::string& name = state.currentFileName;

    const OutputFormats::Format* format = OutputFormats::forName(name);
    if (!format) {
        TabOutput::writeTo(editor, name);
        return;
    }
    if (editor.files.size(name) && !Prompt::askYesNo(editor, "Replace it? (y/n)", false))
        return;
    const TabOutput::Heading heading = format->asksHeading ? TabOutput::askHeading(editor) : TabOutput::Heading{};
    editor.files.replace(name, format->write(editor.document, heading));
}

}  // namespace OutputCommand
