/*
 * Draws the windows of two interface files off screen, pairs them by id and reports which pictures
 * differ. The union of both sides' ids drives one loop: each id is rendered on the sides that have
 * it, its pictures are saved if it is added, removed or changed, and a row is put in a table. The
 * table is printed only after the loop, because its column widths depend on every row. An empty
 * table is what makes the result true.
 */
#include "app/VisualDiff.h"

#include "app/PictureStamp.h"
#include "platform/ImageCompare.h"

#include <QDir>

#include <algorithm>
#include <array>
#include <cstdio>
#include <set>
#include <vector>

namespace {

void PrintLine(const QString& text)
{
    // The length passed on is that of the UTF-8 bytes, not of the text: "ä" is one character but
    // two bytes.
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fputc('\n', stdout);
}

QString SizeText(const QSize& size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// One side's picture of a window, or why there is none.
struct CSidePicture
{
    QImage Image;
    // Filled only when Image is null; callers decide by Image.
    QString Failure;
};

CSidePicture RenderSide(const CInterfaceWindowInfoPtr& definition, const CDiffSide& side,
                        const CRenderOptions& options)
{
    COffscreenWindow window(definition, side.Locator, options);
    CSidePicture picture;
    picture.Image = window.Render(options.Active);
    // Runs after Render and before the null check, so diagnostics are printed for a window that
    // failed as well as for one that was drawn.
    window.PrintDiagnostics();
    if (picture.Image.isNull())
        picture.Failure = window.Error();
    return picture;
}

// The output folder, made at the first picture so that a diff without
// changes writes nothing.
class COutput
{
public:
    // The names come from the ids of both sides together, so the pictures of one window share a
    // stem that differs only in the suffix. Write looks ids up with at(), which throws for an id
    // outside this set. The options are held by reference and must outlive this object.
    COutput(QString folder, const std::set<QString>& ids, const CRenderOptions& options)
        : m_folder(std::move(folder)), m_names(FileNamesForIds(ids)), m_options(options)
    {
    }

    // False, with a line on standard output, when the picture could not be written.
    bool Write(const QString& id, const char* suffix, const QImage& image)
    {
        // Once the folder is made, later pictures skip this step. After a failure m_made stays
        // false, so the next picture tries again.
        if (!m_made && !QDir().mkpath(m_folder)) {
            PrintLine(QStringLiteral("The folder \"%1\" could not be made.").arg(m_folder));
            return false;
        }
        m_made = true;
        const QString path = QDir(m_folder).filePath(m_names.at(id) + QLatin1String(suffix));
        if (SaveStampedPicture(image, path, m_options))
            return true;
        PrintLine(QStringLiteral("The picture could not be written to \"%1\".").arg(path));
        return false;
    }

private:
    QString m_folder;
    std::map<QString, QString> m_names;
    const CRenderOptions& m_options;
    bool m_made = false;
};

} // namespace

bool RunVisualDiff(const CDiffSide& oldSide, const CDiffSide& newSide, const CRenderOptions& options,
                   const QString& outDir)
{
    std::set<QString> ids;
    for (const auto& entry : oldSide.Index)
        ids.insert(entry.first);
    for (const auto& entry : newSide.Index)
        ids.insert(entry.first);

    COutput output(outDir, ids, options);
    // The table's rows: window, changed pixels (or what happened), size.
    std::vector<std::array<QString, 3>> table;
    int changed = 0;
    int added = 0;
    int removed = 0;
    int unbuilt = 0;
    // The set visits an id found on both sides once and in sorted order, which is also the order
    // of the table's rows.
    for (const QString& id : ids) {
        const auto oldIt = oldSide.Index.find(id);
        const auto newIt = newSide.Index.find(id);
        // Each id came from at least one index, so when one lookup finds nothing the other
        // iterator can be dereferenced.
        if (newIt == newSide.Index.end()) {
            ++removed;
            const CSidePicture before = RenderSide(oldIt->second, oldSide, options);
            if (!before.Image.isNull())
                output.Write(id, ".old.png", before.Image);
            table.push_back({id, QStringLiteral("removed"),
                             before.Image.isNull() ? QString() : SizeText(before.Image.size()) + QStringLiteral(" ->")});
            continue;
        }
        if (oldIt == oldSide.Index.end()) {
            ++added;
            const CSidePicture after = RenderSide(newIt->second, newSide, options);
            if (!after.Image.isNull())
                output.Write(id, ".new.png", after.Image);
            table.push_back({id, QStringLiteral("added"),
                             after.Image.isNull() ? QString() : QStringLiteral("-> ") + SizeText(after.Image.size())});
            continue;
        }
        const CSidePicture before = RenderSide(oldIt->second, oldSide, options);
        const CSidePicture after = RenderSide(newIt->second, newSide, options);
        // One missing picture is enough to end the comparison here, and the picture of the side
        // that did build is not written. With both missing the last cell reads "old: ...; new:
        // ...".
        if (before.Image.isNull() || after.Image.isNull()) {
            ++unbuilt;
            QStringList sides;
            if (before.Image.isNull())
                sides << QStringLiteral("old: ") + before.Failure;
            if (after.Image.isNull())
                sides << QStringLiteral("new: ") + after.Failure;
            table.push_back({id, QStringLiteral("not drawn"), sides.join(QStringLiteral("; "))});
            continue;
        }
        const CImageDifference difference = CompareImages(before.Image, after.Image);
        if (difference.ChangedPixels == 0)
            continue;
        ++changed;
        output.Write(id, ".old.png", before.Image);
        output.Write(id, ".new.png", after.Image);
        output.Write(id, ".diff.png", difference.Highlight);
        QString size = SizeText(after.Image.size());
        // A resized window shows both sizes, such as "300x200 -> 320x200"; otherwise one size
        // stands for both.
        if (before.Image.size() != after.Image.size())
            size = SizeText(before.Image.size()) + QStringLiteral(" -> ") + size;
        table.push_back({id, QString::number(difference.ChangedPixels), size});
    }

    // Each counter is raised together with one new row, so no rows means all four are zero. Two
    // files without windows also end here, with 0 compared.
    if (table.empty()) {
        PrintLine(QStringLiteral("No window changed (%1 compared).").arg(ids.size()));
        return true;
    }
    std::array<QString, 3> header{QStringLiteral("WINDOW"), QStringLiteral("CHANGED PIXELS"), QStringLiteral("SIZE")};
    // Only the first two columns are padded, so the last needs no width. Starting from the headers
    // keeps the second at least 14 wide, even for a count like "1523".
    std::array<qsizetype, 2> widths{header[0].size(), header[1].size()};
    for (const auto& row : table) {
        widths[0] = std::max(widths[0], row[0].size());
        widths[1] = std::max(widths[1], row[1].size());
    }
    const auto printRow = [&widths](const std::array<QString, 3>& row) {
        PrintLine((row[0].leftJustified(widths[0]) + QStringLiteral("  ") + row[1].leftJustified(widths[1])
                   + QStringLiteral("  ") + row[2])
                      .trimmed());
    };
    printRow(header);
    for (const auto& row : table)
        printRow(row);
    // The total counts ids across both sides. With A, B, C in the old file and B, C, D in the new
    // one, and only B drawn differently, the line says 1 of 4 changed, 1 added, 1 removed, 0 not
    // drawn.
    PrintLine(QStringLiteral("%1 of %2 windows changed, %3 added, %4 removed, %5 not drawn.")
                  .arg(changed)
                  .arg(ids.size())
                  .arg(added)
                  .arg(removed)
                  .arg(unbuilt));
    return false;
}
