#include "files/ItemReader.h"

#include <charconv>

#include "core/Failure.h"

// Stands in on this branch until the file layer's reader lands on main.
namespace {

bool isLineEnd(char character)
{
    return character == '\r' || character == '\n';
}

}  // namespace

std::string ItemReader::text()
{
    while (position_ < text_.size() && text_[position_] == ' ')
        ++position_;
    if (position_ >= text_.size())
        throw Failure();
    std::string item;
    if (text_[position_] == '"') {
        const std::size_t close = text_.find('"', position_ + 1);
        if (close == std::string_view::npos)
            throw Failure();
        item = std::string(text_.substr(position_ + 1, close - position_ - 1));
        position_ = close + 1;
        while (position_ < text_.size() && text_[position_] == ' ')
            ++position_;
    } else {
        std::size_t end = text_.find_first_of(",\r\n", position_);
        if (end == std::string_view::npos)
            end = text_.size();
        std::string_view raw = text_.substr(position_, end - position_);
        const std::size_t last = raw.find_last_not_of(' ');
        item = last == std::string_view::npos ? std::string() : std::string(raw.substr(0, last + 1));
        position_ = end;
    }
    if (position_ < text_.size() && text_[position_] == ',') {
        ++position_;
    } else if (position_ < text_.size() && isLineEnd(text_[position_])) {
        if (text_[position_] == '\r' && position_ + 1 < text_.size() && text_[position_ + 1] == '\n')
            ++position_;
        ++position_;
    } else if (position_ < text_.size()) {
        throw Failure();
    }
    return item;
}

int ItemReader::number()
{
    const std::string item = text();
    int value = 0;
    const char* first = item.data() + (!item.empty() && item[0] == '+');
    const char* last = item.data() + item.size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (item.empty() || error != std::errc() || end != last || value > 999999999 || value < -999999999)
        throw Failure();
    return value;
}

bool ItemReader::atEnd() const
{
    return text_.find_first_not_of(" \r\n", position_) == std::string_view::npos;
}
