#pragma once

#include "disc/sample/game/kit/Screen.h"

namespace disc::game {

/// Keys, and what they do.
struct Hint {
    std::vector<std::string> keys;
    Phrase meaning;
};

/// Centres a row of hints on a height: by default, at the foot of the picture.
Widget AddHints(const Widget& parent, const std::vector<Hint>& hints, double y = 218);

/// A menu. It is hidden until its Opening runs, and complete once Finish has been called.
class Page : public Widget {
public:
    Page(const Widget& parent, std::string_view name, Depth depth);

    void Heading(const Phrase& phrase) const;

    /// A plate that can be selected and then chosen. What it shows is added to it.
    Widget Item(Point at, Size size, Code chosen);

    /// An item that shows just a label.
    Widget Button(Point at, const Phrase& label, Code chosen);

    /// For a page without items: what the accept button does.
    void OnAccept(Code code);
    void OnBack(Code code);
    void OnOpen(Code code);

    /// For a page of one column: what the two other directions do.
    void OnSideways(const Code& left, const Code& right) const;

    /// The number of the selected item. A page has its own, from 0, unless it is given an attribute to keep it in.
    const Attribute& Cursor() const { return m_cursor; }
    void KeepCursorIn(const Attribute& attribute, int first = 0);

    /// The items fill rows of this many. The selection wraps around at every edge.
    void Finish(size_t columns = 1);

    static Statement Opening(std::string_view name);

private:
    Widget AddItem(const Widget& item, Code selected, Code left, Code chosen);
    Statement MoveDownBy(size_t items) const;

    std::vector<Widget> m_items;
    Attribute m_cursor;
    int m_first = 0;
    Code m_opening;
};

}  // namespace disc::game
