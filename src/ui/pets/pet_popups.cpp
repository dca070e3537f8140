/*
 * Runs three pet dialogs: one lists the gains of a level-up, one sells a further pet slot, and one
 * shows a pet's details and can let it go. Each connects its buttons in Init and fills its content
 * in OnOpen from the arguments and the game's systems. Results go back through the opener's
 * callback 0, which runs when the level-up closes, when a slot is bought or when a pet is
 * released. Letting a pet go first closes the details, then asks for confirmation, and only then
 * checks the pet's state.
 */
#include "ui/pets/pet_popups.h"

#include <charconv>
#include <cmath>

#include "engine/base/text.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/text.h"
#include "engine/canvas/ui_rect.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/ui/panels/ui_mgr.h"
#include "game/data/config/common_data.h"
#include "game/data/data_system.h"
#include "game/data/enums/hint.h"
#include "game/data/enums/screen_names.h"
#include "game/items/item_system.h"
#include "game/pets/pet_system.h"
#include "game/progression/player_system.h"
#include "game/startup/audio_system.h"
#include "game/startup/common_system.h"
#include "ui/character/pet_panel.h"
#include "ui/character/ui_cache.h"
#include "ui/character/wz_message.h"
#include "ui/lobby/pop_player_level_up.h"
#include "ui/showcase/ui3d_show_pet_system.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;

// With six properties in the table of PopPetLevelUp, a level-up can need more rows than one column
// takes.
constexpr size_t kMostRowsInOneColumn = 4;
constexpr char kLevelUpSound[] = "us_shengji";
constexpr char kOpenSound[] = "us_tanwu";
constexpr char kRefusedSound[] = "us_jingshi";
constexpr char kRowIcon[] = "damage";

void Toast(std::string_view key, NotifySubType colour) {
    WzMessage::ShowMsgById(key, 1, NotifyType::Top, colour);
}

/// The entry of a list that the layout sets for each value of an enumeration; empty past its end.
const std::string& EntryAt(const std::vector<std::string>& list, int index) {
    // Static because the function returns a reference; a local string would be gone by the time
    // the caller reads it.
    static const std::string none;
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[index] : none;
}

// Rounds up to a whole number, so 2.1 is shown as 3.
std::string CeilText(float value) {
    return std::to_string(static_cast<long long>(std::ceil(value)));
}

}  // namespace

TORVEX_TYPE(PopPetLevelUp, PopPanel, levelText, grid, playerLevelUPPrefabs, closeBtn);
TORVEX_TYPE(PopPetUnClock, PopPanel, contentText, yesBtn, noBtn);
TORVEX_TYPE(PopPetInformtion, PopPanel, levelText, nameText, expText, expImage, expBg, typeImage, typeText, stateText,
            qualityText, petIcon, petskillImage, petSkillText, petDec, closeBtn1, closeBtn2, getBtn1, getBtn2, letGoBtn,
            qualitylist, typeList, typeIconList, petStateList);

// Level-up

void PopPetLevelUp::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    closeBtn->onClick.Add(Closer());
}

void PopPetLevelUp::OnOpen(const Args& args) {
    AudioSystem::PlayAudio(kLevelUpSound);
    // Cleared on opening as well as on closing, since the rows below are appended and would
    // otherwise follow those of an earlier opening.
    ClearLists();
    // The arguments are, in order, the properties before, the properties after and the pet. The
    // pet may be left out, and the level text is then blank.
    if (args.size() > 0 && args[0].Is<PetChangableProperty>()) befo = args[0].As<PetChangableProperty>();
    if (args.size() > 1 && args[1].Is<PetChangableProperty>()) end = args[1].As<PetChangableProperty>();
    pet = args.size() > 2 ? args[2].As<Ptr<Pet>>() : nullptr;
    levelText->SetText(pet ? std::to_string(pet->petInfo->playerPetData->level) : std::string());

    // Pairs each property with the key of its name, in display order. A new property needs just a
    // line here, as long as the layout has enough row prefabs.
    const struct {
        float PetChangableProperty::* value;
        const char* key;
    } kRows[] = {
        {&PetChangableProperty::damage, "uip90"},
        {&PetChangableProperty::walkSpeed, "uip91"},
        {&PetChangableProperty::runSpeed, "uip92"},
        {&PetChangableProperty::pickUpDistance, "uip93"},
        {&PetChangableProperty::skillSupportFactor, "uip94"},
        {&PetChangableProperty::skillCDReduction, "uip95"},
    };
    for (const auto& row : kRows) {
        // Only real rises get a row: equal or lower values are skipped. The exact values are
        // compared, before the rounding for display.
        if (!(end.*row.value > befo.*row.value)) continue;
        // The four lists grow together, so that one index means the same row in each of them.
        nameList.emplace_back(row.key);
        befoList.push_back(CeilText(befo.*row.value));
        endList.push_back(CeilText(end.*row.value));
        sprites.emplace_back(kRowIcon);
    }
    // Four rows still fit one column; a fifth switches the grid to two.
    grid->SetColumns(nameList.size() <= kMostRowsInOneColumn ? 1 : 2);
    for (size_t i = 0; i < playerLevelUPPrefabs.size(); ++i) {
        const Ref<PlayerLevelUPPrefab>& row = playerLevelUPPrefabs[i];
        // The loop goes over the layout's rows, not the gains, so unused rows are hidden: with 3
        // gains and 6 rows, indices 3 to 5 disappear.
        if (i >= nameList.size()) {
            Hide(row);
            continue;
        }
        row->Init(nameList[i], befoList[i], endList[i], sprites[i], &grid->Owner());
    }
}

void PopPetLevelUp::OnClose() {
    ClearLists();
    CallbackAt(0)();
}

void PopPetLevelUp::ClearLists() {
    nameList.clear();
    befoList.clear();
    endList.clear();
    sprites.clear();
}

// Slot unlock

void PopPetUnClock::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    yesBtn->onClick.Add(Bind(this, &PopPetUnClock::OnYesBtn));
    noBtn->onClick.Add(Bind(this, &PopPetUnClock::OnNoBtn));
}

// The price doubles with each slot owned. With a base of 100, 2 slots give 100, 3 give 200 and 4
// give 400. The whole text must be a number: an empty one, or one with trailing characters such as
// "12a", makes the base and so the price 0.
int PopPetUnClock::SlotPrice(int petBarCount, const std::string& unlockPetBoxPrice) {
    int base = 0;
    const char* first = unlockPetBoxPrice.data();
    const char* last = first + unlockPetBoxPrice.size();
    const auto [end, error] = std::from_chars(first, last, base);
    if (error != std::errc() || end != last) base = 0;
    return static_cast<int>(std::nearbyint(std::pow(2.0, petBarCount - 2) * base));
}

void PopPetUnClock::OnOpen(const Args&) {
    const Ptr<CommonData>& common = CommonSystem::Instance().commonData;
    // Kept in the field because OnYesBtn passes this same number on, so the price asked is the
    // price shown. Without common data the text is empty and the price 0.
    curContent = SlotPrice(PlayerSystem::Instance().playerData()->petBarCount,
                           common ? common->unlockPetBoxPrice : std::string());
    contentText->SetText(std::to_string(curContent));
}

void PopPetUnClock::OnYesBtn() {
    // Fetched before Close and captured by value, so the answer doesn't depend on the dialog's
    // callback list.
    const Action bought = CallbackAt(0);
    PetSystem::Instance().TryUnlockPetBox(1, curContent, Bind(this, [bought](bool isUnlocked) {
                                              if (!isUnlocked) return Toast("uist04", NotifySubType::Red);
                                              Toast("exw90", NotifySubType::Blue);
                                              bought();
                                          }));
    // Closes whatever the answer; the opener's callback runs only if the slot was unlocked.
    Close();
}

void PopPetUnClock::OnNoBtn() {
    // The second callback is optional, hence the check of the count before it is called.
    if (popPanelInfo.callbacks.size() > 1) CallbackAt(1)();
    Close();
}

// Information

void PopPetInformtion::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    closeBtn1->onClick.Add(Closer());
    closeBtn2->onClick.Add(Closer());
    getBtn1->onClick.Add(Bind(this, [this] { OnGetBtn(true); }));
    getBtn2->onClick.Add(Bind(this, [this] { OnGetBtn(false); }));
    letGoBtn->onClick.Add(Bind(this, &PopPetInformtion::LetGo));
}

void PopPetInformtion::OnOpen(const Args& args) {
    // A missing or null pet leaves petItem as it was. The return below protects the rest, and
    // ShowExp too, which reads petItem without a check.
    if (!args.empty() && args[0].Is<Ptr<Pet>>() && args[0].As<Ptr<Pet>>()) petItem = args[0].As<Ptr<Pet>>();
    if (!petItem) return;
    const PlayerPetData& row = *petItem->petInfo->playerPetData;
    const Ptr<PetData>& kind = petItem->petInfo->basicData;
    PetSystem& pets = PetSystem::Instance();

    levelText->SetText(Format("{0}{1}", ToLocalizationText("is30"), row.level));
    if (kind) {
        petDec->SetText(ToLocalizationText(kind->describe));
        if (const Ptr<PetSkillData> skill = pets.GetPetSkillDataById(kind->skill)) {
            petSkillText->SetText(ToLocalizationText(skill->name));
            petskillImage->sprite = UICache::GetSprite(skill->icon);
        }
        // The enum's value is the index into the layout's lists, so their order must follow the
        // enum. A value past the end gives an empty string through EntryAt.
        const int type = static_cast<int>(kind->petType);
        typeImage->sprite = UICache::GetSprite(EntryAt(typeIconList, type));
        typeText->SetText(ToLocalizationText(EntryAt(typeList, type)));
        // A name equal to the kind's is a text key and gets translated; any other is shown just as
        // it is stored.
        nameText->SetText(row.name == kind->name ? ToLocalizationText(kind->name) : row.name);
        qualityText->SetText(ToLocalizationText(EntryAt(qualitylist, static_cast<int>(kind->quality))));
        qualityText->color = ItemSystem::GetColorByQuality(kind->quality);
    } else {
        nameText->SetText(row.name);
    }
    stateText->SetText(ToLocalizationText(EntryAt(petStateList, static_cast<int>(petItem->curState()))));
    skindata = pets.GetPetSkinDataById(row.petSkin);
    if (skindata) petIcon->sprite = UICache::GetSprite(skindata->icon);
    AudioSystem::PlayAudio(kOpenSound);
    ShowExp();
}

void PopPetInformtion::ShowExp() {
    const PlayerPetData& row = *petItem->petInfo->playerPetData;
    const auto& steps = DataSystem::GetConfigTable<PetUpgradData>();
    const Ptr<PetUpgradData> step = steps->Where([&row](const PetUpgradData& data) { return data.level == row.level; });
    // A level without an upgrade step needs 0, which shows as "30/0" for 30 points of experience.
    const int need = step ? step->needExp : 0;
    // Without a step to fill, the bar stays empty.
    const float share =
        need > 0 ? std::clamp(static_cast<float>(row.curExp) / static_cast<float>(need), 0.f, 1.f) : 0.f;
    // The bar is sized against its background: 30 of 120 points is a share of 0.25, so a
    // background 200 wide gives a bar of 50. Experience beyond the need is clamped to the full
    // width.
    expImage->SetWidth(expBg->Size().x * share);
    expText->SetText(Format("{0}/{1}", row.curExp, need));
}

void PopPetInformtion::OnGetBtn(bool isEggShop) {
    if (PetPanelView::staticPet) PetPanelView::staticPet->ClosePanel();
    Close();
    if (isEggShop) {
        UIMgr::OpenUI(UIName::Deal, true, {UISubPage::PetEgg, 3});
    } else {
        UIMgr::OpenUI(UIName::Mall);
    }
}

void PopPetInformtion::LetGo() {
    // The pet and the callback are copied first, because the confirmation opens only after this
    // dialog has closed.
    const Ptr<Pet> pet = petItem;
    if (!pet) return;
    const Action released = CallbackAt(0);
    Close(Bind(this, [this, pet, released] {
        UIMgr::Pop(PopPanel::Create(PopName::PopSelect, {ToLocalizationText("uip38"), Hint::LetGo})
                       .AddListener(Bind(this, [this, pet, released] { OnLetGoConfirmed(pet, released); }))
                       .SetBlur(true),
                   PopType::Now);
    }));
}

void PopPetInformtion::OnLetGoConfirmed(const Ptr<Pet>& pet, const Action& released) {
    PetSystem& pets = PetSystem::Instance();
    if (pets.ownedPets.empty()) return Toast("uip36", NotifySubType::Red);
    // The state is read after the confirmation, not when the button was pressed, as it can change
    // while the windows are open. Only an idle pet is released; the other states end in a refusal
    // sound.
    switch (pet->curState()) {
        case PetState::Seeking:
        case PetState::SeekDone:
            Toast("extips51", NotifySubType::Red);
            AudioSystem::PlayAudio(kRefusedSound);
            return;
        case PetState::Battle:
            Toast("extips53", NotifySubType::Red);
            AudioSystem::PlayAudio(kRefusedSound);
            return;
        case PetState::Idle: {
            // The model keeps its look until the pet really leaves.
            UI3DShowPetSystem& stage = UI3DShowPetSystem::Instance();
            const Ptr<PetSkinData> skin = pets.GetPetSkinDataById(pet->petInfo->playerPetData->petSkin);
            if (skin) stage.OnLetGoRemoveSkin(*pet, *skin);
            // Copied before LetGo, since the stage needs the id afterwards, when the pet's record
            // can no longer be relied on.
            const std::string guid = pet->petInfo->playerPetData->guid;
            pet->LetGo();
            // The opener is told once the pet has gone but before the stage is reset, so its
            // callback must not count on the stage being up to date.
            if (released) released();
            stage.ResetPet(guid);
            return Toast("uip73", NotifySubType::Blue);
        }
        default:
            // Other states are refused with the sound alone, without a message.
            AudioSystem::PlayAudio(kRefusedSound);
    }
}

}  // namespace Game::UI
