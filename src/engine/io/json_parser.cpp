#include <algorithm>
#include <iterator>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/base/text.h"
#include "engine/io/files.h"
#include "engine/io/json.h"

namespace Engine {
namespace {

/// Feeds text to the parser and notes the line of the last character that it took.
struct LineCountingIterator {
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = char;

    char operator*() const { return *position; }
    bool operator==(const LineCountingIterator& other) const { return position == other.position; }
    LineCountingIterator& operator++() {
        if (afterBreak) ++*line;
        afterBreak = *position++ == '\n';
        return *this;
    }

    const char* position;
    int* line;
    bool afterBreak = false;
};

}  // namespace

/// Builds a document from the parser's events.
class JsonBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    Json Build(std::string_view text, std::string_view source) {
        const char* const start = text.data();
        LineCountingIterator first{start, &line_};
        LineCountingIterator last{start + text.size(), &line_};
        if (!nlohmann::json::sax_parse(first, last, this, nlohmann::json::input_format_t::json, /*strict=*/true,
                                       /*ignore_comments=*/true)) {
            throw JsonError(fmt::format("{}:{}: {}", source, line_, problem_));
        }
        return std::move(root_);
    }

    bool null() override { return Place({}); }
    bool boolean(bool value) override { return Place(value); }
    bool number_integer(std::int64_t value) override { return Place(value); }
    bool number_unsigned(std::uint64_t value) override {
        return std::in_range<std::int64_t>(value) ? Place(static_cast<std::int64_t>(value))
                                                  : Place(static_cast<double>(value));
    }
    bool number_float(double value, const std::string&) override { return Place(value); }
    bool string(std::string& value) override { return Place(std::move(value)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return Open(Json::Object()); }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(Json::Array()); }
    bool end_array() override { return Close(); }
    bool key(std::string& name) override {
        key_ = std::move(name);
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& error) override {
        // The library's message quotes the text that it read last, which may be long or hold a secret.
        std::string_view message = error.what();
        std::size_t start = message.find(" - ");
        problem_ = start == std::string_view::npos ? "bad number" : Split(message.substr(start + 3), "; last read")[0];
        return false;
    }

private:
    Json& NextSlot() {
        if (open_.empty()) return root_;
        return open_.back()->IsArray() ? open_.back()->Add({}) : (*open_.back())[key_];
    }

    bool Place(Json value) {
        value.line_ = line_;
        NextSlot() = std::move(value);
        return true;
    }

    bool Open(Json container) {
        if (open_.size() >= Json::kMaxDepth) {
            problem_ = "nested too deeply";
            return false;
        }
        container.line_ = line_;
        open_.push_back(&(NextSlot() = std::move(container)));
        return true;
    }

    bool Close() {
        open_.pop_back();
        return true;
    }

    Json root_;
    std::vector<Json*> open_;
    std::string key_;
    std::string problem_;
    int line_ = 1;
};

Json Json::Parse(std::string_view text, std::string_view source) {
    return JsonBuilder().Build(text, source);
}

std::optional<Json> Json::TryParse(std::string_view text) {
    try {
        return Parse(text);
    } catch (const JsonError&) {
        return std::nullopt;
    }
}

Json Json::Load(const std::filesystem::path& file) {
    return Parse(Files::Read(file), file.string());
}

}  // namespace Engine
