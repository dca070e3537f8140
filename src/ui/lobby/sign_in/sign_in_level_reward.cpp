/*
 * Lists the gifts of player levels in pooled cells, made in batches, and pays a gift once by its
 * button or twice after an advert. Init sorts the gifts, fills the cells and glides the scroll bar
 * to the first gift that can be taken; OnScroll then queues Load, which appends cells until there
 * is one per gift. Position ties the parts together: cells[i] shows playerLevelGifts[i], so cells
 * have to be appended in order. Each cell keeps the reward rows it read in its Init and builds its
 * pop-ups from them.
 */
#include "ui/lobby/sign_in/sign_in_level_reward.h"

#include <algorithm>
#include <array>

#include "engine/animation/tweens.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/scroll_bar.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/reflection.h"
#include "framework/core/pools/poolable_util.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/tasks/coroutine_mgr.h"
#include "framework/ui/panels/pop_panel.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/shop_data.h"
#include "game/data/enums/hint.h"
#include "game/data/enums/screen_names.h"
#include "game/items/item_info.h"
#include "game/items/rewards/reward.h"
#include "game/progression/player_level_gift.h"
#include "game/progression/player_system.h"
#include "game/shop/ad_system.h"
#include "ui/character/reward_list.h"
#include "ui/character/wz_message.h"
#include "ui/lobby/sign_in/sign_in_panel.h"
#include "ui/shop/advert_offer.h"

namespace Game::UI {

TORVEX_TYPE(LevelGiftPackageItem, Component, adBtn, getBtn, rewardBtn, levelText, needLevelText, itemPrefabs, getImage,
            getReward);
TORVEX_TYPE(PopSign_LevelReward, Component, vecScor, levelGiftPackageItem, trans, firstLoad, againInitCount);

namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

constexpr char kAdPosition[] = "chip_ad";
/// The qualities a cell shows, best first; other qualities are granted but not shown.
constexpr std::array kShownQualities{Quality::Red,   Quality::Orange, Quality::Purple, Quality::Blue,
                                     Quality::Green, Quality::White,  Quality::Gray};
/// The first scroll past this point loads more.
constexpr float kFirstLoadValue = 0.8f;
/// The list glides to the first gift that can be taken in this time.
constexpr float kScrollSeconds = 0.1f;

void ShowGranted(const ItemShows& rows) {
    UIMgr::Pop(PopPanel::Create(PopName::PopGetItems, {rows}).SetBlur(true), PopType::Now);
}

/// Rows of one kind merged by item id, in the order their ids were first seen.
class MergedItems {
public:
    // Rows that are not an ItemShow_Item, or that carry no item info, are dropped, as there is no
    // id to merge them by. Id 7 added with count 3 and again with count 2 leaves one entry of 5.
    void Add(const Ptr<ItemShow>& row) {
        const auto* item = dynamic_cast<const ItemShow_Item*>(row.Get());
        if (!item || !item->itemInfo) return;
        const int id = item->itemInfo->id;
        const auto found = std::ranges::find_if(entries_, [id](const Entry& entry) { return entry.id == id; });
        if (found != entries_.end()) {
            found->count += row->count;
        } else {
            entries_.push_back({id, item->itemInfo, row->count});
        }
    }

    void AppendTo(ItemShows& rows) const {
        for (const Entry& entry : entries_)
            rows.push_back(ItemShow::CreateItemShowByItem(entry.info, entry.count));
    }

private:
    struct Entry {
        int id;
        Ptr<IItemInfo> info;
        int count;
    };
    std::vector<Entry> entries_;
};

}  // namespace

// Sorts the rows by kind in one pass, then appends the kinds in a fixed order, so the order of the
// input matters only within a kind. For a doubled gift of 50 gold and one skin, the result is the
// skin twice and then one gold row of 100.
ItemShows MergeRewardRows(const ItemShows& rows) {
    MergedItems materials;
    MergedItems consumables;
    int soul = 0;
    int gold = 0;
    int medal = 0;
    ItemShows skins, petSkins, headBoxes, dealChests, petEggs;
    for (const Ptr<ItemShow>& row : rows) {
        switch (row->itemShowType) {
            case ItemShowType::Material:
                materials.Add(row);
                break;
            case ItemShowType::Consumables:
                consumables.Add(row);
                break;
            case ItemShowType::Soul:
                soul += row->count;
                break;
            case ItemShowType::Gold:
                gold += row->count;
                break;
            case ItemShowType::Medal:
                medal += row->count;
                break;
            case ItemShowType::Skin:
                skins.push_back(row);
                break;
            case ItemShowType::PetSkin:
                petSkins.push_back(row);
                break;
            case ItemShowType::HeadBox:
                headBoxes.push_back(row);
                break;
            case ItemShowType::DealChest:
                dealChests.push_back(row);
                break;
            case ItemShowType::PetEgg:
                petEggs.push_back(row);
                break;
            default:
                break;
        }
    }

    ItemShows merged;
    const auto append = [&merged](const ItemShows& list) { merged.insert(merged.end(), list.begin(), list.end()); };
    append(skins);
    append(petSkins);
    append(headBoxes);
    consumables.AppendTo(merged);
    if (soul > 0) merged.push_back(ItemShow::CreateItemShowBySoul(soul));
    if (gold > 0) merged.push_back(ItemShow::CreateItemShowByGold(gold));
    if (medal > 0) merged.push_back(ItemShow::CreateItemShowByMedal(medal));
    append(dealChests);
    materials.AppendTo(merged);
    append(petEggs);
    return merged;
}

Ref<LevelGiftPackageItem> LevelGiftPackageItem::Allocate(std::string_view name) {
    return PoolableUtil::AllocatePrefab<LevelGiftPackageItem>(name);
}

void LevelGiftPackageItem::OnCreated() {
    getBtn->onClick.Add(Bind(this, &LevelGiftPackageItem::OnGetBtn));
    rewardBtn->onClick.Add(Bind(this, [] { WzMessage::ShowMsgById("signin17"); }));
    adBtn->onClick.Add(Bind(this, &LevelGiftPackageItem::OnAdBtn));
}

void LevelGiftPackageItem::Init(const Ptr<PlayerLevelGift>& gift) {
    playerLevelGift = gift;
    // A gift without a reward leaves this empty. The pop-ups use this full list, the cell only
    // showList.
    itemShows = gift->reward() ? gift->reward()->GetAllItemShow() : ItemShows();
    levelText->SetText(std::to_string(gift->data()->level));
    adItem = ADSystem::Instance().GetItemBuyType(ADType::AD_LevelGift);

    showList.clear();
    // With the qualities in the outer loop and the rows in the inner one, rows of the same quality
    // keep the gift's own order.
    for (const Quality quality : kShownQualities) {
        for (const Ptr<ItemShow>& row : itemShows) {
            if (row->quality == quality) showList.push_back(row);
        }
    }
    itemPrefabs->Show(showList, Hint::Sign);

    // The two flags give three looks: level not reached shows needLevelText, reached but not taken
    // shows getImage, and reached and taken shows getReward with rewardBtn.
    const bool isTaken = gift->isGetReward();
    const bool isReached = gift->IsOverLevel();
    ShowIfOrHide(getReward, isTaken && isReached);
    ShowIfOrHide(rewardBtn, isTaken && isReached);
    ShowIfOrHide(needLevelText, !isReached);
    ShowIfOrHide(getImage, isReached && !isTaken);
}

void LevelGiftPackageItem::SetLockIcon() {
    Hide(getImage);
    Hide(rewardBtn);
}

void LevelGiftPackageItem::ShowTaken() {
    Hide(getImage);
    Show(rewardBtn);
    Show(getReward);
}

void LevelGiftPackageItem::OnGetBtn() {
    playerLevelGift->GetReward();
    ShowTaken();
    ShowGranted(itemShows);
}

void LevelGiftPackageItem::OnAdBtn() {
    const Action take = Bind(this, [this] {
        WzMessage::ShowMsgById("adtips102", 1, NotifyType::Top, NotifySubType::Blue);
        TakeByAdvert();
    });
    // Recorded as the lost-battle advert; the placement's own reward is not claimed.
    AdvertOffer{.type = ADType::AD_BattleEndFail, .position = kAdPosition, .onCardUsed = take, .onRewarded = take}
        .Press(adItem);
}

void LevelGiftPackageItem::TakeByAdvert() {
    // The screen offers the advert only on a gift that can be taken; once taken, it pays nothing more.
    if (playerLevelGift->isGetReward()) return;
    playerLevelGift->GetReward();
    // The second payment: the call above takes the gift, and this one grants its reward once more.
    // The pop-up lists the stored rows doubled to match.
    if (playerLevelGift->reward()) playerLevelGift->reward()->GetReward();
    ItemShows twice = itemShows;
    twice.insert(twice.end(), itemShows.begin(), itemShows.end());
    ShowTaken();
    ShowGranted(MergeRewardRows(twice));
}

void PopSign_LevelReward::OnCreated() {
    if (vecScor) vecScor->onValueChanged.Add(Bind(this, &PopSign_LevelReward::OnScroll));
}

void PopSign_LevelReward::Init() {
    playerLevelGifts = PlayerSystem::Instance().playerLevelGifts();
    // Cells are filled by position in this vector, so it has to be sorted before any of them is.
    // Gifts of equal level keep their order.
    std::ranges::stable_sort(playerLevelGifts, {},
                             [](const Ptr<PlayerLevelGift>& gift) { return gift->data()->level; });

    const auto takeable = std::ranges::find_if(
        playerLevelGifts, [](const Ptr<PlayerLevelGift>& gift) { return gift->IsOverLevel() && !gift->isGetReward(); });
    // The bar stands at 1 for the first gift and falls toward 0, so the position is counted from
    // the end. With 20 gifts and the first takeable one at position 5, the target is (20 - 5) / 20
    // = 0.75. An empty list takes the 1.f branch, so nothing is divided by 0.
    const float count = static_cast<float>(playerLevelGifts.size());
    const float target = takeable == playerLevelGifts.end()
                             ? 1.f
                             : (count - static_cast<float>(takeable - playerLevelGifts.begin())) / count;

    // While there are no cells, at most firstLoad of them are made; later calls refill the ones
    // already there, however many, and hide those without a gift.
    if (cells.empty()) {
        const std::size_t made = std::min(static_cast<std::size_t>(firstLoad), playerLevelGifts.size());
        for (std::size_t i = 0; i < made; ++i)
            AddCell(i);
    } else {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            ShowIfOrHide(cells[i], i < playerLevelGifts.size());
            if (i < playerLevelGifts.size()) cells[i]->Init(playerLevelGifts[i]);
        }
    }
    Show(this);
    // A glide left from an earlier Init would go on setting the bar against the new one.
    Tweens::Kill(scrollTween_);
    if (vecScor) {
        scrollTween_ = Tweens::Float(vecScor->GetValue(), target, kScrollSeconds, Bind(this, [this](float value) {
                                         if (vecScor) vecScor->SetValue(value);
                                     }));
    }
}

// The position must be below the number of gifts, or at() throws, and equal to cells.size(),
// because the cell is appended and later refilled by its place in cells.
Ref<LevelGiftPackageItem> PopSign_LevelReward::AddCell(std::size_t position) {
    const Ref<LevelGiftPackageItem> cell = LevelGiftPackageItem::Allocate(levelGiftPackageItem);
    cell->Owner().SetParent(trans, Keep::Local);
    cell->Owner().SetLocalPosition(Vector3(0, 0, 0));
    cell->Owner().SetLocalScale(Vector3(1, 1, 1));
    cell->SetIndex(static_cast<int>(position));
    cell->Init(playerLevelGifts.at(position));
    cells.push_back(cell);
    return cell;
}

void PopSign_LevelReward::OnScroll(float value) {
    if (cells.size() >= playerLevelGifts.size()) return;
    // The same arithmetic as ScrollBatches::IsDue, kept in this tab's own fields. With the
    // defaults the second batch is due below 0.1 - 0.09 / 4.06, about 0.078, and first then drops
    // by half that step to about 0.089.
    subValue =
        (firstValue + firstValue * static_cast<float>(intCount)) / (2 * (firstValue + static_cast<float>(intCount)));
    if (value < kFirstLoadValue && intCount == 1) {
        intCount = 2;
        CoroutineMgr::CreatCoroutine(Load(), CoroutinePriority::Queue);
    } else if (value < first - subValue) {
        first -= subValue / static_cast<float>(intCount);
        CoroutineMgr::CreatCoroutine(Load(), CoroutinePriority::Queue);
        ++intCount;
    }
}

// Goes by cells.size() at the time it runs, so queued batches continue one another: with 25 gifts
// and 10 cells, the next two add 10 and then 5. There is no wait between cells; co_return is what
// makes this a coroutine.
Routine PopSign_LevelReward::Load() {
    for (int i = 0; i < againInitCount && cells.size() < playerLevelGifts.size(); ++i) {
        AddCell(cells.size())->Owner().SetLocalScale(Vector3(1, 1, 0));
    }
    co_return;
}

}  // namespace Game::UI
