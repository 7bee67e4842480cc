/*
 * Builds menu pages from selectable items and ties their selection to a cursor attribute. Items
 * take their cursor values in the order they are added, and their handlers write the cursor when
 * they are selected. Finish then turns the collected items and opening code into navigation and an
 * opening script. It must come last, because items and opening code added later would be missing
 * from both.
 */
#include "disc/sample/game/kit/Page.h"

#include "disc/sample/Catalogue.h"
#include "disc/sample/game/kit/Shapes.h"

namespace disc::game {
namespace {

using namespace palette;
namespace effect = catalogue::effect;

constexpr Size kButtonSize{300, 46};
constexpr Color kSelectedPlate{88, 72, 184};
constexpr float kHighlightSeconds = 0.1f;

constexpr TextStyle kHintStyle{.size = 14, .color = kLavender, .align = Align::Left};
constexpr double kAfterKeys = 4;
constexpr double kBetweenHints = 18;

double WidthOf(const Hint& hint)
{
    double width = kAfterKeys + WidthOf(hint.meaning, kHintStyle);
    for (const std::string& key : hint.keys)
        width += KeyCap(key).size.width;
    return width;
}

}  // namespace

Widget AddHints(const Widget& parent, const std::vector<Hint>& hints, double y)
{
    // Starts one gap below zero, because the loop adds a gap after the last hint too. Two hints of
    // 100 come to 218, and so the row starts at -109.
    double width = -kBetweenHints;
    for (const Hint& hint : hints)
        width += WidthOf(hint) + kBetweenHints;

    const Widget row = parent.Group({-width / 2, y});
    for (double start = 0; const Hint& hint : hints) {
        double x = start;
        for (const std::string& key : hint.keys) {
            const Sprite cap = KeyCap(key);
            row.Picture(cap, {x + cap.size.width / 2, 0});
            x += cap.size.width;
        }
        row.Label(hint.meaning, {x + kAfterKeys, 0}, kHintStyle);
        // Steps by the width in the widest language, so the next hint stands at the same place in
        // all of them.
        start += WidthOf(hint) + kBetweenHints;
    }
    return row;
}

Page::Page(const Widget& parent, std::string_view name, Depth depth)
    : Widget(parent.GetScreen(), parent->Add(name), static_cast<int>(depth)), m_cursor(Of(name, "cursor"))
{
    (*this)->At(0, 0).With("SelectableGroup", {{"sgback", **this}}).Var("cursor", 0).Inactive();
}

void Page::Heading(const Phrase& phrase) const
{
    Label(phrase, {0, -192}, {.size = 32});
}

Widget Page::Item(Point at, Size size, Code chosen)
{
    // The halo is there from the start but fully transparent. Selecting the item fades it in and
    // brightens the plate, and leaving undoes both.
    const Widget plate = Picture(Plate(size), at, kDusk, 0.9);
    const Widget halo = plate.Picture(Halo(size), {}, kAmber, 0);
    const auto look = [&](Color color, float glow) -> Code {
        return {Set(My("shpclr"), Tint(color), kHighlightSeconds), Set(halo["shpalph"], glow, kHighlightSeconds)};
    };
    return AddItem(plate, look(kSelectedPlate, 1), look(kDusk, 0), std::move(chosen));
}

Widget Page::Button(Point at, const Phrase& label, Code chosen)
{
    const Widget item = Item(at, kButtonSize, std::move(chosen));
    item.Label(label, {}, {.size = 22, .room = kButtonSize.width - 30});
    return item;
}

void Page::OnAccept(Code code)
{
    // An empty group serves as the item, so a page with nothing to point at can still react to
    // accept. It takes up a cursor value like any other item.
    AddItem(Group(), {}, {}, std::move(code));
}

Widget Page::AddItem(const Widget& item, Code selected, Code left, Code chosen)
{
    // The count is read before this item joins the list, so it is the item's own index. With a
    // first value of 5, the third item writes 7.
    selected.push_back(Set(m_cursor, m_first + static_cast<int>(m_items.size())));
    item->With("SelectableItem").On("OnIn", selected);
    if (!left.empty())
        item->On("OnOut", left);
    if (!chosen.empty())
        item->On("OnSel", chosen);
    return m_items.emplace_back(item);
}

void Page::OnBack(Code code)
{
    code.push_back(Sound(effect::kBack));
    (*this)->On("menubk", code);
}

void Page::OnOpen(Code code)
{
    m_opening.push_back(Steps(std::move(code)));
}

void Page::OnSideways(const Code& left, const Code& right) const
{
    (*this)->On("menult", left).On("menurt", right);
}

void Page::KeepCursorIn(const Attribute& attribute, int first)
{
    // Has to be called before any item is added. Each item's handler is built with the attribute
    // and first value of that moment, and would go on writing the old ones.
    m_cursor = attribute;
    m_first = first;
}

void Page::Finish(size_t columns)
{
    const Statement tick = Sound(effect::kMove);
    const size_t count = m_items.size();
    // With a single column, left and right are not touched here and remain free for the page's own
    // OnSideways.
    if (columns > 1)
        OnSideways({Do("MENU_PREV"), tick}, {Do("MENU_NEXT"), tick});
    // Going up is going down by the rest of the list, which avoids negative indices. With 6 items
    // in 2 columns, down from 4 gives 0, and up from 1 gives 5.
    if (count > columns)
        (*this)->On("menuup", {MoveDownBy(count - columns), tick}).On("menudn", {MoveDownBy(columns), tick});

    // Comes after the code that the page gave to OnOpen, so those preparations run before the page
    // is shown. Moving by 0 selects the item that the cursor already holds.
    OnOpen({Show(), Set((*this)["sgactv"], true), MoveDownBy(0), Animation({EaseOut((*this)["2Dty"], 22, 0, 0.3)})});
    (*this)->Script((*this)->Name() + ".open", m_opening);
}

Statement Page::Opening(std::string_view name)
{
    // Needs just the name, so one page can open another without having its object. The name must
    // be the one under which Finish stored the script.
    return Call(std::string(name) + ".open");
}

Statement Page::MoveDownBy(size_t items) const
{
    return Switch(m_cursor, m_first, m_items.size(), [&](int cursor) -> Code {
        return {Set(m_items[(cursor - m_first + items) % m_items.size()]["siactv"], true)};
    });
}

}  // namespace disc::game
