#pragma once

// The first half of building a template: parameters, styles, slots, conditions and other templates are resolved, which
// leaves a plain tree of built-in tags.

#include <string>
#include <vector>

namespace Engine {

struct XmlNode;

/// An element after expansion.
struct ExpandedNode {
    /// The elements that enclose something where it was written, each by its `number`; the element itself is last.
    using Scope = std::vector<int>;

    struct Attribute {
        std::string name;
        std::string value;
        /// "file:line"
        std::string location;
        Scope scope;
    };

    int number = 0;
    std::string tag;
    /// The innermost template that it is the root of, or else its tag.
    std::string defaultName;
    std::string location;
    /// Of two with the same name, the later holds; `id` and `script` add up.
    std::vector<Attribute> attributes;
    std::vector<ExpandedNode> children;
};

/// Throws IoError with file and line.
ExpandedNode ExpandTemplate(const XmlNode& source, const std::string& name);

}  // namespace Engine
