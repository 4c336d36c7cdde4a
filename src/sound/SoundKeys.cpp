#include "sound/SoundKeys.h"

#include <algorithm>
#include <string>

#include "editor/Editor.h"
#include "editor/Prompt.h"
#include "seam/KeyEvent.h"

SoundKeys::SoundKeys(Editor& editor) : editor_(editor), pressesBefore_(editor.keyboard.presses())
{
    editor_.traps.switchAllOff();
}

SoundKeys::~SoundKeys()
{
    editor_.keyboard.discardSince(pressesBefore_);
    Prompt::blank(editor_, shown_);
    editor_.traps.holdAll();
}

void SoundKeys::show(std::string_view text)
{
    Prompt::show(editor_, text);
    shown_ = std::max(shown_, static_cast<int>(text.size()));
}

bool SoundKeys::escapePressed()
{
    // Escape's text, as the keyboard gives it when Escape is no global key.
    const std::string escape = KeyEvent{27, ScanCode::Escape, 0}.keyText();
    bool pressed = false;
    while (editor_.keyboard.hasKey())
        pressed = editor_.keyboard.take() == escape || pressed;
    return pressed;
}
