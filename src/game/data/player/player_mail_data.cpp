/*
 * Describes the mail row to reflection and fills new mails, taking their text keys from a table by
 * mail type.
 */
#include "game/data/player/player_mail_data.h"

#include "engine/core/clock.h"
#include "engine/core/reflection.h"

namespace Game {
namespace {

constexpr int kMailLifeDays = 3;

struct MailTexts {
    MailType type;
    const char* title;
    const char* describe;
};

// Title and text numbers run separately: VipReward pairs uimail07 with uimailde06. A type without
// an entry leaves title and describe as they were, so its sender must set them.
constexpr MailTexts kMailTexts[] = {
    {MailType::MailMessage, "uimail01", "uimailde01"},         {MailType::MailAppurtenance, "uimail02", "uimailde02"},
    {MailType::MailDeposit, "uimail03", "uimailde03"},         {MailType::VipReward, "uimail07", "uimailde06"},
    {MailType::MessageCompensation, "uimail06", "uimailde05"},
};

}  // namespace

TORVEX_TYPE(PlayerMailData, SQLData, type, title, describe, startTime, endTime, haveRead, isReceived, redDotState,
            items, soul, gold, mithrilOre, skins, headPictures, petSkins);

void PlayerMailData::InitBaseData(MailType mailType) {
    type = mailType;
    for (const MailTexts& texts : kMailTexts) {
        if (texts.type != mailType) continue;
        title = texts.title;
        describe = texts.describe;
    }
    // Both times come from one clock reading, so the mail lasts exactly kMailLifeDays from its
    // start.
    startTime = Clock::Now();
    endTime = startTime.AddDays(kMailLifeDays);
    haveRead = false;
    isReceived = false;
}

}  // namespace Game
