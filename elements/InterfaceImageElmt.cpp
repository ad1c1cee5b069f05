#include "elements/InterfaceImageElmt.h"

#include "definitions/DefinitionReader.h"
#include "definitions/ValueReaders.h"
#include "elements/Colourise.h"
#include "elements/KindDescription.h"
#include "platform/Graphics.h"
#include "platform/Rounding.h"
#include "resources/HostHelpers.h"
#include "resources/ResourceLocator.h"

#include <QTimer>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A frame delay of 0 would redraw the element as fast as the event loop
// turns; such frames wait one hundredth of a second instead.
constexpr quint32 kMinimumFrameDelay = 1;
// The dialog-unit scale of the default dialog font at 96 dpi; a window whose
// scale differs draws unscaled pictures larger or smaller by that ratio.
constexpr float kDefaultScaleX = 1.5f;
constexpr float kDefaultScaleY = 1.625f;

bool IsUnscaledResolution(const CGraphics& graphics)
{
    // Dots per meter are whole numbers, so 96 dpi reads back as 96.012.
    constexpr double kTolerance = 0.5;
    return std::abs(graphics.DpiX() - 96.0) <= kTolerance && std::abs(graphics.DpiY() - 96.0) <= kTolerance;
}

bool FillBackground(CGraphics& graphics, CArgb argb, const QRect& area)
{
    if (argb == CArgb(0))
        return true;
    return graphics.FillRectangle(CSolidBrush(argb), area);
}

// The frames of a GIF picture, when the reference names one with more than
// one frame of the same size as the picture already read.
CSharedBitmap ReadAnimationFrames(const IDefinitionReader& reader, const CXmlNode& imageRef, const QImage& first)
{
    QString formatWord;
    ReadElementString(imageRef, "Format", formatWord);
    if (ImageFormatFromWord(formatWord) != kImageGif)
        return {};
    CSharedBitmap frames = reader.ReadImageFrames(imageRef);
    if (!frames || frames->FrameCount() < 2 || frames->Size() != first.size())
        return {};
    return frames;
}

constexpr CEnumWord kMosaicWords[] = {
    {"Normal", CInterfaceImageElmt::kMosaicNormal},
    {"ResizeToFit", CInterfaceImageElmt::kMosaicResizeToFit},
    {"HRepeat", CInterfaceImageElmt::kMosaicHRepeat},
    {"VRepeat", CInterfaceImageElmt::kMosaicVRepeat},
    {"HVRepeat", CInterfaceImageElmt::kMosaicHVRepeat},
    {"CenterResize", CInterfaceImageElmt::kMosaicCenterResize},
};

// An extent scaled by the factor and truncated, as the platform scales a
// picture. A size from a file scaled up may lie beyond the integer range,
// and a rectangle from `start` works out its far edge as start + extent,
// so the result is limited to what is left of the range from there.
int ScaledExtent(int start, int extent, float factor)
{
    const qint64 room = qint64(std::numeric_limits<int>::max()) - start;
    return static_cast<int>(
        std::min<qint64>(TruncateToInt(double(static_cast<float>(extent) * factor)), room));
}

} // namespace

void CInterfaceImageElmt::CImageInfo::DescribeKind(QJsonObject& out) const
{
    out[QStringLiteral("Mosaic")] = Mosaic;
    out[QStringLiteral("Image")] = DescribeImage(Image);
    out[QStringLiteral("ScaleWithScreen")] = ScaleWithScreen;
    out[QStringLiteral("AllowAnimate")] = AllowAnimate;
    out[QStringLiteral("ColouriseEnabled")] = ColouriseEnabled;
    out[QStringLiteral("KeepUntinted")] = KeepUntinted;
    out[QStringLiteral("ColourisationColor")] = DescribeColor(ColourisationColor);
    out[QStringLiteral("Transparency")] = DescribeUInt(Transparency);
    out[QStringLiteral("BackgroundColor")] = DescribeColor(BackgroundColor);
}

bool CInterfaceImageElmt::ReadDefinition(const IDefinitionReader& reader, const CXmlNode& node, CImageInfo& info)
{
    for (CXmlNode child = node.FirstChild(); child; child = child.Next()) {
        if (child.NameIsNoCase("Attributes")) {
            // `AllowAutoMirror` may stand here too; mirroring is not done, so
            // it is accepted and ignored.
            ReadElementBool(child, "AllowAnimate", info.AllowAnimate);
        } else if (child.NameIsNoCase("Image")) {
            // A picture that cannot be loaded leaves the field empty; the
            // element stays and simply draws nothing.
            info.Frames.reset();
            if (reader.ReadImageRef(child, info.Image))
                info.Frames = ReadAnimationFrames(reader, child, *info.Image);
        } else if (child.NameIsNoCase("Mosaic")) {
            QString word;
            if (child.Text(word))
                MatchEnumWord(word, kMosaicWords, info.Mosaic);
        } else if (child.NameIsNoCase("Colorization")) {
            // A valid colour switches the tint on, unless the author wrote
            // Enable="false": an explicit "off" is taken at its word. An
            // absent or unreadable Enable does not stand in the way.
            bool enable = true;
            ReadAttributeBool(CXmlAttributes(child), "Enable", enable);
            if (reader.ReadColorEx(info, child.FirstChildElement("Color"), &info.ColourisationColor, nullptr,
                                   nullptr)
                && enable)
                info.ColouriseEnabled = true;
        } else if (child.NameIsNoCase("Transparency")) {
            QString text;
            if (child.Text(text))
                ConvertUInt(text, info.Transparency);
        } else if (child.NameIsNoCase("BackgroundColor")) {
            reader.ReadColorEx(info, child, &info.BackgroundColor, nullptr, nullptr);
        }
    }
    // The frames of an animated picture are drawn as they come; they are
    // never tinted or faded, so asking for both makes the definition unusable.
    if (info.AllowAnimate && (info.ColouriseEnabled || info.Transparency != 255)) {
        reader.DiagnoseDropped(node, QStringLiteral("An animated picture cannot be tinted or made transparent"));
        return false;
    }
    return true;
}

CInterfaceImageElmt::CInterfaceImageElmt(const CInterfaceImageElmt& other)
    : CInterfaceElement(other), m_untinted(other.m_untinted), m_frameCount(other.m_frameCount),
      m_currentFrame(other.m_currentFrame), m_drawnRect(other.m_drawnRect), m_prepared(other.m_prepared),
      m_automaticWidth(other.m_automaticWidth), m_automaticHeight(other.m_automaticHeight), m_info(other.m_info)
{
}

CInterfaceImageElmt::CInterfaceImageElmt() = default;
CInterfaceImageElmt::~CInterfaceImageElmt() = default;

std::shared_ptr<CInterfaceElement> CInterfaceImageElmt::Clone() const
{
    std::shared_ptr<CInterfaceElement> copy = CloneAs(*this);
    auto& info = static_cast<CImageInfo&>(copy->GetInfo());
    // A QImage copy shares its pixels until one side writes, so this costs
    // nothing until the copy is tinted or faded.
    if (info.Image)
        info.Image = std::make_shared<QImage>(*info.Image);
    if (info.Frames)
        info.Frames = info.Frames->Clone();
    return copy;
}

QRect CInterfaceImageElmt::ElementRect() const
{
    const CPlacement& p = m_info.Placement;
    return QRect(QPoint(p.Left, p.Top), QSize(p.Width(), p.Height()));
}

bool CInterfaceImageElmt::Attach(IElementHost& window)
{
    if (!CInterfaceElement::Attach(window))
        return false;
    StopAnimation();
    if (!m_info.Image || m_info.Image->isNull())
        return true;

    CPlacement& placement = m_info.Placement;
    if (placement.Right == -1) {
        placement.Right = ClampToInt(qint64(placement.Left) + m_info.Image->width());
        m_automaticWidth = true;
    }
    if (placement.Bottom == -1) {
        placement.Bottom = ClampToInt(qint64(placement.Top) + m_info.Image->height());
        m_automaticHeight = true;
    }

    if (!m_info.ScaleWithScreen) {
        NormaliseResolution(*m_info.Image, window.ScreenDpiX(), window.ScreenDpiY());
        if (m_info.Frames)
            m_info.Frames->SetResolution(window.ScreenDpiX(), window.ScreenDpiY());
    }

    // A tinted or faded picture is a new single picture made from the frame
    // shown now, so it no longer animates.
    if (m_info.ColouriseEnabled) {
        // The untinted picture is kept whatever the definition asks, so that
        // a new base colour tints the original and never a tinted picture.
        m_untinted = m_info.Image;
        if (std::shared_ptr<QImage> tinted = Colourise(*m_info.Image, m_info.ColourisationColor, 1.0)) {
            m_info.Image = std::move(tinted);
            m_info.Frames.reset();
        }
    }
    if (m_info.Transparency != 255) {
        if (std::shared_ptr<QImage> faded = WithTransparency(*m_info.Image)) {
            m_info.Image = std::move(faded);
            m_info.Frames.reset();
        }
    }

    m_prepared = true;
    SetUpAnimation();
    return true;
}

std::shared_ptr<QImage> CInterfaceImageElmt::WithTransparency(const QImage& picture) const
{
    CBitmap faded(picture.width(), picture.height());
    if (faded.IsNull())
        return {};
    const CImageAttributes attributes =
        CImageAttributes::WithAlphaScale(static_cast<float>(m_info.Transparency) / 255.0f);
    {
        CGraphics graphics(faded);
        if (!graphics.DrawImage(picture, picture.rect(), picture.rect(), &attributes))
            return {};
    }
    QImage result = faded.Image();
    result.setDotsPerMeterX(picture.dotsPerMeterX());
    result.setDotsPerMeterY(picture.dotsPerMeterY());
    return std::make_shared<QImage>(std::move(result));
}

void CInterfaceImageElmt::StopAnimation()
{
    m_animationTimer.reset();
}

bool CInterfaceImageElmt::IsAnimating() const
{
    return m_animationTimer && m_animationTimer->isActive();
}

void CInterfaceImageElmt::SelectFrame(int index)
{
    if (!m_info.Frames || !m_info.Frames->SelectFrame(index))
        return;
    m_info.Image = std::make_shared<QImage>(m_info.Frames->Image());
}

void CInterfaceImageElmt::SetUpAnimation()
{
    StopAnimation();
    m_frameCount = m_info.Frames ? m_info.Frames->FrameCount() : 1;
    if (m_frameCount < 2)
        return;

    m_currentFrame = 0;
    if (!m_info.AllowAnimate) {
        // A still multi-frame picture shows its middle frame.
        m_currentFrame = m_frameCount / 2;
        SelectFrame(m_currentFrame);
        return;
    }
    SelectFrame(0);
    // Without a delay for every frame the picture stays on its first frame.
    if (m_info.Frames->FrameDelays().size() < static_cast<size_t>(m_frameCount))
        return;

    m_animationTimer = std::make_unique<QTimer>();
    m_animationTimer->setSingleShot(true);
    QObject::connect(m_animationTimer.get(), &QTimer::timeout, [this] {
        const int next = AdvanceFrame();
        if (next >= 0 && next < m_frameCount)
            ScheduleNextFrame();
    });
    ScheduleNextFrame();
}

void CInterfaceImageElmt::ScheduleNextFrame()
{
    if (!m_animationTimer || !m_info.Frames)
        return;
    const std::vector<quint32>& delays = m_info.Frames->FrameDelays();
    if (m_currentFrame < 0 || static_cast<size_t>(m_currentFrame) >= delays.size())
        return;
    // Delays are hundredths of a second.
    const quint32 delay = std::max(delays[static_cast<size_t>(m_currentFrame)], kMinimumFrameDelay);
    m_animationTimer->start(static_cast<int>(std::min<quint32>(delay, 0xFFFFu) * 10));
}

void CInterfaceImageElmt::ShowMiddleFrame()
{
    if (m_frameCount < 2)
        return;
    StopAnimation();
    m_currentFrame = m_frameCount / 2;
    SelectFrame(m_currentFrame);
    if (IElementHost* window = Window())
        window->InvalidateRect(ElementRect().united(m_drawnRect), true);
}

int CInterfaceImageElmt::AdvanceFrame()
{
    if (!m_info.AllowAnimate || m_frameCount < 2)
        return -1;
    m_currentFrame = (m_currentFrame + 1) % m_frameCount;
    if (m_info.Placement.Visible) {
        SelectFrame(m_currentFrame);
        // The picture lives on the window's background layer, so the layer
        // has to be rebuilt, not only copied again.
        if (IElementHost* window = Window())
            window->InvalidateRect(ElementRect().united(m_drawnRect), true);
    }
    return m_currentFrame;
}

bool CInterfaceImageElmt::Draw(CGraphics& graphics)
{
    if (!m_info.Placement.Visible)
        return true;
    if (!m_info.Image || m_info.Image->isNull())
        return false;

    const QImage& picture = *m_info.Image;
    const QRect rect = ElementRect();
    const int width = rect.width();
    const int height = rect.height();
    const CArgb background = m_info.BackgroundColor;
    bool drawn = false;

    switch (m_info.Mosaic) {
    case kMosaicResizeToFit:
        FillBackground(graphics, background, rect);
        graphics.SetInterpolationMode(EInterpolationMode::HighQuality);
        drawn = graphics.DrawImage(picture, rect);
        m_drawnRect = rect;
        break;
    case kMosaicCenterResize: {
        int w = picture.width();
        int h = picture.height();
        const float scale = std::min(static_cast<float>(width) / static_cast<float>(w),
                                     static_cast<float>(height) / static_cast<float>(h));
        // The picture is shrunk to fit but never enlarged.
        if (scale < 1.0f) {
            w = RoundFloatToInt(static_cast<float>(w) * scale);
            h = RoundFloatToInt(static_cast<float>(h) * scale);
        }
        const int x = rect.left() + RoundToInt((width - w) / 2.0);
        const int y = rect.top() + RoundToInt((height - h) / 2.0);
        const QRect target(x, y, w, h);
        FillBackground(graphics, background, target);
        graphics.SetInterpolationMode(EInterpolationMode::HighQuality);
        drawn = graphics.DrawImage(picture, target);
        m_drawnRect = target;
        break;
    }
    case kMosaicHRepeat:
    case kMosaicVRepeat:
    case kMosaicHVRepeat: {
        QRect area = rect;
        const bool repeatsAcross = m_info.Mosaic != kMosaicVRepeat;
        const bool repeatsDown = m_info.Mosaic != kMosaicHRepeat;
        if (!repeatsAcross && picture.width() < area.width())
            area.setWidth(picture.width());
        if (!repeatsDown && picture.height() < area.height())
            area.setHeight(picture.height());
        FillBackground(graphics, background, area);
        CTextureBrush brush(picture);
        brush.TranslateTransform(area.left(), area.top());
        drawn = graphics.FillRectangle(brush, area);
        m_drawnRect = area;
        break;
    }
    default: {
        // Only the part of the rectangle that the picture covers is copied;
        // a larger rectangle shows the background colour around it.
        const QRect source = QRect(0, 0, width, height).intersected(picture.rect());
        if (Window() == nullptr || !m_info.ScaleWithScreen || IsUnscaledResolution(graphics)) {
            FillBackground(graphics, background, rect);
            drawn = source.isEmpty() || graphics.DrawImage(picture, QRect(rect.topLeft(), source.size()), source);
            m_drawnRect = rect;
        } else {
            // The pixels are scaled as the window's dialog font is against
            // the default font at 96 dpi.
            const CDialogUnits& units = Window()->DialogUnits();
            const float factorX = units.ScaleX() / kDefaultScaleX;
            const float factorY = units.ScaleY() / kDefaultScaleY;
            const int scaledWidth = ScaledExtent(rect.left(), width, factorX);
            const int scaledHeight = ScaledExtent(rect.top(), height, factorY);
            FillBackground(graphics, background, QRect(rect.left(), rect.top(), scaledWidth, scaledHeight));
            graphics.SetInterpolationMode(EInterpolationMode::HighQuality);
            const QRect target(rect.left(), rect.top(), ScaledExtent(rect.left(), source.width(), factorX),
                               ScaledExtent(rect.top(), source.height(), factorY));
            drawn = source.isEmpty() || graphics.DrawImage(picture, target, source);
            m_drawnRect = QRect(rect.left(), rect.top(), scaledWidth, scaledHeight);
        }
        break;
    }
    }
    // Interpolation is graphics state that the next element must not inherit.
    graphics.SetInterpolationMode(EInterpolationMode::Default);
    return drawn;
}

bool CInterfaceImageElmt::UpdateLayout()
{
    if (m_info.Image && !m_info.Image->isNull() && HeightNotGiven()) {
        m_info.Placement.Bottom = ClampToInt(qint64(m_info.Placement.Top) + m_info.Image->height());
        m_automaticHeight = true;
    }
    return true;
}

void CInterfaceImageElmt::OnBaseColorChanged()
{
    IElementHost* window = Window();
    if (window == nullptr || !m_info.ColouriseEnabled || !m_info.Image)
        return;
    const CArgb baseColor = window->BaseColor();
    const bool fromUntinted = m_untinted && !m_untinted->isNull();
    std::shared_ptr<QImage> tinted = Colourise(fromUntinted ? *m_untinted : *m_info.Image, baseColor, 1.0);
    // The untinted picture was kept before the picture was faded; fading the
    // new tint again keeps the element as transparent as it was. A tint of
    // the current picture keeps its faded alpha already.
    if (tinted && fromUntinted && m_info.Transparency != 255) {
        if (std::shared_ptr<QImage> faded = WithTransparency(*tinted))
            tinted = std::move(faded);
    }
    if (tinted)
        m_info.Image = std::move(tinted);
    m_info.ColourisationColor = baseColor;
}
