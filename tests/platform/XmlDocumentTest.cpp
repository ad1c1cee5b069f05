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

// Attributes read the same whether the tree keeps them beside it (a
// document without a document type) or as libxml2's own nodes (a document
// with one), including values with references, which the parser resolves,
// values it normalises, and far more values than one block of the store
// holds.
TEST(XmlDocument, AttributesReadTheSameWithOrWithoutADocumentType)
{
    const QString longValue(100 * 1000, u'x');
    QString items;
    for (int i = 0; i < 3000; ++i)
        items += QStringLiteral("<i n='item number %1'/>").arg(i);
    const QString body = QStringLiteral("<r xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' xsi:type='Img' "
                                        "a='plain' e='' w='a\tb\nc' ref='x &amp; &#65; y' u='Gr\u00FC\u00DFe \u20AC' "
                                        "long='%1' un:known='v'>%2</r>")
                             .arg(longValue, items);
    const struct
    {
        const char* Name;
        const char* Value; // null: no such attribute
    } cases[] = {
        {"xsi:type", "Img"},   {"type", nullptr},  {"a", "plain"},     {"e", ""},
        {"w", "a b c"},        {"ref", "x & A y"}, {"u", "Gr\u00FC\u00DFe \u20AC"},
        {"un:known", "v"},     {"known", nullptr}, {"A", nullptr},
    };
    for (const QString& head : {QString(), QStringLiteral("<!DOCTYPE r []>")}) {
        SCOPED_TRACE(head.toStdString());
        CXmlDocument doc;
        ASSERT_TRUE(Parse(doc, head + body, CXmlLoadOptions{false, false, false, {}}));
        const CXmlNode root = doc.Root();
        for (const auto& item : cases) {
            SCOPED_TRACE(item.Name);
            QString value = QStringLiteral("unchanged");
            EXPECT_EQ(root.Attribute(item.Name, value), item.Value != nullptr);
            EXPECT_EQ(root.HasAttribute(item.Name), item.Value != nullptr);
            EXPECT_EQ(value, item.Value != nullptr ? QString::fromUtf8(item.Value) : QStringLiteral("unchanged"));
        }
        QString value;
        ASSERT_TRUE(root.Attribute("long", value));
        EXPECT_EQ(value, longValue);
        int count = 0;
        for (CXmlNode item = root.FirstChild(); item; item = item.Next()) {
            ASSERT_TRUE(item.Attribute("n", value));
            EXPECT_EQ(value, QStringLiteral("item number %1").arg(count++));
        }
        EXPECT_EQ(count, 3000);
    }
}

// A text reaches the parser by one of two ways, depending on whether it
// holds characters outside the basic plane. Both read the same, whatever the
// XML declaration names, over far more text than one piece of the parser's
// input, and both count such a character as one column.
TEST(XmlDocument, TextReadsTheSameWithOrWithoutCharactersOutsideTheBasicPlane)
{
    const QString declarations[] = {
        QString(),
        QStringLiteral("<?xml version='1.0'?>"),
        QStringLiteral("<?xml version='1.0' encoding='UTF-16'?>"),
        QStringLiteral("<?xml version = \"1.0\" encoding = \"utf-8\" ?>"),
    };
    const QString wide(20000, QChar(0x20AC));
    for (const QString& extra : {QString(), QStringLiteral("\U0001F600")}) {
        SCOPED_TRACE(extra.size());
        for (const QString& declaration : declarations) {
            SCOPED_TRACE(declaration.toStdString());
            CXmlDocument doc;
            ASSERT_TRUE(Parse(doc, declaration + QStringLiteral("\n<r a='\u00E9%1'>\n  <t>%2</t>%1<s/></r>").arg(extra, wide + extra)))
                << doc.LastError().Reason.toStdString();
            QString value;
            ASSERT_TRUE(doc.Root().Attribute("a", value));
            EXPECT_EQ(value, QStringLiteral("\u00E9") + extra);
            const CXmlNode t = doc.Root().FirstChildElement("t");
            ASSERT_TRUE(t.Text(value));
            EXPECT_EQ(value, wide + extra);
            EXPECT_EQ(t.Line(), 3);
            EXPECT_EQ(t.Column(), 3);
            const CXmlNode s = doc.Root().FirstChildElement("s");
            EXPECT_EQ(s.Line(), 3);
            // "  <t>", the text, "</t>" and the character again before "<s/>".
            const qsizetype characters = extra.isEmpty() ? 0 : 1;
            EXPECT_EQ(s.Column(), 5 + wide.size() + characters + 4 + characters + 1);
        }
        // An encoding that the parser does not know is refused either way.
        CXmlDocument doc;
        EXPECT_FALSE(Parse(doc, QStringLiteral("<?xml version='1.0' encoding='bogus'?><r>%1</r>").arg(extra)));
        EXPECT_TRUE(doc.LastError().Reason.contains(QStringLiteral("bogus"))) << doc.LastError().Reason.toStdString();
    }
    // The parser switches to another encoding that a declaration names, past
    // the first piece of the text; a text without characters outside the
    // basic plane gets the same as one with them.
    const QString latin = QStringLiteral("<?xml version='1.0' encoding='ISO-8859-1'?><r><t>%1</t><t>%2</t></r>");
    CXmlDocument plain;
    CXmlDocument outside;
    const bool plainParsed = Parse(plain, latin.arg(wide, QString()));
    EXPECT_EQ(Parse(outside, latin.arg(wide, QStringLiteral("\U0001F600"))), plainParsed);
    EXPECT_EQ(plain.LastError().Reason, outside.LastError().Reason);
    // Half a surrogate pair is no character.
    CXmlDocument doc;
    EXPECT_FALSE(Parse(doc, QStringLiteral("<r>\n<t>") + QChar(0xD83D) + QStringLiteral("</t></r>")));
    EXPECT_FALSE(doc.LastError().Reason.isEmpty());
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

namespace {

// The decision that keeps a document's DTD and schema within its folder: the
// file's name is resolved with its symbolic links, and nothing is opened.
TEST(XmlDocumentExternals, OnlyFilesInTheDocumentsFolderOrTheGivenFoldersMayBeRead)
{
    QTemporaryDir root;
    const QString inside = root.filePath("inside");
    const QString outside = root.filePath("outside");
    const QString extra = root.filePath("extra");
    ASSERT_TRUE(QDir().mkpath(inside + "/below"));
    ASSERT_TRUE(QDir().mkpath(outside));
    ASSERT_TRUE(QDir().mkpath(extra));
    WriteText(outside + "/secret.dtd", "x");
    WriteText(inside + "/below/i.dtd", "x");
    ASSERT_TRUE(QFile::link(outside + "/secret.dtd", inside + "/link.dtd"));
    ASSERT_TRUE(QFile::link(outside, inside + "/linked-folder"));
    ASSERT_TRUE(QFile::link(inside + "/below/i.dtd", outside + "/back.dtd"));
    const QString source = inside + "/file.xml";

    struct CRow
    {
        const char* Name;
        QString Path;
        bool Allowed;
    };
    const CRow rows[] = {
        {"below the folder", inside + "/below/i.dtd", true},
        {"in the folder, not there yet", inside + "/missing.dtd", true},
        {"the parent's file", outside + "/secret.dtd", false},
        {"up and out by ..", inside + "/../outside/secret.dtd", false},
        {"a sibling folder sharing the name's start", root.filePath("inside-not/x.dtd"), false},
        {"proc", "/proc/self/environ", false},
        {"a link in the folder leading out", inside + "/link.dtd", false},
        {"through a linked folder", inside + "/linked-folder/secret.dtd", false},
        {"a link outside leading in", outside + "/back.dtd", true},
        {"in a given folder", extra + "/x.dtd", true},
    };
    for (const CRow& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(ExternalFileAllowed(row.Path, source, {extra}), row.Allowed);
    }
    EXPECT_FALSE(ExternalFileAllowed(extra + "/x.dtd", source, {}));
    EXPECT_FALSE(ExternalFileAllowed(inside + "/below/i.dtd", QString(), {}));
}

// A document that names a DTD outside its folder is refused with the path
// named, whether or not the DTD would be valid, and no line of it is shown.
TEST(XmlDocumentExternals, ADtdOutsideIsRefusedByName)
{
    QTemporaryDir root;
    ASSERT_TRUE(QDir().mkpath(root.filePath("inside")));
    WriteText(root.filePath("secret.dtd"), "TOP-SECRET-LINE\n<");
    const CXmlLoadOptions options{true, true, false, root.filePath("inside/file.xml")};
    CXmlDocument doc;
    EXPECT_FALSE(Parse(doc, QStringLiteral("<?xml version='1.0'?>\n<!DOCTYPE r SYSTEM '../secret.dtd'>\n<r/>"), options));
    EXPECT_EQ(doc.LastError().Reason.toStdString(),
              "The document type definition \"" + root.filePath("secret.dtd").toStdString()
                  + "\" lies outside the interface file's folder and was not read");
    EXPECT_EQ(doc.LastError().Line, 2);
    EXPECT_FALSE(doc.LastError().Source.contains(QStringLiteral("SECRET")));
}

} // namespace
