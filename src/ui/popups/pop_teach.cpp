/*
 * Shows one of two sets of teaching pages, chosen by the screen passed as the first argument. A
 * set is three parallel lists of titles, texts and pictures, and SetList points the show pointers
 * at the chosen ones. From then on OnBtn is the single way to draw: it moves and clamps curCount,
 * then refreshes the arrows, the page and the marks. OnOpen draws the first page through it too,
 * with a step of 0.
 */
#include <algorithm>
#include <optional>

#include "engine/canvas/controls/button.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/core/reflection.h"
#include "framework/core/scene/game_object_ex.h"
#include "framework/core/text/localized_text.h"
#include "framework/core/text/type_cast_ex.h"
#include "framework/ui/panels/pop_panel.h"
#include "game/data/enums/screen_names.h"
#include "ui/character/ui_cache.h"
#include "ui/popups/pop_arguments.h"

namespace Game::UI {
namespace {

using GameObjectEx::Hide;
using GameObjectEx::Show;
using GameObjectEx::ShowIfOrHide;

template <class T>
const T* EntryAt(const std::vector<T>& list, int index) {
    // The pointer leads into the list itself, so it holds only as long as the list is not changed.
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[index] : nullptr;
}

/// None for anything that is not a screen.
std::optional<UIName> ScreenOf(const Value& argument) {
    try {
        return TypeCastEx::ToEnum<UIName>(argument);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

}  // namespace

/// Pages that explain the pets or the conquer mode: a picture, a title and a text each, with page marks and arrows.
class PopTeach final : public PopPanel {
public:
    void Init(const PopPanelInfo& info) override {
        PopPanel::Init(info);
        leftBtn->onClick.Add(Bind(this, [this] { OnBtn(-1); }));
        rightBtn->onClick.Add(Bind(this, [this] { OnBtn(1); }));
        closeBtn->onClick.Add(Closer());
        closeBtn2->onClick.Add(Closer());
    }

    void OnBtn(int delta) {
        curCount += delta;
        // Signed, so that an empty list gives -1 in the test below and not a huge unsigned number.
        const int pages = static_cast<int>(showDicList->size());
        // With four pages, a step from index 2 gives 3, the last, and closeBtn2 appears; paging
        // back does not hide it again. With one page or none this branch is taken at the opening,
        // and curCount ends at 0.
        if (curCount >= pages - 1) {
            curCount = std::max(0, pages - 1);
            Show(closeBtn2);
        } else if (curCount < 1) {
            curCount = 0;
        }
        SetBtn();
        SetShow(curCount);
        SetSlectIcon();
    }

    Ref<Text> desc;
    Ref<Text> titleText;
    Ref<Image> icon;
    std::vector<std::string> petTitle;
    std::vector<std::string> petDics;
    std::vector<std::string> petSprites;
    std::vector<std::string> conquerTitle;
    std::vector<std::string> conquerDics;
    std::vector<std::string> conquerSprites;
    std::vector<Ref<Image>> pageIcon;
    std::vector<Ref<Image>> selectIcon;
    Ref<Button> leftBtn;
    Ref<Button> rightBtn;
    Ref<Button> closeBtn;
    Ref<Button> closeBtn2;

    std::optional<UIName> curUiName;
    int curCount = 0;

private:
    void OnOpen(const Args& args) override {
        curUiName = ScreenOf(ArgumentAt(args, 0));
        curCount = 0;
        // An argument that is no screen leaves curUiName empty, which never equals Pet, so the
        // conquer pages are shown.
        SetList(curUiName == UIName::Pet);
        // Has to come before OnBtn(0), which shows the button again at once when there is no
        // second page.
        Hide(closeBtn2);
        OnBtn(0);
    }

    void SetList(bool isPet) {
        showTitleList = isPet ? &petTitle : &conquerTitle;
        showDicList = isPet ? &petDics : &conquerDics;
        showSprite = isPet ? &petSprites : &conquerSprites;
        for (std::size_t i = 0; i < pageIcon.size(); ++i) {
            ShowIfOrHide(pageIcon[i], i < showTitleList->size());
        }
    }

    void SetBtn() {
        // The right arrow follows the pictures, the page marks the titles and the last page the
        // texts, so the three lists need the same length to agree.
        ShowIfOrHide(rightBtn, curCount < static_cast<int>(showSprite->size()) - 1);
        ShowIfOrHide(leftBtn, curCount != 0);
    }

    // A page that one of the lists lacks leaves that part empty.
    void SetShow(int page) {
        const std::string* title = EntryAt(*showTitleList, page);
        const std::string* text = EntryAt(*showDicList, page);
        const std::string* picture = EntryAt(*showSprite, page);
        titleText->SetText(title ? ToLocalizationText(*title) : std::string());
        desc->SetText(text ? ToLocalizationText(*text) : std::string());
        icon->sprite = picture ? UICache::GetSprite(*picture) : nullptr;
    }

    void SetSlectIcon() {
        for (std::size_t i = 0; i < selectIcon.size(); ++i) {
            ShowIfOrHide(selectIcon[i], static_cast<int>(i) == curCount);
        }
    }

    // These point at the object's own lists and start on the conquer set, so they are not null
    // even before SetList has run.
    const std::vector<std::string>* showTitleList = &conquerTitle;
    const std::vector<std::string>* showDicList = &conquerDics;
    const std::vector<std::string>* showSprite = &conquerSprites;
};

TORVEX_TYPE(PopTeach, PopPanel, desc, titleText, icon, petTitle, petDics, petSprites, conquerTitle, conquerDics,
            conquerSprites, pageIcon, selectIcon, leftBtn, rightBtn, closeBtn, closeBtn2);

}  // namespace Game::UI
