/*
 * Runs the lines of the rules file as checks on the content. A line whose first word ends in
 * ".json" tries the matching documents against a class. Another is parsed into a `Rule`: its
 * target becomes a predicate, and the cells of its columns are taken apart into names which that
 * predicate must accept. Guards are nested, so a failure in one cell or document is recorded there
 * and the rest go on, while an error in the rule itself is recorded at the rule's line and ends
 * just that rule.
 */
#include "pack/references.h"

#include <fmt/core.h>
#include <fnmatch.h>

#include <set>
#include <stdexcept>

#include "engine/assets/assets.h"
#include "engine/base/number_text.h"
#include "engine/base/text.h"
#include "engine/canvas/sprite.h"
#include "engine/io/json_binding.h"

namespace Pack {
namespace {

using Texts = std::vector<std::string>;

/// What a column's names must be among.
struct Target {
    std::string description;
    std::function<bool(const std::string& name)> has;
};

struct Rule {
    std::string table;
    Texts columns;
    std::string target;
    /// Each takes a text apart; what the last one leaves are the names.
    Texts steps;
    // SQL that picks the rows; "1" is true for any row, so a rule without `where` covers the whole
    // table.
    std::string condition = "1";
};

// `Items Icon,Picture sprite ;* where Level > 3` gives two columns, the target "sprite", the step
// ";*" and the condition "Level > 3".
Rule ParseRule(const SourceLine& line) {
    const auto where = std::ranges::find(line.words, "where");
    if (where - line.words.begin() < 3) throw std::invalid_argument("a rule is a record, its columns and a target");

    Rule rule{line.words[0], Split(line.words[1], ','), line.words[2], Texts(line.words.begin() + 3, where)};
    if (where != line.words.end()) rule.condition = Split(line.text, " where ").back();
    return rule;
}

/// Follows the members of `path`, through every item of the arrays on the way.
void CollectMembers(const Json& json, std::span<const std::string> path, Texts& found) {
    // An array uses up no part of the path: ".items.id" on {"items": [{"id": 3}, {"id": 5}]} finds
    // 3 and 5.
    if (json.IsArray()) {
        for (const Json& item : json.Items()) {
            CollectMembers(item, path, found);
        }
    } else if (path.empty()) {
        found.push_back(json.ToText());
    } else {
        CollectMembers(json[path.front()], path.subspan(1), found);
    }
}

// Does one step: ".a.b" reads the text as JSON and follows its members, ";*" splits at ';' and
// keeps all pieces, and ",1" splits at ',' and keeps the second, or nothing if there is none.
Texts ApplyStep(const std::string& step, const std::string& text) {
    if (step.starts_with('.')) {
        const std::optional<Json> json = Json::TryParse(text);
        if (!json) throw std::runtime_error("it is no JSON");
        Texts found;
        CollectMembers(*json, Split(step.substr(1), '.'), found);
        return found;
    }

    Texts pieces = Split(text, step.front());
    if (step.ends_with('*')) return pieces;
    const size_t index = ParseInt(step.substr(1)).value();
    return index < pieces.size() ? Texts{pieces[index]} : Texts{};
}

void RequireStep(const std::string& step) {
    if (step.starts_with('.') || step.substr(1) == "*" || ParseInt(step.substr(1))) return;
    throw std::invalid_argument(fmt::format("'{}' is no step", step));
}

void CollectNames(const std::string& text, std::span<const std::string> steps, Texts& names) {
    // These texts count as no reference, and they are tested again after each step: "7;0;9" under
    // ";*" leaves "7" and "9".
    if (text.empty() || text == "0" || text == "-1") return;
    if (steps.empty()) return names.push_back(text);

    for (const std::string& piece : ApplyStep(steps.front(), text)) {
        CollectNames(piece, steps.subspan(1), names);
    }
}

class ReferenceChecker {
public:
    ReferenceChecker(ConfigDatabase& database, const Json& localization, Problems& problems)
        : database_(database), localization_(localization), problems_(problems) {}

    void Check(const Rule& rule) {
        // Done before a row is read, so that a bad step is reported once at the rule and
        // `ApplyStep` can rely on finding its number.
        std::ranges::for_each(rule.steps, RequireStep);
        const Target target = TargetNamed(rule.target);
        for (const std::string& column : rule.columns) {
            CheckColumn(rule, column, target);
        }
    }

private:
    // The fixed words are tried first, so they cannot serve as bare table names. A name with "{}"
    // is a pattern for files; the rest is "table.column", or a table whose ID column is meant.
    Target TargetNamed(const std::string& name) {
        if (name == "text") return {name, [this](const std::string& key) { return localization_.Contains(key); }};
        if (name == "sprite")
            return {name, [](const std::string& sprite) { return bool(Assets::Find<Sprite>(sprite)); }};
        if (name == "sound") return FileTarget(name, "{}.ogg");
        if (name == "template") return FileTarget(name, "{}.xml");
        if (Contains(name, "{}")) return FileTarget(name + " for", name);

        const Texts parts = Split(name, '.');
        return RowTarget(name, parts.front(), parts.size() > 1 ? parts.back() : "ID");
    }

    static Target FileTarget(const std::string& description, const std::string& pattern) {
        return {description, [pattern](const std::string& name) {
                    return Assets::Locate(Replace(pattern, "{}", name)).has_value();
                }};
    }

    Target RowTarget(const std::string& description, const std::string& table, const std::string& column) {
        database_.RequireColumn(table, column);
        // Keys are read at the first use of a target and shared by later rules. The returned
        // function holds an iterator into the map; it stays valid while a `std::map` grows, but
        // must not outlive this checker.
        const auto [keys, isNew] = keysByTarget_.try_emplace(description);
        if (isNew) {
            for (const SqlRow& row : database_.Query(fmt::format(R"(SELECT "{}" FROM {})", column, table)).rows) {
                keys->second.insert(row[0].AsText());
            }
        }
        return {description, [keys](const std::string& key) { return keys->second.contains(key); }};
    }

    /// Rows that hold the same value are checked once, and the first of them is blamed.
    void CheckColumn(const Rule& rule, const std::string& column, const Target& target) {
        database_.RequireColumn(rule.table, column);
        // When IDs 4, 7 and 9 hold the same text, one row comes back, with ID 4.
        const std::string query = fmt::format(R"(SELECT min(ID), "{0}" FROM {1} WHERE {2} GROUP BY "{0}")", column,
                                              rule.table, rule.condition);
        for (const SqlRow& row : database_.Query(query).rows) {
            const int id = row[0].AsInt();
            const std::string cell =
                fmt::format("{}: {} {}, {}", database_.OriginOf(rule.table, id), rule.table, id, column);
            // The names are collected in full before the first lookup, so a cell that cannot be
            // taken apart gives that one problem and no missing names.
            problems_.Guard(cell, [&] {
                Texts names;
                CollectNames(row[1].AsText(), rule.steps, names);
                for (const std::string& name : names) {
                    if (!target.has(name))
                        problems_.Add(cell, fmt::format("there is no {} '{}'", target.description, name));
                }
            });
        }
    }

    ConfigDatabase& database_;
    const Json& localization_;
    Problems& problems_;
    std::map<std::string, std::set<std::string>> keysByTarget_;
};

/// For a rule such as "level_*.json Game.LevelInfo".
void CheckDocuments(const SourceLine& rule, Problems& problems) {
    const Type* type = rule.words.size() == 2 ? Type::Find(rule.words[1]) : nullptr;
    if (!type || !type->CanCreate()) throw std::invalid_argument("the full name of a declared class must follow");

    for (const AssetFile& file : Assets::List(".json")) {
        if (fnmatch(rule.words[0].c_str(), file.path.filename().c_str(), 0) != 0) continue;
        problems.Guard(file.address, [&] {
            // The filled object is not used any further: the check is whether the conversion
            // throws.
            FromJson(Json::Parse(file.ReadBytes(), file.address), *type->Create(), UnknownMembers::Refuse);
        });
    }
}

}  // namespace

void CheckReferences(const SourceFile& rules, ConfigDatabase& database, const Json& localization, Problems& problems) {
    ReferenceChecker checker(database, localization, problems);
    for (const SourceLine& line : rules.ReadLines()) {
        problems.Guard(line.location, [&] {
            if (line.words[0].ends_with(".json")) return CheckDocuments(line, problems);
            checker.Check(ParseRule(line));
        });
    }
}

}  // namespace Pack
