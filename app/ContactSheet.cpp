#include "app/ContactSheet.h"

#include "app/PictureStamp.h"
#include "platform/ImageCompare.h"
#include "window/HostBaseColor.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstdio>

namespace {

// A light grey on which both light and dark window designs stand out.
constexpr QRgb kSheetBackground = 0xFFD4D4D4u;
constexpr QRgb kLabelInk = 0xFF202020u;
constexpr QRgb kFailureInk = 0xFFB00020u;
// Labels of windows are cut off beyond this width, so that a long id does
// not eat the budget of the pictures.
constexpr int kMaxLabelWidth = 240;
constexpr int kLabelPadding = 4;

struct CColumn
{
    CArgb Color;
    bool Active = true;
    QString Label;
};

// One cell: the scaled picture, or why the window has none.
struct CCell
{
    QImage Picture;
    QString Failure;
    // What the cell of a window without a picture says; the reason, which
    // would widen the whole column, goes to standard error.
    static QString FailureText() { return QStringLiteral("not drawn"); }
};

QFont LabelFont()
{
    // A font the tool's fonts package always brings, so that sheets look the
    // same on every machine.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

std::vector<CColumn> SheetColumns(const CSheetOptions& options)
{
    std::vector<CArgb> colors = options.BaseColors;
    if (colors.empty())
        colors.push_back(ReadHostBaseColor());
    std::vector<CColumn> columns;
    for (const CArgb color : colors) {
        const QString hex = ColorHex(color);
        columns.push_back({color, true, hex});
        if (options.InactiveToo)
            columns.push_back({color, false, hex + QStringLiteral(" inactive")});
    }
    return columns;
}

// Renders every column of one window; the window is dropped before the
// next one is built, so that only the scaled pictures stay in memory.
std::vector<CCell> RenderRow(const CInterfaceWindowInfoPtr& definition, const CResourceLocator* locator,
                             const CSheetOptions& options, const std::vector<CColumn>& columns, QSize maxCell)
{
    std::vector<CCell> cells(columns.size());
    for (size_t first = 0; first < columns.size();) {
        // The columns of one colour share one window.
        size_t end = first;
        while (end < columns.size() && columns[end].Color == columns[first].Color)
            ++end;
        CRenderOptions renderOptions = options.Render;
        renderOptions.BaseColor = columns[first].Color;
        COffscreenWindow window(definition, locator, renderOptions);
        for (size_t column = first; column < end; ++column) {
            const QImage image = window.Render(columns[column].Active);
            if (image.isNull()) {
                cells[column].Failure = window.Error();
                continue;
            }
            const QSize fitted = FitIntoCell(image.size(), maxCell);
            cells[column].Picture = fitted == image.size()
                                        ? image
                                        : image.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        // Every colour builds the same window, so its diagnostics are told once.
        if (first == 0)
            window.PrintDiagnostics();
        first = end;
    }
    return cells;
}

} // namespace

std::optional<QString> WriteContactSheet(const CWindowIndex& index, const CResourceLocator* locator,
                                         const CSheetOptions& options, const QString& outPath)
{
    const std::vector<CColumn> columns = SheetColumns(options);
    const QFont font = LabelFont();
    const QFontMetrics metrics(font);
    const int lineHeight = metrics.height();

    // Advances are rounded, so a text gets a little room beyond its own to
    // escape eliding.
    const auto advance = [&metrics](const QString& text) { return metrics.horizontalAdvance(text) + 2; };
    int labelWidth = 0;
    for (const auto& entry : index)
        labelWidth = std::max(labelWidth, advance(entry.first));
    labelWidth = std::min(labelWidth, kMaxLabelWidth) + 2 * kLabelPadding;
    const int headerHeight = lineHeight + kLabelPadding;
    const int rowCount = int(index.size());
    const QSize maxCell = SheetMaxCell(rowCount, int(columns.size()), labelWidth, headerHeight);
    if (maxCell.width() < kSheetMinCell || maxCell.height() < kSheetMinCell)
        return QStringLiteral("%1 windows in %2 columns do not fit on a sheet of at most %3 x %3 pixels.")
            .arg(rowCount)
            .arg(columns.size())
            .arg(kSheetMaxSide);

    std::vector<std::vector<CCell>> rows;
    rows.reserve(index.size());
    int number = 0;
    for (const auto& [id, definition] : index) {
        ++number;
        std::fprintf(stderr, "window %d/%d: %s\n", number, rowCount, qPrintable(id));
        rows.push_back(RenderRow(definition, locator, options, columns, maxCell));
        for (const CCell& cell : rows.back()) {
            if (!cell.Failure.isEmpty()) {
                std::fprintf(stderr, "tessary-cli: window \"%s\" could not be drawn: %s\n", qPrintable(id),
                             qPrintable(cell.Failure));
                break;
            }
        }
    }

    // Texts never widen a cell beyond the budget's cell; they are cut off instead.
    const auto textWidth = [&](const QString& text) { return std::min(advance(text), maxCell.width()); };
    const int textHeight = std::min(lineHeight, maxCell.height());
    std::vector<int> widths{labelWidth};
    for (size_t column = 0; column < columns.size(); ++column) {
        int width = textWidth(columns[column].Label);
        for (const auto& cells : rows) {
            const CCell& cell = cells[column];
            width = std::max(width, cell.Picture.isNull() ? textWidth(cell.FailureText()) : cell.Picture.width());
        }
        widths.push_back(width);
    }
    std::vector<int> heights{headerHeight};
    for (const auto& cells : rows) {
        int height = textHeight;
        for (const CCell& cell : cells)
            height = std::max(height, cell.Picture.isNull() ? textHeight : cell.Picture.height());
        heights.push_back(height);
    }
    const std::vector<int> lefts = SheetOffsets(0, widths);
    const std::vector<int> tops = SheetOffsets(0, heights);

    QImage sheet(lefts.back(), tops.back(), QImage::Format_ARGB32);
    if (sheet.isNull())
        return QStringLiteral("The sheet of %1 x %2 pixels could not be made.").arg(lefts.back()).arg(tops.back());
    sheet.fill(kSheetBackground);
    QPainter painter(&sheet);
    painter.setFont(font);
    const auto drawText = [&](int left, int top, int width, int height, const QString& text, QRgb ink) {
        painter.setPen(QColor::fromRgba(ink));
        const QRect box(left, top, width, height);
        painter.save();
        painter.setClipRect(box);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         metrics.elidedText(text, Qt::ElideRight, width));
        painter.restore();
    };
    for (size_t column = 0; column < columns.size(); ++column)
        drawText(lefts[column + 1], tops[0], widths[column + 1], headerHeight, columns[column].Label, kLabelInk);
    size_t row = 0;
    for (const auto& [id, definition] : index) {
        const int top = tops[row + 1];
        drawText(lefts[0] + kLabelPadding, top, labelWidth - 2 * kLabelPadding, heights[row + 1], id, kLabelInk);
        for (size_t column = 0; column < columns.size(); ++column) {
            const CCell& cell = rows[row][column];
            if (cell.Picture.isNull())
                drawText(lefts[column + 1], top, widths[column + 1], heights[row + 1],
                         cell.FailureText(), kFailureInk);
            else
                painter.drawImage(lefts[column + 1], top, cell.Picture);
        }
        ++row;
    }
    painter.end();
    if (!SaveStampedPicture(sheet, outPath, options.Render, options.BaseColors, options.InactiveToo))
        return QStringLiteral("The picture could not be written to \"%1\".").arg(outPath);
    return std::nullopt;
}
