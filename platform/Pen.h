#pragma once

// A pen of the 2-D drawing service: an ARGB colour, a real width and a cap at
// each end of a line. Pens are small values; drawing objects that several
// owners share hold them through CSharedPen.

#include "platform/ColorMath.h"

#include <QtGlobal>
#include <memory>

// Line caps with the numbers interface files use for them.
enum class ELineCap : int
{
    Flat = 0,
    Square = 1,
    Round = 2,
    Triangle = 3,
};

class CPen
{
public:
    explicit CPen(CArgb argb = CArgb(0xFF000000u), float width = 1.0f) : m_color(argb), m_width(width) {}

    CArgb Color() const { return m_color; }
    void SetColor(CArgb argb) { m_color = argb; }
    float Width() const { return m_width; }
    void SetWidth(float width) { m_width = width; }
    ELineCap StartCap() const { return m_startCap; }
    ELineCap EndCap() const { return m_endCap; }
    void SetStartCap(ELineCap cap) { m_startCap = cap; }
    void SetEndCap(ELineCap cap) { m_endCap = cap; }
    void SetLineCap(ELineCap start, ELineCap end)
    {
        m_startCap = start;
        m_endCap = end;
    }

private:
    CArgb m_color;
    float m_width;
    ELineCap m_startCap = ELineCap::Flat;
    ELineCap m_endCap = ELineCap::Flat;
};

using CSharedPen = std::shared_ptr<CPen>;
