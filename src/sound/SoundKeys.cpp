/*
 * Ties a command's keys and prompt text to one object's life: the constructor notes the count of
 * presses, from which the destructor discards, and the widest text shown decides how much is
 * blanked.
 */
#include "sound/SoundKeys.h"

#include <algorithm>

#include "editor/Editor.h"
#include "editor/Prompt.h"
#include "seam/KeyEvent.h"

SoundKeys::SoundKeys(Editor& editor) : editor_(editor), pressesBefore_(editor.keyboard.presses()) {}

SoundKeys::~SoundKeys()
{
    editor_.keyboard.discardSince(pressesBefore_);
    Prompt::blank(editor_, shown_);
}

void SoundKeys::show(std::string_view text)
{
    Prompt::show(editor_, text);
    shown_ = std::max(shown_, static_cast<int>(text.size()));
}

bool SoundKeys::escapePressed()
{
    bool pressed = false;
    // Goes on after Escape is found, so that the queue is left empty.
    while (const auto key = editor_.keyboard.take())
        pressed = key->code == KeyCode::Escape || pressed;
    return pressed;
}
