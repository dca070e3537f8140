/*
 * Turns template XML into a detached tree of scene objects, which a Template keeps as its
 * prototype. Expansion comes first and yields plain nodes. A Builder then walks them, creates
 * objects and components and sets plain values at once, while ids and links are queued as pointers
 * into those nodes, which must therefore outlive it. When the tree stands, ids are bound, then
 * links by name, then interested components are told, and links still empty become messages.
 * ReadFields uses the value-setting part alone, on any instance.
 */
#include "engine/assets/template.h"

#include <fmt/core.h>

#include <cctype>
#include <map>
#include <set>

#include "engine/assets/assets.h"
#include "engine/assets/template_expansion.h"
#include "engine/base/text.h"
#include "engine/core/reflection.h"
#include "engine/io/files.h"
#include "engine/io/xml.h"
#include "engine/scene/layers.h"

namespace Engine {
namespace {

using Attribute = ExpandedNode::Attribute;
using Kind = FieldType::Kind;
using TypeList = std::vector<const Type*>;

/// The tag of an object with no component.
constexpr std::string_view kPlainTag = "Object";

// A static inside a function exists from the first call on, so tags can be registered by static
// objects in other source files, whatever order those are initialized in.
std::map<std::string, TypeList, std::less<>>& Tags() {
    static std::map<std::string, TypeList, std::less<>> tags{{std::string(kPlainTag), {}}};
    return tags;
}

// What is thrown here is a std::logic_error, the kind that At catches and turns into an IoError
// with a location. Code that calls this should therefore run inside At.
[[noreturn]] void Refuse(const std::string& message) {
    throw std::invalid_argument(message);
}

/// Runs `step`, putting the location in front of what it refuses.
template <class Step>
void At(const std::string& location, Step step) {
    try {
        step();
    } catch (const std::logic_error& error) {
        throw IoError(fmt::format("{}: {}", location, error.what()));
    }
}

// Finds a component by its short or full name. If Game.Door and Menu.Door both exist, "Door"
// counts two entries and is refused, while "Game.Door" counts one and is found.
const Type& ComponentType(std::string_view name) {
    static const auto byName = [] {
        std::multimap<std::string_view, const Type*> types;
        for (const Type* type : Type::All()) {
            if (!type->IsA<Component>()) continue;
            types.emplace(type->Name(), type);
            // A type whose two names are equal is entered once; entered twice, it would count as
            // ambiguous with itself.
            if (type->Name() != type->FullName()) types.emplace(type->FullName(), type);
        }
        return types;
    }();

    const size_t count = byName.count(name);
    if (count == 0) Refuse(fmt::format("there is no template or component '{}'", name));
    if (count > 1) Refuse(fmt::format("several components are called '{}': give the full name", name));
    return *byName.find(name)->second;
}

template <class T>
T Parsed(const Attribute& attribute) {
    T value{};
    if (!kFieldTypeOf<T>.Parse(&value, attribute.value)) {
        Refuse(fmt::format("'{}' is no value for '{}'", attribute.value, attribute.name));
    }
    return value;
}

/// The type of a field's elements, or its own where it is no list.
const FieldType& ItemType(const FieldType& type) {
    return type.kind == Kind::List ? *type.element : type;
}

/// Where a field's next item goes.
void* NextItem(const FieldType& type, void* address) {
    // Each call on a list appends an item, so call this once per item. A plain field gives its own
    // address every time.
    return type.kind == Kind::List ? type.Add(address) : address;
}

/// The names in an attribute that refers to objects or assets: one, or for a list several with blanks between.
std::vector<std::string> NamesIn(const FieldType& type, const std::string& text) {
    // A plain field takes the whole text as one name, blanks included. The text "none" leaves no
    // name at all, which is how a link is left empty on purpose.
    std::vector<std::string> names = type.kind == Kind::List ? Split(text, ' ') : std::vector{text};
    std::erase_if(names, [](const std::string& name) { return name.empty() || name == "none"; });
    return names;
}

/// A field together with its place in one instance.
struct Place {
    const Field* field = nullptr;
    void* address = nullptr;

    static Place In(const Type& type, void* instance, std::string_view name) {
        const Field* field = type.FindField(name);
        // An unknown name gives a place with neither field nor address, so callers test the field
        // before they use the place.
        return {field, field ? field->AddressIn(instance) : nullptr};
    }

    static Place In(Object& object, std::string_view name) { return In(object.RuntimeType(), &object, name); }

    bool IsLink() const { return field && ItemType(*field->type).kind == Kind::Link; }
};

// Stores the object itself if the link's type accepts it, and otherwise the first of its
// components that fits.
void Link(const Place& place, SceneObject& object) {
    const FieldType& link = ItemType(*place.field->type);
    // Fetched once, before the attempts below, so that a list grows by one item however many
    // components are tried.
    void* item = NextItem(*place.field->type, place.address);
    if (link.setObject(item, &object)) return;

    for (int i = 0; i < object.ComponentCount(); ++i) {
        if (link.setObject(item, &object.ComponentAt(i))) return;
    }
    Refuse(fmt::format("'{}' wants a {}, and '{}' has none", place.field->name, link.target().Name(), object.Name()));
}

void LoadAssets(const Place& place, const std::string& text) {
    const FieldType& type = *place.field->type;
    const FieldType& handle = ItemType(type);
    // The names replace what the list held, for instance from a style, whose attributes are
    // applied before the written ones.
    if (type.kind == Kind::List) type.clear(place.address);

    for (const std::string& name : NamesIn(type, text)) {
        const Ptr<Asset> asset = Assets::Find(name, handle.target());
        if (!asset) Refuse(fmt::format("there is no {} '{}'", handle.target().Name(), name));
        handle.setObject(NextItem(type, place.address), asset.Get());
    }
}

/// The second half of building a template: makes objects and components, sets their fields and binds their links.
class Builder {
public:
    Ptr<SceneObject> BuildTree(const ExpandedNode& root) {
        const Ptr<SceneObject> object = SceneObject::CreateDetached(root.defaultName);
        Build(root, *object);
        // Ids are bound before names, because BindByName resets its field first: a link written
        // out by name thus replaces one that an id made.
        for (const auto& [id, target] : ids_) {
            At(id->location, [&] { BindId(*id, *target); });
        }
        for (const auto& [attribute, find] : links_) {
            At(attribute->location, [&] { BindByName(*attribute, find); });
        }
        // Runs last, so that a component sees the whole tree, with the links of other components
        // bound too.
        for (const auto& [component, location] : components_) {
            if (auto* aware = dynamic_cast<TemplateAware*>(component)) At(location, [&] { aware->OnTemplateBuilt(); });
        }
        return object;
    }

    // Call this after BuildTree, since before the links are bound they would all look empty.
    std::vector<std::string> UnboundFields() const {
        std::vector<std::string> messages;
        for (const auto& [component, location] : components_) {
            for (const Field& field : component->RuntimeType().Fields()) {
                if (!IsUnbound(*component, field)) continue;
                messages.push_back(fmt::format("{}: nothing is bound to '{}' of {}", location, field.name,
                                               component->RuntimeType().Name()));
            }
        }
        return messages;
    }

    /// The place is looked up late, since a list of structs may still move.
    using PlaceFinder = std::function<Place(std::string_view field)>;

    // Shared by structs and ReadFields. The finder alone knows where the fields live, so the same
    // steps serve a struct, an item of a list or an instance from outside.
    void SetFields(const ExpandedNode& element, const PlaceFinder& find) {
        for (const Attribute& attribute : element.attributes) {
            At(attribute.location, [&] { SetField(attribute, element.tag, find); });
        }
        for (const ExpandedNode& child : element.children) {
            SetStruct(child, find);
        }
    }

private:
    void Build(const ExpandedNode& element, SceneObject& object) {
        // Recorded before the children are built. The scopes of attributes hold these numbers, and
        // binding turns them back into objects.
        objects_[element.number] = &object;
        // Components come before attributes and children, both of which look for their fields in
        // them.
        At(element.location, [&] { AddComponents(element, object); });

        for (const Attribute& attribute : element.attributes) {
            At(attribute.location, [&] {
                // The object has first choice. On an object's element "name" or "position" does
                // not reach a component's field of that name; inside a Component element it does,
                // since BuildComponent skips this step.
                if (!SetObjectAttribute(attribute, object))
                    SetAttribute(attribute, element.tag, object.GetComponents<Component>());
            });
        }
        for (const ExpandedNode& child : element.children) {
            BuildChild(child, object);
        }
    }

    // The tag decides what a child is: "Component" adds to the parent, a lower-case first letter
    // means a struct field of the parent's components, and anything else is an object of its own.
    void BuildChild(const ExpandedNode& element, SceneObject& parent) {
        if (element.tag == "Component") return BuildComponent(element, parent);
        if (std::islower(static_cast<unsigned char>(element.tag[0]))) {
            return SetStruct(element, FinderFor(parent.GetComponents<Component>()));
        }

        const Ref<SceneObject> child = SceneObject::Create(element.defaultName, parent);
        // The parent's own attributes are already set, so the child starts on its final layer. A
        // "layer" attribute on the child is applied later, in Build, and wins.
        child->SetLayer(parent.Layer());
        Build(element, *child);
    }

    void AddComponents(const ExpandedNode& element, SceneObject& object) {
        const auto tag = Tags().find(element.tag);
        // Registered tags are looked up before component names, so a registered tag may bear the
        // name of a component and add others with it. "Object" is registered with an empty list
        // and adds nothing.
        for (const Type* type : tag != Tags().end() ? tag->second : TypeList{&ComponentType(element.tag)}) {
            AddComponent(*type, object, element.location);
        }
        // Scripts follow the tag's components. This order matters to "enabled", to the search for
        // fields and to the binding of ids.
        for (const Attribute& attribute : element.attributes) {
            if (attribute.name != "script") continue;
            for (const std::string& name : Split(attribute.value, ' ')) {
                AddComponent(ComponentType(name), object, attribute.location);
            }
        }
    }

    Ref<Component> AddComponent(const Type& type, SceneObject& object, const std::string& location) {
        const Ref<Component> component = object.AddComponent(type);
        // Kept in order of creation, with the location that later messages about this component
        // will name.
        components_.emplace_back(component.Get(), location);
        return component;
    }

    void BuildComponent(const ExpandedNode& element, SceneObject& object) {
        const auto type = std::ranges::find(element.attributes, "type", &Attribute::name);
        Ref<Component> component;
        At(element.location, [&] {
            if (type == element.attributes.end()) Refuse("<Component> needs 'type'");
            component = AddComponent(ComponentType(type->value), object, element.location);
        });

        // The number of a Component element stands for the object that holds it, so "." in one of
        // its links means that object.
        objects_[element.number] = &object;
        for (const Attribute& attribute : element.attributes) {
            // Compared by address, so that just the attribute which chose the component is passed
            // over.
            if (&attribute == &*type) continue;
            At(attribute.location, [&] { SetAttribute(attribute, type->value, {component}); });
        }
        for (const ExpandedNode& child : element.children) {
            SetStruct(child, FinderFor({component}));
        }
    }

    bool SetObjectAttribute(const Attribute& attribute, SceneObject& object) {
        const std::string& name = attribute.name;
        if (name == "id") {
            object.SetName(attribute.value);
            // Queued, because the fields that want this object are sought when the whole tree
            // stands. The id also serves as the object's name, by which links can find it.
            ids_.emplace_back(&attribute, &object);
        } else if (name == "name") {
            object.SetName(attribute.value);
        } else if (name == "active") {
            object.SetActive(Parsed<bool>(attribute));
        } else if (name == "tag") {
            object.SetTag(attribute.value);
        } else if (name == "layer") {
            object.SetLayer(Layers::IndexOf(attribute.value));
        } else if (name == "position") {
            object.SetLocalPosition(Parsed<Vector3>(attribute));
        } else if (name == "rotation") {
            object.SetLocalEulerAngles(Parsed<Vector3>(attribute));
        } else if (name == "scale") {
            object.SetLocalScale(Parsed<Vector3>(attribute));
        } else {
            // AddComponents has already dealt with "script". Any other name is left to the
            // components.
            return name == "script";
        }
        return true;
    }

    void SetAttribute(const Attribute& attribute, const std::string& tag,
                      const std::vector<Ref<Component>>& components) {
        // Switches the last component alone. For a tag that adds UIRect and Image this is the
        // Image, or the last script if there are any.
        if (attribute.name == "enabled" && !components.empty())
            return components.back()->SetEnabled(Parsed<bool>(attribute));

        // Goes through the components in order and stops at the first that takes the attribute or
        // has a field of that name, so a later TemplateAware cannot claim an earlier component's
        // field.
        for (const Ref<Component>& component : components) {
            auto* aware = dynamic_cast<TemplateAware*>(component.Get());
            if (aware && aware->TakeAttribute(attribute.name, attribute.value)) return;
            if (Place::In(*component, attribute.name).field) break;
        }
        SetField(attribute, tag, FinderFor(components));
    }

    // The finder owns its list of components, since a queued link keeps the finder long after this
    // call. The first component with the field wins.
    static PlaceFinder FinderFor(std::vector<Ref<Component>> components) {
        return [components = std::move(components)](std::string_view field) {
            for (const Ref<Component>& component : components) {
                if (const Place place = Place::In(*component, field); place.field) return place;
            }
            return Place();
        };
    }

    void SetField(const Attribute& attribute, const std::string& tag, const PlaceFinder& find) {
        const Place place = find(attribute.name);
        if (!place.field) Refuse(fmt::format("<{}> has no attribute '{}'", tag, attribute.name));

        // Links wait until the tree stands, as their target may be written further down. Assets
        // are loaded and plain values parsed right away.
        if (place.IsLink()) {
            links_.emplace_back(&attribute, find);
        } else if (ItemType(*place.field->type).kind == Kind::Owned) {
            LoadAssets(place, attribute.value);
        } else if (!place.field->type->Parse(place.address, attribute.value)) {
            Refuse(fmt::format("'{}' is no value for '{}'", attribute.value, attribute.name));
        }
    }

    /// An element named after a field fills that struct, or adds one to that list.
    void SetStruct(const ExpandedNode& element, const PlaceFinder& findInParent) {
        const Place place = findInParent(element.tag);
        At(element.location, [&] {
            if (!place.field || ItemType(*place.field->type).kind != Kind::Struct) {
                Refuse(fmt::format("there is no struct or list of structs '{}' here", element.tag));
            }
        });

        const FieldType& type = *place.field->type;
        // On a list this appends the item that the element describes; on a plain struct it does
        // nothing.
        NextItem(type, place.address);
        // The item just added is the last one: a third element makes the list three long and gets
        // index 2. A plain struct counts as one item, at index 0.
        const size_t index = Items(place).size() - 1;
        // Keeps name and index, not an address. A link in the first item is bound after the second
        // was appended, and by then the first may lie elsewhere. Nested structs repeat the search
        // level by level through the parent's finder.
        SetFields(element, [findInParent, name = element.tag, index](std::string_view field) {
            const Place list = findInParent(name);
            const FieldType& item = ItemType(*list.field->type);
            return Place::In(item.target(), item.instance(Items(list)[index]), field);
        });
    }

    static std::vector<void*> Items(const Place& place) {
        if (place.field->type->kind != Kind::List) return {place.address};

        std::vector<void*> items;
        place.field->type->forEach(place.address, [&items](const Value&, void* item) { items.push_back(item); });
        return items;
    }

    /// The enclosing elements come first, from the inside out, and the element itself last.
    void BindId(const Attribute& id, SceneObject& target) {
        std::vector<SceneObject*> holders;
        for (auto number = id.scope.rbegin(); number != id.scope.rend(); ++number) {
            // The scope includes the target's own number, which is left out here so that the
            // target can come last.
            if (objects_.at(*number) != &target) holders.push_back(objects_.at(*number));
        }
        holders.push_back(&target);

        for (SceneObject* holder : holders) {
            // From last to first, so scripts are asked before the components of the tag.
            for (int i = holder->ComponentCount() - 1; i >= 0; --i) {
                const Place place = Place::In(holder->ComponentAt(i), id.value);
                if (!place.IsLink()) continue;
                // A plain field takes one id, and a second is refused. A list takes them all, one
                // item each.
                if (!bound_.insert(place.address).second && place.field->type->kind != Kind::List) {
                    Refuse(fmt::format("'{}' is bound twice, and is no list", id.value));
                }
                return Link(place, target);
            }
        }
    }

    void BindByName(const Attribute& attribute, const PlaceFinder& find) {
        const Place place = find(attribute.name);
        const FieldType& type = *place.field->type;
        // Starts from empty, so that of several attributes for one field, say from a style and
        // from the element, the last one counts and lists do not pile up.
        type.Write(place.address, nullptr);
        // Marked even when the text is "none", so that a link left empty on purpose is not
        // reported as unbound.
        bound_.insert(place.address);

        for (const std::string& name : NamesIn(type, attribute.value)) {
            Link(place, FindObject(name, attribute.scope));
        }
    }

    /// "." is the element itself; any other name is sought below each enclosing element, from the inside out.
    SceneObject& FindObject(const std::string& name, const ExpandedNode::Scope& scope) const {
        for (auto number = scope.rbegin(); number != scope.rend(); ++number) {
            // Elements that fill a struct have a number but no object; the search passes on to
            // what encloses them.
            if (!objects_.contains(*number)) continue;

            SceneObject& holder = *objects_.at(*number);
            if (name == "." || holder.Name() == name) return holder;
            if (const Ref<SceneObject> found = holder.Find(name)) return *found;
            if (const Ref<SceneObject> found = holder.FindDescendant(name)) return *found;
        }
        Refuse(fmt::format("there is no object '{}'", name));
    }

    /// The engine's own components treat their links as optional.
    bool IsUnbound(Component& component, const Field& field) const {
        // Lists of links are not reported, as an empty list is a valid value.
        if (field.type->kind != Kind::Link || bound_.contains(field.AddressIn(component))) return false;

        const Type* declarer = &component.RuntimeType();
        // Climbs to the class that declares the field. If Door inherits it from Lockable, the loop
        // moves to Lockable and stops there, because the next base lacks it. That class's
        // namespace decides, not Door's.
        while (declarer->Base()->FindField(field.name)) {
            declarer = declarer->Base();
        }
        // A link that the component filled by itself, for instance in OnTemplateBuilt, does not
        // count as unbound either.
        return !declarer->FullName().starts_with("Engine.") && !field.type->getObject(field.AddressIn(component));
    }

    std::map<int, SceneObject*> objects_;
    std::vector<std::pair<Component*, std::string>> components_;
    std::vector<std::pair<const Attribute*, SceneObject*>> ids_;
    std::vector<std::pair<const Attribute*, PlaceFinder>> links_;
    // Field addresses, recorded only when binding starts. By then all structs have been appended,
    // so none of the addresses moves any more.
    std::set<const void*> bound_;
};

// Copies an element as it stands, with no parameters, styles or templates applied. Its attributes
// have no scope, so there is no element from which a name could be sought.
ExpandedNode Unexpanded(const XmlNode& element) {
    ExpandedNode node{.tag = element.tag, .location = element.Location()};
    for (const auto& [name, value] : element.attributes) {
        node.attributes.push_back({name, value, node.location});
    }
    for (const XmlNode& child : element.children) {
        node.children.push_back(Unexpanded(child));
    }
    return node;
}

Ptr<Asset> LoadTemplate(const AssetFile& file) {
    return New<Template>(file.ReadXml(), Assets::NameAt(file.address));
}

const AssetFormat kTemplateFormat(".xml", typeid(Template), LoadTemplate);

}  // namespace

Template::Template(const XmlNode& source, std::string name) {
    const ExpandedNode root = ExpandTemplate(source, name);
    Builder builder;
    // The builder's queues point into `root`, so it has to stay unchanged until the build is over.
    prototype_ = builder.BuildTree(root);
    unboundFields_ = builder.UnboundFields();
    SetName(std::move(name));
}

Ptr<Template> Template::FromText(std::string_view xml, const std::string& name) {
    return New<Template>(XmlNode::Parse(xml, name + ".xml"), name);
}

// Adds to what the tag already has, so registering one name twice joins both lists.
TemplateTag::TemplateTag(std::string_view name, std::initializer_list<const std::type_info*> components) {
    TypeList& types = Tags()[std::string(name)];
    for (const std::type_info* component : components) {
        types.push_back(&Type::Of(*component));
    }
}

void ReadFields(const XmlNode& element, const Type& type, void* instance) {
    // The unexpanded copy is a temporary that lives until the end of this statement, which covers
    // all uses of the attributes in it.
    Builder().SetFields(Unexpanded(element), [&](std::string_view field) { return Place::In(type, instance, field); });
}

}  // namespace Engine
