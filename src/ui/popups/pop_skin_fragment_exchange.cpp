/*
 * Lets the player choose how many general fragments to exchange and shows the outcome before
 * anything is spent. OnOpen loads the skin and the two counts, OnBtn moves changeCount and redraws
 * the text and the bar from it, and OnYesBtn makes the exchange. The two counts are copies taken
 * at the opening and are not refreshed while the window is open.
 */
#include "ui/popups/pop_skin_fragment_exchange.h"

#include "engine/animation/tweens.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/type_cast_ex.h"
#include "game/items/item_system.h"
#include "game/progression/role/skin.h"
#include "ui/character/ui_cache.h"
#include "ui/character/wz_message.h"
#include "ui/popups/pop_arguments.h"

namespace Game::UI {
namespace {

constexpr float kBarSeconds = 0.15f;

void SayShort() {
    WzMessage::ShowMsgById("skinredeem101", 1, NotifyType::Top, NotifySubType::Red);
}

}  // namespace

TORVEX_TYPE(PopSkinFragmentExchange, PopPanel, remainCountText, haveCountText, skinName, addBtn, reduceBtn, closeBtn,
            closeBtn2, yesBtn, addCount, reduceCount, slider, skinIcon, icon);

void PopSkinFragmentExchange::Init(const PopPanelInfo& info) {
    PopPanel::Init(info);
    addBtn->onClick.Add(Bind(this, [this] { OnBtn(addCount); }));
    reduceBtn->onClick.Add(Bind(this, [this] { OnBtn(reduceCount); }));
    closeBtn->onClick.Add(Closer());
    if (closeBtn2) closeBtn2->onClick.Add(Closer());
    yesBtn->onClick.Add(Bind(this, &PopSkinFragmentExchange::OnYesBtn));
}

void PopSkinFragmentExchange::OnOpen(const Args& args) {
    changeCount = 0;
    skin = ArgumentAt(args, 0).As<Ptr<Skin>>();
    haveCount = ToInt(ArgumentAt(args, 1));
    remainCount = ToInt(ArgumentAt(args, 2));
    if (!skin) return Close();
    const SkinData& data = *skin->skinData;
    skinIcon->sprite = UICache::GetSprite(data.icon);
    remainCountText->SetText(ToLocalizationTextFormat("skinredeem106", remainCount));
    haveCountText->SetText(Format("{0}/{1}", haveCount, data.needSkinFragmentCount));
    // Any quality but Red gets the orange icon.
    icon->sprite = UICache::GetSprite(data.quality == Quality::Red ? "Icon_lt_red" : "Icon_lt_orange");
    slider->SetMaxValue(static_cast<float>(data.needSkinFragmentCount));
    TweenBar(static_cast<float>(haveCount));
    skinName->SetText(ToLocalizationText(data.name));
    skinName->color = ItemSystem::GetColorByQuality(data.quality);
}

void PopSkinFragmentExchange::OnBtn(int delta) {
    if (!skin) return;
    changeCount += delta;
    if (changeCount < 0) {
        changeCount = 0;
        return;
    }
    const int need = skin->skinData->needSkinFragmentCount;
    // The need caps the choice silently, the general fragments cap it with a message. With a need
    // of 50 and 30 at hand, a step from 30 to 31 passes the first test, falls back to 30 at the
    // second and says so.
    if (changeCount > need) changeCount = need;
    if (changeCount > remainCount) {
        changeCount = remainCount;
        SayShort();
    }
    if (delta > 0 && remainCount < 1) SayShort();
    remainCountText->SetText(ToLocalizationTextFormat("skinredeem106", remainCount - changeCount));
    TweenBar(static_cast<float>(changeCount + haveCount));
}

void PopSkinFragmentExchange::TweenBar(float to) {
    // Two tweens at once would pull the slider both ways. The new one starts from the bar's
    // present value, so quick presses go on without a jump.
    if (tween_) tween_->Kill();
    tween_ = Tweens::Float(slider->GetValue(), to, kBarSeconds,
                           Bind(this, [this](float value) { slider->SetValue(value); }));
}

void PopSkinFragmentExchange::OnYesBtn() {
    if (skin && changeCount > 0) skin->ExchangeFragment(changeCount);
    // Taken before Close and run after it, when the exchange has already been asked for.
    const Action done = CallbackAt(0);
    Close();
    done();
}

}  // namespace Game::UI
