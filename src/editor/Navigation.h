#pragma once

struct Editor;

// The handlers of the arrows, Page Down, Page Up, Home and End. They change
// the cursor and the staves shown; the cursor shows at the next blink.
namespace Navigation {

void moveUp(Editor& editor);
void moveDown(Editor& editor);
void moveLeft(Editor& editor);
void moveRight(Editor& editor);
void pageForward(Editor& editor);
void pageBack(Editor& editor);
void jumpToFirstNote(Editor& editor);
void jumpToLastNote(Editor& editor);

}  // namespace Navigation
