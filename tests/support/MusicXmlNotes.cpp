/*
 * Flattens MusicXML text into lines that a test can compare as plain strings. Each of the three
 * readers parses the text anew, takes the first part and walks its measures in document order.
 * Missing elements cause no error: pugixml hands back empty nodes, which read as empty text or 0,
 * so text without a score-partwise part gives an empty list.
 */
#include "support/MusicXmlNotes.h"

#include <set>
#include <string_view>

#include <pugixml.hpp>

namespace MusicXmlNotes {
namespace {

// The caller owns the document because the returned node only points into it and must not be used
// once the document is gone.
pugi::xml_node firstPart(pugi::xml_document& document, const std::string& xml)
{
    document.load_string(xml.c_str());
    return document.child("score-partwise").child("part");
}

std::string typed(pugi::xml_node node)
{
    return std::string(node.name()) + ":" + node.attribute("type").value();
}

// An empty word still adds its blank, so a note without a type has two blanks before the next
// word.
void addWord(std::string& line, const std::string& word)
{
    if (!line.empty())
        line += ' ';
    line += word;
}

std::string pitchOf(pugi::xml_node note)
{
    const pugi::xml_node pitch = note.child("pitch");
    if (!pitch)
        return note.child("rest") ? "rest" : "?";
    std::string text = pitch.child_value("step");
    const int alter = pitch.child("alter").text().as_int();
    // An alter of 1 on step D in octave 3 gives D#3, and -2 on B gives Bbb3; a missing alter reads
    // as 0 and adds nothing.
    text += alter > 0 ? std::string(static_cast<std::size_t>(alter), '#')
                      : std::string(static_cast<std::size_t>(-alter), 'b');
    return text + pitch.child_value("octave");
}

void addNotations(std::string& line, pugi::xml_node notations, const std::set<std::string>& ties)
{
    for (pugi::xml_node node = notations.first_child(); node; node = node.next_sibling()) {
        const std::string_view name = node.name();
        if (name == "tied") {
            // The set holds the types of the note's own tie elements, so a matching tied stays
            // silent and only one without its tie adds a word.
            if (!ties.count(node.attribute("type").value()))
                addWord(line, typed(node));
        } else if (name == "ornaments" || name == "technical") {
            // These two only group other notations, so their children go on the same line as if
            // they stood directly under notations.
            addNotations(line, node, ties);
        } else if (name == "string") {
            addWord(line, std::string("s") + node.text().get());
        } else if (name == "fret") {
            addWord(line, std::string("f") + node.text().get());
        } else if (name == "bend") {
            // A bend-alter of 2 with a release child gives bend2r.
            addWord(line, std::string("bend") + node.child_value("bend-alter") + (node.child("release") ? "r" : ""));
        } else if (name == "tap") {
            addWord(line, "tap");
        } else if (name == "wavy-line") {
            addWord(line, typed(node) + node.attribute("number").value());
        } else {
            addWord(line, typed(node));
        }
    }
}

}  // namespace

std::vector<std::string> notes(const std::string& xml)
{
    pugi::xml_document document;
    std::vector<std::string> lines;
    for (pugi::xml_node measure : firstPart(document, xml).children("measure")) {
        for (pugi::xml_node note : measure.children("note")) {
            std::string line;
            if (note.child("chord"))
                addWord(line, "chord");
            addWord(line, pitchOf(note));
            addWord(line, std::string("/") + note.child_value("duration"));
            std::string type = note.child_value("type");
            for (pugi::xml_node dot = note.child("dot"); dot; dot = dot.next_sibling("dot"))
                type += '.';
            addWord(line, type);
            if (std::string_view(note.child_value("notehead")) == "x")
                addWord(line, "x");
            // Filled before the notations are read, since addNotations checks each tied against
            // the whole set.
            std::set<std::string> ties;
            for (pugi::xml_node tie : note.children("tie")) {
                ties.insert(tie.attribute("type").value());
                addWord(line, typed(tie));
            }
            for (pugi::xml_node notations : note.children("notations"))
                addNotations(line, notations, ties);
            lines.push_back(line);
        }
    }
    return lines;
}

std::vector<std::string> measures(const std::string& xml)
{
    pugi::xml_document document;
    std::vector<std::string> lines;
    for (pugi::xml_node measure : firstPart(document, xml).children("measure")) {
        const pugi::xml_node time = measure.child("attributes").child("time");
        std::string line = time ? std::string(time.child_value("beats")) + "/" + time.child_value("beat-type") : "";
        int sum = 0;
        // A chord note sounds together with the note before it and takes no further time: a
        // three-note chord of duration 4 adds 4, not 12.
        for (pugi::xml_node note : measure.children("note"))
            if (!note.child("chord"))
                sum += note.child("duration").text().as_int();
        lines.push_back(line + (line.empty() ? "" : " ") + std::to_string(sum));
    }
    return lines;
}

std::vector<std::string> words(const std::string& xml)
{
    pugi::xml_document document;
    std::vector<std::string> lines;
    int number = 1;
    for (pugi::xml_node measure : firstPart(document, xml).children("measure")) {
        int position = 0;
        // Walks all children, not just the notes, because a direction's place follows from the
        // notes before it: after one note of duration 4, an offset of 2 puts it at 6.
        for (pugi::xml_node node = measure.first_child(); node; node = node.next_sibling()) {
            const std::string_view name = node.name();
            if (name == "note" && !node.child("chord"))
                position += node.child("duration").text().as_int();
            if (name != "direction")
                continue;
            for (pugi::xml_node type : node.children("direction-type"))
                if (type.child("words"))
                    lines.push_back(std::to_string(number) + "@" +
                                    std::to_string(position + node.child("offset").text().as_int()) + " " +
                                    type.child_value("words"));
        }
        ++number;
    }
    return lines;
}

}  // namespace MusicXmlNotes
