#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// One element of an XML document, which remembers where it was written.
struct XmlNode {
    struct Attribute {
        std::string name;
        std::string value;
    };

    /// Gives the root element. Throws IoError, naming file and line, for a malformed text.
    static XmlNode Parse(std::string_view text, const std::string& fileName);

    /// Null when the attribute is absent.
    const std::string* Find(std::string_view name) const;
    /// Fails when the attribute is absent.
    const std::string& Require(std::string_view name) const;

    /// "file:line"
    std::string Location() const;
    /// Throws IoError with the location in front of the message.
    [[noreturn]] void Fail(std::string_view message) const;

    std::string tag;
    std::vector<Attribute> attributes;
    std::vector<XmlNode> children;
    /// Its own character data, trimmed.
    std::string text;
    std::string file;
    int line = 0;
};

}  // namespace Engine
