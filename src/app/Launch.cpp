#include "app/Launch.h"

#include <algorithm>
#include <memory>
#include <string>

#include "app/OutputWriters.h"
#include "core/Failure.h"
#include "files/FileSystem.h"
#include "files/TabOutput.h"
#include "files/WorkFiles.h"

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

int exportTab(const CommandLine::Request& request, FileSystem& files, std::ostream& err)
{
    const std::string input = workFileName(request.input);
    WorkFile file;
    try {
        file = WorkFiles::read(files, input);
    } catch (const Failure& failure) {
        report(err, input, readProblem(failure));
        return failed;
    }
    auto document = std::make_unique<TabDocument>();  // too large for the stack
    for (const auto& [index, text] : file.cells)
        (*document)[index] = text;
    document->tuning = file.tuningOrStandard();
    document->tempo = file.tempoOrStart();
    const OutputWriters::Writer* writer = OutputWriters::forName(request.output);
    try {
        // An ASCII tab of an empty tab still holds its first staff.
        files.replace(request.output,
                      writer ? writer->write(*document, {request.output, request.title, request.artist})
                             : TabOutput::outputText(*document, std::max(0, document->lastStaffInUse()),
                                                     TabOutput::Heading{request.title, request.artist}));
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
        return StartFile{name, WorkFiles::read(files, name)};
    } catch (const Failure& failure) {
        if (failure.message() != FailureMessage::FileNotFound)
            throw;
        return StartFile{name, {}};
    }
}

}  // namespace

int run(const CommandLine::Request& request, FileSystem& files, std::ostream& out, std::ostream& err,
        const Editing& edit)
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
        return exportTab(request, files, err);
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
