#include "app/CommandLine.h"

#include <string_view>

namespace CommandLine {
namespace {

// The words of a command line one after another, with the options that take
// a value given either as the next word or after "=".
class Words {
public:
    explicit Words(const std::vector<std::string>& words) : words_(words) {}

    bool atEnd() const { return next_ == words_.size(); }
    // Must not be called once atEnd() is true, as the index is not checked.
    std::string take() { return words_[next_++]; }

    // The value of the option just taken; nothing when it is missing.
    std::optional<std::string> valueOf(std::string_view option, std::string_view word)
    {
        // "--title=" gives an empty text, which counts as a value, not as a missing one.
        if (word.size() > option.size() && word[option.size()] == '=')
            return std::string(word.substr(option.size() + 1));
        if (atEnd())
            return std::nullopt;
        // The next word is taken whatever it looks like: in "--title --export" the title becomes
        // "--export" and no export is asked for.
        return take();
    }

private:
    // Only a reference, so the vector must outlive this object.
    const std::vector<std::string>& words_;
    std::size_t next_ = 0;
};

bool isOption(std::string_view word, std::string_view option)
{
    // The "=" must follow directly: "--title=A" matches "--title", but "--titles" does not and
    // ends up as an unknown option.
    return word == option || (word.starts_with(option) && word.size() > option.size() && word[option.size()] == '=');
}

Request misuse(std::string problem)
{
    Request request;
    request.action = Action::Misuse;
    request.problem = std::move(problem);
    return request;
}

}  // namespace

Request parse(const std::vector<std::string>& arguments)
{
    Words words(arguments);
    Request request;
    bool exporting = false;
    bool titled = false;
    bool optionsEnded = false;
    std::vector<std::string> operands;
    while (!words.atEnd()) {
        const std::string word = words.take();
        // A lone "-" is an operand, so it can stand for standard output as OUT. After "--" every
        // word is an operand, even a second "--".
        const bool option = !optionsEnded && word.size() > 1 && word.front() == '-';
        if (!option) {
            operands.push_back(word);
        } else if (word == "--") {
            optionsEnded = true;
        } else if (word == "--help" || word == "-h") {
            // Returns at once, so later words are not checked; a misuse found earlier has already
            // won.
            request.action = Action::Help;
            return request;
        } else if (word == "--version") {
            request.action = Action::Version;
            return request;
        } else if (word == "--export") {
            exporting = true;
        } else if (isOption(word, "--title") || isOption(word, "--artist")) {
            const bool title = word.starts_with("--title");
            const std::optional<std::string> value = words.valueOf(title ? "--title" : "--artist", word);
            // Reached only when the option is the last word and has no "=".
            if (!value)
                return misuse(word + " needs a text");
            (title ? request.title : request.artist) = *value;
            // Kept apart from the texts because an empty title is allowed: "--title=" without
            // --export is still a misuse.
            titled = true;
        } else {
            return misuse("unknown option " + word);
        }
    }

    if (!exporting) {
        if (titled)
            return misuse("--title and --artist go with --export");
        if (operands.size() > 1)
            return misuse("one file at most");
        if (!operands.empty())
            request.file = operands.front();
        return request;
    }
    // Operands go by position, IN before OUT, wherever the options stand between them.
    if (operands.size() != 2)
        return misuse("--export needs a work file and a tab file");
    request.action = Action::Export;
    request.input = operands[0];
    request.output = operands[1];
    return request;
}

std::string usage()
{
    return "Usage: fretly [FILE]\n"
           "       fretly --export IN OUT [--title TEXT] [--artist TEXT]\n"
           "       fretly --help | --version\n"
           "\n"
           "Edits guitar tab in the terminal, starting with the work file FILE\n"
           "(\".frx\" is added to a name without a dot; a new name starts an empty tab).\n"
           "\n"
           "  --export IN OUT  write the work file IN as OUT, every staff up to the last\n"
           "                   one that holds a note: a MIDI file for .mid or .midi, a\n"
           "                   MusicXML score for .musicxml or .xml, sound for .wav, a\n"
           "                   work file for .frx, else an ASCII tab; OUT \"-\" is standard\n"
           "                   output; never IN itself, nor a read-only file\n"
           "  --title TEXT     the song title (the first line of a tab file)\n"
           "  --artist TEXT    the artist (its second line; the composer of a score)\n"
           "  --help           show this help\n"
           "  --version        show the version\n"
           "\n"
           "Sound (\"P\", OUT.wav) uses FluidSynth: FRETLY_SOUNDFONT=FILE names the\n"
           "SoundFont, FRETLY_AUDIO=file:FILE.wav makes \"P\" play into that file,\n"
           "FRETLY_FLUIDSYNTH=FILE names the library.\n"
           "\n"
           "See fretly(1) for the keys and files.\n";
}

// FRETLY_VERSION comes from the project's version in CMakeLists.txt.
std::string version()
{
    // The pieces are joined as adjacent literals, so FRETLY_VERSION must expand to a string
    // literal.
    return "fretly " FRETLY_VERSION "\n";
}

}  // namespace CommandLine
