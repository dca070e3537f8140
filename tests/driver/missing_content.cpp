#include "driver/missing_content.h"

#include <algorithm>
#include <regex>
#include <vector>

namespace Driver {
namespace {

/// Every line of the game that reports content that it asked for and lacks, whether it is logged as an error, a
/// warning or a plain line. Each pattern is searched for in the whole line; ".*" stands for what the line names. A line
/// that reports a fault of the player's save, of the server's reply or of the code's own arguments, or a search that
/// may find nothing by design (such as the gift pack for the level just won), reports no missing content.
const std::vector<std::regex>& MissingContentLines() {
    static const std::vector<std::regex> lines = [] {
        const char* const patterns[] = {
            // Effects, templates and other assets
            "没有找到特效：",
            "There is no pooled template ",
            "没有找到名字=.*的资源",
            "^there is no [A-Za-z.:]+ '",
            "文件.*不存在！",
            "ReadFileForStringMobile--->>> .* 不存在",
            "AI Player缺少模板：",
            "A story figure has no template ",
            "A story character has no pet template ",
            "The template .* has no pop-up on its root",
            "The screen .* has no class ",
            "The battle pet has no look for skin ",
            "The battle pet's look has no view",
            "The ally has no look",
            "The ally's look has no view",
            "The ally's gun has no look ",
            "The ally's pet has no look",
            "The ally's pet's look has no view",
            "The companion's weapon .* has no row or model",
            "The companion .* has no row, skin or model",
            "The companion's model .* has no view",
            "The story figure of the skin .* has no TLRoleSkin",
            "monster .* has no Body zone to destroy itself by",
            "找不到轨道名：",
            "TimeLine:.* 没有配置Canvas",
            // Scenes and screens
            "没有找到界面：",
            "没有找到引导界面：",
            "引导步骤.*：场景中没有触发物品",
            "stands in an arena without its core",
            // Sprites, texts, sounds and videos
            "图集中没有找到图片：",
            "没有找到 .* 图集文件",
            "没有配置ID=.*的文本",
            "多语言id为null",
            "没有找到名字为.*的声音类型",
            "视频缺失：",
            // Types and enumerations that the content names
            "没有找到枚举字符串：",
            "没有找到实现接口 .* 的类",
            "不存在退出key：",
            // Table rows: monsters, levels and battles
            "怪物数据配置有误！请确认数据库是否有id=.*的怪物数据",
            "找不到id=.*的怪物",
            "怪物.*的基础数据.*不存在",
            "没有找到章节=.*的关卡",
            "关卡.*不存在！",
            "Level .* names the star task .*, which does not exist",
            "pvp模式找不到：难度=.*的关卡",
            "没有找到符合条件的关卡难度：",
            "每日boss没有第.*章的关卡",
            "PickMonsterDrop任务：配置错误",
            "summoning skill .* has no monster of grade A and level .* to call",
            "The divine board has no offsets for chapter ",
            // Table rows: weapons, properties, buffs and entries
            "没有找到id=.*的武器数据",
            "PVP的玩家没有找到id=.*的武器",
            "找不到类型是.*的武器",
            "找不到id=.*的装备数据",
            "找不到id=.*的词条",
            "没有找到词条：品质=",
            "属性: .* 没有找到，检查数据库配置",
            "没有找到属性名：",
            "RoleUpgradData .*: .* has no element ",
            "The rank-up at level .* has no valid type in ",
            "没有找到id=.*的buff",
            "id=.*的buff数据不存在",
            "buff.*的参数.*缺少难度.*的数值",
            "The battle pet has no skill ",
            "The level's ally has no row ",
            "The ally's gun has no row ",
            "The ally's pet has no skill ",
            "The companion's armour core .* has no row",
            "A story figure has no skin row ",
            // Table rows: items, rewards and skins
            "没有找到掉落类型dropType",
            "没有找到ID=.*的物品 检查数据库配置",
            "没有找到id=.*的物品 请检查数据库配置",
            "没有找到类型=.*品质=.*的物品",
            "掉落包id=.*的物品不存在",
            "找不到id=.*的物品",
            "找不到id=.*的角色装备",
            "没有找到id=.*的物品",
            "配置表中没有找到该id的物品",
            "没有找到id=.*的奖励",
            "MainStarRewardData has no row of index ",
            "names reward .*, which has no row",
            "找不到id=.*的皮肤",
            "没有找到：.*的皮肤数据",
            "没有找到宠物皮肤：",
            "不存在宠物Id为：",
            "不存在宠物蛋Id为：",
            "pvp系统--->>>unknown (skin|pet|armour core|weapon) ",
            "任务配置表中找不到Id = ",
            "的成就不存在",
            // Table rows: the shop
            "找不到id=.*的礼包",
            "广告弹窗：没有金币商品",
            "商店没有可用灵魂石购买的挑战券",
            "商品表中没有存钱罐",
            "存钱罐：没有第一档存钱罐",
            "存钱罐：没有 .* 之后的存钱罐",
            "lends skin .*, which does not exist",
            "no product sells the .* card",
            "no month-card product for widget ",
            "no VIP level has the ID ",
            "no VIP row to add them to",
            "no (day|week)-medal good",
            "The alloy chest has no odds row",
            "The alloy chest has no .* piece for level ",
            "no handbook row for the monster kind ",
        };
        std::vector<std::regex> compiled;
        for (const char* pattern : patterns) {
            compiled.emplace_back(pattern);
        }
        return compiled;
    }();
    return lines;
}

}  // namespace

bool ReportsMissingContent(std::string_view line) {
    return std::ranges::any_of(MissingContentLines(), [&](const std::regex& pattern) {
        return std::regex_search(line.begin(), line.end(), pattern);
    });
}

}  // namespace Driver
