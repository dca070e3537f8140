/*
 * Handles redeem codes, the community link and the policy pages. A code goes from the input field
 * to RedeemSystem, and its answer returns to OnRedeemed, which shows a failure toast or a panel
 * with the rewards merged by MergeShows. The link buttons take their addresses from GameConfig and
 * pass through OpenWebAddress, which hands the host nothing but http and https addresses.
 */
#include "ui/settings/settings_service_tabs.h"

#include <map>

#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/input_field.h"
#include "engine/core/reflection.h"
#include "engine/host/host.h"
#include "framework/core/config/game_config.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/enums/hint.h"
#include "game/data/enums/screen_names.h"
#include "game/items/item_info.h"
#include "game/items/rewards/reward.h"
#include "game/services/redeem_system.h"
#include "game/services/statistics_system.h"
#include "ui/lobby/lobby_ui.h"

namespace Game::UI {

TORVEX_TYPE(PopSetting_Conversion, Component, doneBtn, pasteBtn, infoBtn, inputField);
TORVEX_TYPE(PopSetting_Discord, Component, btn);
TORVEX_TYPE(PopSetting_Comment, IPrefabPoolable, btn);
TORVEX_TYPE(PopSetting_Policy, Component, btn1, btn2);

namespace {

/// The currencies that are summed into one row each, in the order they are shown.
struct Currency {
    ItemShowType type;
    // Builds the one row that stands for the whole sum.
    Ptr<ItemShow> (*make)(int count);
};

// The order of the entries is the order of the rows. A currency without an entry is treated as an
// item by MergeShows and dropped if it is not an ItemShow_Item.
constexpr Currency kCurrencies[] = {
    {ItemShowType::Soul, ItemShow::CreateItemShowBySoul},
    {ItemShowType::Gold, ItemShow::CreateItemShowByGold},
    {ItemShowType::Exp, ItemShow::CreateItemShowByExp},
    {ItemShowType::VipCount, ItemShow::CreateItemShowByVipCount},
    {ItemShowType::Medal, ItemShow::CreateItemShowByMedal},
    {ItemShowType::DivineSkillPoint, ItemShow::CreateItemShowByDivineSkillPoint},
};

// Null means that the type is not summed as a currency.
const Currency* CurrencyOf(ItemShowType type) {
    for (const Currency& currency : kCurrencies) {
        if (currency.type == type) return &currency;
    }
    return nullptr;
}

// Tests the prefix alone, in lower case and including the slashes; the rest of the address is not
// examined.
bool IsWebAddress(const std::string& url) {
    return url.starts_with("https://") || url.starts_with("http://");
}

}  // namespace

bool OpenWebAddress(const std::string& url) {
    if (!IsWebAddress(url)) return false;
    Host::OpenUrl(url);
    return true;
}

void OpenCommunityLink() {
    OpenWebAddress(GameConfig::Config().communityUrl);
    // The use is recorded whether or not an address was opened, as the result above is not
    // consulted.
    StatisticsSystem::Instance().UpdateAnalytics(AnalyticsType::discord, true);
}

// Redeem codes

void PopSetting_Conversion::OnCreated() {
    doneBtn->onClick.Add(Bind(this, &PopSetting_Conversion::OnDoneBtn));
    pasteBtn->onClick.Add(Bind(this, &PopSetting_Conversion::OnPasteBtn));
    infoBtn->onClick.Add(Bind(this, &PopSetting_Conversion::OnInfoBtn));
}

void PopSetting_Conversion::Init() {
    GameObjectEx::Show(&Owner());
}

void PopSetting_Conversion::OnPasteBtn() {
    inputField->SetText(Host::Clipboard());
}

void PopSetting_Conversion::OnInfoBtn() {
    UIMgr::Pop(PopPanel::Create(PopName::PopCountInfoShow, {UIName::Main, Hint::Setting}), PopType::Now);
}

void PopSetting_Conversion::OnDoneBtn() {
    const std::string code = inputField->GetText();
    // Nothing to ask the server about.
    if (code.empty()) return OnRedeemed(false, {});
    RedeemSystem::Instance().Redeem(code, Bind(this, &PopSetting_Conversion::OnRedeemed));
}

// Receives the server's answer and also the local refusal of an empty code. On failure the rewards
// are ignored.
void PopSetting_Conversion::OnRedeemed(bool ok, const std::vector<Ptr<Reward>>& rewards) {
    if (!ok) return LobbyUI::Toast("CDKEYfailure");
    // The success toast is attached to the panel as a listener instead of being shown right here.
    UIMgr::Pop(PopPanel::Create(PopName::PopGetItems, {MergeShows(rewards)})
                   .AddListener(Bind(this, [] { LobbyUI::Toast("CDKEYsuccess", NotifySubType::Blue); }))
                   .SetBlur(true),
               PopType::Now);
}

// Merges in one pass over all rewards and appends the currencies at the end. Item 7 twice, 50
// gold, one of item 9, item 7 three times and 30 gold become item 7 with 5, item 9 with 1 and a
// gold row of 80.
ItemShows PopSetting_Conversion::MergeShows(const std::vector<Ptr<Reward>>& rewards) {
    ItemShows items;
    // Serves for lookup alone: the map sorts by id, while items keeps the order of arrival.
    std::map<int, Ptr<ItemShow>> itemsById;
    std::map<ItemShowType, int> sums;
    for (const Ptr<Reward>& reward : rewards) {
        for (const Ptr<ItemShow>& row : reward->GetAllItemShow()) {
            if (row->itemShowType == ItemShowType::TalentPoints) continue;
            if (CurrencyOf(row->itemShowType)) {
                sums[row->itemShowType] += row->count;
                continue;
            }
            const Ptr<ItemShow_Item> item = row.As<ItemShow_Item>();
            // Rows that are not items, or items without their data, have no id to merge by and are
            // left out.
            if (!item || !item->itemInfo || !item->itemInfo->itemData) continue;
            const int id = item->itemInfo->itemData->ID;
            if (const auto merged = itemsById.find(id); merged != itemsById.end()) {
                // The map and the list share the same row object, so raising the count here also
                // changes the row already in items.
                merged->second->AddCount(item->count);
                continue;
            }
            itemsById[id] = item;
            items.push_back(item);
        }
    }
    for (const Currency& currency : kCurrencies) {
        // Indexing the map gives 0 for a currency that did not occur, so it gets no row.
        if (sums[currency.type] != 0) items.push_back(currency.make(sums[currency.type]));
    }
    return items;
}

// Community

void PopSetting_Discord::OnCreated() {
    btn->onClick.Add(Bind(this, &PopSetting_Discord::OnBtn));
}

void PopSetting_Discord::Init() {
    GameObjectEx::Show(&Owner());
}

void PopSetting_Policy::OnCreated() {
    // The address is read from the config at each press, not once at creation.
    btn1->onClick.Add(Bind(this, [] { OpenWebAddress(GameConfig::Config().privacyPolicyUrl); }));
    btn2->onClick.Add(Bind(this, [] { OpenWebAddress(GameConfig::Config().termsOfUseUrl); }));
}

void PopSetting_Policy::Init() {
    GameObjectEx::Show(&Owner());
    // Uses the same test as OpenWebAddress, so that a button is not shown for an address that
    // would be refused.
    GameObjectEx::ShowIfOrHide(btn1, IsWebAddress(GameConfig::Config().privacyPolicyUrl));
    GameObjectEx::ShowIfOrHide(btn2, IsWebAddress(GameConfig::Config().termsOfUseUrl));
}

// Both this button and the community tab end in OpenCommunityLink, so a change to the link or its
// analytics reaches both.
void PopSetting_Comment::OnCreated() {
    btn->onClick.Add(Bind(this, &PopSetting_Comment::OnBtn));
}

Ref<PopSetting_Comment> PopSetting_Comment::Allocate(const std::string& name) {
    return PoolableUtil::AllocatePrefab<PopSetting_Comment>(name);
}

void PopSetting_Comment::Init() {
    GameObjectEx::Show(&Owner());
}

}  // namespace Game::UI
