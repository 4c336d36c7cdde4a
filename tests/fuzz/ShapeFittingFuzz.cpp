// Any shape fitted to any tuning (six open keys, then six cells): each string
// is left as it was when it held no fret, else it plays a fret 0 to 9 that
// sounds a note the shape sounded in standard tuning, or is not played. A
// shape turned into standard tuning sounds there as it did, string by string.
#include <cstddef>
#include <cstdint>
#include <variant>

#include "chords/ShapeFitting.h"

namespace {

bool isFret(const TabCell& cell)
{
    return !cell.empty() && cell.front() >= '0' && cell.front() <= '9';
}

int noteOf(int key)
{
    return key % 12;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr std::size_t needed = 2 * Tuning::Strings;
    if (size < needed)
        return 0;
    Tuning tuning;
    ColumnCells shape;
    for (int string = 0; string < Tuning::Strings; ++string) {
        tuning.open[string] = data[string] % 128;
        if (const char cell = static_cast<char>(data[Tuning::Strings + string]); cell != ' ')
            shape[string] = TabCell(1, cell);
    }
    const Tuning standard;
    bool sounded[12] = {};
    for (int string = 0; string < Tuning::Strings; ++string)
        if (isFret(shape[string]))
            sounded[noteOf(standard.open[string] + shape[string].front() - '0')] = true;

    const ColumnCells fitted = ShapeFitting::fitted(shape, tuning);
    for (int string = 0; string < Tuning::Strings; ++string) {
        if (!isFret(shape[string])) {
            if (fitted[string] != shape[string])
                __builtin_trap();
            continue;
        }
        if (fitted[string].empty())
            continue;
        if (fitted[string].size() != 1 || !isFret(fitted[string]) ||
            !sounded[noteOf(tuning.open[string] + fitted[string].front() - '0')])
            __builtin_trap();
    }

    const auto inStandard = ShapeFitting::toStandard(shape, tuning);
    if (const auto* cells = std::get_if<ColumnCells>(&inStandard))
        for (int string = 0; string < Tuning::Strings; ++string) {
            const TabCell& cell = (*cells)[string];
            if (isFret(shape[string]) != isFret(cell) ||
                (isFret(cell) && standard.open[string] + cell.front() != tuning.open[string] + shape[string].front()))
                __builtin_trap();
        }
    return 0;
}
