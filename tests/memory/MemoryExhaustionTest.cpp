// Memory running out anywhere in the editor: a key script is typed again
// and again, the allocations failing after the first N for every N up to
// all those the script makes, and every run must end as the program ends
// it: the std::bad_alloc reaches the top, where the rescue file is written
// with the tab as it stands; never std::terminate.
#include <execinfo.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <memory>
#include <exception>
#include <optional>
#include <streambuf>
#include <string>

#include "app/MemoryReserve.h"
#include "files/Journal.h"
#include "files/Rescue.h"
#include "files/WorkFileFormat.h"
#include "memory/FailingAllocations.h"
#include "support/CommandFolder.h"
#include "support/CurrentFolder.h"
#include "support/Harness.h"

namespace {

// What the run that failed was, for a terminate handler to tell.
char failingRun[256] = "";

[[noreturn]] void terminated()
{
    FailingAllocations::stop();
    std::fprintf(stderr, "std::terminate in %s\n", failingRun);
    void* frames[64];
    backtrace_symbols_fd(frames, backtrace(frames, 64), STDERR_FILENO);
    std::_Exit(1);
}

// A stream into a fixed buffer: writing to it takes no memory, as writing
// to standard error takes none.
class FixedBuffer : public std::streambuf {
public:
    FixedBuffer() { setp(text_, text_ + sizeof text_ - 1); }
    std::string text() const { return std::string(pbase(), pptr()); }

private:
    char text_[512];
};

struct Scenario {
    const char* name;
    std::string setup;  // typed with memory to spare
    std::string keys;   // typed while it runs out
    bool journal = false;  // the editor keeps its recovery journal
};

void PrintTo(const Scenario& scenario, std::ostream* out)
{
    *out << scenario.name;
}

// Every kind of work: editing, undo, the selection, the file commands, the
// chord tools, the screens.
const Scenario scenarios[] = {
    {"typing and undo", "", "7h9<Right>b10|a~x t<Enter><wait>uuUU<Backspace><Insert>D<Delete>"},
    {"chord entry and transposition", "5",
     "k<wait>x32010<Enter><wait>v<Right><Right>++-<wait>x<wait>i<wait>u"},
    {"erase all and its undo", "3h5", "e<wait>y<wait>u"},
    {"Save and Load", "3h5", "s<wait>song<Enter><wait>y<wait>7l<wait>song<Enter><wait>y"},
    {"the outputs", "3h5",
     "o<wait>riff<Enter><wait>T<Enter><wait>A<Enter><wait>o<wait>riff.mid<Enter><wait>"
     "o<wait>riff.xml<Enter><wait>T<Enter><wait>A<Enter><wait>o<wait>copy.frx<Enter>"},
    {"the Chord Solver", "<Down>2<Up>0<Down><Down>2", "S<wait>y<wait>x"},
    {"the Chord Maker", "<Down>2<Up>0<Down><Down>2",
     "C<wait><Enter><wait>C<wait>d<wait>y<wait><Esc><wait>" + addChord},
    {"the journal kept", "", "<@1000>7<@2000>h<@3000>9<@4000>u<@5000>U<@6000><F3>", true},
    {"help, options, tuning and tempo", "5",
     "<F1><wait>x<wait>x<wait>x<wait>x<wait><F2><wait>x<wait><F5><wait>t<wait>c<wait><Esc><wait>"
     "T<wait>drop d capo 2<Enter><wait>M<wait>90<Enter>"},
};

// The journal's place: a state folder of the working folder's own.
JournalPlace placeIn(const CurrentFolder& folder)
{
    return {folder.path() / "state", 77};
}

// The keys typed with the allocations failing after the first `limit`.
void runWithLimit(const Scenario& scenario, std::uint64_t limit, const DataFiles& data)
{
    std::snprintf(failingRun, sizeof failingRun, "\"%s\", allocations failing after %llu", scenario.name,
                  static_cast<unsigned long long>(limit));
    SCOPED_TRACE(failingRun);
    CurrentFolder folder;
    putStartingFiles(folder, data);
    PosixFileSystem journalFiles;
    Journal journal(journalFiles, placeIn(folder));
    Harness h(scenario.setup, scenario.journal ? &journal : nullptr);
    FixedBuffer errorText;
    std::ostream errors(&errorText);
    std::optional<int> status;
    bool ranOut = false;
    {
        const MemoryReserve reserve;  // as the program holds it
        FailingAllocations::failAfter(limit);
        try {
            h.run(scenario.keys);
        } catch (const std::bad_alloc&) {
            // The program gives the terminal back and writes the rescue
            // file, still short of memory.
            ranOut = true;
            status = Rescue::afterCutShortRun(h.editor(), errors, scenario.journal ? &journal : nullptr);
        }
        FailingAllocations::stop();
    }
    if (!ranOut)
        return;
    const Editor& editor = h.editor();
    if (!editor.document.holdsAnyNote() || !editor.undo.unsaved()) {
        EXPECT_EQ(status, std::nullopt) << errorText.text();
        return;
    }
    EXPECT_EQ(status, 1);
    EXPECT_EQ(errorText.text(), "fretly: the tab is saved in fretly-rescue.frx; Load it to go on\n");
    const std::optional<std::string> rescued = folder.read("fretly-rescue.frx");
    ASSERT_TRUE(rescued);
    const WorkFile file = WorkFileFormat::read(*rescued);
    auto fromFile = std::make_unique<TabDocument>();  // too large for the stack
    for (const auto& [index, text] : file.cells)
        (*fromFile)[index] = text;
    for (CellIndex index = 0; index < Tab::Cells; ++index)
        ASSERT_EQ((*fromFile)[index], editor.document[index]) << "cell " << index;
}

// The allocations the keys make with memory to spare.
std::uint64_t allocationsOf(const Scenario& scenario, const DataFiles& data)
{
    CurrentFolder folder;
    putStartingFiles(folder, data);
    PosixFileSystem journalFiles;
    Journal journal(journalFiles, placeIn(folder));
    Harness h(scenario.setup, scenario.journal ? &journal : nullptr);
    FailingAllocations::count();
    h.run(scenario.keys);
    return FailingAllocations::made();
}

// The rescue with memory short from the start and no reserve to give back
// (one consumed earlier): it saves the tab, or says that it could not, and
// ends with status 1 either way; it never throws.
TEST(MemoryExhaustionOfTheRescue, SavesTheTabOrSaysItCouldNot)
{
    const std::terminate_handler before = std::set_terminate(terminated);
    for (std::uint64_t limit = 0;; ++limit) {
        std::snprintf(failingRun, sizeof failingRun, "the rescue, allocations failing after %llu",
                      static_cast<unsigned long long>(limit));
        SCOPED_TRACE(failingRun);
        CurrentFolder folder;
        PosixFileSystem journalFiles;
        Journal journal(journalFiles, placeIn(folder));
        Harness h("5");
        FixedBuffer errorText;
        std::ostream errors(&errorText);
        FailingAllocations::failAfter(limit);
        std::optional<int> status;
        EXPECT_NO_THROW(status = Rescue::afterCutShortRun(h.editor(), errors, &journal));
        const bool ranOut = FailingAllocations::failed();
        FailingAllocations::stop();
        EXPECT_EQ(status, 1);
        if (folder.read("fretly-rescue.frx")) {
            EXPECT_EQ(errorText.text(), "fretly: the tab is saved in fretly-rescue.frx; Load it to go on\n");
        } else {
            // The state folder is named where it could be had.
            const std::string notSaved =
                "fretly: the tab could not be saved: no rescue file could be written in this folder";
            const std::string inState = " or in " + (folder.path() / "state").string();
            EXPECT_TRUE(errorText.text() == notSaved + "\n" || errorText.text() == notSaved + inState + "\n")
                << errorText.text();
        }
        if (!ranOut || HasFailure())
            break;
    }
    std::set_terminate(before);
}

class MemoryExhaustion : public ::testing::TestWithParam<Scenario> {};

TEST_P(MemoryExhaustion, EndsInTheRescueFileWhereverItRunsOut)
{
    const std::terminate_handler before = std::set_terminate(terminated);
    const DataFiles data;
    const std::uint64_t allocations = allocationsOf(GetParam(), data);
    ASSERT_GT(allocations, 0u);
    for (std::uint64_t limit = 0; limit <= allocations && !HasFatalFailure(); ++limit)
        runWithLimit(GetParam(), limit, data);
    std::set_terminate(before);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, MemoryExhaustion, ::testing::ValuesIn(scenarios),
                         [](const ::testing::TestParamInfo<Scenario>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c != '\0'; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });

}  // namespace
