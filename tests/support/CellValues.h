#pragma once

#include <string>
#include <utility>

#include "core/TabDocument.h"

// Cells of every kind a tab can hold, in its corners and in between: a note,
// "-", a blank, two characters, a measure line, quote and backslash, control
// and non-ASCII bytes.
namespace CellValues {

inline const std::pair<CellIndex, std::string> everyKind[] = {
    {Tab::cellIndex(0, 0, 0), "7"},   {Tab::cellIndex(0, 0, 1), "-"},        {Tab::cellIndex(0, 0, 2), " "},
    {Tab::cellIndex(0, 5, 67), "12"}, {Tab::cellIndex(3, 2, 30), "|"},       {Tab::cellIndex(3, 3, 30), "\""},
    {Tab::cellIndex(3, 4, 30), "\\"}, {Tab::cellIndex(7, 1, 9), "\x01\xff"}, {Tab::cellIndex(8, 2, 9), "\xc3\xa9"},
    {Tab::cellIndex(19, 5, 67), "x"}, {Tab::cellIndex(19, 0, 0), "\"\\"},
};

inline TabDocument documentWithEveryKind()
{
    TabDocument document;
    for (const auto& [index, text] : everyKind)
        document[index] = text;
    return document;
}

}  // namespace CellValues
