#pragma once

#include <cstdint>
#include <string_view>

struct Editor;

// The keys while a sound command runs (playing, writing a WAV file): every
// press, a global key's too, is an ordinary key that the command reads, and
// none acts on its own. However the command ends, a failure included, the
// keys that came meanwhile are dropped and what it showed on the prompt row
// is blanked.
class SoundKeys {
public:
    explicit SoundKeys(Editor& editor);
    ~SoundKeys();
    SoundKeys(const SoundKeys&) = delete;
    SoundKeys& operator=(const SoundKeys&) = delete;

    // Shows the text on the prompt row, to be blanked at the end.
    void show(std::string_view text);

    // Takes the keys pressed since the last look; whether Escape was among
    // them.
    bool escapePressed();

private:
    Editor& editor_;
    std::uint64_t pressesBefore_;
    int shown_ = 0;  // the longest text shown
};
