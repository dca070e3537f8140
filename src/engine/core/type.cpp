/*
 * Builds runtime descriptions of classes from the C++ ABI's type records and from what
 * TypeDeclaration adds. Type::Of makes a Type on first request and leaves it in the registry for
 * the rest of the process, so pointers to it stay valid. Base and IsA read the ABI records and
 * work for undeclared classes too, while Find and All see declared ones only. Declarations must be
 * complete before Fields is first called, because its result is cached.
 */
#include "engine/core/type.h"

#include <cxxabi.h>
#include <fmt/core.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <unordered_map>

#include "engine/base/text.h"

namespace Engine {
namespace {

struct Registry {
    std::unordered_map<const std::type_info*, Type*> byInfo;
    // The keys are views into each Type's own fullName_, which holds because a registered Type is
    // neither moved nor deleted.
    std::map<std::string_view, const Type*> declaredByName;
};

Registry& TheRegistry() {
    // Never destroyed: objects in static storage may ask for their type while the process exits.
    static auto& registry = *new Registry;
    return registry;
}

std::string DottedName(const std::type_info& info) {
    // The demangler allocates with malloc, hence std::free, and returns null on failure, in which
    // case the raw name is used. Game::UI::MainPanel becomes Game.UI.MainPanel.
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(info.name(), nullptr, nullptr, nullptr),
                                                           std::free);
    return Replace(Replace(name ? name.get() : info.name(), "(anonymous namespace)::", ""), "::", ".");
}

/// The first direct base that `accept` takes. The compiler's own records know every base, so that neither an
/// interface nor a class template between two declared classes needs a declaration.
template <class Accept>
const std::type_info* FindDirectBase(const std::type_info& info, Accept accept) {
    // The dynamic class of the type_info tells the shape of the inheritance: this one has a single
    // public, non-virtual base at offset zero, the one below covers the other cases with bases,
    // and anything else has none.
    if (typeid(info) == typeid(abi::__si_class_type_info)) {
        const std::type_info* base = static_cast<const abi::__si_class_type_info&>(info).__base_type;
        return accept(*base) ? base : nullptr;
    }
    if (typeid(info) == typeid(abi::__vmi_class_type_info)) {
        const auto& multiple = static_cast<const abi::__vmi_class_type_info&>(info);
        const abi::__base_class_type_info* bases = multiple.__base_info;
        for (unsigned i = 0; i < multiple.__base_count; ++i) {
            if (accept(*bases[i].__base_type)) return bases[i].__base_type;
        }
    }
    return nullptr;
}

bool Derives(const std::type_info& info, const std::type_info& from) {
    // Searches depth first through all bases, with this function as the test for each. A class
    // counts as derived from itself, and identity is the address of the type_info.
    return &info == &from || FindDirectBase(info, [&from](const std::type_info& base) { return Derives(base, from); });
}

}  // namespace

Type::Type(const std::type_info& info) : info_(&info), fullName_(DottedName(info)) {}

const Type& Type::Of(const std::type_info& info) {
    Type*& type = TheRegistry().byInfo[&info];
    if (!type) type = new Type(info);
    return *type;
}

const Type* Type::Find(std::string_view fullName) {
    const auto found = TheRegistry().declaredByName.find(fullName);
    return found == TheRegistry().declaredByName.end() ? nullptr : found->second;
}

std::vector<const Type*> Type::All() {
    std::vector<const Type*> types;
    for (const auto& [name, type] : TheRegistry().declaredByName) {
        types.push_back(type);
    }
    return types;
}

std::string_view Type::Name() const {
    // The search for the dot starts at the first "<", so that dots inside template arguments do
    // not count: Game.List<Game.Item> gives List<Game.Item>. Without a "<" the whole name is
    // searched.
    const size_t dot = fullName_.rfind('.', fullName_.find('<'));
    return std::string_view(fullName_).substr(dot == std::string::npos ? 0 : dot + 1);
}

const Type* Type::Base() const {
    const std::type_info* base =
        FindDirectBase(*info_, [](const std::type_info& candidate) { return Derives(candidate, typeid(Object)); });
    return base ? &Of(*base) : nullptr;
}

bool Type::IsA(const Type& other) const {
    return Derives(*info_, *other.info_);
}

const std::vector<Field>& Type::Fields() const {
    // Filled once, with the base's fields first through recursion. A field added to this type or a
    // base after that would not show up here.
    if (!allFields_) {
        const Type* base = Base();
        allFields_ = base ? base->Fields() : std::vector<Field>();
        allFields_->insert(allFields_->end(), ownFields_.begin(), ownFields_.end());
    }
    return *allFields_;
}

const Field* Type::FindField(std::string_view name) const {
    // From the back, so that a field hides a base's field of the same name.
    const std::vector<Field>& fields = Fields();
    for (auto field = fields.rbegin(); field != fields.rend(); ++field) {
        if (field->name == name) return &*field;
    }
    return nullptr;
}

bool Type::CanCreate(size_t argumentCount) const {
    for (const auto& [count, constructor] : constructors_) {
        if (count == argumentCount) return true;
    }
    return false;
}

Ptr<Object> Type::Create(const Args& arguments) const {
    for (const auto& [count, constructor] : constructors_) {
        // Constructors are told apart by argument count alone, and the first one declared with a
        // matching count is used.
        if (count == arguments.size()) return constructor(arguments);
    }
    throw std::invalid_argument(fmt::format("{} has no constructor for {} arguments", fullName_, arguments.size()));
}

const Type::Method* Type::FindMethod(std::string_view name) const {
    for (const auto& [methodName, method] : methods_) {
        if (methodName == name) return &method;
    }
    const Type* base = Base();
    // The class's own methods are searched before the base's, so a method hides an inherited one
    // of the same name.
    return base ? base->FindMethod(name) : nullptr;
}

TypeDeclaration::TypeDeclaration(const std::type_info& info) : type_(const_cast<Type&>(Type::Of(info))) {
    type_.isDeclared_ = true;
    // emplace keeps an existing entry, so declaring a type again leaves the first one in place.
    TheRegistry().declaredByName.emplace(type_.fullName_, &type_);
}

void TypeDeclaration::AddField(const char* name, const FieldType& type, ptrdiff_t offset) {
    std::string fieldName = name;
    // Drops one trailing underscore: speed_ is listed as speed.
    if (fieldName.ends_with('_')) fieldName.pop_back();
    type_.ownFields_.push_back({std::move(fieldName), &type, offset});
}

void TypeDeclaration::AddDefaultConstructor(Ptr<Object> (*create)()) {
    AddConstructor(0, [create](const Args&) { return create(); });
}

void TypeDeclaration::AddConstructor(size_t argumentCount, Type::Constructor constructor) {
    type_.constructors_.emplace_back(argumentCount, std::move(constructor));
}

void TypeDeclaration::AddMethod(const char* name, Type::Method method) {
    type_.methods_.emplace_back(name, std::move(method));
}

}  // namespace Engine
