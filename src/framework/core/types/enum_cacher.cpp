/*
 * Looks up names and the largest value in the engine's own enumeration data. The set of types that
 * `InitEnum` has seen only decides whether `ToStringFormCacher` gives a name or logs an error.
 */
#include "framework/core/types/enum_cacher.h"

#include <algorithm>
#include <unordered_set>

#include "framework/core/log/game_log.h"

namespace Torvex {
namespace {

// The engine keeps the names; only which types were announced is left to remember.
std::unordered_set<const EnumType*>& CachedTypes() {
    static std::unordered_set<const EnumType*> types;
    return types;
}

}  // namespace

std::string EnumCacher::ToCacheString(EnumValue value) {
    return value.ToString();
}

void EnumCacher::InitEnum(const EnumType& type) {
    CachedTypes().insert(&type);
}

void EnumCacher::Forget() {
    CachedTypes().clear();
}

const std::string& EnumCacher::ToStringFormCacher(EnumValue value) {
    const EnumType::Member* member = value.type->FindMember(value.value);
    if (member && CachedTypes().contains(value.type)) return member->name;

    GameLog::LogErrorFormat("没有找到枚举字符串：{0},请初始化该枚举类型", value.type->Name());
    // Static, because the returned reference must outlive the call.
    static const std::string kNoName;
    return kNoName;
}

int EnumEx::GetMaxNumber(EnumValue self) {
    const std::vector<EnumType::Member>& members = self.type->Members();
    // Takes the last member as the largest, which relies on ascending order; members -3 and -1
    // give 0.
    return members.empty() ? 0 : std::max(members.back().value, 0);
}

}  // namespace Torvex
