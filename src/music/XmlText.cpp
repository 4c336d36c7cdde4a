/*
 * Wraps pugixml so that a parse error becomes an ImportFailure giving its byte offset, and a
 * child's text can be read in one call.
 */
#include "music/XmlText.h"

#include "music/ImportFailure.h"

namespace XmlText {

void parse(pugi::xml_document& document, std::string& text)
{
    const pugi::xml_parse_result result =
        document.load_buffer_inplace(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
    if (!result)
        throw ImportFailure(std::string("is no well-formed XML (") + result.description() + " at byte " +
                            std::to_string(result.offset) + ")");
}

std::string childText(pugi::xml_node node, const char* name)
{
    // A missing child is a null node in pugixml, whose text is empty, so no check is needed.
    return node.child(name).text().get();
}

}  // namespace XmlText
