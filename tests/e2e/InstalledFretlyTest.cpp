// Fretly installed into a fresh prefix with `cmake --install`, started in an
// empty folder: it reads the installed chart and library, writes a changed
// library into the current folder and never writes the installed files.
#include <cstdlib>
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "e2e/TerminalChecks.h"
#include "files/WorkFileFormat.h"
#include "support/WorkingFolder.h"

namespace {

using namespace TerminalChecks;
namespace fs = std::filesystem;

// The installed tree in a temporary folder of its own.
class InstalledFretly : public ::testing::Test {
protected:
    TempFolder root;
    const fs::path prefix = root.path() / "prefix";
    const fs::path shared = prefix / "share" / "fretly";

    void SetUp() override
    {
        const fs::path log = root.path() / "install.log";
        const std::string command = std::string("'") + FRETLY_CMAKE + "' --install '" + FRETLY_BUILD_DIR +
                                    "' --prefix '" + prefix.string() + "' > '" + log.string() + "' 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << fileBytes(log);
    }

    // A work file outside the current folder, with A minor in the first
    // column of the top staff (x 0 2 2 1 0), so that the folder starts empty.
    fs::path aMinor() const
    {
        auto document = std::make_unique<TabDocument>();
        const char* frets = "01220";
        for (int string = 0; string < 5; ++string)
            (*document)[Tab::cellIndex(0, string, 0)] = std::string(1, frets[string]);
        const fs::path file = root.path() / "am.frx";
        putFile(file, WorkFileFormat::write(*document, EditorState{}));
        return file;
    }
};

TEST_F(InstalledFretly, PutsTheProgramTheDataFilesAndTheManualPage)
{
    EXPECT_TRUE(fs::is_regular_file(prefix / "bin" / "fretly"));
    EXPECT_EQ(fileBytes(shared / "chdcht.dat"), fileBytes(fs::path(FRETLY_DATA_DIR) / "chdcht.dat"));
    EXPECT_EQ(fileBytes(shared / "chrdbs.dat"), fileBytes(fs::path(FRETLY_DATA_DIR) / "chrdbs.dat"));
    EXPECT_TRUE(fileBytes(prefix / "share" / "man" / "man1" / "fretly.1").starts_with(".TH FRETLY 1 "));
}

TEST_F(InstalledFretly, InAnEmptyFolderTheSolverAndTheChordMakerUseTheInstalledFiles)
{
    const std::string library = fileBytes(shared / "chrdbs.dat");
    PtySession session({(prefix / "bin" / "fretly").string(), aMinor().string()});
    ASSERT_TRUE(session.waitForText(helpHint, timeout));
    ASSERT_TRUE(shows(session, 2, 1, " B |1---"));

    session.send("S");
    ASSERT_TRUE(shows(session, 23, 1, " Is the correct area flashing? (Y/n)"));
    session.send("y");
    EXPECT_TRUE(shows(session, 4, 8, "A   │A(1),C(b3),E(5)" + std::string(19, ' ') + "│ Am "));
    session.send("x");
    ASSERT_TRUE(shows(session, 2, 1, " B |1---"));

    session.send("C");
    ASSERT_TRUE(shows(session, 5, 7, "C#"));  // the installed library
    EXPECT_TRUE(shows(session, 4, 13, "A#"));
    ASSERT_TRUE(shows(session, 13, 66, " [Add]║"));
    session.send("<Up>");
    ASSERT_TRUE(session.waitUntil([](const VirtualScreen& s) { return s.text(13, 66, 1) == "►"; }, timeout));
    session.send("<Enter>");
    ASSERT_TRUE(shows(session, 23, 1, " Is the correct area flashing? (Y/n)"));
    session.send("y");
    ASSERT_TRUE(shows(session, 23, 1, " Chord = 'x02210'    Enter name for chord:? "));
    session.send("Ami<Enter>");
    ASSERT_TRUE(shows(session, 23, 1, std::string(74, ' ')));

    const std::size_t count = library.find(',');
    EXPECT_EQ(fileBytes(session.folder() / "chrdbs.dat"),
              std::to_string(std::stoi(library.substr(0, count)) + 1) + library.substr(count) +
                  "\"Ami\",\"  0 2 2 1 0 \"\r\n");
    EXPECT_EQ(fileBytes(shared / "chrdbs.dat"), library);
    std::string listing;
    for (const auto& entry : fs::directory_iterator(session.folder()))
        listing += entry.path().filename().string() + "\n";
    EXPECT_EQ(listing, "chrdbs.dat\n");  // nothing kept: there was no library here
    EXPECT_EQ(fileBytes(shared / "chdcht.dat"), fileBytes(fs::path(FRETLY_DATA_DIR) / "chdcht.dat"));
}

}  // namespace
