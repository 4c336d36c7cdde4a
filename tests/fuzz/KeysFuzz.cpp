// The terminal's bytes, cut into reads at places the input chooses, always
// decode into well-formed key values (a printable ASCII character or a named
// key with no character), and nothing is left pending after a flush.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/KeyDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte chooses how long the reads are.
    const std::size_t slice = 1 + data[0] % 16;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    KeyDecoder decoder;
    for (std::size_t at = 0; at < bytes.size(); at += slice) {
        decoder.feed(bytes.substr(at, slice));
        while (const auto key = decoder.take()) {
            const bool wellFormed = key->code == KeyCode::Character ? key->character >= ' ' && key->character <= '~'
                                                                    : key->character == 0;
            if (!wellFormed || key->modifiers > (Modifier::Shift | Modifier::Ctrl | Modifier::Alt))
                __builtin_trap();
        }
    }
    decoder.flush();
    while (decoder.take()) {
    }
    if (decoder.hasPartial())
        __builtin_trap();
    return 0;
}
