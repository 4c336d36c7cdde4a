#pragma once

#include <string>

#include <pugixml.hpp>

// XML of an imported file, parsed with pugixml. Only the five entities XML
// itself defines and numbered characters are expanded: the entities a
// DOCTYPE declares are left as they are written, so that no "billion
// laughs" can grow in memory.
namespace XmlText {

// Parses `text` where it lies (it is changed, and must outlive the
// document). Throws ImportFailure naming the error for anything that is no
// well-formed XML.
void parse(pugi::xml_document& document, std::string& text);

// The text of a child element (its character data or CDATA), "" when
// there is none.
std::string childText(pugi::xml_node node, const char* name);

}  // namespace XmlText
