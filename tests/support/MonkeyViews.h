#pragma once

#include <map>
#include <string>

class TextScreen;

// What a monkey run showed: the pop-up boxes and the questions and messages
// of the prompt rows, each counted as often as it was entered, so that a
// run can tell which screens and dialogues it reached.
namespace Monkey {

// The box over the staff rows: "help page 1".."help page 3", "options",
// "Chord Solver", "Chord Maker", or "box drawn over" when notes typed over
// its title hide which; empty while the staves are shown.
std::string boxShown(const TextScreen& screen);

// The question or message on the prompt rows, named by its first words;
// empty when there is none.
std::string dialogueShown(const TextScreen& screen);

class Views {
public:
    void see(const TextScreen& screen);
    // Each box and dialogue reached, with how often it was entered.
    const std::map<std::string, int>& entered() const { return entered_; }

private:
    void enter(std::string& current, std::string shown);

    std::string box_;
    std::string dialogue_;
    std::map<std::string, int> entered_;
};

}  // namespace Monkey
