/*
 * Finds a terminal's compiled terminfo description by its type and parses it into flags, numbers
 * and strings. TerminfoEntry::find goes through the database folders in order, loads each
 * candidate file whole and hands it to read; the first one that parses wins. read takes the
 * sections in the order they lie in the file, moving one Bytes reader forward and checking with
 * has that a section is there before taking it. Values are found later by their place, so absent
 * strings keep their slot.
 */
#include "platform/TerminfoEntry.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int legacyMagic = 0432;  // numbers of 16 bits
constexpr int wideMagic = 01036;   // numbers of 32 bits

// Reads little-endian values one after another; a read past the end fails
// the whole entry.
class Bytes {
public:
    explicit Bytes(std::string_view bytes) : bytes_(bytes) {}

    // The subtraction cannot wrap as long as at_ stays within the bytes, so each take needs a has
    // for at least as much before it.
    bool has(std::size_t count) const { return count <= bytes_.size() - at_; }
    std::string_view take(std::size_t count)
    {
        const std::string_view taken = bytes_.substr(at_, count);
        at_ += count;
        return taken;
    }
    // A signed value of `width` bytes.
    int value(std::size_t width)
    {
        std::uint32_t bits = 0;
        const std::string_view raw = take(width);
        // The low byte comes first: 0x1A 0x01 gives 0x011A, which is 0432, the legacy magic.
        for (std::size_t i = 0; i < width; ++i)
            bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(raw[i])) << (8 * i);
        // Going through 16 bits keeps the sign: 0xFF 0xFF becomes -1, not 65535, and read relies
        // on that to tell absent values.
        if (width == 2)
            return static_cast<std::int16_t>(bits);
        return static_cast<std::int32_t>(bits);
    }
    std::size_t at() const { return at_; }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

// A compiled entry is a few kB; a file far larger is no entry.
constexpr std::size_t largestEntry = 64 * 1024;

std::optional<std::string> fileBytes(const std::string& path)
{
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return std::nullopt;
    // One byte more than the limit, so that a file too large shows by its length without being
    // read to its end.
    std::string bytes(largestEntry + 1, '\0');
    std::size_t length = 0;
    for (;;) {
        // Once the buffer is full this asks for zero bytes, gets 0 and ends the loop.
        const ssize_t count = ::read(file, bytes.data() + length, bytes.size() - length);
        if (count <= 0)
            break;
        length += static_cast<std::size_t>(count);
    }
    close(file);
    if (length > largestEntry)
        return std::nullopt;
    bytes.resize(length);
    return bytes;
}

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The order is the search order: the user's own folders come before the system's. A folder may
// appear twice, which only costs another try.
std::vector<std::string> databaseFolders()
{
    constexpr const char* systemFolder = "/usr/share/terminfo";
    std::vector<std::string> folders;
    if (const std::string own = environment("TERMINFO"); !own.empty())
        folders.push_back(own);
    if (const std::string home = environment("HOME"); !home.empty())
        folders.push_back(home + "/.terminfo");
    // An empty part stands for the system folder: "/a::/b" gives /a, /usr/share/terminfo and /b.
    if (const char* list = std::getenv("TERMINFO_DIRS")) {
        const std::string_view dirs = list;
        for (std::size_t start = 0;;) {
            const std::size_t end = std::min(dirs.find(':', start), dirs.size());
            const std::string_view folder = dirs.substr(start, end - start);
            folders.emplace_back(folder.empty() ? systemFolder : folder);
            if (end == dirs.size())
                break;
            start = end + 1;
        }
    }
    for (const char* folder : {"/etc/terminfo", "/lib/terminfo", systemFolder})
        folders.emplace_back(folder);
    return folders;
}

}  // namespace

const std::optional<std::string>& TerminfoEntry::string(std::size_t place) const
{
    // A reference is returned, so the value for a place past the end has to outlive the call.
    static const std::optional<std::string> absent;
    return place < strings.size() ? strings[place] : absent;
}

std::optional<TerminfoEntry> TerminfoEntry::read(std::string_view bytes)
{
    Bytes in(bytes);
    // The header is six values of two bytes each.
    if (!in.has(12))
        return std::nullopt;
    const int magic = in.value(2);
    const int namesSize = in.value(2);
    const int flagCount = in.value(2);
    const int numberCount = in.value(2);
    const int stringCount = in.value(2);
    const int tableSize = in.value(2);
    // Negative sizes are refused here because count() would turn them into huge unsigned ones.
    if ((magic != legacyMagic && magic != wideMagic) || namesSize < 0 || flagCount < 0 || numberCount < 0 ||
        stringCount < 0 || tableSize < 0)
        return std::nullopt;
    const std::size_t numberWidth = magic == wideMagic ? 4 : 2;
    const auto count = [](int value) { return static_cast<std::size_t>(value); };

    TerminfoEntry entry;
    if (!in.has(count(namesSize) + count(flagCount)))
        return std::nullopt;
    in.take(count(namesSize));
    for (const char flag : in.take(count(flagCount)))
        entry.flags.push_back(flag == 1);
    // With 12 bytes of header, 20 of names and 37 flags the reader is at 69, so one byte is
    // skipped and the numbers start at 70.
    if (in.at() % 2 != 0 && in.has(1))
        in.take(1);  // the numbers start at an even place
    if (!in.has(count(numberCount) * numberWidth + count(stringCount) * 2))
        return std::nullopt;
    // Every negative number becomes -1, so a cancelled one (-2) reads the same as an absent one.
    for (int i = 0; i < numberCount; ++i)
        entry.numbers.push_back(std::max(in.value(numberWidth), -1));
    // The offsets are gathered first, as the table they point into comes after all of them.
    std::vector<int> offsets;
    for (int i = 0; i < stringCount; ++i)
        offsets.push_back(in.value(2));
    if (!in.has(count(tableSize)))
        return std::nullopt;
    const std::string_view table = in.take(count(tableSize));
    for (const int offset : offsets) {
        // An empty slot is still added; leaving it out would shift every later string to a wrong
        // place.
        if (offset < 0 || count(offset) >= table.size()) {
            entry.strings.emplace_back();  // absent or cancelled
            continue;
        }
        const std::size_t end = table.find('\0', count(offset));
        if (end == std::string_view::npos)
            return std::nullopt;  // it runs past the table
        entry.strings.emplace_back(std::string(table.substr(count(offset), end - count(offset))));
    }
    return entry;
}

std::optional<TerminfoEntry> TerminfoEntry::find(std::string_view type)
{
    // The type becomes the last part of a path, so a slash or a dot name would lead out of the
    // letter's folder.
    if (type.empty() || type == "." || type == ".." || type.find('/') != std::string_view::npos)
        return std::nullopt;
    // A folder of the first letter, or of its two hex digits where the
    // file system does not tell the case of letters apart.
    char hex[3];
    // For "xterm" the folders tried are "x" and then "78"; three characters hold the two digits
    // and the closing NUL.
    std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(type.front()));
    for (const std::string& folder : databaseFolders())
        for (const std::string& letter : {std::string(1, type.front()), std::string(hex)})
            if (const auto bytes = fileBytes(folder + "/" + letter + "/" + std::string(type)))
                if (auto entry = read(*bytes))
                    return entry;
    return std::nullopt;
}
