#pragma once

struct Editor;

// "o": asks for a file name and writes the tab in the format the name asks
// for (a plain-text tab unless OutputFormats names another).
namespace OutputCommand {

void run(Editor& editor);

}  // namespace OutputCommand
