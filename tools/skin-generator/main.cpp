// Draws the skin pictures of the sample installation: the title logo and mark,
// the headers, footers and bottom bars of the frame, and the system buttons with
// their hot and pushed forms. The pictures are committed; run this program again
// after changing it:
//
//     tessary-skin-generator <samples folder>
//
// It writes every picture twice, into <samples>/interfaces/Images (the image
// folder of the sample interfaces) and into <samples>/resources/skin (the
// sources of the sample resource bundle), so that both look-up paths of the
// resource locator find the same pictures.
//
// The frame pictures are tinted with the window's base colour by an HSL
// colourisation that keeps only each pixel's luminance, so they are drawn in
// greys; their shape comes from luminance and alpha. The hot and pushed button
// pictures are backgrounds without a symbol: the engine draws the normal
// picture over them, and the minimise button borrows the maximise button's hot
// and pushed pictures. Every picture is 32-bit ARGB, because the colourisation
// refuses other formats.
//
// With --icons it writes instead the application icon, the title logo's
// speech bubble at the sizes of the desktop's icon theme (the build does this
// for the installed programs; those icons are not committed):
//
//     tessary-skin-generator --icons <icon folder>
//
// It also writes an animated picture, Spinner.gif, into the interface
// folder's Images only: interfaces use it to show animation, the engine never
// asks for it.
//
// The output is deterministic: no randomness, no time stamps and no text
// chunks, so running the program twice gives identical files.

#include "GifWriter.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

// 96 dots per inch, so that the engine draws every picture at its pixel size.
constexpr int kDotsPerMeter96 = 3780;

// The engine makes every system button 17 pixels high.
constexpr int kButtonHeight = 17;

QColor Grey(int level, int alpha)
{
    return QColor(level, level, level, alpha);
}

QImage NewPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    return picture;
}

// A vertical gradient over the picture's full height from a list of stops.
QLinearGradient VerticalGradient(double height, const std::vector<std::pair<double, QColor>>& stops)
{
    QLinearGradient gradient(0.0, 0.0, 0.0, height);
    for (const auto& [at, colour] : stops)
        gradient.setColorAt(at, colour);
    return gradient;
}

void FillHorizontalLine(QPainter& painter, int y, int width, const QColor& colour)
{
    painter.fillRect(QRect(0, y, width, 1), colour);
}

// ---------------------------------------------------------------------------
// Title bar

// The product's picture: a speech bubble with a quill in it, drawn in a
// square of 18 units from the painter's origin. The title logo draws it at
// one pixel per unit, the application icons at their own sizes.
void DrawSpeechBubble(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(1.0, 1.0, 16.0, 12.5), 4.0, 4.0);
    QPainterPath tail;
    tail.moveTo(4.0, 11.0);
    tail.lineTo(3.5, 17.0);
    tail.lineTo(9.5, 12.0);
    tail.closeSubpath();
    bubble = bubble.united(tail);

    painter.setPen(QPen(QColor(24, 78, 140, 220), 1.0));
    QLinearGradient body(0.0, 1.0, 0.0, 17.0);
    body.setColorAt(0.0, QColor(110, 190, 240));
    body.setColorAt(1.0, QColor(40, 112, 190));
    painter.setBrush(body);
    painter.drawPath(bubble);

    QPainterPath feather;
    feather.moveTo(5.0, 10.5);
    feather.cubicTo(6.5, 6.5, 9.5, 4.0, 13.5, 3.5);
    feather.cubicTo(12.5, 7.0, 10.0, 9.5, 5.0, 10.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 240));
    painter.drawPath(feather);
    painter.setPen(QPen(QColor(255, 255, 255, 240), 1.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(5.0, 10.5), QPointF(3.8, 12.0));
}

QImage TitleLogo()
{
    QImage picture = NewPicture(18, 18);
    QPainter painter(&picture);
    DrawSpeechBubble(painter);
    return picture;
}

// The application icon at one size: the speech bubble scaled to the side.
QImage AppIcon(int side)
{
    QImage picture = NewPicture(side, side);
    QPainter painter(&picture);
    painter.scale(side / 18.0, side / 18.0);
    DrawSpeechBubble(painter);
    return picture;
}

QImage TitleMark()
{
    QImage picture = NewPicture(44, 12);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = Grey(40, 150);

    // A ring with a tail, then two rounded strokes in place of lettering, so
    // that the mark needs no font and looks the same on every machine.
    painter.setPen(QPen(ink, 1.8));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(5.5, 5.5), 4.3, 4.3);
    painter.setPen(QPen(ink, 1.8, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(7.8, 7.8), QPointF(10.2, 10.6));

    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawRoundedRect(QRectF(14.0, 2.5, 29.0, 2.6), 1.3, 1.3);
    painter.drawRoundedRect(QRectF(14.0, 7.0, 19.0, 2.6), 1.3, 1.3);
    painter.drawEllipse(QRectF(35.0, 7.0, 2.6, 2.6));
    return picture;
}

// ---------------------------------------------------------------------------
// Background: headers, footers and bottom bars, all stretched horizontally.

// A header shades the top of the window and fades out downwards. The top row
// is a light edge that reads as a highlight once tinted.
QImage Header(int width, int height, int topLevel, int topAlpha)
{
    QImage picture = NewPicture(width, height);
    QPainter painter(&picture);
    painter.fillRect(picture.rect(),
                     VerticalGradient(height, {{0.0, Grey(topLevel, topAlpha)},
                                               {0.12, Grey(topLevel + 24, topAlpha - 10)},
                                               {0.55, Grey(topLevel + 14, topAlpha / 2)},
                                               {1.0, Grey(topLevel + 20, 0)}}));
    FillHorizontalLine(painter, 0, width, Grey(255, 200));
    return picture;
}

QImage HeaderBig()
{
    const int width = 256;
    const int height = 90;
    QImage picture = Header(width, height, 198, 235);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);

    // A broad light sweep across the lower half; stretched to the window's
    // width it stays a gentle curve.
    QPainterPath sweep;
    sweep.moveTo(0.0, 70.0);
    sweep.cubicTo(80.0, 48.0, 170.0, 44.0, 256.0, 58.0);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Grey(255, 60), 12.0));
    painter.drawPath(sweep);
    painter.setPen(QPen(Grey(255, 140), 1.2));
    painter.drawPath(sweep);
    return picture;
}

// The footer is drawn untinted, so it is a neutral panel that lifts off the
// washed background, with an etched line on top.
QImage Footer(bool etched)
{
    const int width = 64;
    const int height = 40;
    QImage picture = NewPicture(width, height);
    QPainter painter(&picture);
    painter.fillRect(picture.rect(), VerticalGradient(height, {{0.0, Grey(244, etched ? 110 : 40)},
                                                               {1.0, Grey(226, etched ? 175 : 140)}}));
    FillHorizontalLine(painter, 0, width, Grey(0, etched ? 30 : 16));
    FillHorizontalLine(painter, 1, width, Grey(255, etched ? 170 : 90));
    return picture;
}

// A bottom bar sits behind the bottom-bar controls and is tinted strongly.
QImage BottomBar(bool dark)
{
    const int width = 64;
    const int height = 33;
    QImage picture = NewPicture(width, height);
    QPainter painter(&picture);
    if (dark) {
        painter.fillRect(picture.rect(), VerticalGradient(height, {{0.0, Grey(124, 240)}, {1.0, Grey(90, 245)}}));
        FillHorizontalLine(painter, 0, width, Grey(64, 255));
        FillHorizontalLine(painter, 1, width, Grey(160, 210));
        FillHorizontalLine(painter, height - 1, width, Grey(70, 220));
    } else {
        painter.fillRect(picture.rect(), VerticalGradient(height, {{0.0, Grey(248, 235)}, {1.0, Grey(222, 240)}}));
        FillHorizontalLine(painter, 0, width, Grey(176, 255));
        FillHorizontalLine(painter, 1, width, Grey(255, 230));
        FillHorizontalLine(painter, height - 1, width, Grey(200, 230));
    }
    return picture;
}

// ---------------------------------------------------------------------------
// System buttons. They hang from the top edge of the window in a row; the
// outer ends of the row have rounded lower corners.

enum class Piece { Left, Middle, Right, Alone };
enum class Glyph { Close, Maximise, Minimise };
enum class Highlight { Neutral, Close };

constexpr double kCornerRadius = 4.0;

bool RoundsLeft(Piece piece)
{
    return piece == Piece::Left || piece == Piece::Alone;
}

bool RoundsRight(Piece piece)
{
    return piece == Piece::Right || piece == Piece::Alone;
}

// The piece's outline. The top edge lies above the picture, so that a stroke
// of the outline never draws along the window's border.
QPainterPath PieceOutline(int width, Piece piece, double inset, bool closed)
{
    const double left = inset;
    const double right = width - inset;
    const double bottom = kButtonHeight - inset;
    const double top = -2.0;
    const double d = 2.0 * kCornerRadius;

    QPainterPath path;
    path.moveTo(left, top);
    if (RoundsLeft(piece)) {
        path.lineTo(left, bottom - kCornerRadius);
        path.arcTo(QRectF(left, bottom - d, d, d), 180.0, 90.0);
    } else {
        path.lineTo(left, bottom);
    }
    if (RoundsRight(piece)) {
        path.lineTo(right - kCornerRadius, bottom);
        path.arcTo(QRectF(right - d, bottom - d, d, d), 270.0, 90.0);
        path.lineTo(right, top);
    } else {
        path.lineTo(closed ? right : right + 1.0, bottom);
        if (closed)
            path.lineTo(right, top);
    }
    if (closed)
        path.closeSubpath();
    return path;
}

// The symbol, centred in a box eight pixels wide and seven high.
QPainterPath GlyphPath(int width, Glyph glyph)
{
    const double cx = width / 2.0;
    QPainterPath path;
    switch (glyph) {
    case Glyph::Close:
        path.moveTo(cx - 3.5, 5.0);
        path.lineTo(cx + 3.5, 12.0);
        path.moveTo(cx + 3.5, 5.0);
        path.lineTo(cx - 3.5, 12.0);
        break;
    case Glyph::Maximise:
        path.addRect(QRectF(cx - 3.5, 5.5, 7.0, 6.0));
        path.moveTo(cx - 3.5, 6.5);
        path.lineTo(cx + 3.5, 6.5);
        break;
    case Glyph::Minimise:
        path.moveTo(cx - 4.0, 11.0);
        path.lineTo(cx + 4.0, 11.0);
        break;
    }
    return path;
}

QPen GlyphPen(Glyph glyph, const QColor& colour, double extra)
{
    switch (glyph) {
    case Glyph::Close:
        return QPen(colour, 1.6 + extra, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    case Glyph::Maximise:
        return QPen(colour, 1.0 + extra, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    case Glyph::Minimise:
        return QPen(colour, 2.0 + extra, Qt::SolidLine, extra > 0.0 ? Qt::SquareCap : Qt::FlatCap, Qt::MiterJoin);
    }
    return QPen(colour);
}

// The normal picture: a faint glass body, its outline and the symbol with a
// light halo that keeps it readable on any base colour and any highlight.
QImage ButtonNormal(int width, Piece piece, Glyph glyph)
{
    QImage picture = NewPicture(width, kButtonHeight);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);

    painter.setPen(Qt::NoPen);
    painter.setBrush(VerticalGradient(kButtonHeight, {{0.0, Grey(255, 70)}, {1.0, Grey(255, 25)}}));
    painter.drawPath(PieceOutline(width, piece, 0.0, true));

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Grey(255, 80), 1.0));
    painter.drawPath(PieceOutline(width, piece, 1.5, false));
    painter.setPen(QPen(Grey(30, 80), 1.0));
    painter.drawPath(PieceOutline(width, piece, 0.5, false));

    const QPainterPath symbol = GlyphPath(width, glyph);
    painter.setPen(GlyphPen(glyph, Grey(255, 110), 2.0));
    painter.drawPath(symbol);
    painter.setPen(GlyphPen(glyph, QColor(52, 56, 62, 235), 0.0));
    painter.drawPath(symbol);
    return picture;
}

// The hot picture: a bright body, or a warm red one for the close button.
QImage ButtonHot(int width, Piece piece, Highlight highlight)
{
    QImage picture = NewPicture(width, kButtonHeight);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    if (highlight == Highlight::Close)
        painter.setBrush(VerticalGradient(kButtonHeight, {{0.0, QColor(246, 128, 116, 240)},
                                                          {1.0, QColor(226, 84, 72, 240)}}));
    else
        painter.setBrush(VerticalGradient(kButtonHeight, {{0.0, Grey(255, 215)}, {1.0, Grey(255, 150)}}));
    painter.drawPath(PieceOutline(width, piece, 0.0, true));
    return picture;
}

// The pushed picture is tinted with the base colour by the engine, so it is a
// grey body, darker at the top as if pressed in.
QImage ButtonPushed(int width, Piece piece)
{
    QImage picture = NewPicture(width, kButtonHeight);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(VerticalGradient(kButtonHeight, {{0.0, Grey(128, 240)}, {1.0, Grey(172, 240)}}));
    painter.drawPath(PieceOutline(width, piece, 0.0, true));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Grey(0, 60), 1.0));
    painter.drawLine(QPointF(0.0, 0.5), QPointF(width, 0.5));
    return picture;
}

// ---------------------------------------------------------------------------

struct Picture {
    QString name;
    std::function<QImage()> draw;
};

// A button adds its normal picture and, unless it borrows them from another
// button, its hot and pushed backgrounds.
void AddButton(std::vector<Picture>& pictures, const QString& name, int width, Piece piece, Glyph glyph,
               bool ownBackgrounds = true)
{
    pictures.push_back({name, [=] { return ButtonNormal(width, piece, glyph); }});
    if (!ownBackgrounds)
        return;
    const Highlight highlight = glyph == Glyph::Close ? Highlight::Close : Highlight::Neutral;
    pictures.push_back({name + QStringLiteral("_hot"), [=] { return ButtonHot(width, piece, highlight); }});
    pictures.push_back({name + QStringLiteral("_pushed"), [=] { return ButtonPushed(width, piece); }});
}

std::vector<Picture> AllPictures()
{
    std::vector<Picture> pictures = {
        {QStringLiteral("titlebar_logo"), TitleLogo},
        {QStringLiteral("titlebar_quillmatemark"), TitleMark},
        {QStringLiteral("windowbg_header"), [] { return Header(64, 56, 196, 235); }},
        {QStringLiteral("windowbg_header_big"), HeaderBig},
        {QStringLiteral("windowbg_header2"), [] { return Header(64, 56, 214, 210); }},
        {QStringLiteral("windowbg_footer"), [] { return Footer(true); }},
        {QStringLiteral("windowbg_footer2"), [] { return Footer(false); }},
        {QStringLiteral("bottombar_dark"), [] { return BottomBar(true); }},
        {QStringLiteral("bottombar_light"), [] { return BottomBar(false); }},
    };
    AddButton(pictures, QStringLiteral("close_right"), 28, Piece::Right, Glyph::Close);
    AddButton(pictures, QStringLiteral("close_alone"), 32, Piece::Alone, Glyph::Close);
    AddButton(pictures, QStringLiteral("close_alone2"), 30, Piece::Alone, Glyph::Close);
    AddButton(pictures, QStringLiteral("max_middle"), 24, Piece::Middle, Glyph::Maximise);
    AddButton(pictures, QStringLiteral("max_left"), 24, Piece::Left, Glyph::Maximise);
    AddButton(pictures, QStringLiteral("max_right"), 24, Piece::Right, Glyph::Maximise);
    AddButton(pictures, QStringLiteral("max_alone"), 26, Piece::Alone, Glyph::Maximise);
    // The minimise button uses the hot and pushed pictures of the maximise
    // button in the same place, so its pieces match those widths.
    AddButton(pictures, QStringLiteral("min_left"), 24, Piece::Left, Glyph::Minimise, false);
    AddButton(pictures, QStringLiteral("min_alone"), 26, Piece::Alone, Glyph::Minimise, false);
    return pictures;
}

bool WritePicture(const QImage& drawn, const QString& path)
{
    QImage picture = drawn.convertToFormat(QImage::Format_ARGB32);
    picture.setDotsPerMeterX(kDotsPerMeter96);
    picture.setDotsPerMeterY(kDotsPerMeter96);
    QImageWriter writer(path, "png");
    if (!writer.write(picture)) {
        std::fprintf(stderr, "Cannot write %s: %s\n", qPrintable(QDir::toNativeSeparators(path)),
                     qPrintable(writer.errorString()));
        return false;
    }
    return true;
}

// Four frames of 24 x 24 pixels: a ring of eight dots of which one is dark,
// moving on by a quarter turn each frame; the first frame shows it at the
// top. Drawn without anti-aliasing so that the few colours fit a GIF palette.
std::vector<GifFrame> SpinnerFrames()
{
    static const int kDelays[] = {20, 20, 20, 40};
    std::vector<GifFrame> frames;
    for (int frame = 0; frame < 4; ++frame) {
        QImage picture = NewPicture(24, 24);
        QPainter painter(&picture);
        painter.setPen(Qt::NoPen);
        for (int dot = 0; dot < 8; ++dot) {
            painter.save();
            painter.translate(12, 12);
            painter.rotate(45.0 * dot);
            const bool lead = dot == frame * 2;
            painter.setBrush(lead ? QColor(30, 70, 140) : QColor(170, 190, 215));
            painter.drawRect(-2, -11, 4, 5);
            painter.restore();
        }
        painter.end();
        frames.push_back({picture, kDelays[frame]});
    }
    return frames;
}

bool WriteSpinner(const QString& folder)
{
    const QByteArray encoded = EncodeAnimatedGif(SpinnerFrames());
    QFile file(QDir(folder).filePath(QStringLiteral("Spinner.gif")));
    if (encoded.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(encoded) != encoded.size()) {
        std::fprintf(stderr, "Cannot write %s\n", qPrintable(QDir::toNativeSeparators(file.fileName())));
        return false;
    }
    std::printf("Spinner.gif 24x24, 4 frames\n");
    return true;
}

// Writes the application icon in the sizes desktops ask for, as the icon
// theme's tree <folder>/hicolor/<side>x<side>/apps/tessary.png.
int WriteIcons(const QString& folder)
{
    for (const int side : {16, 32, 48, 64, 128, 256}) {
        const QString size = QStringLiteral("%1x%1").arg(side);
        const QString target = QDir(folder).filePath(QStringLiteral("hicolor/") + size + QStringLiteral("/apps"));
        if (!QDir().mkpath(target) || !WritePicture(AppIcon(side), QDir(target).filePath(QStringLiteral("tessary.png")))) {
            std::fprintf(stderr, "Cannot write the icon of %s into %s\n", qPrintable(size),
                         qPrintable(QDir::toNativeSeparators(target)));
            return 1;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 3 && qstrcmp(argv[1], "--icons") == 0)
        return WriteIcons(QString::fromLocal8Bit(argv[2]));
    if (argc != 2) {
        std::fprintf(stderr, "Usage: tessary-skin-generator <samples folder>\n"
                             "       tessary-skin-generator --icons <icon folder>\n");
        return 2;
    }
    const QDir samples(QString::fromLocal8Bit(argv[1]));
    if (!samples.exists()) {
        std::fprintf(stderr, "No such folder: %s\n", argv[1]);
        return 1;
    }
    const QStringList targets = {samples.filePath(QStringLiteral("interfaces/Images")),
                                 samples.filePath(QStringLiteral("resources/skin"))};
    for (const QString& target : targets) {
        if (!QDir().mkpath(target)) {
            std::fprintf(stderr, "Cannot create %s\n", qPrintable(QDir::toNativeSeparators(target)));
            return 1;
        }
    }

    for (const Picture& picture : AllPictures()) {
        const QImage drawn = picture.draw();
        for (const QString& target : targets) {
            if (!WritePicture(drawn, QDir(target).filePath(picture.name + QStringLiteral(".png"))))
                return 1;
        }
        std::printf("%s %dx%d\n", qPrintable(picture.name), drawn.width(), drawn.height());
    }
    return WriteSpinner(targets.front()) ? 0 : 1;
}
