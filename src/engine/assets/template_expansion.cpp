/*
 * Rewrites template XML into plain nodes with no templates, parameters, slots, styles, conditions
 * or repeats left in them. ExpandElement handles one element. If its tag names another template,
 * ExpandUse expands the children in the terms of the place where they are written, sorts them by
 * slot and lets that template's root take the element's place, which leads back to ExpandElement.
 * Numbers given along the way form the scopes that later tell from where a name is sought. Sources
 * used as tags are cached until the mounts change.
 */
#include "engine/assets/template_expansion.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <stdexcept>

#include "engine/assets/assets.h"
#include "engine/assets/template_parameters.h"
#include "engine/assets/theme.h"
#include "engine/base/number_text.h"
#include "engine/base/text.h"
#include "engine/io/xml.h"

namespace Engine {
namespace {

using Attribute = ExpandedNode::Attribute;
using Attributes = std::vector<Attribute>;
using Scope = ExpandedNode::Scope;

// Limits a single repeat: 10000 copies pass, 10001 fail. Repeats inside one another multiply.
constexpr int kMaxRepeat = 10'000;

/// The templates that others use as tags, each read once.
std::map<std::string, XmlNode, std::less<>> sources;

// After a change of mounts the same name may lead to another file. Clearing also ends the life of
// each pointer that FindSource gave out, so it must not happen during an expansion.
const bool kFollowsMounts = (Assets::OnMountsChanged().Add([] { sources.clear(); }), true);

// Null means that no such template exists and the tag is a built-in. Entries of a std::map stay in
// place when others are added, so a source remains valid while nested ones are read.
const XmlNode* FindSource(const std::string& name) {
    if (const auto known = sources.find(name); known != sources.end()) return &known->second;

    const std::optional<AssetFile> file = Assets::Locate(name + ".xml");
    return file ? &sources.emplace(name, file->ReadXml()).first->second : nullptr;
}

/// An element that adds to its parent and is no object itself.
bool IsDetail(const std::string& tag) {
    return tag == "Component" || std::islower(static_cast<unsigned char>(tag[0]));
}

// Just the empty text, "false" and "0" are false; "no" is true.
bool IsTrue(std::string_view text) {
    return !text.empty() && text != "false" && text != "0";
}

// The last one counts, because lists are built with the weaker values in front: styles, then
// written attributes, then those of the user.
const Attribute* FindLast(const Attributes& attributes, std::string_view name) {
    const auto found = std::find_if(attributes.rbegin(), attributes.rend(),
                                    [name](const Attribute& attribute) { return attribute.name == name; });
    return found == attributes.rend() ? nullptr : &*found;
}

/// One use of a template: what its "{parameters}" and its slots stand for.
struct Use {
    /// The templates under expansion where this one is written, itself last.
    std::vector<std::string> chain;
    Attributes parameters;
    /// The children that the user gave, by slot name.
    std::map<std::string, std::vector<ExpandedNode>>* slots = nullptr;
};

class Expander {
public:
    /// `given` holds the user's attributes, and `number` is that of the element which the root stands in for.
    ExpandedNode ExpandSource(const XmlNode& source, Use use, Attributes given, int number) {
        const XmlNode& root = RootOf(source);
        // Without a Template element around it a source declares no parameters, and all that the
        // user gave goes to its root.
        if (&root != &source) use.parameters = TakeParameters(source, given);

        // The scope starts afresh, so names in a template are sought within it. The root takes
        // over the user's number: with 7, the user's scope ends in 7 and the template's begins
        // with it, and both mean the same object.
        ExpandedNode node = ExpandElement(root, use, {}, std::move(given), number);
        // A root with a built-in tag is named after the template, so "MenuButton" with an Image as
        // root gives "MenuButton". A root that is itself a use of another template may already
        // bear that one's name and then keeps it.
        if (node.defaultName == node.tag) node.defaultName = use.chain.back();
        return node;
    }

    int NextNumber() { return ++count_; }

private:
    static const XmlNode& RootOf(const XmlNode& source) {
        // The source outlives the expansion.
        if (source.tag != "Template") return source;  // NOLINT(bugprone-return-const-ref-from-parameter)
        if (source.children.size() != 1) source.Fail("a <Template> holds exactly one element");
        return source.children[0];
    }

    static bool Declares(const XmlNode& source, std::string_view parameter) {
        return source.tag == "Template" && source.Find(parameter);
    }

    /// The declared parameters with their defaults, then those of `given` that are among them, which leave it.
    static Attributes TakeParameters(const XmlNode& source, Attributes& given) {
        Attributes parameters;
        for (const auto& [name, value] : source.attributes) {
            const Attribute* chosen = FindLast(given, name);
            // A default may use the parameters declared before it. With width="10" and
            // height="{width}", a user who gives a width of 20 gets a height of 20 too.
            parameters.push_back(chosen ? *chosen : Resolve(source, name, value, Use{.parameters = parameters}, {}));
        }
        // Removed after the loop, which still reads them. What remains becomes attributes of the
        // root.
        std::erase_if(given, [&source](const Attribute& attribute) { return source.Find(attribute.name); });
        return parameters;
    }

    static Attribute Resolve(const XmlNode& element, const std::string& name, const std::string& text, const Use& use,
                             const Scope& scope) {
        Attribute attribute{name, "", element.Location(), scope};
        const auto lookUp = [&](std::string_view parameterName) -> std::optional<std::string> {
            const Attribute* parameter = FindLast(use.parameters, parameterName);
            if (!parameter) return std::nullopt;

            // A name that is handed in belongs to the place where it was written.
            if (!parameter->scope.empty() && text.size() == parameterName.size() + 2) {
                attribute.scope = parameter->scope;
                attribute.location = parameter->location;
            }
            return parameter->value;
        };
        try {
            // Parameters are filled in first, so the theme also resolves what their values
            // contain.
            attribute.value = Theme::Resolve(SubstituteParameters(text, lookUp));
        } catch (const std::invalid_argument& error) {
            element.Fail(error.what());
        }
        return attribute;
    }

    static std::string Control(const XmlNode& element, const char* name, const Use& use, const char* fallback) {
        const std::string* text = element.Find(name);
        return text ? Resolve(element, name, *text, use, {}).value : fallback;
    }

    static Attributes OwnAttributes(const XmlNode& element, const Use& use, const Scope& scope) {
        Attributes attributes;
        for (const auto& [name, text] : element.attributes) {
            if (name == "if" || name == "unless" || name == "repeat" || name == "slot") continue;

            // A parameter that was left empty leaves the attribute at its default.
            Attribute attribute = Resolve(element, name, text, use, scope);
            // Text that is empty as written still counts: label="" sets an empty value, whereas
            // label="{text}" with an empty parameter sets nothing.
            if (!attribute.value.empty() || text.empty()) attributes.push_back(std::move(attribute));
        }
        return attributes;
    }

    static void AppendStyle(const XmlNode& style, Attributes& attributes) {
        for (const auto& [name, text] : style.attributes) {
            if (name != "name") attributes.push_back(Resolve(style, name, text, {}, {}));
        }
    }

    /// Puts the attributes of the tag's own style and of the named styles in front of those that were written.
    static Attributes ApplyStyles(const XmlNode& element, Attributes written, bool keepsStyle) {
        Attributes attributes;
        // Attributes are applied in order and the last one wins. With a width of 100 in the tag's
        // style, 200 in a named style and 150 on the element, the result is 150.
        if (const XmlNode* style = Theme::FindStyle(element.tag)) AppendStyle(*style, attributes);

        for (const Attribute& attribute : written) {
            if (attribute.name != "style" || keepsStyle) continue;
            for (const std::string& name : Split(attribute.value, ' ')) {
                const XmlNode* style = Theme::FindStyle(name);
                if (!style) element.Fail(fmt::format("the theme has no style '{}'", name));
                AppendStyle(*style, attributes);
            }
        }
        for (Attribute& attribute : written) {
            // A template that declares "style" as a parameter receives it as written; otherwise it
            // has been used up above.
            if (attribute.name != "style" || keepsStyle) attributes.push_back(std::move(attribute));
        }
        return attributes;
    }

    /// Inside a template its own name means the built-in, so that "Button.xml" can dress up <Button>.
    static const XmlNode* TemplateFor(const XmlNode& element, const Use& use) {
        // The chain also ends recursion: if Menu uses Button and Button uses Menu, the inner Menu
        // is the built-in and not expanded again.
        if (IsDetail(element.tag) || std::ranges::count(use.chain, element.tag) > 0) return nullptr;
        return FindSource(element.tag);
    }

    ExpandedNode ExpandElement(const XmlNode& element, const Use& use, const Scope& scope, Attributes overrides,
                               int number) {
        if (!element.text.empty()) element.Fail("text belongs in an attribute");

        Scope inner = scope;
        // The element's own number ends its scope, which is what lets "." mean the element itself.
        inner.push_back(number);
        Attributes attributes = OwnAttributes(element, use, inner);
        // The user's attributes come after those of the template's root, and so override them.
        attributes.insert(attributes.end(), overrides.begin(), overrides.end());

        const XmlNode* source = TemplateFor(element, use);
        attributes = ApplyStyles(element, std::move(attributes), source && Declares(*source, "style"));
        if (source) return ExpandUse(element, *source, use, inner, std::move(attributes));

        ExpandedNode node{number, element.tag, element.tag, element.Location(), std::move(attributes)};
        for (const XmlNode& child : element.children) {
            ExpandChild(child, use, inner, node.children);
        }
        return node;
    }

    ExpandedNode ExpandUse(const XmlNode& element, const XmlNode& source, const Use& outer, const Scope& scope,
                           Attributes attributes) {
        std::vector<ExpandedNode> details;
        std::map<std::string, std::vector<ExpandedNode>> slots;
        for (const XmlNode& child : element.children) {
            // Expanded with the outer use and scope, so that parameters and names in these
            // children mean what they mean where they are written. A child without "slot" goes to
            // the slot with the empty name.
            ExpandChild(child, outer, scope, IsDetail(child.tag) ? details : slots[Control(child, "slot", outer, "")]);
        }

        Use use{.chain = outer.chain, .slots = &slots};
        use.chain.push_back(element.tag);
        ExpandedNode node = ExpandSource(source, std::move(use), std::move(attributes), scope.back());
        // Messages about the node then point to where the template is used, not into the template.
        node.location = element.Location();

        // With no slot for them, children go under the root.
        for (auto& [slot, children] : slots) {
            // Slots that the template filled were taken out of the map, so a named one still here
            // had no place to go.
            if (!slot.empty()) element.Fail(fmt::format("<{}> has no slot '{}'", element.tag, slot));
            std::ranges::move(children, std::back_inserter(node.children));
        }
        std::ranges::move(details, std::back_inserter(node.children));
        return node;
    }

    void ExpandChild(const XmlNode& element, const Use& use, const Scope& scope, std::vector<ExpandedNode>& nodes) {
        if (!element.Find("repeat")) return ExpandOnce(element, use, scope, nodes);

        // Text that is no number becomes -1 and is refused. A count of 0 is valid and gives no
        // copies.
        const int count = ParseInt(Control(element, "repeat", use, "")).value_or(-1);
        if (count < 0 || count > kMaxRepeat) element.Fail("'repeat' takes a count");
        for (int index = 0; index < count; ++index) {
            // Each copy gets its own parameters, so "index" runs 0, 1, 2 for a count of 3 and is
            // gone afterwards. In nested repeats the inner one hides the outer. The slots stay
            // shared.
            Use numbered = use;
            numbered.parameters.push_back({"index", std::to_string(index)});
            ExpandOnce(element, numbered, scope, nodes);
        }
    }

    void ExpandOnce(const XmlNode& element, const Use& use, const Scope& scope, std::vector<ExpandedNode>& nodes) {
        // Tested for each copy of a repeat, so if="{index}" leaves out the first one, whose index
        // is "0".
        if (!IsTrue(Control(element, "if", use, "true")) || IsTrue(Control(element, "unless", use, ""))) return;
        if (element.tag != "Slot") return nodes.push_back(ExpandElement(element, use, scope, {}, NextNumber()));

        // Taking the children out means that a slot is filled once; a second Slot of that name
        // shows its fallback.
        const auto given = use.slots->extract(Control(element, "name", use, ""));
        if (given) {
            std::ranges::move(given.mapped(), std::back_inserter(nodes));
            return;
        }
        for (const XmlNode& fallback : element.children) {
            ExpandChild(fallback, use, scope, nodes);
        }
    }

    int count_ = 0;
};

}  // namespace

ExpandedNode ExpandTemplate(const XmlNode& source, const std::string& name) {
    Expander expander;
    // Slots are looked up through a pointer that must not be null. With none given, each Slot
    // shows its fallback.
    std::map<std::string, std::vector<ExpandedNode>> noSlots;
    ExpandedNode root = expander.ExpandSource(source, {.chain = {name}, .slots = &noSlots}, {}, expander.NextNumber());
    // Set last, so that the outermost template's name wins over one that a nested template gave
    // its root.
    root.defaultName = name;
    return root;
}

}  // namespace Engine
