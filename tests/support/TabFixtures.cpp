/*
 * Reads test tabs as raw bytes and turns parsed cells back into the program's output text.
 */
#include "support/TabFixtures.h"

#include <filesystem>

#include "files/TabOutput.h"
#include "support/WorkingFolder.h"

namespace TabFixtures {

std::string bytes(std::string_view name)
{
    return fileBytes(std::filesystem::path(FRETLY_DATA_DIR).parent_path() / "tests" / "data" / name);
}

std::string asOutput(const AsciiTab& tab)
{
    TabDocument document;
    for (const auto& [index, text] : tab.cells)
        document[index] = text;
    // A tab of 3 staves passes 2 here.
    return TabOutput::writeTab(document, tab.staves - 1);
}

}  // namespace TabFixtures
