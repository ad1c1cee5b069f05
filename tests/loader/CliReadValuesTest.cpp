// Runs `tessary-cli dump` and `tessary-cli list` on small files and checks
// values as the reader stored them: texts trimmed of XML white space only,
// custom-gradient colours accepted exactly when they are read, and ids
// repeated within one group or one list of a custom look.

#include "tests/TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using TestSupport::CCliResult;
using TestSupport::RunCli;
using TestSupport::WriteUtf16File;

namespace {

const QString kHead = QStringLiteral("<Interfaces Name='Values' xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance'>");
const QString kTail = QStringLiteral("</Interfaces>");

// The file written to a temporary folder and run through tessary-cli.
CCliResult RunOnFile(const QString& command, const QString& text)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("file.xml"));
    if (!WriteUtf16File(path, text))
        return {};
    return RunCli({command, path});
}

// The windows of `tessary-cli dump`, by id; empty when the dump failed.
std::map<QString, QJsonObject> DumpWindows(const QString& text)
{
    const CCliResult run = RunOnFile(QStringLiteral("dump"), text);
    EXPECT_EQ(run.ExitCode, 0) << run.Out.toStdString() << run.Err.toStdString();
    std::map<QString, QJsonObject> windows;
    for (const QJsonValue window : QJsonDocument::fromJson(run.Out.toUtf8()).object().value(u"Windows").toArray())
        windows[window[u"Id"].toString()] = window.toObject();
    return windows;
}

// The value at a path of keys and indexes, such as "Elements/0/Fields/Text".
QJsonValue At(const QJsonObject& root, const QString& path)
{
    QJsonValue value = root;
    for (const QString& step : path.split(u'/')) {
        bool isIndex = false;
        const int index = step.toInt(&isIndex);
        value = isIndex ? value.toArray().at(index) : value.toObject().value(step);
    }
    return value;
}

// A value as compact JSON, for comparisons whose failures read well.
std::string Json(const QJsonValue& value)
{
    return QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).toStdString();
}

// The ids of the items of a list of the window ("Controls", "ElementGroups"),
// joined by blanks.
std::string Ids(const QJsonObject& window, const QString& list)
{
    QStringList ids;
    for (const QJsonValue item : window.value(list).toArray())
        ids << item[u"Id"].toString();
    return ids.join(u' ').toStdString();
}

// Texts keep a no-break space or another Unicode space at their edges; only
// space, tab, carriage return and line feed are trimmed away, in texts and
// in numbers alike.
TEST(CliReadValues, TextsAreTrimmedOfXmlWhiteSpaceOnly)
{
    const auto windows = DumpWindows(
        kHead
        + QStringLiteral(
            "<Window Id='W'>"
            "<WindowTmpl><Corners Shape='Round'><RoundSize>\n 9\t</RoundSize></Corners></WindowTmpl>"
            "<Attributes><Caption>\n\t &#xA0;Caption&#xA0; \r\n</Caption></Attributes>"
            "<TitleBar><Title><Text>&#x2003;Title&#x3000;</Text></Title></TitleBar>"
            "<Position Width='100' Height='60'/>"
            "<Elements>"
            "<Element xsi:type='TextElement' Id='Plain'><Position Left='0' Top='0'/><Text>  plain\t</Text></Element>"
            "<Element xsi:type='TextElement' Id='Space'><Position Left='0' Top='9'/><Text> &#xA0; </Text></Element>"
            "</Elements>"
            "<Controls><Control xsi:type='ButtonControl' Id='B'><Position Left='0' Top='20' Width='40' Height='14'/>"
            "<Caption> &#xA0;OK&#xA0;\n</Caption><Help>\t&#x202F;Help </Help></Control></Controls>"
            "</Window>"
            "<Window Id='N'><WindowTmpl><Corners><RoundSize>&#xA0;5</RoundSize></Corners></WindowTmpl>"
            "<Position Width='100' Height='60'/></Window>")
        + kTail);
    ASSERT_EQ(windows.size(), 2u);
    const QJsonObject& w = windows.at(QStringLiteral("W"));
    struct CRow
    {
        const char* Path;
        QJsonValue Expected;
    } const rows[] = {
        {"Caption", QStringLiteral("\u00A0Caption\u00A0")},
        {"TitleText", QStringLiteral("\u2003Title\u3000")},
        {"Elements/0/Fields/Text", QStringLiteral("plain")},
        {"Elements/1/Fields/Text", QStringLiteral("\u00A0")},
        {"Controls/0/Fields/Caption", QStringLiteral("\u00A0OK\u00A0")},
        {"Controls/0/HelpText", QStringLiteral("\u202FHelp")},
        {"RoundSize", 9},
    };
    for (const CRow& row : rows)
        EXPECT_EQ(Json(At(w, QLatin1String(row.Path))), Json(row.Expected)) << row.Path;
    // A no-break space is no blank around a number: the size keeps its default.
    EXPECT_EQ(Json(windows.at(QStringLiteral("N")).value(u"RoundSize")), Json(7));
}

// A custom gradient's colour counts as given exactly when the reader that
// reads it finds one: an unknown global colour falls through to the base
// colour beside it, while a known but empty one is no colour at all, even
// with channels beside it.
TEST(CliReadValues, CustomGradientColoursAreCheckedByTheReaderThatReadsThem)
{
    const QString state = QStringLiteral("<%1><Color1>%2</Color1><Color2><Red>1</Red><Green>2</Green><Blue>3</Blue>"
                                         "</Color2></%1>");
    const auto button = [&](const char* id, const QString& color1) {
        QString gradient;
        for (const char* name : {"Normal", "Hot", "Pushed"})
            gradient += state.arg(QLatin1String(name), color1);
        return QStringLiteral("<Control xsi:type='ButtonControl' Id='%1'><Position Left='0' Top='0' Width='40' "
                              "Height='14'/><CustomGradient>%2</CustomGradient></Control>")
            .arg(QLatin1String(id), gradient);
    };
    const auto windows = DumpWindows(
        kHead + QStringLiteral("<GlobalColors><GlobalColor Id='Empty'/></GlobalColors><Window Id='W'>"
                               "<Position Width='100' Height='60'/><Controls>")
        + button("FallsThrough", QStringLiteral("<GlobalColor>Missing</GlobalColor>"
                                                "<BaseColor><Brightness>0.5</Brightness></BaseColor>"))
        + button("EmptyGlobal", QStringLiteral("<GlobalColor>Empty</GlobalColor><Red>9</Red><Green>9</Green><Blue>9</Blue>"))
        + QStringLiteral("</Controls></Window>") + kTail);
    ASSERT_EQ(windows.count(QStringLiteral("W")), 1u);
    const QJsonObject& w = windows.at(QStringLiteral("W"));
    ASSERT_EQ(Ids(w, QStringLiteral("Controls")), "FallsThrough");
    const QJsonObject control = At(w, QStringLiteral("Controls/0")).toObject();
    // Each state's first colour waits for the base colour (opaque black until then).
    const QJsonArray pending = control.value(u"PendingColors").toArray();
    ASSERT_EQ(pending.size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Json(pending[i][u"Source"]), Json(QStringLiteral("Color1")));
        EXPECT_EQ(Json(pending[i][u"Brightness"]), Json(0.5));
        EXPECT_EQ(Json(At(control, QStringLiteral("Fields/Gradients/%1/Color1").arg(i))), Json(QStringLiteral("FF000000")));
        EXPECT_EQ(Json(At(control, QStringLiteral("Fields/Gradients/%1/Color2").arg(i))), Json(QStringLiteral("FF010203")));
    }
}

// Ids repeated within one element group or within one list of a custom look
// drop that group or that button, however far apart they stand; ids that
// differ in letter case, or stand in different lists of a look, do not.
TEST(CliReadValues, RepeatedIdsInAGroupOrALookListAreFound)
{
    const auto element = [](const QString& id) {
        return QStringLiteral("<Element xsi:type='PlaceHolderElement' Id='%1'><Position Left='0' Top='0' Width='1' "
                              "Height='1'/></Element>")
            .arg(id);
    };
    const auto elements = [&](const QStringList& ids) {
        QString out;
        for (const QString& id : ids)
            out += element(id);
        return QStringLiteral("<Elements>%1</Elements>").arg(out);
    };
    const auto group = [](const QString& id, const QString& body) {
        return QStringLiteral("<ElementGroup Id='%1'><Position Left='0' Top='0' Width='9' Height='9'/>%2</ElementGroup>")
            .arg(id, body);
    };
    const auto look = [&](const QString& id, const QString& lists) {
        return QStringLiteral("<Control xsi:type='ButtonControl' Id='%1'><Position Left='0' Top='0' Width='40' "
                              "Height='14'/><CustomLook>%2</CustomLook></Control>")
            .arg(id, lists);
    };
    const QString text =
        kHead + QStringLiteral("<Window Id='W'><Position Width='100' Height='60'/><ElementGroups>")
        + group(QStringLiteral("Twice"), elements({"a", "b", "c", "d", "b"}))
        + group(QStringLiteral("TwiceAcrossLists"), elements({"a", "b"}) + elements({"c", "a"}))
        + group(QStringLiteral("CaseDiffers"), elements({"a", "A", "b"}))
        + QStringLiteral("</ElementGroups><Controls>")
        + look(QStringLiteral("LookTwice"), QStringLiteral("<Hot>%1%2%3%1</Hot>")
                                                .arg(element(QStringLiteral("x")), element(QStringLiteral("y")),
                                                     element(QStringLiteral("z"))))
        + look(QStringLiteral("BaseAndHot"), QStringLiteral("<Base>%1</Base><Hot>%1</Hot>").arg(element(QStringLiteral("x"))))
        + QStringLiteral("</Controls></Window>") + kTail;

    const auto windows = DumpWindows(text);
    ASSERT_EQ(windows.count(QStringLiteral("W")), 1u);
    const QJsonObject& w = windows.at(QStringLiteral("W"));
    EXPECT_EQ(Ids(w, QStringLiteral("ElementGroups")), "CaseDiffers");
    EXPECT_EQ(Ids(w, QStringLiteral("Controls")), "BaseAndHot");

    const CCliResult list = RunOnFile(QStringLiteral("list"), text);
    EXPECT_EQ(list.Out, QStringLiteral("Loaded: Values\nID: W\n"));
    for (const char* diagnostic : {"The element group \"Twice\" was dropped: the id \"b\" is used twice",
                                   "The element group \"TwiceAcrossLists\" was dropped: the id \"a\" is used twice",
                                   "The element id \"x\" is used twice in \"Hot\" of a custom look"})
        EXPECT_TRUE(list.Err.contains(QLatin1String(diagnostic))) << diagnostic << "\n" << list.Err.toStdString();
}

} // namespace
