/*
 * Cuts a text into items by moving one shared position forward. number() and text() both go
 * through startItem, which finds the item's first character; they then take the item, and endItem
 * passes what separates it from the next, so the position is ready for another call. A failure
 * does not move the position back.
 */
#include "files/ItemReader.h"

#include <cstdint>

#include "core/Failure.h"

namespace {

constexpr std::int64_t largestNumber = 999'999'999;

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

}  // namespace

int ItemReader::number()
{
    startItem();
    std::string_view item = unquotedItem();
    const bool negative = item.front() == '-';
    if (item.front() == '-' || item.front() == '+')
        item.remove_prefix(1);
    if (item.empty())
        throw Failure(FailureMessage::BadFileFormat);

    // The limit is checked after each digit, so value never passes 10 * 999,999,999 + 9 =
    // 9,999,999,999. That fits 64 bits, and a long run of digits cannot overflow.
    std::int64_t value = 0;
    for (const char c : item) {
        if (c < '0' || c > '9')
            throw Failure(FailureMessage::BadFileFormat);
        value = 10 * value + (c - '0');
        if (value > largestNumber)
            throw Failure(FailureMessage::BadFileFormat);
    }
    return static_cast<int>(negative ? -value : value);
}

std::string ItemReader::text()
{
    startItem();
    if (text_[position_] != '"')
        return std::string(unquotedItem());

    const std::size_t begin = ++position_;
    while (position_ < text_.size() && text_[position_] != '"') {
        if (isLineEnd(text_[position_]))
            throw Failure(FailureMessage::BadFileFormat);
        ++position_;
    }
    if (position_ == text_.size())
        throw Failure(FailureMessage::BadFileFormat);
    std::string item(text_.substr(begin, position_ - begin));
    ++position_;
    endItem();
    return item;
}

bool ItemReader::atEnd() const
{
    for (std::size_t at = position_; at < text_.size(); ++at)
        if (!isBlank(text_[at]) && !isLineEnd(text_[at]))
            return false;
    return true;
}

void ItemReader::startItem()
{
    while (position_ < text_.size() && (isBlank(text_[position_]) || isLineEnd(text_[position_])))
        ++position_;
    if (position_ == text_.size() || text_[position_] == ',')
        throw Failure(FailureMessage::BadFileFormat);
}

std::string_view ItemReader::unquotedItem()
{
    const std::size_t begin = position_;
    while (position_ < text_.size() && text_[position_] != ',' && !isLineEnd(text_[position_]))
        ++position_;
    std::string_view item = text_.substr(begin, position_ - begin);
    // back() needs no check for an empty item: startItem stopped at a character that is neither
    // blank, comma nor line end, so at least that one remains.
    while (isBlank(item.back()))
        item.remove_suffix(1);
    endItem();
    return item;
}

void ItemReader::endItem()
{
    while (position_ < text_.size() && isBlank(text_[position_]))
        ++position_;
    // A line end is left for the next startItem to skip, while a comma is taken below. So "1,,2"
    // fails at its second comma, but a line end after "1," does no harm.
    if (position_ == text_.size() || isLineEnd(text_[position_]))
        return;
    if (text_[position_] != ',')
        throw Failure(FailureMessage::BadFileFormat);
    ++position_;
}
