/*
 * Gathers the routes and table scripts that other code declares as objects, and implements the
 * request checks that handlers call. The constructors only append to two lists, which All() hands
 * out uncopied.
 */
#include "server/api.h"

namespace Server {
namespace {

// Initialized at compile time, so a Route or Schema constructed during any file's static
// initialization finds a usable list.
constinit std::vector<const Route*> routes;
constinit std::vector<const char*> schemas;

}  // namespace

std::string Call::Text(const char* member, size_t maxBytes) const {
    const Json& value = body[member];
    if (value.IsNull()) return {};
    // The limit counts bytes, not characters: by default 256 pass and 257 are refused.
    if (!value.IsString() || value.AsString().size() > maxBytes) {
        throw Refusal(Refusal::kBadRequest, std::string(member) + " is no text, or too long");
    }
    return value.AsString();
}

std::string Call::Query(const std::string& name) const {
    const auto found = query.find(name);
    return found == query.end() ? std::string() : found->second;
}

void Call::RequireWrite() const {
    if (!passTurn) throw WriteRequired();
}

void Call::PassTurn() const {
    RequireWrite();
    passTurn();
}

Json Success(Json data) {
    return Json::Object({{"code", 200}, {"msg", "ok"}, {"data", std::move(data)}});
}

Route::Route(const char* method, const char* path, Access access, Handler handler, Storage storage, Reader reader)
    : method(method), path(path), access(access), handler(handler), storage(storage), reader(reader) {
    // Keeps the address only, so the Route must outlive every use of the list and never be a
    // temporary.
    routes.push_back(this);
}

const std::vector<const Route*>& Route::All() {
    return routes;
}

Schema::Schema(const char* script) {
    schemas.push_back(script);
}

const std::vector<const char*>& Schema::All() {
    return schemas;
}

}  // namespace Server
