#pragma once

// The base of every windowless element (image, placeholder, figure, line,
// arrow, text) and its common definition record.

#include "definitions/ElementInfo.h"
#include "elements/ElementHost.h"

#include <QJsonObject>
#include <QRect>
#include <QString>
#include <memory>

class CGraphics;

class CInterfaceElement
{
public:
    // The common definition record (see definitions/ElementInfo.h).
    using CElementInfo = ::CElementInfo;

    virtual ~CInterfaceElement() = default;

    virtual CElementInfo& GetInfo() = 0;
    const CElementInfo& GetInfo() const { return const_cast<CInterfaceElement*>(this)->GetInfo(); }
    virtual std::shared_ptr<CInterfaceElement> Clone() const = 0;

    // Draws the element in window client coordinates. Kinds that cannot
    // draw yet report that nothing was drawn.
    virtual bool Draw(CGraphics& /*graphics*/) { return false; }
    // Binds the element to its window: converts its placement to pixels
    // once, moves it by the content origin unless it belongs to a group, and
    // resolves its pending colours. Kinds extend it and call it first.
    virtual bool Attach(IElementHost& window);
    virtual bool UpdateLayout() { return true; }
    // The area the element covers once attached, in the coordinates it
    // draws in (its group's for a member of a group). A side that was not
    // given covers nothing. Kinds whose drawing is not the rectangle of
    // their placement say where they draw.
    virtual QRect Bounds() const;
    virtual void OnBaseColorChanged() {}

    void SetWindow(IElementHost* window) { m_window = window; }
    IElementHost* Window() const { return m_window; }
    bool HeightNotGiven() const { return m_heightNotGiven; }
    // Why `Attach` or `UpdateLayout` last failed, in words an author can act
    // on; empty while nothing failed. The window names the element with it.
    const QString& FailureReason() const { return m_failureReason; }

    // The copy a live window keeps: the definition's pending colours are
    // first resolved against that window (this writes into the definition,
    // as every window built from it recomputes them), then the element is
    // cloned, and the copy carries final colours.
    std::shared_ptr<CInterfaceElement> CloneForWindow(IElementHost& window);

    // Moves the definition's rectangle; right and bottom only when given.
    void Offset(int dx, int dy) { GetInfo().Placement.Offset(dx, dy); }

protected:
    CInterfaceElement() = default;

    // Writes every pending colour of the definition from the window's base colour.
    void ResolvePendingColors(const IElementHost& window);
    // Records why the element cannot be shown and returns false, so that a
    // kind's failing step reads `return Fail(...)`.
    bool Fail(QString reason);
    CInterfaceElement(const CInterfaceElement&) = default;
    CInterfaceElement& operator=(const CInterfaceElement&) = default;

    // The common clone steps: a member-by-member copy whose pending colours
    // are emptied, because a live copy carries final colours.
    template <typename TElement>
    static std::shared_ptr<CInterfaceElement> CloneAs(const TElement& source)
    {
        auto copy = std::make_shared<TElement>(source);
        copy->GetInfo().PendingColors.clear();
        return copy;
    }

private:
    bool m_heightNotGiven = false;
    QString m_failureReason;
    IElementHost* m_window = nullptr;
};

