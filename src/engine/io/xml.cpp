/*
 * Turns a text into a tree of `XmlNode`: pugixml parses it whole, then `XmlReader` copies the
 * elements depth first into nodes that own their strings. Each node keeps its file and line, so
 * that errors raised through `Fail` can name the place. Lines are counted by a scan that only
 * moves forward, so elements must be converted in document order.
 */
#include "engine/io/xml.h"

#include <fmt/core.h>

#include <algorithm>
#include <pugixml.hpp>

#include "engine/base/text.h"
#include "engine/io/files.h"

namespace Engine {
namespace {

// The root has depth 0, so depth 100 passes and 101 fails. This bounds the recursion in `Convert`.
constexpr int kMaxDepth = 100;

class XmlReader {
public:
    XmlReader(std::string_view text, const std::string& fileName) : text_(text), fileName_(fileName) {}

    /// Offsets are asked for in ascending order, so the text is scanned once.
    int LineAt(ptrdiff_t offset) {
        offset = std::clamp(offset, scanned_, std::ssize(text_));
        line_ += static_cast<int>(std::count(text_.begin() + scanned_, text_.begin() + offset, '\n'));
        scanned_ = offset;
        return line_;
    }

    XmlNode Convert(pugi::xml_node element, int depth) {
        XmlNode node{.tag = element.name(), .file = fileName_, .line = LineAt(element.offset_debug())};
        if (depth > kMaxDepth) node.Fail("the elements are nested too deeply");

        for (const pugi::xml_attribute attribute : element.attributes()) {
            // `node` holds only the attributes copied so far, so a hit means a repeat.
            if (node.Find(attribute.name())) node.Fail(fmt::format("'{}' is given twice", attribute.name()));
            node.attributes.push_back({attribute.name(), attribute.value()});
        }
        for (const pugi::xml_node child : element.children()) {
            if (child.type() == pugi::node_element) {
                node.children.push_back(Convert(child, depth + 1));
            } else {
                // Pieces around child elements are joined: `x<b/>y` gives "xy".
                node.text += child.value();
            }
        }
        node.text = std::string(Trim(node.text));
        return node;
    }

private:
    std::string_view text_;
    const std::string& fileName_;
    ptrdiff_t scanned_ = 0;
    int line_ = 1;
};

}  // namespace

XmlNode XmlNode::Parse(std::string_view text, const std::string& fileName) {
    XmlReader reader(text, fileName);
    pugi::xml_document document;
    const pugi::xml_parse_result result =
        document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) throw IoError(fmt::format("{}:{}: {}", fileName, reader.LineAt(result.offset), result.description()));

    const XmlNode root = reader.Convert(document.document_element(), 0);
    if (const pugi::xml_node extra = document.document_element().next_sibling()) {
        // Converting the second root supplies the line for the message.
        reader.Convert(extra, 0).Fail("a file has one root element");
    }
    return root;
}

const std::string* XmlNode::Find(std::string_view name) const {
    for (const Attribute& attribute : attributes) {
        if (attribute.name == name) return &attribute.value;
    }
    return nullptr;
}

// The reference points into `attributes` and lasts only as long as that is unchanged.
const std::string& XmlNode::Require(std::string_view name) const {
    const std::string* value = Find(name);
    if (!value) Fail(fmt::format("<{}> needs '{}'", tag, name));
    return *value;
}

std::string XmlNode::Location() const {
    return fmt::format("{}:{}", file, line);
}

void XmlNode::Fail(std::string_view message) const {
    throw IoError(fmt::format("{}: {}", Location(), message));
}

}  // namespace Engine
