/*
 * Runs two pop-ups: one grants a randomly drawn reward in return for an advert or card, the other
 * shows a chapter's name and description. In the sweep, opening draws and previews a reward, and
 * pressing the advert button hands control to AdvertOffer, whose success callbacks lead to
 * OnAdEnd. The reward drawn at opening is held until then, so what is previewed and what is
 * granted come from one object. The chapter pop-up only reads data and fills its texts.
 */
#include "ui/popups/conquer_popups.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/base/text.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/text.h"
#include "engine/core/reflection.h"
#include "framework/core/collections/random_choice.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/splite_key.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/level_data.h"
#include "game/data/enums/screen_names.h"
#include "game/data/enums/shop_enums.h"
#include "game/items/item_show.h"
#include "game/items/item_system.h"
#include "game/items/rewards/reward.h"
#include "game/progression/hell_way_system.h"
#include "game/shop/ad_system.h"
#include "ui/character/item_prefab.h"
#include "ui/character/reward_list.h"
#include "ui/character/wz_message.h"
#include "ui/popups/pop_arguments.h"
#include "ui/shop/advert_offer.h"

namespace Game::UI {

TORVEX_TYPE(PopCounquerSweep, PopPanel, adBtn, closeBtn, trans);
TORVEX_TYPE(PopChapterInfoShow, PopPanel, nameText, chapterInfoText, closeBtn1, closeBtn2);

namespace {

using GameObjectEx::ShowIfOrHide;

constexpr char kAdPosition[] = "starbox_ad";

/// The rows of a granted reward, each material row counting as one unit of its item, merged after the others.
ItemShows MergeMaterials(const ItemShows& rows) {
    // Two Material rows of id 7 with a weapon between them come out as the weapon, then one row of
    // id 7 with count 2. The amount a source row carries is not read.
    ItemShows merged;
    std::vector<int> order;
    std::map<int, int> counts;
    for (const Ptr<ItemShow>& row : rows) {
        const auto item = row.As<ItemShow_Item>();
        // Rows of other kinds, and materials without item info to supply an id, pass through
        // unchanged and in their order.
        if (row->itemShowType != ItemShowType::Material || !item || !item->itemInfo) {
            merged.push_back(row);
            continue;
        }
        const int id = item->itemInfo->id;
        // The test comes before the increment because ++counts[id] inserts the id. The list keeps
        // ids in order of first appearance, where walking the map would sort them.
        if (!counts.contains(id)) order.push_back(id);
        ++counts[id];
    }
    for (const int id : order) {
        merged.push_back(ItemShow::CreateItemShowByItem(ItemSystem::Instance().CreateItemInfo(id), counts[id]));
    }
    return merged;
}

}  // namespace

void PopCounquerSweep::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    adBtn->onClick.Add(Bind(this, &PopCounquerSweep::OnAdBtn));
    closeBtn->onClick.Add(Closer());
}

void PopCounquerSweep::OnOpen(const Args& args) {
    rewardStr = ArgumentAt(args, 0).ToString();
    const std::vector<std::string> ids = Split(rewardStr, SpliteKey::splite1);
    // Drawing needs at least one id, so an empty list gives 0, which the reward line below takes
    // as no reward.
    rewardId = ids.empty() ? 0 : ToInt(ListEx::Random(ids));
    adItem = ADSystem::Instance().GetItemBuyType(ADType::AD_SweepConquer);
    reward = rewardId > 0 ? Reward::CreateReward(rewardId, RewardFrom::Other) : nullptr;

    // Emptied before filling, so rows of an earlier draw do not mix with the new ones.
    trans->Clear();
    if (reward) {
        for (const Ptr<ItemShow>& row : reward->GetAllItemShow()) {
            trans->Add(row, Hint::PopNone).ShowEndEffect();
        }
    }
    // Without a reward there is nothing to sweep for.
    ShowIfOrHide(adBtn, reward != nullptr);
}

void PopCounquerSweep::OnClose() {
    trans->Clear();
}

void PopCounquerSweep::OnAdBtn() {
    // A used card and a watched advert end in the same handler. When there is no placement the
    // pop-up just closes, and nothing is granted.
    const Action grant = Bind(this, &PopCounquerSweep::OnAdEnd);
    AdvertOffer{.type = ADType::AD_SweepConquer,
                .position = kAdPosition,
                .onCardUsed = grant,
                .onRewarded = grant,
                .onNoPlacement = Bind(this, [this] { Close(); })}
        .Press(adItem);
}

void PopCounquerSweep::OnAdEnd() {
    // Granted once: the pop-up closes with it, and the next opening draws again.
    const Ptr<Reward> granted = std::exchange(reward, nullptr);
    // Closing comes before the null check, so a repeated call, which finds the reward already
    // taken, still closes but grants nothing.
    Close();
    if (!granted) return;

    granted->GetReward();
    // The list shown is built from the rows reported on getting the reward, not from those of the
    // preview.
    UIMgr::Pop(PopPanel::Create(PopName::PopGetItems, {MergeMaterials(granted->GetAllItemShowOnGet())}), PopType::Now);
    WzMessage::ShowMsgById("adtips102", 1, NotifyType::Top, NotifySubType::Blue);
}

void PopChapterInfoShow::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    closeBtn1->onClick.Add(Closer());
    closeBtn2->onClick.Add(Closer());
}

void PopChapterInfoShow::OnOpen(const Args& args) {
    if (args.empty()) return;
    // An empty chapter argument keeps the chapter of an earlier opening, which is then shown
    // again.
    if (const auto shown = args[0].As<Ptr<Chapter4HellWay>>()) chapter = shown;
    if (!chapter || !chapter->chapterInfo) return;
    nameText->SetText(ToLocalizationText(chapter->chapterInfo->name));
    chapterInfoText->SetText(ToLocalizationText(chapter->chapterInfo->describe));
}

}  // namespace Game::UI
