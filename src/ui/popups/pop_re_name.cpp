/*
 * Checks a typed name and gives it to the player's role or to a pet, free, for soul fragments or
 * for an advert. OnOpen picks the subject, and the stored rename count then decides which buttons
 * show and whether money is due. OnRenameBtn splits into the free path, an immediate payment for a
 * pet, and a payment for the role that waits for the server's answer. The advert path joins the
 * free one in RenameByMode.
 */
#include "ui/popups/pop_re_name.h"

#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/input_field.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/data/table.h"
#include "framework/ui/touch_util.h"
#include "game/data/config/common_data.h"
#include "game/data/enums/item_enums.h"
#include "game/pets/pet.h"
#include "game/progression/player_system.h"
#include "game/shop/ad_system.h"
#include "game/startup/common_system.h"
#include "game/startup/game_entry.h"
#include "ui/character/wz_message.h"
#include "ui/shop/advert_offer.h"

namespace Game::UI {
namespace {

using GameObjectEx::ShowIfOrHide;

constexpr char kAdPosition[] = "name_ad";
constexpr char kPetPaidFrom[] = "changename_imp";
constexpr char kPlayerPaidFrom[] = "changename_role";
constexpr int kFirstDigit = '0';
constexpr int kPastDigits = '9';
constexpr int kFirstLetter = 'A';
constexpr int kPastLetters = 'Z';

void Red(std::string_view key) {
    WzMessage::ShowMsgById(key, 1, NotifyType::Top, NotifySubType::Red);
}

void Blue(std::string_view key) {
    WzMessage::ShowMsgById(key, 1, NotifyType::Top, NotifySubType::Blue);
}

// Range leaves out its upper bound, so a draw from '0' to '9' gives 0 to 8.
char Draw(int first, int past) {
    return static_cast<char>(Random::Shared().Range(first, past));
}

}  // namespace

TORVEX_TYPE(PopReName, PopPanel, titleText, reminderText, firstText, price, closeBtn, reNameBtn, buyBtn, adBtn,
            randemBtn, inputField);

// Braced initialisers run left to right, which fixes the order of the draws. The stem "Fox" with
// the draws 0, 7, K and C becomes "Fox07KC".
std::string PopReName::RandomName(const std::string& stem) {
    const char digits[] = {Draw(kFirstDigit, kPastDigits), Draw(kFirstDigit, kPastDigits)};
    const char letters[] = {Draw(kFirstLetter, kPastLetters), Draw(kFirstLetter, kPastLetters)};
    return Format("{0}{1}{2}{3}{4}", stem, std::string(1, digits[0]), std::string(1, digits[1]),
                  std::string(1, letters[0]), std::string(1, letters[1]));
}

// Copies the limits and prices once, so commonData must be loaded before this runs. reNameBtn and
// buyBtn share a handler, which works out from the count whether to charge.
void PopReName::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    const CommonData& common = *CommonSystem::Instance().commonData;
    playerNameLength = common.nameLength;
    petNameLength = common.petNameLength;
    playerReNamePrice = common.reNamePrice;
    petReNamePrice = common.petReNamePrice;
    reNameBtn->onClick.Add(Bind(this, &PopReName::OnRenameBtn));
    buyBtn->onClick.Add(Bind(this, &PopReName::OnRenameBtn));
    adBtn->onClick.Add(Bind(this, &PopReName::OnAdBtn));
    randemBtn->onClick.Add(Bind(this, &PopReName::OnRandemBtn));
    closeBtn->onClick.Add(Bind(this, &PopReName::OnCloseBtn));
}

void PopReName::OnOpen(const Args& args) {
    if (!args.empty()) {
        // Only a non-null pet in second place selects pet mode; PetReName alone, or with a null
        // pet, opens as a rename of the role.
        if (args.size() >= 2 && args[1].Is<Ptr<Pet>>() && args[1].As<Ptr<Pet>>()) {
            reName = args[0].As<ReName>();
            pet = args[1].As<Ptr<Pet>>();
            titleText->SetText(ToLocalizationText("exw52"));
            price->SetText(std::to_string(petReNamePrice));
        } else {
            reName = ReName::PlayerReName;
            pet = nullptr;
            titleText->SetText(ToLocalizationText("exw51"));
            price->SetText(std::to_string(playerReNamePrice));
            playerRandomName = CommonSystem::Instance().commonData->playerRandomName;
        }
        // RenameCount reads reName and pet, so both must be chosen before this.
        SetBtn(RenameCount());
        SetText(RenameCount());
        reminderText->SetText(ToLocalizationText("exw07"));
    }
    if (GameEntry::isInitOtherSystem3) aDItem = ADSystem::Instance().GetItemBuyType(ADType::AD_Rename);
    if (canAd) AdvertOffer::ReportShown(kAdPosition);
    // The first naming of the role hides closeBtn and must not be left by the escape key either;
    // OnClose turns the key back on.
    TouchUtil::EnableEscape(false);
}

void PopReName::OnClose() {
    TouchUtil::EnableEscape(true);
}

int PopReName::RenameCount() const {
    if (reName == ReName::PetReName && pet && pet->petInfo && pet->petInfo->playerPetData) {
        return pet->petInfo->playerPetData->reNameCount;
    }
    return PlayerSystem::Instance().reNameCount();
}

// A pet has one free naming, at count 0; the role has two, at counts 0 and 1, and pays from count
// 2. These limits must agree with IsNeedMoney, or a button offered as free would charge.
void PopReName::SetBtn(int count) {
    const bool isPet = reName == ReName::PetReName;
    const bool isFree = isPet ? count == 0 : count <= 1;
    ShowIfOrHide(reNameBtn, isFree);
    ShowIfOrHide(buyBtn, !isFree);
    ShowIfOrHide(adBtn, !isFree);
    ShowIfOrHide(randemBtn, !isPet && count == 0);
    // The first naming of the role cannot be left.
    ShowIfOrHide(closeBtn, isPet || count > 0);
}

void PopReName::SetText(int count) {
    ShowIfOrHide(firstText, reName == ReName::PetReName ? count == 0 : count == 1);
}

bool PopReName::IsNeedMoney() const {
    return reName == ReName::PetReName ? RenameCount() > 0 : RenameCount() > 1;
}

std::string PopReName::Name() const {
    return inputField->GetText();
}

bool PopReName::IsInputText() const {
    if (!Name().empty()) return true;
    Red("extips62");
    return false;
}

bool PopReName::IsMatch() const {
    if (Name().find('*') == std::string::npos) return true;
    Red("extips19");
    return false;
}

// Length is counted in UTF-16 units, not bytes, so a common Chinese character counts one and an
// emoji such as a grinning face two. The limit itself is excluded: with a limit of 8, 7 units pass
// and 8 are refused.
bool PopReName::IsOutText() const {
    const int limit = reName == ReName::PetReName ? petNameLength : playerNameLength;
    if (static_cast<int>(ToUtf16(Name()).size()) < limit) return true;
    Red("extips50");
    return false;
}

// Stops at the first failure, so a bad name raises one toast and not several.
bool PopReName::IsNameAccepted() const {
    return IsInputText() && IsMatch() && IsOutText();
}

bool PopReName::IsNewName() const {
    const bool isNew = reName == ReName::PetReName ? !(pet && pet->petInfo && pet->petInfo->playerPetData &&
                                                       pet->petInfo->playerPetData->name == Name())
                                                   : PlayerSystem::Instance().IsCanReName(Name());
    if (!isNew) Red("extips49");
    return isNew;
}

void PopReName::OnRenameBtn() {
    if (isRequesting_ || !IsNameAccepted()) return;
    if (!IsNeedMoney()) return RenameByMode();
    if (reName == ReName::PetReName) return PayForPetRename();
    AskForPaidPlayerRename();
}

void PopReName::PayForPetRename() {
    // The same name is refused before anything is paid, rather than after.
    if (!IsNewName()) return;
    // The price and the pet's new name reach the save together.
    const TableWriteGroup paidWithTheName;
    if (!PlayerSystem::Instance().TryCostCurrency(CurrencyType::SoulFragment, petReNamePrice, nullptr, kPetPaidFrom)) {
        return Red("uist04");
    }
    PetReName();
}

// Only the balance is checked here; the fragments are taken in OnServerAnswer, so a name the
// server refuses costs nothing.
void PopReName::AskForPaidPlayerRename() {
    PlayerSystem& player = PlayerSystem::Instance();
    if (!player.IsSoulEnough2ModifyPlayerName()) return Red("uist04");
    if (!IsNewName()) return;
    // Set before the request goes out, so an answer that arrives during the call still leaves the
    // flag cleared.
    isRequesting_ = true;
    player.RequestModifyPlayerName(Name(), Bind(this, &PopReName::OnServerAnswer));
}

void PopReName::OnServerAnswer(bool isAccepted) {
    isRequesting_ = false;
    if (!isAccepted) return Red("exw104");
    PlayerSystem& player = PlayerSystem::Instance();
    // The price and the new name reach the save together.
    const TableWriteGroup paidWithTheName;
    if (!player.TryCostCurrency(CurrencyType::SoulFragment, playerReNamePrice, nullptr, kPlayerPaidFrom)) {
        return Red("uist04");
    }
    player.SetPlayerName(Name(), true);
    Blue("extips20");
    OnCloseBtn();
}

// Charges nothing itself: the caller has found the rename free, or an advert or card has covered
// it.
void PopReName::RenameByMode() {
    if (reName == ReName::PetReName) return PetReName();
    PlayerReName();
}

void PopReName::PlayerReName() {
    if (!IsNewName()) return;
    PlayerSystem::Instance().SetPlayerName(Name(), true);
    Blue("adtips101");
    OnCloseBtn();
}

void PopReName::PetReName() {
    if (!IsNewName()) return;
    pet->Rename(Name());
    CallbackAt(0)();
    Blue("extips20");
    OnCloseBtn();
}

void PopReName::OnAdBtn() {
    canAd = false;
    // A name that would be refused is stopped before the advert starts. The press is reported here
    // because offer.Press is not reached.
    if (isRequesting_ || !IsNameAccepted() || !IsNewName()) {
        AdvertOffer::ReportClick(kAdPosition);
        return;
    }
    const auto reward = [this] {
        if (aDItem) aDItem->GetReward();
    };
    const AdvertOffer offer{
        .type = ADType::AD_Rename,
        .position = kAdPosition,
        .onCardUsed = Bind(this,
                           [this, reward] {
                               Blue("adtips101");
                               RenameByMode();
                               reward();
                           }),
        .onRewarded = Bind(this,
                           [this, reward] {
                               RenameByMode();
                               reward();
                           }),
        .onReport = Bind(this, [this] { canAd = true; }),
    };
    offer.Press(aDItem);
}

// playerRandomName holds text keys joined by '_'; one is picked and translated before the digits
// and letters are added. It is filled only in role mode, the one mode where this button shows.
void PopReName::OnRandemBtn() {
    const std::vector<std::string> stems = Split(playerRandomName, '_');
    if (stems.empty()) return;
    randName = ToLocalizationText(stems[Random::Shared().Range(0, static_cast<int>(stems.size()))]);
    inputField->SetText(RandomName(randName));
}

void PopReName::OnCloseBtn() {
    // Taken before Close, so the continuation holds its own copy. The field is cleared last, after
    // the callback.
    const Action callBack = CallbackAt(0);
    Close(Bind(this, [this, callBack] {
        if (callBack) callBack();
        inputField->SetText("");
    }));
}

}  // namespace Game::UI
