/*
 * Shows a grid of any length with a small pool of items, and animates a number that counts to a
 * new value. Init has to come before UpdateData, which sizes the content, grows the pool and draws
 * from index 0. After that, scrolling drives OnScrolled, which changes itemList_ and firstIndex_
 * together, so that itemList_[i] shows entry firstIndex_ + i.
 */
#include "framework/ui/widgets/m_scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/tweens.h"
#include "engine/canvas/controls/scroll_view.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/text.h"
#include "engine/core/reflection.h"

namespace Torvex {

TORVEX_TYPE(MScrollViewComponent, Component, backItemObj, itemWidth, itemHeight, mScrollRect, grid);
TORVEX_TYPE(ScrollText, Component, icon, text, effect, duration, scale, scaleDuration, nowNumber);

namespace {

const Vector2 kTopCenter(0.5f, 1);

constinit Ref<MScrollViewComponent> lastUsed;

UIRect& RectOf(Ref<IScrollViewItem> item) {
    return UIRect::Of(item.As<Component>()->Owner());
}

}  // namespace

const MScrollViewComponent::ItemList& MScrollViewComponent::list() {
    static const ItemList kNone;
    return lastUsed ? lastUsed->itemList_ : kNone;
}

void MScrollViewComponent::Init(int maxItemCount, Ref<SceneObject> content) {
    rectTrans_ = UIRect::Of(*content);
    maxItemCount_ = maxItemCount;
    mScrollRect->onValueChanged.Add(Bind(this, &MScrollViewComponent::OnScrolled));
}

int MScrollViewComponent::Columns() const {
    return grid->ConstraintCount();
}

float MScrollViewComponent::Pitch() const {
    return itemHeight + grid->Gap().y;
}

void MScrollViewComponent::UpdateData(int count) {
    // Rounds up: 10 entries in 3 columns give (10 + 2) / 3 = 4 rows, so datasNum_ becomes 12. With
    // maxItemCount_ 9 the pool gets min(12, 9 + 3) = 12 items, and 100 entries need no more.
    const int rows = (count + Columns() - 1) / Columns();
    datasNum_ = rows * Columns();
    if (grid->Constraint() == GridConstraint::FixedColumnCount) {
        rectTrans_->SetHeight(grid->Padding().top + Pitch() * static_cast<float>(rows));
    }

    const bool grows = std::ssize(itemList_) < std::min(datasNum_, maxItemCount_ + Columns());
    while (std::ssize(itemList_) < std::min(datasNum_, maxItemCount_ + Columns())) {
        itemList_.push_back(backItemObj->Instantiate(rectTrans_->Owner())->GetComponent<IScrollViewItem>());
    }

    firstIndex_ = 0;
    for (int index = 0; index <= LastIndex(); ++index) {
        Show(itemList_[index], index);
    }
    if (grows) ResetPosition();
    lastUsed = this;
}

void MScrollViewComponent::ResetPosition() {
    // The layout would otherwise set the positions itself, against those given here and in
    // MoveToRow.
    grid->SetEnabled(false);
    // Centres the columns: with itemWidth 100, no left padding and 3 columns it is (100 - 300) / 2
    // = -100, so they lie at -100, 0 and 100.
    const float firstX = (itemWidth + grid->Padding().left - itemWidth * static_cast<float>(Columns())) / 2;
    for (int i = 0; i < std::ssize(itemList_); ++i) {
        UIRect& rect = RectOf(itemList_[i]);
        const Vector2 size = rect.Size();
        const Vector2 cell(i % Columns(), i / Columns());
        rect.SetPivot(kTopCenter);
        rect.SetAnchors(kTopCenter, kTopCenter);
        rect.SetSize(size);
        rect.SetAnchoredPosition({firstX + itemWidth * cell.x, -itemHeight * cell.y - grid->Padding().top});
    }
}

void MScrollViewComponent::OnScrolled(Vector2) {
    if (datasNum_ == 0) return;

    const float scrolled = rectTrans_->AnchoredPosition().y;
    // With 3 columns and a pitch of 100, counts 1 to 3 give 100 and 4 to 6 give 200. Scrolled to
    // 150, three items move down one by one until firstIndex_ is 3. Both loops compare strictly,
    // so an offset right on a boundary moves nothing.
    const auto bottomOfRowsUpTo = [this](int count) {
        return std::ceil(static_cast<float>(count) / static_cast<float>(Columns())) * Pitch();
    };

    while (scrolled > bottomOfRowsUpTo(firstIndex_ + 1) && LastIndex() < datasNum_ - 1) {
        // The items turn round in place, so that scrolling allocates nothing.
        std::ranges::rotate(itemList_, itemList_.begin() + 1);
        ++firstIndex_;
        MoveToRow(itemList_.back(), LastIndex());
    }
    while (firstIndex_ > 0 && scrolled < bottomOfRowsUpTo(firstIndex_)) {
        std::ranges::rotate(itemList_, itemList_.end() - 1);
        --firstIndex_;
        MoveToRow(itemList_.front(), firstIndex_);
    }
    lastUsed = this;
}

/// It keeps its column.
void MScrollViewComponent::MoveToRow(Ref<IScrollViewItem> item, int index) {
    // The index has changed by the size of the pool, so the column stays right only while that
    // size is a multiple of Columns().
    const int row = index / Columns();
    UIRect& rect = RectOf(item);
    rect.SetAnchoredPosition({rect.AnchoredPosition().x, -Pitch() * static_cast<float>(row) - grid->Padding().top});
    Show(item, index);
}

void MScrollViewComponent::Show(Ref<IScrollViewItem> item, int index) {
    RectOf(item).Owner().SetName(std::to_string(index));
    item->UpdateView(index);
}

void ScrollText::DoChange(int endNumber) {
    Tweens::Kill(tweenerText_);
    effect->SetActive(true);
    const auto show =
        Bind(this, [this](float number) { text->SetText(std::to_string(static_cast<int>(std::floor(number)))); });
    tweenerText_ = Tweens::Float(static_cast<float>(nowNumber), static_cast<float>(endNumber), duration, show);
    tweenerText_->OnComplete(Bind(this, [this] { effect->SetActive(false); }));

    Tweens::Kill(tweenerScale_);
    tweenerScale_ = Tweens::Scale(icon->Owner(), Vector3(scale, scale, 0), scaleDuration);
    // The tween only goes up to `scale`; the icon snaps back to 1 when it completes.
    tweenerScale_->OnComplete(Bind(this, [this] { icon->Owner().SetLocalScale({1, 1, 0}); }));
}

}  // namespace Torvex
