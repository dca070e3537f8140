/*
 * Joins values, or fills them into a format, after checking their number and turning each into
 * text.
 */
#include "framework/core/text/m_string.h"

#include "framework/core/log/game_log.h"

namespace Torvex {

std::string MString::ConcatFormatArgs(std::string_view format, const Args& args) {
    if (args.empty()) GameLog::LogError("格式化参数不能为空");
    // Too few arguments are logged above; more than `kMaxArguments` give the empty text without an
    // error in the log.
    if (args.empty() || args.size() > kMaxArguments) return {};

    Args texts;
    texts.reserve(args.size());
    for (const Value& argument : args) {
        // The format receives texts, not numbers, which is why a number specifier has nothing to
        // act on.
        texts.emplace_back(argument.ToString());
    }
    return FormatArgs(format, texts);
}

std::string MString::ConcatArgs(const Args& args) {
    GameLog::LogFormat("args length= {0}", args.size());
    if (args.size() < 2) GameLog::LogError("拼接参数必须大于等于2");
    if (args.size() < 2 || args.size() > kMaxArguments) return {};

    std::string text;
    for (const Value& argument : args) {
        text += argument.ToString();
    }
    return text;
}

}  // namespace Torvex
