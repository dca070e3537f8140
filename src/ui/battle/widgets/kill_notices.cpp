/*
 * Drives three battle notices that treat overlap differently. The kill mark counts kills that come
 * during a play and repeats itself for them, while the special-kill banner drops what it was
 * showing and starts over. The pick-up cards share a static queue and flag: the first card raises
 * the flag, each card's last tween hands over to the next, and an empty queue lowers it.
 */
#include "ui/battle/widgets/kill_notices.h"

#include "engine/animation/tweens.h"
#include "engine/animation/widget_tweens.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/format.h"
#include "engine/core/reflection.h"
#include "framework/core/events/event_center.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/resources/vibrations.h"
#include "game/data/game_const.h"
#include "game/scene/pickables/pickable_object.h"
#include "ui/character/ui_cache.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

struct SpecialKill {
    const char* key;
    size_t sprite;
};

/// Normal and Bangalore kills have no text, and keep the sprite shown before.
std::optional<SpecialKill> SpecialKillOf(DeadMode mode) {
    switch (mode) {
        case DeadMode::YJBS:
            return SpecialKill{"uit26", 4};
        case DeadMode::Instantkill:
            return SpecialKill{"uit19", 3};
        case DeadMode::Head:
            return SpecialKill{"uit15", 1};
        case DeadMode::Excute:
            return SpecialKill{"uit18", 0};
        case DeadMode::Trap:
            return SpecialKill{"uit17", 2};
        case DeadMode::Weak:
            return SpecialKill{"uit16", 1};
        default:
            return std::nullopt;
    }
}

// A default value, null for a sprite pointer, stands for a missing entry; the callers here then
// leave the old sprite in place.
template <class List>
auto EntryOr(const List& list, size_t index) -> typename List::value_type {
    return index < list.size() ? list[index] : typename List::value_type();
}

}  // namespace

TORVEX_TYPE(KillTip, Component, killIcon, playTime);
TORVEX_TYPE(SpecialKillTip, Component, killIcon, contentText, stayTime, spList, cg);
TORVEX_TYPE(PickUpItem, Component, image, countText, frame, qualityIcon, spList, qualitySpList, effect, cv, distanceX,
            durationX, stayTime, distanceY, durationY);

// The kill mark

void KillTip::KillTipShow() {
    // Of three kills in quick succession the first plays and the others raise showCount to 2,
    // which OnPlayed works down one play at a time.
    if (canPlay && showCount < 1) {
        Play();
    } else {
        ++showCount;
    }
    EventCenter::SendEvent(MEventType::Common, MEventID::Vibrations, VibrationsType::Light);
}

void KillTip::Play() {
    Show(Owner());
    canPlay = false;
    const bool hadPending = showCount > 0;
    playTask_.Start(playTime, Bind(this, &KillTip::OnPlayed));
    if (!hadPending) stopTask_.Start(kHideDelay, Bind(this, [this] { Hide(Owner()); }));
}

void KillTip::OnPlayed() {
    canPlay = true;
    if (showCount < 1) return;
    Hide(Owner());
    --showCount;
    Play();
}

// The special-kill banner

void SpecialKillTip::RefreashTip(DeadMode mode, int count) {
    // The last banner's stay timer or fade would otherwise hide the new one early, and a fade cut
    // short leaves alpha below 1.
    Hide(Owner());
    stayTT_.Stop();
    Tweens::Kill(tw_);
    cg->alpha = 1;
    const std::optional<SpecialKill> kind = SpecialKillOf(mode);
    // A head shot with a count of 3 gives the text of uit15 followed by *3; a mode without a text
    // gives just *3.
    contentText->SetText(Format("{0}*{1}", kind ? ToLocalizationText(kind->key) : "", count));
    if (kind) {
        if (const Ptr<Sprite> sprite = EntryOr(spList, kind->sprite)) killIcon->sprite = sprite;
    }
    stayTT_.Start(stayTime, Bind(this, &SpecialKillTip::SetFade));
    Show(Owner());
}

void SpecialKillTip::SetFade() {
    Tweens::Kill(tw_);
    tw_ = Tweens::Fade(cg, 0, kFadeTime);
    tw_->OnComplete(Bind(this, [this] { Hide(Owner()); }));
}

void SpecialKillTip::OnDestroyed() {
    Tweens::Kill(tw_);
}

// The pick-up cards

Ref<PickUpItem> PickUpItem::Allocate(const PickableObjetInfo& info, const Ref<SceneObject>& parent) {
    const Ref<PickUpItem> card = PoolableUtil::AllocatePrefab<PickUpItem>(GameConst::PickUpItemPrefab);
    card->image->sprite = UICache::GetSprite(info.icon);
    const auto quality = static_cast<size_t>(info.quality);
    if (const Ptr<Sprite> sprite = EntryOr(card->spList, quality)) card->frame->sprite = sprite;
    const bool hasBadge = info.quality != Quality::Gray;
    ShowIfOrHide(card->qualityIcon, hasBadge);
    // Gray has no badge, so the badge list runs one place behind the frames: quality 3 takes frame
    // 3 and badge 2.
    if (hasBadge) {
        if (const Ptr<Sprite> badge = EntryOr(card->qualitySpList, quality - 1)) card->qualityIcon->sprite = badge;
    }
    card->countText->SetText(std::to_string(info.count));
    ShowIfOrHide(card->countText, info.count > 1);

    SceneObject& object = card->Owner();
    object.SetParent(parent, Keep::Local);
    // A card from the pool may still stand where its last flight ended, and the slide in Play
    // starts from here.
    object.SetLocalPosition(Vector3(0));
    object.SetLocalEulerAngles(Vector3(0));
    object.SetLocalScale(Vector3(1));

    if (isPickUpItemRun_) {
        pickUpItems_.push_back(card);
    } else {
        isPickUpItemRun_ = true;
        card->Play();
    }
    return card;
}

// With the defaults a card slides for 0.25 s, stays for 0.8 s and leaves in 0.4 s, so the next one
// starts after 1.45 s. This chain does not recycle the card; it stays faded out until something
// such as RecycleAll returns it.
void PickUpItem::Play() {
    Tweens::Kill(tweener_);
    tweener_ = Tweens::LocalMoveX(Owner(), distanceX, durationX);
    tweener_->OnComplete(Bind(this, [this] {
        Show(effect);
        timeTask_.Start(stayTime, Bind(this, [this] {
                            Hide(effect);
                            Tweens::Kill(fade_);
                            fade_ = Tweens::Fade(cv, 0, durationY);
                            tweener_ = Tweens::MoveY(Owner(), Owner().Position().y + distanceY, durationY);
                            tweener_->OnComplete(Action(&PickUpItem::PlayNext));
                        }));
    }));
}

void PickUpItem::PlayNext() {
    while (!pickUpItems_.empty()) {
        const Ref<PickUpItem> next = pickUpItems_.front();
        pickUpItems_.pop_front();
        // A card may have been destroyed or recycled while it waited; skipping it keeps the queue
        // moving.
        if (next && !next->IsRecycled) return next->Play();
    }
    isPickUpItemRun_ = false;
}

void PickUpItem::RecycleAll() {
    // A card that waited would otherwise play, from its pool, after the next battle's first pick-up.
    pickUpItems_.clear();
    for (const Ref<PickUpItem>& card : SafeObjectPool<PickUpItem>::Instance().GetPoolList(std::nullopt)) {
        if (card) card->DoRecycle();
    }
    // Recycling cuts the playing card's chain before PlayNext, so the flag is lowered here; left
    // up, it would make later pick-ups wait for a card that never finishes.
    isPickUpItemRun_ = false;
}

void PickUpItem::OnCreate() {
    PrefabPoolable::OnCreate();
    Hide(effect);
}

void PickUpItem::OnAllocate() {
    PrefabPoolable::OnAllocate();
    cv->alpha = 1;
}

// Each way out of use runs this before the base class's hook, so that no tween or timer of a
// resting card shows the effect or starts the next card.
void PickUpItem::Halt() {
    Hide(effect);
    Tweens::Kill(tweener_);
    Tweens::Kill(fade_);
    timeTask_.Stop();
}

void PickUpItem::OnRecycled() {
    Halt();
    PrefabPoolable::OnRecycled();
}

void PickUpItem::OnRemoved() {
    Halt();
    PrefabPoolable::OnRemoved();
}

void PickUpItem::OnClear() {
    Halt();
    PrefabPoolable::OnClear();
}

}  // namespace Game::UI
