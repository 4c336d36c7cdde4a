#include "files/TabOutput.h"

#include <array>
#include <optional>

#include "core/ScreenGeometry.h"
#include "editor/Editor.h"
#include "editor/FileOperation.h"
#include "editor/Prompt.h"
#include "files/LineEnd.h"
#include "screen/Colour.h"
#include "screen/Flashing.h"

namespace TabOutput {
namespace {

constexpr int patternColumn = 70;
constexpr int answerWidth = 49;  // what is cleared of an answered prompt
constexpr std::size_t longestTabName = 8;

struct StringEnds {
    std::string_view label;
    std::string_view closing;
};
constexpr std::array<StringEnds, Tab::Strings> stringEnds = {{
    {"E +", "+"}, {"B |", "|"}, {"G |", "|"}, {"D |", "|"}, {"A |", "|"}, {"E +", "+"},
}};

// An answer to a prompt at the start of the prompt row, cleared afterwards.
std::string askLine(Editor& editor, std::string_view prompt)
{
    editor.screen.moveTo(Geometry::promptRow, 1);
    std::string answer = Prompt::inputLine(editor, prompt);
    Prompt::blank(editor, answerWidth);
    return answer;
}

enum class Existing { Append, Overwrite, Cancel };

Existing askAboutExistingFile(Editor& editor)
{
    TextScreen& screen = editor.screen;
    Flashing::start(screen, Colour::LightRed);
    Prompt::show(editor, "File Exists!!");
    Flashing::stop(screen, Colour::LightRed);
    Prompt::blank(editor, 10, 14);
    Prompt::show(editor, "(A)ppend, (O)verwrite, or (C)ancel?", 24);
    screen.setColour(Colour::BrightWhite);
    const std::string key = Prompt::waitForOneOf(editor, {"a", "o", "c"});
    if (key == "a")
        return Existing::Append;
    Prompt::blank(editor, Geometry::promptStepWidth);
    return key == "o" ? Existing::Overwrite : Existing::Cancel;
}

}  // namespace

std::string completeFileName(std::string_view name, FileKind kind)
{
    if (name.find('.') != std::string_view::npos)
        return std::string(name);
    if (kind == FileKind::AsciiTab)
        return std::string(name.substr(0, longestTabName)) + ".tab";
    return std::string(name) + ".frx";
}

std::string writeTab(const TabDocument& document, int topStaff)
{
    std::string text;
    for (int staff = 0; staff <= topStaff; ++staff) {
        for (int string = 0; string < Tab::Strings; ++string) {
            text += stringEnds[string].label;
            for (int column = 0; column < Tab::Columns; ++column) {
                const TabCell& cell = document[Tab::cellIndex(staff, string, column)];
                text += cell.empty() ? "-" : cell;
            }
            text += stringEnds[string].closing;
            text += lineEnd;
        }
        text += lineEnd;
        text += lineEnd;
    }
    return text;
}

std::string outputText(const TabDocument& document, int lastStaff, const std::optional<Heading>& heading)
{
    std::string text;
    if (heading) {
        text += heading->title;
        text += lineEnd;
        text += heading->artist;
        text += lineEnd;
    }
    text += lineEnd;
    text += lineEnd;
    text += writeTab(document, lastStaff);
    return text;
}

std::string askFileName(Editor& editor, FileKind kind)
{
    editor.screen.setColour(Colour::BrightWhite);
    editor.screen.moveTo(Geometry::promptRow, patternColumn);
    editor.screen.write(kind == FileKind::AsciiTab ? "(*.TAB)" : "(*.FRX)");
    std::string answer = askLine(editor, "Enter Filename:");
    Prompt::blank(editor, 7, patternColumn);
    return answer;
}

// The whole output is put together first and written in one step, so that
// Cancel or a failure leaves an existing file as it was.
void run(Editor& editor)
{
    FileOperation operation(editor.state, FileOpKind::AsciiOutput);
    EditorState& state = editor.state;
    state.currentFileName = askFileName(editor, FileKind::AsciiTab);
    if (state.currentFileName.empty())
        return;
    state.currentFileName = completeFileName(state.currentFileName, FileKind::AsciiTab);

    const std::optional<std::uintmax_t> length = editor.files.size(state.currentFileName);
    Existing choice = Existing::Overwrite;
    if (length && *length != 0)
        choice = askAboutExistingFile(editor);
    if (choice == Existing::Cancel)
        return;

    std::optional<Heading> heading;
    if (choice != Existing::Append) {
        const std::string title = askLine(editor, "Enter Song Title");
        heading = Heading{title, askLine(editor, "Enter Artist")};
    }
    const std::string text = outputText(editor.document, state.topStaff, heading);

    if (choice == Existing::Append)
        editor.files.append(state.currentFileName, text);
    else
        editor.files.replace(state.currentFileName, text);
}

}  // namespace TabOutput
