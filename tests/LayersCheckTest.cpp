// tools/check-layers on small trees of its own: a tree whose includes keep
// the rules passes, and each kind of broken rule is caught and named.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "support/TempFolder.h"
#include "support/WorkingFolder.h"

namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

// Every rule kept: includes that run down, OS headers in platform/ and
// main.cpp only, the standard library and a layer's own library elsewhere.
const Files keptRules = {
    {"core/Cell.h", "#include <string>\n"},
    {"seam/Files.h", "#include <optional>\n#include \"core/Cell.h\"\n"},
    {"editor/Editor.h", "#include \"seam/Files.h\"\n#include \"editor/Wait.h\"\n"},
    {"editor/Wait.h", "#include <chrono>\n"},
    {"sound/Render.cpp", "#include <fluidsynth.h>\n#include <thread>\n#include \"editor/Editor.h\"\n"},
    {"platform/Posix.cpp", "#include <unistd.h>\n#include <filesystem>\n#include \"seam/Files.h\"\n"},
    {"app/Launch.cpp", "#include \"platform/Posix.h\"\n#include \"sound/Render.h\"\n"},
    {"main.cpp", "#include <csignal>\n#include \"app/Launch.h\"\n"},
};

// What one run of the script gave: its exit status, and its standard output and standard error
// joined as one text.
struct Outcome {
    int status;
    std::string output;
};

// Writes the files into a temporary folder, runs the script on that folder through bash and waits
// for it to end. The folder is a local here, so it lasts until the script has finished reading it.
Outcome checkLayers(const Files& files)
{
    const TempFolder tree;
    for (const auto& [name, text] : files) {
        // Several files share a folder, and main.cpp lies in the root itself; a folder that is
        // already there is no error.
        std::filesystem::create_directories((tree.path() / name).parent_path());
        putFile(tree.path() / name, text);
    }
    // The pipe carries standard output only, so 2>&1 is needed for complaints written to standard
    // error to be compared too.
    const std::string command = "bash " FRETLY_CHECK_LAYERS " " + tree.path().string() + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string output;
    char buffer[256];
    // A line longer than 255 characters comes in pieces, which the appending joins again.
    while (pipe && std::fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    // Closing waits for the script and gives its wait status, from which WEXITSTATUS takes the
    // exit code. If no pipe opened, -1 becomes 255, which neither expected status matches.
    const int status = pipe ? ::pclose(pipe) : -1;
    return {WEXITSTATUS(status), output};
}

TEST(LayersCheck, CatchesEveryIncludeAgainstTheRules)
{
    struct Case {
        const char* name;
        std::pair<std::string, std::string> file;  // added to the tree that keeps the rules
        const char* reported;                     // empty: the tree passes
    };
    // Nothing is compiled, so an included header need not exist in the tree: app/Launch.cpp names
    // platform/Posix.h, though only Posix.cpp is there.
    const Case cases[] = {
        {"the rules kept", {"core/Tuning.h", "#include <array>\n"}, ""},
        {"an upward include", {"core/Tuning.h", "#include \"editor/Editor.h\"\n"},
         "core/Tuning.h: includes 'editor/Editor.h', which is not below 'core'"},
        {"a sideways include", {"chords/Solver.cpp", "#include \"sound/Render.h\"\n"},
         "chords/Solver.cpp: includes 'sound/Render.h', which is not below 'chords'"},
        {"an OS header outside platform/", {"files/Data.cpp", "#include <unistd.h>\n"},
         "files/Data.cpp: includes <unistd.h>, which only platform/ and main.cpp may include"},
        {"the file system's header in a seam", {"seam/Paths.h", "  #  include <filesystem>\n"},
         "seam/Paths.h: includes <filesystem>, which only platform/ and main.cpp may include"},
        {"another layer's library", {"chords/Chart.cpp", "#include <pugixml.hpp>\n"},
         "chords/Chart.cpp: includes <pugixml.hpp>, which only platform/ and main.cpp may include"},
        {"platform/ on the editor", {"platform/Keys.cpp", "#include \"editor/Editor.h\"\n"},
         "platform/Keys.cpp: includes 'editor/Editor.h', but platform/ uses only core/, seam/ and screen/"},
        {"a folder of no layer", {"extra/Thing.h", "#include <string>\n"},
         "extra/Thing.h: the folder 'extra' has no place among the layers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so that one case's broken file is not reported again in the
        // next.
        Files files = keptRules;
        files.push_back(c.file);
        const Outcome outcome = checkLayers(files);
        if (*c.reported == '\0') {
            EXPECT_EQ(outcome.status, 0);
            EXPECT_EQ(outcome.output, "layers: every include runs downwards\n");
        } else {
            // The whole output is compared, so a second complaint, say about one of the eight
            // files that keep the rules, fails the case as surely as a missing one.
            EXPECT_EQ(outcome.status, 1);
            EXPECT_EQ(outcome.output, std::string(c.reported) + "\n");
        }
    }
}

}  // namespace
