#include "app/Launch.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <variant>

#include "app/OutputWriters.h"
#include "core/Failure.h"
#include "files/TabOutput.h"
#include "files/WorkFiles.h"
#include "music/TabMusic.h"
#include "seam/FileSystem.h"
#include "sound/SoundSetup.h"
#include "sound/Synthesizer.h"
#include "sound/WavRender.h"

namespace Launch {
namespace {

// Why a file could not be read, after its name.
std::string readProblem(const Failure& failure)
{
    switch (failure.message()) {
    case FailureMessage::FileNotFound:
        return "no such file";
    case FailureMessage::BadFileFormat:
        return "neither a work file nor a tab";
    default:
        return "cannot be read";
    }
}

// A text that could not be written (a full disk, a closed pipe) is no
// success.
int print(std::ostream& out, const std::string& text)
{
    out << text << std::flush;
    return out ? success : failed;
}

void report(std::ostream& err, const std::string& name, const std::string& problem)
{
    err << "fretly: " << name << ": " << problem << '\n';
}

std::string workFileName(const std::string& typed)
{
    return TabOutput::completeFileName(typed, FileKind::WorkFile);
}

// A work file or tab. A name with no file under it (a folder, a pipe) holds
// neither; a file there that cannot be opened cannot be read.
WorkFile readFile(FileSystem& files, const std::string& name)
{
    switch (files.inspect(name).kind) {
    case FileSystem::Entry::Kind::Missing: throw Failure(FailureMessage::FileNotFound);
    case FileSystem::Entry::Kind::Regular: break;
    default: throw Failure(FailureMessage::BadFileFormat);
    }
    try {
        return WorkFiles::read(files, name);
    } catch (const Failure& failure) {
        if (failure.message() == FailureMessage::FileNotFound)
            throw Failure(FailureMessage::DiskError);
        throw;
    }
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
        file->finish();
    } catch (const Failure& failure) {
        err << "fretly: cannot write " << output;
        if (failure.systemError() != 0)
            err << ": " << std::strerror(failure.systemError());
        err << '\n';
        return failed;
    }
    return success;
}

// The output never takes the place of its input: OUT the same file as IN
// (links followed) is a misuse. "-" is standard output; a pipe or device
// is written into; a file, or a link's target, is replaced.
int exportTab(const CommandLine::Request& request, const SoundSetup::System& system, std::ostream& out,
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
    const bool toStandardOutput = request.output == "-";
    if (!toStandardOutput && files.sameFile(input, request.output)) {
        report(err, request.output, "is the file to export; nothing was written");
        return cannotStart;
    }
    WorkFile file;
    try {
        file = readFile(files, input);
    } catch (const Failure& failure) {
        report(err, input, readProblem(failure));
        return failed;
    }
    auto document = std::make_unique<TabDocument>();  // too large for the stack
    for (const auto& [index, text] : file.cells)
        (*document)[index] = text;
    document->tuning = file.tuningOrStandard();
    document->tempo = file.tempoOrStart();
    if (synthesizer)
        return exportSound(*synthesizer, *document, request.output, files, err);
    // An ASCII tab of an empty tab still holds its first staff.
    std::string text;
    try {
        text = writer ? writer->write(*document, {request.output, request.title, request.artist})
                      : TabOutput::outputText(*document, std::max(0, document->lastStaffInUse()),
                                              TabOutput::Heading{request.title, request.artist});
    } catch (const Failure&) {
        report(err, request.output, "cannot be made");
        return failed;
    }
    if (toStandardOutput)
        return print(out, text);
    try {
        files.replace(request.output, text);
    } catch (const Failure&) {
        report(err, request.output, "cannot be written");
        return failed;
    }
    return success;
}

// A name under which there is nothing yet starts an empty tab of that name.
StartFile startFile(const std::string& name, FileSystem& files)
{
    try {
        return StartFile{name, readFile(files, name)};
    } catch (const Failure& failure) {
        if (failure.message() != FailureMessage::FileNotFound)
            throw;
        return StartFile{name, {}};
    }
}

}  // namespace

int run(const CommandLine::Request& request, FileSystem& files, Library& library, const Environment& environment,
        std::ostream& out, std::ostream& err, const Editing& edit)
{
    switch (request.action) {
    case CommandLine::Action::Help:
        return print(out, CommandLine::usage());
    case CommandLine::Action::Version:
        return print(out, CommandLine::version());
    case CommandLine::Action::Misuse:
        err << "fretly: " << request.problem << '\n' << CommandLine::usage();
        return cannotStart;
    case CommandLine::Action::Export:
        return exportTab(request, {library, environment, files}, out, err);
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
        report(err, name, readProblem(failure));
        return cannotStart;
    }
    return edit(file);
}

}  // namespace Launch
