/*
 * Runs Lua scripts in a state of its own and lets C++ call their classes, objects and functions by
 * name. Scripts hand class tables to the global RegisterClass, which stores them in the Lua
 * registry, where later lookups find them. Objects and functions reach C++ as registry references
 * inside a ScriptObject, which keep the Lua value alive but not the interpreter. Arguments and
 * results cross through Push and Pop, and Call turns a Lua error into a ScriptError. In the other
 * direction, CallHost runs a C++ function for a script and turns its exception into a Lua error.
 * On a normal return the public methods leave the Lua stack as deep as they found it.
 */
#include "engine/script/interpreter.h"

#include <lua5.4/lua.hpp>

#include "engine/base/log.h"

namespace Engine::Script {

namespace {

// Registry keys of two tables: one leads from a name to its class table, the other lists the names
// in the order of their first registration.
constexpr char kClassesKey[] = "torvex.classes";
constexpr char kClassOrderKey[] = "torvex.classOrder";

/// Registers a class table under its full name.
int RegisterClass(lua_State* lua) {
    const char* name = luaL_checkstring(lua, 1);
    luaL_checktype(lua, 2, LUA_TTABLE);
    lua_getfield(lua, LUA_REGISTRYINDEX, kClassesKey);
    lua_getfield(lua, -1, name);
    // A name that is registered again gets the new table but keeps its place: after A, B, A the
    // order is A, B.
    const bool isNew = lua_isnil(lua, -1);
    lua_pop(lua, 1);
    lua_pushvalue(lua, 2);
    lua_setfield(lua, -2, name);
    lua_pop(lua, 1);
    if (isNew) {
        lua_getfield(lua, LUA_REGISTRYINDEX, kClassOrderKey);
        lua_pushstring(lua, name);
        // The name is on top and the order table below it. With two names in the table, the length
        // gives slot 3.
        lua_rawseti(lua, -2, static_cast<lua_Integer>(luaL_len(lua, -2) + 1));
        lua_pop(lua, 1);
    }
    return 0;
}

/// Script output goes to the process's log.
int Print(lua_State* lua) {
    std::string line;
    for (int i = 1; i <= lua_gettop(lua); ++i) {
        if (i > 1) line += '\t';
        line += luaL_tolstring(lua, i, nullptr);
        // luaL_tolstring leaves its text on the stack; without the pop, the loop's bound would
        // grow with each argument.
        lua_pop(lua, 1);
    }
    Log::Info(line);
    return 0;
}

// Serves lua_pcall as message handler, which runs before the stack unwinds, so the trace still
// shows the calls that failed. An error value that is neither text nor a number is replaced by a
// general message. Level 1 leaves the handler itself out of the trace.
int Traceback(lua_State* lua) {
    const char* message = lua_tostring(lua, 1);
    luaL_traceback(lua, lua, message ? message : "a script error", 1);
    return 1;
}

// Pushes exactly one value whatever the kind, since callers derive the argument count for Call
// from the size of the list. Kinds without a case of their own arrive as nil.
void Push(lua_State* lua, const Value& value) {
    switch (value.GetKind()) {
        case Value::Kind::Bool:
            lua_pushboolean(lua, value.As<bool>());
            break;
        case Value::Kind::Int:
        case Value::Kind::Long:
        case Value::Kind::Enum:
            lua_pushinteger(lua, value.As<int64_t>());
            break;
        case Value::Kind::Float:
        case Value::Kind::Double:
            lua_pushnumber(lua, value.As<double>());
            break;
        case Value::Kind::Text: {
            const auto text = value.As<std::string>();
            lua_pushlstring(lua, text.data(), text.size());
            break;
        }
        case Value::Kind::List: {
            const auto list = value.As<Args>();
            lua_createtable(lua, static_cast<int>(list.size()), 0);
            for (std::size_t i = 0; i < list.size(); ++i) {
                Push(lua, list[i]);
                // Lua counts from 1, so list[0] goes to slot 1.
                lua_rawseti(lua, -2, static_cast<lua_Integer>(i) + 1);
            }
            break;
        }
        case Value::Kind::Vector2: {
            const auto vector = value.As<Vector2>();
            lua_createtable(lua, 0, 2);
            lua_pushnumber(lua, vector.x);
            lua_setfield(lua, -2, "x");
            lua_pushnumber(lua, vector.y);
            lua_setfield(lua, -2, "y");
            break;
        }
        default:
            lua_pushnil(lua);
            break;
    }
}

// Takes exactly one value off the stack. Nil, tables and functions give an empty Value.
Value Pop(lua_State* lua) {
    Value value;
    switch (lua_type(lua, -1)) {
        case LUA_TBOOLEAN:
            value = Value(lua_toboolean(lua, -1) != 0);
            break;
        case LUA_TNUMBER:
            // Lua tells the two number types apart: 3 comes back as an integer, 3.0 as a double.
            value = lua_isinteger(lua, -1) ? Value(static_cast<int64_t>(lua_tointeger(lua, -1)))
                                           : Value(static_cast<double>(lua_tonumber(lua, -1)));
            break;
        case LUA_TSTRING: {
            std::size_t size = 0;
            // The explicit size keeps text that contains zero bytes whole.
            const char* text = lua_tolstring(lua, -1, &size);
            value = Value(std::string(text, size));
            break;
        }
        default:
            break;
    }
    lua_pop(lua, 1);
    return value;
}

/// The number of fixed parameters of the function on top of the stack; the function stays.
int ParameterCount(lua_State* lua) {
    lua_Debug info{};
    // With ">" lua_getinfo pops the function it examines, so it is given a copy. A trailing "..."
    // is not counted: a function of (a, ...) has 1 fixed parameter.
    lua_pushvalue(lua, -1);
    lua_getinfo(lua, ">u", &info);
    return info.nparams;
}

}  // namespace

struct Interpreter::State {
    lua_State* lua = luaL_newstate();
    // CallHost reaches this list by its address, so the State must stay where it was made.
    std::vector<HostFunction> hostFunctions;

    // The body runs before the members go, so finalizers that Lua runs while closing can still
    // call host functions.
    ~State() { lua_close(lua); }

    /// Pushes the class table, or nil.
    void PushClass(std::string_view name) const {
        lua_getfield(lua, LUA_REGISTRYINDEX, kClassesKey);
        lua_getfield(lua, -1, std::string(name).c_str());
        lua_remove(lua, -2);
    }

    /// Pushes the class's function of that name, or nil.
    void PushFunction(std::string_view className, std::string_view name) const {
        PushClass(className);
        if (lua_istable(lua, -1)) {
            // Respects metatables, so a function that the class inherits through "__index" is
            // found too.
            lua_getfield(lua, -1, std::string(name).c_str());
        } else {
            // Stands in for the missing function, so that one value is left for the caller in
            // either case.
            lua_pushnil(lua);
        }
        lua_remove(lua, -2);
    }
};

struct ScriptObject::Reference {
    // Weak, because a ScriptObject may outlive the interpreter. Once the state is closed, its
    // registry is gone and there is nothing to release.
    std::weak_ptr<Interpreter::State> state;
    int ref = LUA_NOREF;

    ~Reference() {
        if (const auto owner = state.lock()) luaL_unref(owner->lua, LUA_REGISTRYINDEX, ref);
    }
};

Interpreter::Interpreter() : state_(std::make_shared<State>()) {
    lua_State* lua = state_->lua;
    if (!lua) throw ScriptError("the interpreter could not be made");
    static const luaL_Reg kLibraries[] = {
        {LUA_GNAME, luaopen_base},       {LUA_STRLIBNAME, luaopen_string}, {LUA_TABLIBNAME, luaopen_table},
        {LUA_MATHLIBNAME, luaopen_math}, {LUA_UTF8LIBNAME, luaopen_utf8},  {LUA_COLIBNAME, luaopen_coroutine},
    };
    for (const luaL_Reg& library : kLibraries) {
        // The last argument also makes the library a global. The call leaves the library on the
        // stack, hence the pop. Libraries that are not listed, such as io and os, are not there
        // for scripts.
        luaL_requiref(lua, library.name, library.func, 1);
        lua_pop(lua, 1);
    }
    // Nothing may compile code at run time or read it from a file.
    for (const char* name : {"load", "loadfile", "dofile"}) {
        // Has to come after the libraries are opened, since the base library defines these names.
        // The same holds for print, which is replaced below.
        lua_pushnil(lua);
        lua_setglobal(lua, name);
    }
    lua_register(lua, "print", Print);
    lua_register(lua, "RegisterClass", RegisterClass);
    // Both tables must exist before the first script runs, as RegisterClass expects to find them.
    lua_newtable(lua);
    lua_setfield(lua, LUA_REGISTRYINDEX, kClassesKey);
    lua_newtable(lua);
    lua_setfield(lua, LUA_REGISTRYINDEX, kClassOrderKey);
}

Interpreter::~Interpreter() = default;

namespace {

/// Calls the function below `argumentCount` arguments on the stack, leaving one result.
void Call(lua_State* lua, int argumentCount, std::string& lastError) {
    // The position of the function, where the handler is slipped in below it. With the function at
    // 5 and two arguments, the top is 7 and the base 5; the function moves up to 6, the result
    // lands there, and removing the handler brings it down to 5.
    const int base = lua_gettop(lua) - argumentCount;
    lua_pushcfunction(lua, Traceback);
    lua_insert(lua, base);
    const int status = lua_pcall(lua, argumentCount, 1, base);
    lua_remove(lua, base);
    if (status != LUA_OK) {
        // Copied before the pop, after which Lua may free the text.
        lastError = lua_tostring(lua, -1) ? lua_tostring(lua, -1) : "a script error";
        lua_pop(lua, 1);
        throw ScriptError(lastError);
    }
}

}  // namespace

void Interpreter::Load(std::string_view source, std::string_view chunkName) {
    lua_State* lua = state_->lua;
    // The leading "=" makes Lua show the chunk name as it is in its messages.
    const std::string name = "=" + std::string(chunkName);
    // Mode "t" accepts source text only and refuses precompiled chunks.
    if (luaL_loadbufferx(lua, source.data(), source.size(), name.c_str(), "t") != LUA_OK) {
        lastError_ = lua_tostring(lua, -1);
        lua_pop(lua, 1);
        throw ScriptError(lastError_);
    }
    // Runs the chunk's top level, which is where a script can register its classes. Its single
    // result is dropped.
    Call(lua, 0, lastError_);
    lua_pop(lua, 1);
}

bool Interpreter::HasClass(std::string_view fullName) const {
    state_->PushClass(fullName);
    const bool found = lua_istable(state_->lua, -1);
    lua_pop(state_->lua, 1);
    return found;
}

std::vector<std::string> Interpreter::ClassNames() const {
    lua_State* lua = state_->lua;
    std::vector<std::string> names;
    lua_getfield(lua, LUA_REGISTRYINDEX, kClassOrderKey);
    const lua_Integer count = luaL_len(lua, -1);
    for (lua_Integer i = 1; i <= count; ++i) {
        lua_rawgeti(lua, -1, i);
        names.emplace_back(lua_tostring(lua, -1));
        lua_pop(lua, 1);
    }
    lua_pop(lua, 1);
    return names;
}

// PushFunction fetches a field of any type, so it serves here too. The exact type is compared
// because lua_isstring would also accept numbers; anything but text gives an empty string.
std::string Interpreter::ClassText(std::string_view className, std::string_view field) const {
    state_->PushFunction(className, field);
    std::string text = lua_type(state_->lua, -1) == LUA_TSTRING ? lua_tostring(state_->lua, -1) : "";
    lua_pop(state_->lua, 1);
    return text;
}

bool Interpreter::HasFunction(std::string_view className, std::string_view name) const {
    state_->PushFunction(className, name);
    const bool found = lua_isfunction(state_->lua, -1);
    lua_pop(state_->lua, 1);
    return found;
}

bool Interpreter::HasStaticMethod(std::string_view className, std::string_view name, int parameterCount) const {
    state_->PushFunction(className, name);
    // ParameterCount needs a function on top of the stack, so the type is tested first.
    const bool found = lua_isfunction(state_->lua, -1) && ParameterCount(state_->lua) == parameterCount;
    lua_pop(state_->lua, 1);
    return found;
}

// Asked for 2 parameters, it looks for a function with 3. The lookup is in the class, so a
// function stored only in the instance is not found.
bool Interpreter::HasMethod(const ScriptObject& object, std::string_view name, int parameterCount) const {
    // The first parameter of a method is `self`, whether it was written with ":" or named.
    return object && HasStaticMethod(object.className_, name, parameterCount + 1);
}

ScriptObject Interpreter::CreateInstance(std::string_view className, const Args& args) {
    lua_State* lua = state_->lua;
    state_->PushClass(className);
    if (!lua_istable(lua, -1)) {
        lua_pop(lua, 1);
        lastError_ = "no class " + std::string(className);
        throw ScriptError(lastError_);
    }
    const int classIndex = lua_gettop(lua);
    lua_newtable(lua);
    // The metatable of the instance: its "__index" leads to the class, so whatever the instance
    // lacks is read from there.
    lua_newtable(lua);
    lua_pushvalue(lua, classIndex);
    lua_setfield(lua, -2, "__index");
    lua_setmetatable(lua, -2);
    const int instanceIndex = lua_gettop(lua);

    // A class without a constructor is allowed; its arguments are then ignored.
    lua_getfield(lua, classIndex, "ctor");
    if (lua_isfunction(lua, -1)) {
        lua_pushvalue(lua, instanceIndex);
        for (const Value& arg : args)
            Push(lua, arg);
        try {
            Call(lua, static_cast<int>(args.size()) + 1, lastError_);
        } catch (...) {
            // Call has removed its own values, but the class and the instance still lie below
            // them.
            lua_settop(lua, classIndex - 1);
            throw;
        }
    }
    // Drops the constructor's result or, when there was none to call, the value found in its
    // place: one value either way.
    lua_pop(lua, 1);

    ScriptObject object;
    object.className_ = std::string(className);
    object.reference_ = std::make_shared<ScriptObject::Reference>();
    object.reference_->state = state_;
    lua_pushvalue(lua, instanceIndex);
    // The reference keeps the instance from being collected until the last copy of the
    // ScriptObject is gone.
    object.reference_->ref = luaL_ref(lua, LUA_REGISTRYINDEX);
    lua_settop(lua, classIndex - 1);
    return object;
}

Value Interpreter::Invoke(const ScriptObject& object, std::string_view method, const Args& args) {
    lua_State* lua = state_->lua;
    if (!object) throw ScriptError("no object");
    state_->PushFunction(object.className_, method);
    // A missing method gives an empty Value, whereas InvokeStatic throws for a missing function.
    if (!lua_isfunction(lua, -1)) {
        lua_pop(lua, 1);
        return {};
    }
    // The instance goes in as the first argument, self, which accounts for the extra 1 in the
    // count below.
    lua_rawgeti(lua, LUA_REGISTRYINDEX, object.reference_->ref);
    for (const Value& arg : args)
        Push(lua, arg);
    Call(lua, static_cast<int>(args.size()) + 1, lastError_);
    return Pop(lua);
}

Value Interpreter::InvokeStatic(std::string_view className, std::string_view method, const Args& args) {
    lua_State* lua = state_->lua;
    state_->PushFunction(className, method);
    if (!lua_isfunction(lua, -1)) {
        lua_pop(lua, 1);
        lastError_ = "no function " + std::string(className) + "." + std::string(method);
        throw ScriptError(lastError_);
    }
    for (const Value& arg : args)
        Push(lua, arg);
    Call(lua, static_cast<int>(args.size()), lastError_);
    return Pop(lua);
}

ScriptObject Interpreter::FunctionField(const ScriptObject& object, std::string_view name) const {
    if (!object) return {};
    lua_State* lua = state_->lua;
    lua_rawgeti(lua, LUA_REGISTRYINDEX, object.reference_->ref);
    // Falls back to the class through the metatable, so functions of the class are found as well
    // as those set on the instance.
    lua_getfield(lua, -1, std::string(name).c_str());
    lua_remove(lua, -2);
    if (!lua_isfunction(lua, -1)) {
        lua_pop(lua, 1);
        return {};
    }
    ScriptObject function;
    // Names the function, such as "Door.onOpen", and not a registered class; the result is meant
    // for CallFunction.
    function.className_ = object.className_ + "." + std::string(name);
    function.reference_ = std::make_shared<ScriptObject::Reference>();
    function.reference_->state = state_;
    // luaL_ref takes the function off the stack, so no pop follows.
    function.reference_->ref = luaL_ref(lua, LUA_REGISTRYINDEX);
    return function;
}

// Passes the arguments alone; a function that expects self must get it among them.
Value Interpreter::CallFunction(const ScriptObject& function, const Args& args) {
    if (!function) throw ScriptError("no function");
    lua_State* lua = state_->lua;
    lua_rawgeti(lua, LUA_REGISTRYINDEX, function.reference_->ref);
    for (const Value& arg : args)
        Push(lua, arg);
    Call(lua, static_cast<int>(args.size()), lastError_);
    return Pop(lua);
}

void Interpreter::SetField(const ScriptObject& object, std::string_view name, const Value& value) {
    if (!object) return;
    lua_State* lua = state_->lua;
    lua_rawgeti(lua, LUA_REGISTRYINDEX, object.reference_->ref);
    Push(lua, value);
    // Writes to the instance and leaves the class as it is. An empty or unsupported value arrives
    // as nil, which removes the field, so a class field of that name shows through again.
    lua_setfield(lua, -2, std::string(name).c_str());
    lua_pop(lua, 1);
}

namespace {

int CallHost(lua_State* lua) {
    // Lua unwinds with a long jump, so every C++ object is gone before the error is raised.
    {
        auto* functions =
            static_cast<std::vector<Interpreter::HostFunction>*>(lua_touserdata(lua, lua_upvalueindex(1)));
        const auto index = static_cast<std::size_t>(lua_tointeger(lua, lua_upvalueindex(2)));
        Args args;
        for (int i = 1; i <= lua_gettop(lua); ++i) {
            // Pop removes what it reads, so it gets a copy; the arguments stay in place and the
            // loop's bound holds.
            lua_pushvalue(lua, i);
            args.push_back(Pop(lua));
        }
        try {
            Push(lua, functions->at(index)(args));
            return 1;
        } catch (const std::exception& error) {
            // Lua makes its own copy of the text, which therefore outlasts the exception and is on
            // top when the error is raised.
            lua_pushstring(lua, error.what());
        }
    }
    return lua_error(lua);
}

}  // namespace

void Interpreter::RegisterFunction(std::string_view name, HostFunction function) {
    lua_State* lua = state_->lua;
    state_->hostFunctions.push_back(std::move(function));
    // The address of the list, not of the element: adding functions may move the elements, while
    // the list stays in the State. The index picks the function, 2 for the third one. A name that
    // is registered again gets a new entry, and the old one stays, so earlier indices remain
    // valid.
    lua_pushlightuserdata(lua, &state_->hostFunctions);
    lua_pushinteger(lua, static_cast<lua_Integer>(state_->hostFunctions.size() - 1));
    lua_pushcclosure(lua, CallHost, 2);
    lua_setglobal(lua, std::string(name).c_str());
}

}  // namespace Engine::Script
