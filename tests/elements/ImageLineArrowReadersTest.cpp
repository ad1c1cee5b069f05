/*
 * Checks how image, line and arrow elements are read from XML into their info records. A test
 * writes one element as text, the fixture wraps it in a root, parses it and passes it to the
 * loader, and the filled record is copied out for comparison. Most cases sit in tables where a row
 * leaves out trailing fields that keep their defaults. Whether the element was usable is reported
 * apart from the record, so the fields of a rejected image can be compared too. Base colours take
 * a second step, since their fields get a value when the pending entries are resolved.
 */
#include "definitions/Colors.h"
#include "elements/InterfaceArrowElmt.h"
#include "elements/InterfaceImageElmt.h"
#include "elements/InterfaceLineElmt.h"
#include "loader/InterfaceLoader.h"
#include "platform/XmlDocument.h"
#include "resources/ResourceLocator.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// An images folder with one 4 x 3 picture "pic" and a loader that finds it,
// so that elements are read exactly as the window reader reads them.
class ElementReaders : public ::testing::Test
{
protected:
    // A failed ASSERT here makes gtest skip the test body, so the tests can rely on the folder,
    // the picture and the loader.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("Images")));
        QImage picture(4, 3, QImage::Format_ARGB32);
        picture.fill(Qt::blue);
        ASSERT_TRUE(picture.save(m_dir.filePath(QStringLiteral("Images/pic.png"))));
        m_locator = std::make_unique<CResourceLocator>(m_dir.path(), nullptr);
        m_loader = std::make_unique<CInterfaceLoader>(m_locator.get());
    }

    // Reads one `Element` written in `xml` with the common element reader.
    // The element is handed back whenever its kind was known.
    bool Read(const QString& xml, CInterfaceElementPtr& element) const
    {
        // The elements carry an xsi:type attribute, so the root has to declare the xsi prefix;
        // otherwise the prefix would be unbound.
        const QString text = QStringLiteral("<Interfaces xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">")
            + xml + QStringLiteral("</Interfaces>");
        CXmlDocument doc;
        // EXPECT is used because ASSERT needs a function that returns void. The length counts
        // UTF-16 units, as QString::size does.
        EXPECT_TRUE(doc.LoadFromText(reinterpret_cast<const char16_t*>(text.utf16()), text.size(), {}))
            << qPrintable(text);
        // Emptied first so that an element left in the caller's pointer cannot pass for the result
        // of this read.
        element.reset();
        return m_loader->ReadElement(doc.Root().FirstChildElement("Element"), element);
    }

    // The caller names TElement, and TInfo follows from `out`. The return value is the reader's
    // verdict, while the record is copied whenever the element has the wanted type, so `out` can
    // be filled although false is returned. With a wrong type or no element, `out` stays as it
    // was.
    template <typename TElement, typename TInfo>
    bool ReadAs(const QString& xml, TInfo& out) const
    {
        CInterfaceElementPtr element;
        const bool ok = Read(xml, element);
        auto* typed = dynamic_cast<TElement*>(element.get());
        EXPECT_NE(typed, nullptr) << "the element was not made with its kind";
        // Copied because the element dies when this function returns. An image record holds its
        // picture by shared pointer, so the picture outlives the element. The unchecked downcast
        // relies on the dynamic_cast above.
        if (typed != nullptr)
            out = static_cast<const TInfo&>(typed->GetInfo());
        return ok;
    }

    // The order matters: members are destroyed in reverse, so the loader goes before the locator
    // whose raw pointer it was given, and the folder is removed last.
    QTemporaryDir m_dir;
    std::unique_ptr<CResourceLocator> m_locator;
    std::unique_ptr<CInterfaceLoader> m_loader;
};

using CImageInfo = CInterfaceImageElmt::CImageInfo;
using CLineInfo = CInterfaceLineElmt::CLineInfo;
using CArrowInfo = CInterfaceArrowElmt::CArrowInfo;

// There is no Alpha here, and the tables below expect 0xFFFF0000 for it, so a colour without Alpha
// reads as opaque.
const QString kRed = QStringLiteral("<Red>255</Red><Green>0</Green><Blue>0</Blue>");

QString ImageElement(const QString& body)
{
    return QStringLiteral("<Element xsi:type=\"ImageElement\" Id=\"I\"><Position Left=\"1\" Top=\"2\"/>") + body
        + QStringLiteral("</Element>");
}

// Rows are filled in declaration order, so setting a late field means spelling out those before
// it. Rejected rows are compared as well, which is why they still list what was read.
struct CImageRow
{
    const char* Name;
    QString Body;
    bool Usable = true;
    int Mosaic = CInterfaceImageElmt::kMosaicNormal;
    bool AllowAnimate = false;
    bool ColouriseEnabled = false;
    quint32 ColourisationColor = 0;
    quint32 Transparency = 255;
    quint32 BackgroundColor = 0;
};

TEST_F(ElementReaders, ImageFields)
{
    // In the second row both %1 take the same red: with Alpha 128, which is 0x80, the tint becomes
    // 0x80FF0000, while the background without Alpha becomes 0xFFFF0000. Rejection depends on the
    // finished record: AllowAnimate clashes with transparency 128 or an enabled tint, even when
    // the tint comes first. A tint switched off by Enable leaves its colour in the record but does
    // not clash.
    const CImageRow rows[] = {
        {"no children: every default", QString()},
        {"all fields, names ignoring case",
         QStringLiteral("<ATTRIBUTES><AllowAutoMirror>true</AllowAutoMirror></ATTRIBUTES><mosaic>hvrepeat</mosaic>"
                        "<colorization><Color>%1<Alpha>128</Alpha></Color></colorization>"
                        "<transparency>200</transparency><backgroundcolor>%1</backgroundcolor>")
             .arg(kRed),
         true, CInterfaceImageElmt::kMosaicHVRepeat, false, true, 0x80FF0000, 200, 0xFFFF0000},
        {"a mosaic word that matches nothing keeps the earlier one",
         QStringLiteral("<Mosaic>CenterResize</Mosaic><Mosaic>Stretch</Mosaic>"), true,
         CInterfaceImageElmt::kMosaicCenterResize},
        {"the inner names are exact: allowanimate is not AllowAnimate",
         QStringLiteral("<Attributes><allowanimate>true</allowanimate></Attributes>")},
        {"a colourisation without a readable colour stays off",
         QStringLiteral("<Colorization Enable=\"true\"><Color><Red>1</Red></Color></Colorization>")},
        {"Enable=\"false\" keeps the tint off but the colour is read",
         QStringLiteral("<Colorization Enable=\"false\"><Color>%1</Color></Colorization>").arg(kRed), true,
         CInterfaceImageElmt::kMosaicNormal, false, false, 0xFFFF0000},
        {"an Enable that is no boolean does not stand in the way",
         QStringLiteral("<Colorization Enable=\"no\"><Color>%1</Color></Colorization>").arg(kRed), true,
         CInterfaceImageElmt::kMosaicNormal, false, true, 0xFFFF0000},
        {"a transparency that is no unsigned number keeps 255",
         QStringLiteral("<Transparency>half</Transparency><Transparency>-1</Transparency>")},
        {"animation alone is allowed", QStringLiteral("<Attributes><AllowAnimate>1</AllowAnimate></Attributes>"),
         true, CInterfaceImageElmt::kMosaicNormal, true},
        {"animation with transparency 128 is rejected",
         QStringLiteral("<Attributes><AllowAnimate>true</AllowAnimate></Attributes><Transparency>128</Transparency>"),
         false, CInterfaceImageElmt::kMosaicNormal, true, false, 0, 128},
        {"animation with a tint is rejected, whatever the order",
         QStringLiteral("<Colorization><Color>%1</Color></Colorization>"
                        "<Attributes><AllowAnimate>true</AllowAnimate></Attributes>")
             .arg(kRed),
         false, CInterfaceImageElmt::kMosaicNormal, true, true, 0xFFFF0000},
        {"animation with a switched-off tint is allowed",
         QStringLiteral("<Attributes><AllowAnimate>true</AllowAnimate></Attributes>"
                        "<Colorization Enable=\"0\"><Color>%1</Color></Colorization>")
             .arg(kRed),
         true, CInterfaceImageElmt::kMosaicNormal, true, false, 0xFFFF0000},
    };
    for (const CImageRow& row : rows) {
        SCOPED_TRACE(row.Name);
        CImageInfo info;
        EXPECT_EQ(ReadAs<CInterfaceImageElmt>(ImageElement(row.Body), info), row.Usable);
        EXPECT_EQ(info.Mosaic, row.Mosaic);
        EXPECT_EQ(info.AllowAnimate, row.AllowAnimate);
        EXPECT_EQ(info.ColouriseEnabled, row.ColouriseEnabled);
        EXPECT_EQ(info.ColourisationColor, CArgb{row.ColourisationColor});
        EXPECT_EQ(info.Transparency, row.Transparency);
        EXPECT_EQ(info.BackgroundColor, CArgb{row.BackgroundColor});
        // No row names a picture or a base colour, so both must stay empty.
        EXPECT_EQ(info.Image, nullptr);
        EXPECT_TRUE(info.PendingColors.empty());
    }
}

TEST_F(ElementReaders, ImageMosaicWordsIgnoreCase)
{
    // The blanks around CenterResize must be dropped before the word is compared, unlike the
    // blanks in an element's type name, which make the look-up fail.
    const std::pair<const char*, int> words[] = {
        {"normal", CInterfaceImageElmt::kMosaicNormal},       {"HREPEAT", CInterfaceImageElmt::kMosaicHRepeat},
        {"vRepeat", CInterfaceImageElmt::kMosaicVRepeat},     {"HVRepeat", CInterfaceImageElmt::kMosaicHVRepeat},
        {"resizetofit", CInterfaceImageElmt::kMosaicResizeToFit},
        {" CenterResize ", CInterfaceImageElmt::kMosaicCenterResize},
    };
    for (const auto& [word, mosaic] : words) {
        SCOPED_TRACE(word);
        CImageInfo info;
        // Start from another mode so that "Normal" has to be read to show.
        const QString body = QStringLiteral("<Mosaic>VRepeat</Mosaic><Mosaic>HRepeat</Mosaic><Mosaic>%1</Mosaic>")
                                 .arg(QLatin1String(word));
        // The last Mosaic child wins: for resizetofit the mode goes from VRepeat to HRepeat and
        // ends at ResizeToFit.
        ASSERT_TRUE(ReadAs<CInterfaceImageElmt>(ImageElement(body), info));
        EXPECT_EQ(info.Mosaic, mosaic);
    }
}

TEST_F(ElementReaders, ImagePictureIsLoadedAndAMissingOneKeepsTheElement)
{
    CImageInfo info;
    ASSERT_TRUE(ReadAs<CInterfaceImageElmt>(
        ImageElement(QStringLiteral("<Image><Name>pic</Name><Format>png</Format></Image>")), info));
    ASSERT_NE(info.Image, nullptr);
    EXPECT_EQ(info.Image->size(), QSize(4, 3));

    // A later reference to a picture that does not exist empties the field,
    // but the element is still usable.
    CImageInfo missing;
    EXPECT_TRUE(ReadAs<CInterfaceImageElmt>(
        ImageElement(QStringLiteral("<Image><Name>pic</Name></Image><Image><Name>nowhere</Name></Image>")), missing));
    EXPECT_EQ(missing.Image, nullptr);
}

TEST_F(ElementReaders, BaseColoursBecomePendingColoursOfTheirOwnFields)
{
    // The placeholder is filled in two stages: base.arg(100) makes a finished colour with
    // Transparency 100, and that text then goes into the element's own placeholder.
    const QString base = QStringLiteral("<BaseColor><Brightness>0.5</Brightness><Transparency>%1</Transparency></BaseColor>");
    CImageInfo image;
    ASSERT_TRUE(ReadAs<CInterfaceImageElmt>(
        ImageElement(QStringLiteral("<Colorization><Color>%1</Color></Colorization><BackgroundColor>%2</BackgroundColor>")
                         .arg(base.arg(100), base.arg(200))),
        image));
    // A base colour counts as readable, so the tint is switched on although its final value is not
    // known yet.
    EXPECT_TRUE(image.ColouriseEnabled);
    // Entries stand in reading order, tint first and background second. The ASSERT guards the
    // indexing below.
    ASSERT_EQ(image.PendingColors.size(), 2u);
    EXPECT_EQ(image.PendingColors[0].Transparency, 100u);
    EXPECT_EQ(image.PendingColors[1].Transparency, 200u);
    // Resolving writes each result into the field its colour was read for.
    const CArgb baseArgb{0xFF83C0D9u};
    // The base has alpha 255, so the alphas 100 and 200 afterwards must come from the entries.
    // Resolving leaves the entries in the list, where the checks read them again.
    ResolvePendingColors(image, baseArgb);
    EXPECT_EQ(image.ColourisationColor, ComputeBaseDerivedColor(baseArgb, image.PendingColors[0]));
    EXPECT_EQ(image.BackgroundColor, ComputeBaseDerivedColor(baseArgb, image.PendingColors[1]));
    EXPECT_EQ(image.ColourisationColor.Alpha(), 100u);
    EXPECT_EQ(image.BackgroundColor.Alpha(), 200u);

    CLineInfo line;
    ASSERT_TRUE(ReadAs<CInterfaceLineElmt>(
        QStringLiteral("<Element xsi:type=\"LineElement\" Id=\"L\"><Position Left=\"0\" Top=\"0\" Width=\"5\" "
                       "Height=\"0\"/><Color>%1</Color></Element>")
            .arg(base.arg(50)),
        line));
    ASSERT_EQ(line.PendingColors.size(), 1u);
    EXPECT_EQ(line.Color, CArgb{0}); // the placeholder until a window resolves it
    ResolvePendingColors(line, baseArgb);
    EXPECT_EQ(line.Color, ComputeBaseDerivedColor(baseArgb, line.PendingColors[0]));

    CArrowInfo arrow;
    // The Orientation is there because an arrow without one is rejected, which would stop the test
    // before its colour is looked at.
    ASSERT_TRUE(ReadAs<CInterfaceArrowElmt>(
        QStringLiteral("<Element xsi:type=\"ArrowElement\" Id=\"A\"><Position Left=\"0\" Top=\"0\"/>"
                       "<Attributes><Orientation>Right</Orientation></Attributes><Color>%1</Color></Element>")
            .arg(base.arg(60)),
        arrow));
    ASSERT_EQ(arrow.PendingColors.size(), 1u);
    ResolvePendingColors(arrow, baseArgb);
    EXPECT_EQ(arrow.Color, ComputeBaseDerivedColor(baseArgb, arrow.PendingColors[0]));
    EXPECT_EQ(arrow.Color.Alpha(), 60u);
}

// When Usable is false the remaining fields are not compared. The defaults are the pen expected
// from a bare colour: width 1, square caps, smoothing on.
struct CLineRow
{
    const char* Name;
    QString Position;
    QString Body;
    bool Usable = true;
    quint32 PenWidth = 1;
    int StartCap = CInterfaceLineElmt::kCapSquare;
    int EndCap = CInterfaceLineElmt::kCapSquare;
    bool AntiAlias = true;
};

// The pen is fixed from the size and caps known when a Color is read, while AntiAlias counts
// wherever it stands. Child order is therefore part of the meaning, and a reader that gathered all
// children before making the pen would fail here.
TEST_F(ElementReaders, LineTakesThePenOfTheMomentItsColourIsRead)
{
    const QString horizontal = QStringLiteral("Left=\"10\" Top=\"20\" Width=\"100\" Height=\"0\"");
    const QString color = QStringLiteral("<Color>%1</Color>").arg(kRed);
    // In the second-colour row the first Color gives width 1 and square caps, then Size 4 and a
    // flat end cap arrive, and the second Color remakes the pen with both, while the start stays
    // square. A Height of 0 counts as given; it is the missing attribute that rejects.
    const CLineRow rows[] = {
        {"a Color before Size 3 keeps width 1", horizontal, color + QStringLiteral("<Size>3</Size>")},
        {"size and caps before the colour make the pen", horizontal,
         QStringLiteral("<attributes><AntiAlias>false</AntiAlias><StartCap>round</StartCap>"
                        "<EndCap>TRIANGLE</EndCap></attributes><SIZE>3</SIZE>")
             + color,
         true, 3, CInterfaceLineElmt::kCapRound, CInterfaceLineElmt::kCapTriangle, false},
        {"caps after the colour are ignored, smoothing is not", horizontal,
         color + QStringLiteral("<Attributes><AntiAlias>0</AntiAlias><StartCap>Flat</StartCap></Attributes>"), true,
         1, CInterfaceLineElmt::kCapSquare, CInterfaceLineElmt::kCapSquare, false},
        {"a second colour takes the size known by then", horizontal,
         color + QStringLiteral("<Size>4</Size><Attributes><EndCap>Flat</EndCap></Attributes>") + color, true, 4,
         CInterfaceLineElmt::kCapSquare, CInterfaceLineElmt::kCapFlat},
        {"unknown cap words and a negative size keep the defaults", horizontal,
         QStringLiteral("<Attributes><StartCap>Arrow</StartCap></Attributes><Size>-2</Size>") + color},
        {"without Height the line has no end point", QStringLiteral("Left=\"10\" Top=\"20\" Width=\"100\""), color,
         false},
        {"without Width the line has no end point", QStringLiteral("Left=\"10\" Top=\"20\" Height=\"5\""), color,
         false},
        {"a colour that cannot be read rejects the line", horizontal,
         QStringLiteral("<Size>2</Size><Color><Red>255</Red></Color>"), false},
    };
    for (const CLineRow& row : rows) {
        SCOPED_TRACE(row.Name);
        CLineInfo info;
        const QString xml = QStringLiteral("<Element xsi:type=\"LineElement\" Id=\"L\"><Position %1/>%2</Element>")
                                .arg(row.Position, row.Body);
        EXPECT_EQ(ReadAs<CInterfaceLineElmt>(xml, info), row.Usable);
        if (!row.Usable)
            continue;
        EXPECT_EQ(info.Color, CArgb{0xFFFF0000u});
        EXPECT_EQ(info.PenWidth, row.PenWidth);
        EXPECT_EQ(info.StartCap, row.StartCap);
        EXPECT_EQ(info.EndCap, row.EndCap);
        EXPECT_EQ(info.AntiAlias, row.AntiAlias);
    }
}

struct CArrowRow
{
    const char* Name;
    QString Position;
    QString Body;
    bool Usable = true;
    int Orientation = CInterfaceArrowElmt::kArrowLeft;
};

TEST_F(ElementReaders, ArrowNeedsAnOrientationAColourAndNoSize)
{
    const QString corner = QStringLiteral("Left=\"4\" Top=\"6\"");
    const QString color = QStringLiteral("<Color>%1</Color>").arg(kRed);
    const auto orientation = [](const char* word) {
        return QStringLiteral("<Attributes><Orientation>%1</Orientation></Attributes>").arg(QLatin1String(word));
    };
    // Whether an orientation was given is kept apart from which way it points. Up and an empty
    // element count as given and fall back to left, while Attributes without an Orientation
    // rejects the arrow. The left row puts the colour first, so here, unlike with a line's pen,
    // that order does no harm.
    const CArrowRow rows[] = {
        {"right, ignoring case", corner, orientation("rIGHT") + color, true, CInterfaceArrowElmt::kArrowRight},
        {"left", corner, color + orientation("Left"), true, CInterfaceArrowElmt::kArrowLeft},
        {"Up reads as a left arrow", corner, orientation("Up") + color, true, CInterfaceArrowElmt::kArrowLeft},
        {"an empty orientation still counts as given", corner,
         QStringLiteral("<Attributes><Orientation/></Attributes>") + color},
        {"a Width is rejected", corner + QStringLiteral(" Width=\"6\""), orientation("Right") + color, false},
        {"a Height is rejected", corner + QStringLiteral(" Height=\"9\""), orientation("Right") + color, false},
        {"no orientation is rejected", corner, QStringLiteral("<Attributes/>") + color, false},
        {"no readable colour is rejected", corner, orientation("Right") + QStringLiteral("<Color/>"), false},
    };
    for (const CArrowRow& row : rows) {
        SCOPED_TRACE(row.Name);
        CArrowInfo info;
        const QString xml = QStringLiteral("<Element xsi:type=\"ArrowElement\" Id=\"A\"><Position %1/>%2</Element>")
                                .arg(row.Position, row.Body);
        EXPECT_EQ(ReadAs<CInterfaceArrowElmt>(xml, info), row.Usable);
        if (!row.Usable)
            continue;
        EXPECT_EQ(info.Orientation, row.Orientation);
        EXPECT_EQ(info.Color, CArgb{0xFFFF0000u});
    }
}

} // namespace
