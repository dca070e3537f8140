/*
 * Reads the shipped UI templates as plain text, builds a graph from each badge class to its parent
 * classes, and fails if a chain of parents returns to a class already on it. ParentsInTemplates
 * gathers the graph, and FindLoop walks it depth first from one starting class per call. The test
 * checks known content first, since an empty graph would have no loops either.
 */
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/text.h"
#include "engine/io/files.h"
#include "support/test_assets.h"

namespace {

/// Which badge classes each badge of the shipped templates refreshes, by the class that it shows.
std::map<std::string, std::set<std::string>> ParentsInTemplates() {
    // An element's attributes may run over several lines; a class and its parents stand in one tag.
    const std::regex tag(R"re(<[A-Za-z_]+\s[^>]*\bclassName="([^"{]+)"[^>]*>)re");
    const std::regex parent(R"re(\bparent="([^"]*)")re");
    std::map<std::string, std::set<std::string>> parents;
    for (const auto& file : Engine::Files::List(Testing::ContentDir() / "ui", Engine::Files::Depth::Recursive)) {
        if (file.extension() != ".xml") continue;
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        const std::string xml = text.str();
        for (auto it = std::sregex_iterator(xml.begin(), xml.end(), tag); it != std::sregex_iterator(); ++it) {
            const std::string element = (*it)[0];
            if (element.find("RedDotItem") == std::string::npos) continue;
            // The entry is made even when the tag names no parent, so such badges count towards
            // the map's size. Tags sharing a class add to one set, across files too.
            std::set<std::string>& of = parents[(*it)[1]];
            std::smatch found;
            if (!std::regex_search(element, found, parent)) continue;
            for (const std::string& key : Engine::Split(found[1].str(), ' ')) {
                if (!key.empty()) of.insert(key);
            }
        }
    }
    return parents;
}

/// The first chain that leads back to a class already in it, or nothing.
std::vector<std::string> FindLoop(const std::map<std::string, std::set<std::string>>& parents,
                                  std::vector<std::string>& chain) {
    // Needs a chain with at least one class. With A under B and B under A, {A} grows to {A, B},
    // then A turns up again and {A, B, A} is returned.
    const auto found = parents.find(chain.back());
    if (found == parents.end()) return {};
    for (const std::string& next : found->second) {
        if (std::ranges::find(chain, next) != chain.end()) {
            chain.push_back(next);
            return chain;
        }
        chain.push_back(next);
        if (std::vector<std::string> loop = FindLoop(parents, chain); !loop.empty()) return loop;
        // Dropping the finished branch keeps a class that two branches share from passing for a
        // loop.
        chain.pop_back();
    }
    return {};
}

TEST(RedDotParents, NoChainOfParentKeysInTheShippedTemplatesLeadsBackToItself) {
    const auto parents = ParentsInTemplates();
    ASSERT_GT(parents.size(), 50u) << "the lobby and its screens carry badges";
    ASSERT_TRUE(parents.contains("RedDotPlayer2"));
    EXPECT_EQ(parents.at("RedDotPlayer2"), (std::set<std::string>{"RedDotPlayer", "RedDotPlayer1"}));
    for (const auto& [className, keys] : parents) {
        std::vector<std::string> chain{className};
        const std::vector<std::string> loop = FindLoop(parents, chain);
        EXPECT_TRUE(loop.empty()) << Engine::Join(loop, " > ");
    }
}

}  // namespace
