#include "platform/XmlDocument.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

bool Parse(CXmlDocument& doc, const QString& text, const CXmlLoadOptions& options = {})
{
    return doc.LoadFromText(reinterpret_cast<const char16_t*>(text.utf16()), text.size(), options);
}

void WriteText(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(XmlDocument, ParseErrorsGiveReasonSourceLineAndPosition)
{
    CXmlDocument doc;
    EXPECT_FALSE(Parse(doc, QStringLiteral("<a>\n  <b></c>\n</a>")));
    const CXmlParseError& error = doc.LastError();
    EXPECT_FALSE(error.Reason.isEmpty());
    EXPECT_EQ(error.Line, 2);
    EXPECT_EQ(error.Source, QStringLiteral("  <b></c>"));
    EXPECT_GT(error.Position, 0);
    EXPECT_FALSE(doc.IsLoaded());

    EXPECT_FALSE(Parse(doc, QString()));
    EXPECT_FALSE(doc.LastError().Reason.isEmpty());
}

// Elements know the line and column of their start tag's "<". Declarations,
// comments, sections and instructions may hold "<" and ">" that open
// nothing, and the element that an entity holds has no start tag in the
// document, so it must not shift the places of the elements after it.
TEST(XmlDocument, ElementsKnowTheLineAndColumnOfTheirStartTag)
{
    CXmlLoadOptions options;
    options.ValidateOnParse = false;
    CXmlDocument doc;
    ASSERT_TRUE(Parse(doc,
                      QStringLiteral("<?xml version=\"1.0\"?>\n"
                                     "<!DOCTYPE r [ <!ENTITY e \"<b/>\"> <!-- <c> --> <!ATTLIST r a CDATA \"x>y\"> ]>\n"
                                     "<r>&e;<!-- <d/> --><![CDATA[<e/>]]><?pi <f/>?><s a='>'/>\n"
                                     "  <t/></r>"),
                      options));
    const CXmlNode root = doc.Root();
    EXPECT_EQ(root.Line(), 3);
    EXPECT_EQ(root.Column(), 1);
    EXPECT_EQ(root.FirstChildElement("s").Line(), 3);
    EXPECT_EQ(root.FirstChildElement("s").Column(), 47);
    EXPECT_EQ(root.FirstChildElement("t").Line(), 4);
    EXPECT_EQ(root.FirstChildElement("t").Column(), 3);

    // "\r\n" and a lone "\r" end one line each, as the parser counts them.
    ASSERT_TRUE(Parse(doc, QStringLiteral("<a>\r\n<b/>\r<c/>\n\t<d/></a>"), options));
    const struct
    {
        const char* Name;
        int Line;
        int Column;
    } expected[] = {{"b", 2, 1}, {"c", 3, 1}, {"d", 4, 2}};
    for (const auto& place : expected) {
        SCOPED_TRACE(place.Name);
        EXPECT_EQ(doc.Root().FirstChildElement(place.Name).Line(), place.Line);
        EXPECT_EQ(doc.Root().FirstChildElement(place.Name).Column(), place.Column);
    }
}

TEST(XmlDocument, NodesTextAndAttributes)
{
    CXmlDocument doc;
    ASSERT_TRUE(Parse(doc, QStringLiteral("<!DOCTYPE r [<!ENTITY who 'world'>]>"
                                          "<r xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' xsi:type='Img' a='x &who;'>"
                                          "<!-- c --> <t> hello <b>&who;</b> <![CDATA[<raw>]]> </t></r>"),
                      CXmlLoadOptions{false, false, false, {}}));
    const CXmlNode root = doc.Root();
    EXPECT_EQ(root.Name(), QStringLiteral("r"));
    QString value;
    ASSERT_TRUE(root.Attribute("xsi:type", value));
    EXPECT_EQ(value, QStringLiteral("Img"));
    ASSERT_TRUE(root.Attribute("a", value));
    EXPECT_EQ(value, QStringLiteral("x world"));
    ASSERT_TRUE(root.FirstChildElement("t").Text(value));
    EXPECT_EQ(value, QStringLiteral("hello world <raw>"));
    // Comments and text nodes never carry an element's name.
    EXPECT_TRUE(root.FirstChild().Name().isEmpty());
}

TEST(XmlDocument, RefusesEntityExpansionBombs)
{
    QString text = QStringLiteral("<!DOCTYPE r [<!ENTITY l0 'lollollollollollollollollollol'>");
    for (int i = 1; i <= 9; ++i)
        text += QStringLiteral("<!ENTITY l%1 '%2'>").arg(i).arg(QStringLiteral("&l%1;").arg(i - 1).repeated(10));
    text += QStringLiteral("]><r a='&l9;'><t>&l9;</t></r>");
    CXmlDocument doc;
    EXPECT_FALSE(Parse(doc, text, CXmlLoadOptions{false, false, false, {}}));
    EXPECT_FALSE(doc.LastError().Reason.isEmpty());
}

TEST(XmlDocument, DeepNestingAndHugeValuesAreParseErrorsNotCrashes)
{
    CXmlDocument doc;
    EXPECT_FALSE(Parse(doc, QStringLiteral("<e>").repeated(10000) + QStringLiteral("</e>").repeated(10000)));
    EXPECT_FALSE(doc.LastError().Reason.isEmpty());

    const QString huge = QStringLiteral("<r a='") + QString(50 * 1000 * 1000, u'x') + QStringLiteral("'/>");
    EXPECT_FALSE(Parse(doc, huge));
    EXPECT_FALSE(doc.LastError().Reason.isEmpty());
}

TEST(XmlDocument, ExternalEntitiesAreNeverRead)
{
    QTemporaryDir dir;
    WriteText(dir.filePath("secret.txt"), "TOP-SECRET-CONTENT");
    const QString source = dir.filePath("file.xml");
    const QString text = QStringLiteral("<!DOCTYPE r [<!ENTITY x SYSTEM 'secret.txt'><!ENTITY y SYSTEM 'file://%1'>]>"
                                        "<r><t>&x;&y;</t></r>")
                             .arg(dir.filePath("secret.txt"));
    for (bool validate : {false, true}) {
        CXmlDocument doc;
        CXmlLoadOptions options{validate, true, false, source};
        if (Parse(doc, text, options)) {
            QString value;
            doc.Root().FirstChildElement("t").Text(value);
            EXPECT_FALSE(value.contains(QStringLiteral("SECRET"))) << validate;
        } else {
            EXPECT_FALSE(doc.LastError().Reason.contains(QStringLiteral("SECRET"))) << validate;
            EXPECT_FALSE(doc.LastError().Source.contains(QStringLiteral("TOP-"))) << validate;
        }
    }
}

TEST(XmlDocument, ValidatesAgainstTheLocalDtdTheDocumentNames)
{
    // A folder name with a blank, which libxml2 passes on percent-encoded.
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/with blank-XXXXXX"));
    WriteText(dir.filePath("r.dtd"), "<!ELEMENT r (t)><!ELEMENT t (#PCDATA)>");
    const CXmlLoadOptions options{true, true, false, dir.filePath("file.xml")};
    CXmlDocument doc;
    EXPECT_TRUE(Parse(doc, QStringLiteral("<!DOCTYPE r SYSTEM 'r.dtd'><r><t>1</t></r>"), options))
        << doc.LastError().Reason.toStdString();
    EXPECT_FALSE(Parse(doc, QStringLiteral("<!DOCTYPE r SYSTEM 'r.dtd'><r><u/></r>"), options));
    EXPECT_EQ(doc.LastError().Line, 1);
    // A DTD that does not exist locally cannot be validated against.
    EXPECT_FALSE(Parse(doc, QStringLiteral("<!DOCTYPE r SYSTEM 'missing.dtd'><r><t>1</t></r>"), options));
    // Without a document type declaration there is nothing to validate.
    EXPECT_TRUE(Parse(doc, QStringLiteral("<r><u/></r>"), options));
}

TEST(XmlDocument, SchemaPassUsesTheSchemaTheDocumentNames)
{
    if (!CXmlDocument::SchemaValidationAvailable())
        GTEST_SKIP() << "libxml2 was built without schema support";
    QTemporaryDir dir;
    WriteText(dir.filePath("r.xsd"),
              "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'>"
              "<xs:element name='r'><xs:complexType><xs:sequence><xs:element name='t' type='xs:int'/>"
              "</xs:sequence></xs:complexType></xs:element></xs:schema>");
    const CXmlLoadOptions options{false, false, true, dir.filePath("file.xml")};
    const QString head = QStringLiteral("<r xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' "
                                        "xsi:noNamespaceSchemaLocation='%1'>\n");
    CXmlDocument doc;
    EXPECT_TRUE(Parse(doc, head.arg(QStringLiteral("r.xsd")) + QStringLiteral("<t>5</t></r>"), options));
    EXPECT_FALSE(Parse(doc, head.arg(QStringLiteral("r.xsd")) + QStringLiteral("<t>five</t></r>"), options));
    EXPECT_EQ(doc.LastError().Line, 2);
    EXPECT_EQ(doc.LastError().Source, QStringLiteral("<t>five</t></r>"));
    // Schemas are read from local disk only.
    EXPECT_FALSE(Parse(doc, head.arg(QStringLiteral("http://localhost/r.xsd")) + QStringLiteral("<t>5</t></r>"), options));
    EXPECT_FALSE(Parse(doc, head.arg(QStringLiteral("nowhere.xsd")) + QStringLiteral("<t>5</t></r>"), options));
}

} // namespace
