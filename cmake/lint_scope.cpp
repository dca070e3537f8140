// Loaded into the lint, this limits what its checks walk to the declarations that start outside the system headers.
// Without it every source walks all of the standard library and the other system headers again (the precompiled
// headers hold them whole) to report nothing there, as the lint shows no finding in a system header: that walk was most
// of the lint's time. A check judges the project's code by what that code spells and by the declarations it names,
// which it reaches through the tree and not through the walk, so its findings in the project's code stay the same.
//
// The one exception is the check for a forward declaration in the wrong namespace, which compares a class declaration
// that is neither defined nor used with every class of the same name that the walk met at namespace level. A source
// with such a declaration of the name of a class of the system headers is walked whole, as before.
#include <clang/AST/ASTConsumer.h>
#include <clang/AST/ASTContext.h>
#include <clang/AST/DeclCXX.h>
#include <clang/Frontend/CompilerInstance.h>
#include <clang/Frontend/FrontendPluginRegistry.h>
#include <llvm/ADT/StringSet.h>

#include <memory>
#include <string>
#include <vector>

namespace {

bool in_system_header(const clang::Decl& declaration, const clang::SourceManager& sources) {
    return sources.isInSystemHeader(sources.getExpansionLoc(declaration.getBeginLoc()));
}

// Calls `visit` with each class declared at namespace level by a declaration: itself, or those of the namespaces and
// linkage blocks that it opens.
template <typename Visit>
void for_each_namespace_class(const clang::Decl& declaration, const Visit& visit) {
    if (const auto* record = llvm::dyn_cast<clang::CXXRecordDecl>(&declaration)) {
        if (record->getIdentifier()) visit(*record);
    } else if (llvm::isa<clang::NamespaceDecl, clang::LinkageSpecDecl, clang::ExportDecl>(declaration)) {
        for (const clang::Decl* member : llvm::cast<clang::DeclContext>(&declaration)->decls()) {
            for_each_namespace_class(*member, visit);
        }
    }
}

// Whether a class declared by the project, neither defined nor used, has the name of one that the system headers
// declare.
bool names_a_system_class(const std::vector<clang::Decl*>& project, const std::vector<clang::Decl*>& system) {
    llvm::StringSet<> unused;
    for (const clang::Decl* declaration : project) {
        for_each_namespace_class(*declaration, [&](const clang::CXXRecordDecl& record) {
            if (!record.hasDefinition() && !record.isReferenced()) unused.insert(record.getName());
        });
    }
    if (unused.empty()) return false;
    bool shared = false;
    for (const clang::Decl* declaration : system) {
        for_each_namespace_class(*declaration, [&](const clang::CXXRecordDecl& record) {
            shared = shared || unused.contains(record.getName());
        });
    }
    return shared;
}

class ProjectScope : public clang::ASTConsumer {
public:
    // Runs once the source is parsed whole, before the lint's own consumer walks it.
    void HandleTranslationUnit(clang::ASTContext& context) override {
        std::vector<clang::Decl*> project;
        std::vector<clang::Decl*> system;
        for (clang::Decl* declaration : context.getTranslationUnitDecl()->decls()) {
            (in_system_header(*declaration, context.getSourceManager()) ? system : project).push_back(declaration);
        }
        if (!names_a_system_class(project, system)) context.setTraversalScope(project);
    }
};

class ProjectScopeAction : public clang::PluginASTAction {
protected:
    std::unique_ptr<clang::ASTConsumer> CreateASTConsumer(clang::CompilerInstance&, llvm::StringRef) override {
        return std::make_unique<ProjectScope>();
    }
    bool ParseArgs(const clang::CompilerInstance&, const std::vector<std::string>&) override { return true; }
    ActionType getActionType() override { return AddBeforeMainAction; }
};

}  // namespace

static const clang::FrontendPluginRegistry::Add<ProjectScopeAction> registration(
    "torvex-project-scope", "Limits the lint's checks to the project's own declarations");
