/*
 * Breaks a list of blurbs into lines that follow the edges of a quadrilateral. Outline tells which
 * stretch of a given height lies inside; Typesetter goes through the blurbs in order, finds each a
 * line with width left, and places it there, or only its first word. A line is aligned once it is
 * finished, as its free width is not known earlier. The font manager's current font is shared
 * state: MakeWayForNext selects the one that PlaceNext measures with, so they must run in that
 * order.
 */
#include "engine/objects/interface/TextLayout.h"

#include "engine/objects/interface/GBlurbList.h"
#include "engine/services/IFontMan.h"
#include "engine/services/IMidLayer.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

/// Edges further than this to either side of the origin are not found.
constexpr float kReach = 1000.0f;

/// The stretch of a line that lies inside the shape.
struct Span {
    float left = 0.0f;
    float width = 0.0f;
};

/// A shape's edges, anticlockwise from its top corner: down the left side and up the right.
class Outline {
public:
    explicit Outline(const GCorners& corners)
    {
        // Of two corners at the same height the left one counts as higher. A level top edge
        // therefore comes last, and the walk starts down the left side.
        const auto isHigher = [](const Vector2& a, const Vector2& b) { return a.y < b.y || (a.y == b.y && a.x < b.x); };
        size_t from = std::min_element(corners.begin(), corners.end(), isHigher) - corners.begin();
        bool isLeft = true;
        for (Edge& edge : m_edges) {
            const size_t to = (from + corners.size() - 1) % corners.size();
            // From the first edge that rises, all the rest belong to the right side.
            isLeft = isLeft && corners[from].y <= corners[to].y;
            edge = {corners[from], corners[to], isLeft};
            from = to;
        }
    }

    float Top() const { return m_edges[0].from.y; }

    std::optional<Span> SpanAt(float y) const
    {
        std::optional<float> left;
        std::optional<float> right;
        for (const Edge& edge : m_edges) {
            const std::optional<float> x = edge.CrossingAt(y);
            // Left edges come first in the array, so the left crossing is known before any right
            // one is judged. If a dented right side is crossed at 10 and at 32, the one nearer to
            // the left wins, and the line does not reach across the dent.
            if (x && edge.isLeft && !left)
                left = x;
            else if (x && !edge.isLeft && left && (!right || std::abs(*x - *left) < std::abs(*right - *left)))
                right = x;
        }
        if (!right)
            return std::nullopt;
        return Span{std::min(*left, *right), std::abs(*right - *left)};
    }

private:
    struct Edge {
        std::optional<float> CrossingAt(float y) const
        {
            // A level edge would divide by zero here. Its ends are still found, through the
            // sloping edges that meet it.
            if (from.y == to.y)
                return std::nullopt;
            const float along = (y - from.y) / (to.y - from.y);
            const float x = from.x + along * (to.x - from.x);
            return along >= 0.0f && along <= 1.0f && std::abs(x) <= kReach ? std::optional{x} : std::nullopt;
        }

        Vector2 from;
        Vector2 to;
        bool isLeft;
    };

    Edge m_edges[4];
};

class Typesetter {
public:
    Typesetter(GBlurbList& blurbs, const GCorners& shape) : m_blurbs(blurbs), m_outline(shape) {}

    void Run()
    {
        // A shape with a pointed top begins with a line of no width, which MakeWayForNext then
        // steps past.
        if (!StartLine(m_outline.Top()))
            return;
        // The count is read anew in each round, because PlaceNext may insert the rest of a split
        // blurb, which is next in turn.
        for (; m_next < m_blurbs.GetCount() && MakeWayForNext(); ++m_next)
            PlaceNext();
        // No further StartLine will align the last line. If one has just failed, the current line
        // is empty and nothing is moved twice.
        AlignLine();
    }

private:
    float FreeWidth() const { return m_span.width - m_usedWidth; }
    float WidthOfNext() { return static_cast<float>(m_fonts.GetStringWidth(m_blurbs[m_next].text)); }

    /// False when the line lies outside the shape.
    bool StartLine(float y)
    {
        // This must come before the fields below are overwritten, since it still needs the old
        // line's span and used width.
        AlignLine();
        const std::optional<Span> span = m_outline.SpanAt(y);
        m_span = span.value_or(Span{});
        m_y = y;
        m_usedWidth = 0.0f;
        m_firstOfLine = m_next;
        return span.has_value();
    }

    /// Selects the next blurb's font, and moves down to a line that it can start on. False when there is none.
    bool MakeWayForNext()
    {
        const _GTEXT_BLURB& blurb = m_blurbs[m_next];
        const float scale = blurb.style.scale;
        m_fonts.SetFont(blurb.style.font);
        m_fonts.SetScale(scale, scale, scale);
        m_advance = std::max(m_advance, static_cast<float>(m_fonts.GetYAdvance()) * scale);

        if (blurb.newLine && !StartLine(m_y + m_advance))
            return false;
        while (FreeWidth() <= 0.0f) {
            // A line with no width and no step down to the next would be tried again for ever.
            const bool stuck = m_span.width <= 0.0f && m_y + m_advance == m_y;
            if (stuck || !StartLine(m_y + m_advance))
                return false;
        }
        return true;
    }

    void PlaceNext()
    {
        // Only plain text is split. A live value is rewritten as a whole at each refresh, so it
        // has to stay one blurb.
        if (!m_blurbs[m_next].IsLive() && WidthOfNext() > FreeWidth())
            SplitNextAfterFirstWord();

        _GTEXT_BLURB& blurb = m_blurbs[m_next];
        blurb.position = {m_span.left + m_usedWidth, m_y};
        blurb.placed = true;
        m_usedWidth += WidthOfNext();
    }

    void SplitNextAfterFirstWord()
    {
        char* space = std::strchr(m_blurbs[m_next].text, ' ');
        // The rest is inserted before the text is cut, as the cut would empty it: "one two"
        // becomes "one " and "two". The new blurb takes over the style but not the line break. If
        // the insertion fails, the text stays whole.
        if (space && m_blurbs.Insert(m_next + 1, {.style = m_blurbs[m_next].style}, space + 1))
            space[1] = '\0';
    }

    void AlignLine()
    {
        for (int32_t index = m_firstOfLine; index < m_next; ++index) {
            // The first blurb decides for the whole line. With a span of 64 and 40 used, centred
            // blurbs move by 12 and right-aligned ones by 24; others stay. A line that is too long
            // has negative free width and moves left instead.
            const GAlignment alignment = m_blurbs[m_firstOfLine].style.alignment;
            if (alignment == GAlignment::Center)
                m_blurbs[index].position.x += FreeWidth() * 0.5f;
            else if (alignment == GAlignment::Right)
                m_blurbs[index].position.x += FreeWidth();
        }
    }

    GBlurbList& m_blurbs;
    const Outline m_outline;
    const IFontMan& m_fonts = IMidLayer::connectToFontMan();

    int32_t m_next = 0;
    float m_advance = 0.0f;

    // The line that is being filled.
    int32_t m_firstOfLine = 0;
    float m_y = 0.0f;
    Span m_span;
    float m_usedWidth = 0.0f;
};

}  // namespace

void LayOutText(GBlurbList& blurbs, const GCorners& shape)
{
    Typesetter(blurbs, shape).Run();
}
