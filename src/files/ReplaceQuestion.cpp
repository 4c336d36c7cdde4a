#include "files/ReplaceQuestion.h"

#include "editor/Editor.h"
#include "editor/Prompt.h"

namespace ReplaceQuestion {

bool mayReplace(Editor& editor, const std::string& name)
{
    return !editor.files.size(name) || Prompt::askYesNo(editor, "Replace it? (y/n)", false);
}

}  // namespace ReplaceQuestion
