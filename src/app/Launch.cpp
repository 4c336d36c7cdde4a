#include "app/Launch.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <variant>

#include "app/MemoryReserve.h"
#include "app/OutputWriters.h"
#include "core/Failure.h"
#include "files/TabOutput.h"
#include "files/WorkFiles.h"
#include "files/WrittenReport.h"
#include "music/TabMusic.h"
#include "seam/FileSystem.h"
#include "sound/SoundSetup.h"
#include "sound/Synthesizer.h"
#include "sound/WavRender.h"

namespace Launch {
namespace {

constexpr const char* standardOutput = "standard output";

// The system's words for why a file could not be read or written, after a
// colon; nothing where it gave no reason.
std::string reasonOf(const Failure& failure)
{
    return failure.systemError() == 0 ? std::string() : std::string(": ") + std::strerror(failure.systemError());
}

// "fretly: cannot read IN: Permission denied"; for a file that holds
// neither kind of tab, what is wrong with it in the failure's own words
// where it has them, else "fretly: IN: neither a work file nor a tab".
void reportRead(std::ostream& err, const std::string& name, const Failure& failure)
{
    if (!failure.reason().empty())
        err << "fretly: " << name << ' ' << failure.reason() << '\n';
    else if (failure.message() == FailureMessage::BadFileFormat)
        err << "fretly: " << name << ": neither a work file nor a tab\n";
    else
        err << "fretly: cannot read " << name << reasonOf(failure) << '\n';
}

void reportWrite(std::ostream& err, const std::string& name, const Failure& failure)
{
    err << "fretly: cannot write " << name << reasonOf(failure) << '\n';
}

// A text that cannot be written (a full disk, a pipe whose reader has gone,
// a closed standard output) is no success, and says why.
int print(const Output& out, std::ostream& err, std::string_view text)
{
    try {
        out(text);
        return success;
    } catch (const Failure& failure) {
        reportWrite(err, standardOutput, failure);
        return failed;
    }
}

std::string workFileName(const std::string& typed)
{
    return TabOutput::completeFileName(typed, FileKind::WorkFile);
}

// A work file or tab. A pipe or device, which would be waited on, holds
// neither; every other name that holds no file fails with the reason.
WorkFile readFile(FileSystem& files, const std::string& name)
{
    switch (files.inspect(name).kind) {
    case FileSystem::Entry::Kind::Missing: throw Failure(FailureMessage::FileNotFound, ENOENT);
    case FileSystem::Entry::Kind::Stream: throw Failure(FailureMessage::BadFileFormat);
    default: return WorkFiles::read(files, name);
    }
}

// Why OUT is not written before anything is read or made: it is IN itself
// (links followed), a misuse; or it is a read-only file, which the editor
// would ask about. Nothing when it may be written.
std::optional<int> refusal(const CommandLine::Request& request, const std::string& input, FileSystem& files,
                           std::ostream& err)
{
    if (request.output == "-")
        return std::nullopt;
    if (files.sameFile(input, request.output)) {
        err << "fretly: " << request.output << ": is the file to export; nothing was written\n";
        return cannotStart;
    }
    try {
        if (files.inspect(request.output).readOnly) {
            err << "fretly: " << request.output << " is read-only\n";
            return failed;
        }
    } catch (const Failure& failure) {
        reportWrite(err, request.output, failure);
        return failed;
    }
    return std::nullopt;
}

// "OUT is written; the disk did not confirm it" where the disk did not.
void reportWritten(std::ostream& err, const std::string& name, FileSystem::Written written)
{
    if (written == FileSystem::Written::Unconfirmed)
        err << "fretly: " << WrittenReport::text(name + " is written", written) << '\n';
}

// A WAV file is rendered into OUT block by block, never whole in memory,
// and put in place only once it is whole.
int exportSound(Synthesizer& synthesizer, const TabDocument& document, const std::string& output, FileSystem& files,
                std::ostream& err)
{
    WavRender::Rendering rendering(synthesizer, Music::read(document));
    try {
        const auto file = files.createGrowing(output, FileSystem::Shown::WhenFinished);
        while (!rendering.finished())
            rendering.renderNext([&file](std::string_view bytes) { file->append(bytes); });
        reportWritten(err, output, file->finish());
    } catch (const Failure& failure) {
        reportWrite(err, output, failure);
        return failed;
    }
    return success;
}

// The output never takes the place of its input. "-" is standard output;
// a pipe or device is written into; a file, or a link's target, is
// replaced.
int exportTab(const CommandLine::Request& request, const SoundSetup::System& system, const Output& out,
              std::ostream& err)
{
    FileSystem& files = system.files;
    const OutputWriters::Writer* writer = OutputWriters::forName(request.output);
    // The synthesizer of a WAV file is made first, so that what keeps it
    // from working is said before anything is read or written.
    std::unique_ptr<Synthesizer> synthesizer;
    if (writer && !writer->write) {
        auto made = SoundSetup::synthesizer(system);
        if (const auto* problem = std::get_if<SoundSetup::Problem>(&made)) {
            err << "fretly: " << SoundSetup::message(*problem) << '\n';
            return failed;
        }
        synthesizer = std::move(std::get<std::unique_ptr<Synthesizer>>(made));
    }
    const std::string input = workFileName(request.input);
    if (const std::optional<int> status = refusal(request, input, files, err))
        return *status;
    WorkFile file;
    try {
        file = readFile(files, input);
    } catch (const Failure& failure) {
        reportRead(err, input, failure);
        return failed;
    }
    auto document = std::make_unique<TabDocument>();  // too large for the stack
    for (const auto& [index, text] : file.cells)
        (*document)[index] = text;
    document->tuning = file.tuningOrStandard();
    document->tempo = file.tempoOrStart();
    document->timeSignature = file.timeSignature;
    if (synthesizer)
        return exportSound(*synthesizer, *document, request.output, files, err);
    EditorState state;
    WorkFiles::takeView(state, file);
    // An ASCII tab of an empty tab still holds its first staff.
    std::string text;
    try {
        text = writer ? writer->write(*document, {request.output, request.title, request.artist, state})
                      : TabOutput::outputText(*document, std::max(0, document->lastStaffInUse()),
                                              TabOutput::Heading{request.title, request.artist});
    } catch (const Failure&) {
        err << "fretly: " << request.output << ": cannot be made\n";
        return failed;
    }
    if (request.output == "-")
        return print(out, err, text);
    try {
        // The file is in place, so the export is done; but it is said.
        reportWritten(err, request.output, files.replace(request.output, text));
    } catch (const Failure& failure) {
        reportWrite(err, request.output, failure);
        return failed;
    }
    return success;
}

// A name under which there is nothing yet starts an empty tab of that name;
// a name that cannot even be looked up (a folder on the way that may not be
// entered) cannot be read.
StartFile startFile(const std::string& name, FileSystem& files)
{
    if (files.inspect(name).kind == FileSystem::Entry::Kind::Missing)
        return StartFile{name, {}};
    return StartFile{name, readFile(files, name)};
}

int carryOut(const CommandLine::Request& request, const SoundSetup::System& system, const Output& out,
             std::ostream& err, const Editing& edit)
{
    FileSystem& files = system.files;
    switch (request.action) {
    case CommandLine::Action::Help:
        return print(out, err, CommandLine::usage());
    case CommandLine::Action::Version:
        return print(out, err, CommandLine::version());
    case CommandLine::Action::Misuse:
        err << "fretly: " << request.problem << '\n' << CommandLine::usage();
        return cannotStart;
    case CommandLine::Action::Export:
        return exportTab(request, system, out, err);
    case CommandLine::Action::Edit:
        break;
    }
    if (!request.file)
        return edit(std::nullopt);
    const std::string name = workFileName(*request.file);
    std::optional<StartFile> file;
    try {
        file = startFile(name, files);
    } catch (const Failure& failure) {
        reportRead(err, name, failure);
        return cannotStart;
    }
    return edit(file);
}

}  // namespace

// Memory that runs out is a failure like any other: the reserve, given back
// as it runs out, leaves room for the message, which takes no memory of its
// own. (The editor's own run ends in the rescue file: runInTerminal.)
int run(const CommandLine::Request& request, FileSystem& files, Library& library, const Environment& environment,
        const Output& out, std::ostream& err, const Editing& edit)
{
    const MemoryReserve reserve;
    try {
        return carryOut(request, {library, environment, files}, out, err, edit);
    } catch (const std::bad_alloc&) {
        err << "fretly: ";
        if (request.action == CommandLine::Action::Export)
            err << "cannot write " << request.output << ": ";
        err << std::strerror(ENOMEM) << '\n';
        return failed;
    }
}

}  // namespace Launch
