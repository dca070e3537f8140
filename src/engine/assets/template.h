#pragma once

#include <initializer_list>

#include "engine/assets/asset.h"
#include "engine/scene/scene_object.h"

namespace Engine {

/// A tree of scene objects written in XML (see docs/templates.md): a screen, a model, an effect or a whole scene. It
/// is built once and copied from memory.
class Template final : public Asset {
public:
    /// Throws IoError, naming file and line, for anything it does not understand.
    explicit Template(const XmlNode& source, std::string name);
    static Ptr<Template> FromText(std::string_view xml, const std::string& name = "Inline");

    /// A copy with the template's own local placement, put under `parent` before any hook runs.
    Ref<SceneObject> Instantiate(Ref<SceneObject> parent = nullptr) const { return prototype_->Clone(parent); }

    /// Outside the scene: no hook has run on it.
    const SceneObject& Prototype() const { return *prototype_; }

    /// One message, with file and line, for each link of a game component that the template leaves empty.
    const std::vector<std::string>& UnboundFields() const { return unboundFields_; }

private:
    Ptr<SceneObject> prototype_;
    std::vector<std::string> unboundFields_;
};

/// Every declared component is a tag under its class name. This makes a tag that adds several, or that has another
/// name: `const TemplateTag kImageTag("Image", {&typeid(UIRect), &typeid(Image)});`. An attribute goes to the first of
/// them that takes it.
struct TemplateTag {
    TemplateTag(std::string_view name, std::initializer_list<const std::type_info*> components);
};

/// For a component with attributes that are not simply fields. Copies get only the declared fields, so that is where
/// the outcome must go.
class TemplateAware {
public:
    /// Asked before the fields are. False when the attribute is not its own; throws when the value is wrong.
    virtual bool TakeAttribute(std::string_view name, std::string_view value) { return false; }
    /// When the whole tree stands and its links are bound. It may throw to refuse what was written.
    virtual void OnTemplateBuilt() {}

protected:
    ~TemplateAware() = default;
};

/// Sets declared fields from an element, as a template does for a component: attributes by name, and child elements
/// named after a struct field or a list of structs. For other XML formats. Throws IoError with file and line.
void ReadFields(const XmlNode& element, const Type& type, void* instance);

}  // namespace Engine
