#include "platform/XmlDocument.h"

#include "platform/XmlWhiteSpace.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/valid.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace {

// The texts of attribute values and elements are built by walking the tree
// ourselves, so that an entity reference can never expand without bound.
// Interface texts are short; this budget is far above any real one and far
// below what would hurt the machine.
constexpr size_t kMaxTextBytes = 64 * 1024 * 1024;

// The longest source excerpt a parse error shows. A longer line (a whole
// file written on one line, say) is cut to this many characters around the
// error position, and a cut end is marked with an ellipsis, so that the
// message stays readable and quick to show.
constexpr qsizetype kSourceExcerptLength = 160;

// The external files that the current parse on this thread may read, as
// clean absolute local paths. The entity loader refuses everything else.
using CAllowedExternals = std::set<QString>;
thread_local const CAllowedExternals* t_allowedExternals = nullptr;

// Whether a name that libxml2 gives for a file stands for one of the allowed
// files. Names are compared as the local paths they stand for, never as
// strings: libxml2 names a file by a file: URI with escapes when it built the
// name against the document's URI, and by the plain path when it was given
// one. The disk is not looked at, so that no name of the document can make
// the service reach for a file, local or remote, before it is allowed.
// Returns the allowed path, or an empty string.
QString AllowedLocalPath(const CAllowedExternals* allowed, const char* name)
{
    if (allowed == nullptr || name == nullptr)
        return {};
    const QString text = QString::fromUtf8(name);
    QStringList candidates;
    if (text.startsWith(QStringLiteral("file:"), Qt::CaseInsensitive))
        candidates << QUrl(text).toLocalFile();
    else if (!text.contains(QStringLiteral("://")))
        candidates << text << QUrl::fromPercentEncoding(text.toUtf8());
    for (const QString& candidate : candidates) {
        if (QDir::isAbsolutePath(candidate) && allowed->count(QDir::cleanPath(candidate)) != 0)
            return QDir::cleanPath(candidate);
    }
    return {};
}

xmlParserInputPtr RestrictedEntityLoader(const char* url, const char* /*id*/, xmlParserCtxtPtr ctxt)
{
    const QString path = AllowedLocalPath(t_allowedExternals, url);
    return path.isEmpty() ? nullptr : xmlNewInputFromFile(ctxt, QFile::encodeName(path).constData());
}

void InstallEntityLoaderOnce()
{
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        xmlSetExternalEntityLoader(RestrictedEntityLoader);
    });
}

// Collects the first error of a parse or validation and keeps libxml2 from
// printing anything itself.
struct ErrorCollector
{
    bool HasError = false;
    std::string Message;
    // The file the error is in as libxml2 names it; empty when unknown.
    std::string File;
    int Line = 0;
    int Column = 0;

    static void Structured(void* data, xmlErrorPtr error)
    {
        auto* self = static_cast<ErrorCollector*>(data);
        if (error == nullptr || error->level < XML_ERR_ERROR || self->HasError)
            return;
        self->HasError = true;
        self->Message = error->message != nullptr ? error->message : "Unknown error";
        self->File = error->file != nullptr ? error->file : "";
        self->Line = error->line;
        self->Column = error->int2;
        if (self->Line <= 0 && error->node != nullptr)
            self->Line = int(xmlGetLineNo(static_cast<xmlNodePtr>(error->node)));
    }
    static void Generic(void*, const char*, ...) {}
};

// Routes libxml2's thread-local error reporting to a collector while alive.
class ScopedErrorCapture
{
public:
    explicit ScopedErrorCapture(ErrorCollector& collector)
    {
        xmlSetStructuredErrorFunc(&collector, &ErrorCollector::Structured);
        xmlSetGenericErrorFunc(nullptr, &ErrorCollector::Generic);
    }
    ~ScopedErrorCapture()
    {
        xmlSetStructuredErrorFunc(nullptr, nullptr);
        xmlSetGenericErrorFunc(nullptr, nullptr);
    }
};

// Makes a set of external files readable for the lifetime of the object.
class ScopedAllowedExternals
{
public:
    explicit ScopedAllowedExternals(const CAllowedExternals& allowed) : m_previous(t_allowedExternals)
    {
        t_allowedExternals = &allowed;
    }
    ~ScopedAllowedExternals() { t_allowedExternals = m_previous; }

private:
    const CAllowedExternals* m_previous;
};

QString LineOfText(const char16_t* text, qsizetype length, int line)
{
    if (line <= 0)
        return {};
    qsizetype start = 0;
    for (int current = 1; current < line; ++current) {
        while (start < length && text[start] != u'\n')
            ++start;
        if (start >= length)
            return {};
        ++start;
    }
    qsizetype end = start;
    while (end < length && text[end] != u'\n' && text[end] != u'\r')
        ++end;
    return QString(reinterpret_cast<const QChar*>(text + start), end - start);
}

// The line of an external file (a DTD or a schema). These files name their
// encoding by a byte-order mark or are UTF-8; a file that no longer reads
// gives an empty line.
QString LineOfFile(const QString& path, int line)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    QStringDecoder decoder(QStringConverter::encodingForData(bytes, u'<').value_or(QStringConverter::Utf8));
    const QString text = decoder.decode(bytes);
    return LineOfText(reinterpret_cast<const char16_t*>(text.utf16()), text.size(), line);
}

// At most kSourceExcerptLength characters of `line` around `position` (1 is
// the first character; 0, unknown, shows the line's start), with an ellipsis
// at each end that was cut. A short line is returned as it is.
QString SourceExcerpt(const QString& line, int position)
{
    if (line.size() <= kSourceExcerptLength)
        return line;
    const qsizetype at = qBound<qsizetype>(0, qsizetype(position) - 1, line.size());
    qsizetype start = qBound<qsizetype>(0, at - kSourceExcerptLength / 2, line.size() - kSourceExcerptLength);
    qsizetype end = start + kSourceExcerptLength;
    // A character outside the basic plane is never cut in half.
    if (start > 0 && line.at(start).isLowSurrogate())
        ++start;
    if (end < line.size() && line.at(end).isLowSurrogate())
        --end;
    const QString ellipsis = QStringLiteral("\u2026");
    return (start > 0 ? ellipsis : QString()) + line.mid(start, end - start)
        + (end < line.size() ? ellipsis : QString());
}

// The error that the collector caught. Its source line comes from the file
// the error is in: one of the external files read during the parse (an
// error inside the DTD or the schema), or else the document's text.
CXmlParseError MakeError(const ErrorCollector& collector, const char16_t* text, qsizetype length,
                         const CAllowedExternals& externals = {})
{
    CXmlParseError error;
    error.Reason = QString::fromUtf8(collector.Message.c_str()).trimmed();
    if (error.Reason.isEmpty())
        error.Reason = QStringLiteral("The document could not be parsed");
    error.Line = collector.Line;
    error.Position = collector.Column;
    const QString errorFile = AllowedLocalPath(&externals, collector.File.empty() ? nullptr : collector.File.c_str());
    const QString line = !errorFile.isEmpty() ? LineOfFile(errorFile, collector.Line)
                                              : LineOfText(text, length, collector.Line);
    error.Source = SourceExcerpt(line, collector.Column);
    return error;
}

// The clean absolute path of the local file that a name the document gives
// stands for, resolved against the folder of the document (a relative
// document path against the working directory). Names with a scheme other
// than file: are refused.
bool ResolveLocalName(const QString& name, const QString& sourcePath, QString& resolved)
{
    QString path = name.trimmed();
    if (path.isEmpty() || sourcePath.isEmpty())
        return false;
    if (path.startsWith(QStringLiteral("file://"), Qt::CaseInsensitive))
        path = path.mid(7);
    else if (path.contains(QStringLiteral("://")))
        return false;
    const QFileInfo info(QFileInfo(sourcePath).absoluteDir(), path);
    if (!info.isFile())
        return false;
    resolved = QDir::cleanPath(info.absoluteFilePath());
    return true;
}

bool AppendNodeText(const xmlNode* node, std::string& out, int depth);

bool AppendListText(const xmlNode* child, std::string& out, int depth)
{
    for (; child != nullptr; child = child->next) {
        if (!AppendNodeText(child, out, depth))
            return false;
    }
    return true;
}

bool AppendNodeText(const xmlNode* node, std::string& out, int depth)
{
    // Entity definitions can nest; libxml2 already refuses loops, and this
    // depth guard keeps our own walk finite whatever the tree looks like.
    if (depth > 512)
        return false;
    switch (node->type) {
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
        if (node->content != nullptr)
            out.append(reinterpret_cast<const char*>(node->content));
        break;
    case XML_ELEMENT_NODE:
    case XML_ATTRIBUTE_NODE:
        if (!AppendListText(node->children, out, depth + 1))
            return false;
        break;
    case XML_ENTITY_REF_NODE: {
        // Only internal entities have children here: external ones are
        // never loaded, so their content never reaches any text.
        const xmlEntity* entity = xmlGetDocEntity(node->doc, node->name);
        if (entity != nullptr && entity->etype == XML_INTERNAL_GENERAL_ENTITY) {
            if (entity->children != nullptr) {
                if (!AppendListText(entity->children, out, depth + 1))
                    return false;
            } else if (entity->content != nullptr) {
                out.append(reinterpret_cast<const char*>(entity->content));
            }
        }
        break;
    }
    default:
        break;
    }
    return out.size() <= kMaxTextBytes;
}

bool QualifiedNameMatches(const xmlAttr* attr, const char* qualifiedName)
{
    const char* name = reinterpret_cast<const char*>(attr->name);
    if (attr->ns != nullptr && attr->ns->prefix != nullptr) {
        const char* prefix = reinterpret_cast<const char*>(attr->ns->prefix);
        const size_t prefixLength = std::strlen(prefix);
        return std::strncmp(qualifiedName, prefix, prefixLength) == 0
            && qualifiedName[prefixLength] == ':'
            && std::strcmp(qualifiedName + prefixLength + 1, name) == 0;
    }
    return std::strcmp(qualifiedName, name) == 0;
}

const xmlAttr* FindAttribute(const xmlNode* node, const char* qualifiedName)
{
    if (node == nullptr || node->type != XML_ELEMENT_NODE)
        return nullptr;
    for (const xmlAttr* attr = node->properties; attr != nullptr; attr = attr->next) {
        if (QualifiedNameMatches(attr, qualifiedName))
            return attr;
    }
    return nullptr;
}

// Where each element starts in the source text. libxml2 keeps only a line
// per node, and clamps it at 65535, so the service finds the "<" of every
// start tag itself and keeps its line and column in the node's application
// pointer, packed as (line << 32) | column.
static_assert(sizeof(void*) >= sizeof(quint64), "a node's position is packed into its application pointer");

bool StartsWith(const char16_t* text, qsizetype length, qsizetype at, const char16_t* prefix)
{
    for (qsizetype i = 0; prefix[i] != 0; ++i) {
        if (at + i >= length || text[at + i] != prefix[i])
            return false;
    }
    return true;
}

// The offset just past the first `end` at or after `at`, or `length`.
qsizetype SkipPast(const char16_t* text, qsizetype length, qsizetype at, const char16_t* end)
{
    for (; at < length; ++at) {
        if (StartsWith(text, length, at, end)) {
            while (*end++ != 0)
                ++at;
            return at;
        }
    }
    return length;
}

// The offset just past the ">" that closes a tag or declaration starting
// at `at`, passing over quoted values, which may hold ">" themselves.
qsizetype SkipTag(const char16_t* text, qsizetype length, qsizetype at)
{
    char16_t quote = 0;
    for (; at < length; ++at) {
        const char16_t c = text[at];
        if (quote != 0) {
            if (c == quote)
                quote = 0;
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'>') {
            return at + 1;
        }
    }
    return length;
}

// The document type declaration may hold an internal subset in brackets,
// with declarations, comments and quoted literals that contain "<" and ">".
qsizetype SkipDoctype(const char16_t* text, qsizetype length, qsizetype at)
{
    char16_t quote = 0;
    int depth = 0;
    for (; at < length; ++at) {
        const char16_t c = text[at];
        if (quote != 0) {
            if (c == quote)
                quote = 0;
        } else if (depth > 0 && StartsWith(text, length, at, u"<!--")) {
            at = SkipPast(text, length, at, u"-->") - 1;
        } else if (depth > 0 && StartsWith(text, length, at, u"<?")) {
            at = SkipPast(text, length, at, u"?>") - 1;
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'[') {
            ++depth;
        } else if (c == u']') {
            depth = std::max(0, depth - 1);
        } else if (c == u'>' && depth == 0) {
            return at + 1;
        }
    }
    return length;
}

// The offsets of the "<" of every start tag, comment and processing
// instruction outside the document type declaration, one after the other in
// document order. Text never holds a bare "<", so outside comments,
// sections, instructions and declarations every "<" that is not "</" opens
// an element. The XML declaration at the very start is no node and is
// passed by.
class CNodeOffsets
{
public:
    CNodeOffsets(const char16_t* text, qsizetype length) : m_text(text), m_length(length) {}

    // The next offset, or -1 after the last.
    qsizetype Next()
    {
        const char16_t* text = m_text;
        const qsizetype length = m_length;
        qsizetype& at = m_at;
        while (at < length) {
            if (text[at] != u'<') {
                ++at;
            } else if (StartsWith(text, length, at, u"<!--")) {
                const qsizetype found = at;
                at = SkipPast(text, length, at + 4, u"-->");
                return found;
            } else if (StartsWith(text, length, at, u"<![CDATA[")) {
                at = SkipPast(text, length, at + 9, u"]]>");
            } else if (StartsWith(text, length, at, u"<?")) {
                const qsizetype found = at;
                at = SkipPast(text, length, at + 2, u"?>");
                if (found != 0 || !StartsWith(text, length, found, u"<?xml"))
                    return found;
            } else if (StartsWith(text, length, at, u"<!")) {
                at = SkipDoctype(text, length, at + 2);
            } else if (StartsWith(text, length, at, u"</")) {
                at = SkipTag(text, length, at + 2);
            } else {
                const qsizetype found = at;
                at = SkipTag(text, length, at + 1);
                return found;
            }
        }
        return -1;
    }

private:
    const char16_t* m_text;
    qsizetype m_length;
    qsizetype m_at = 0;
};

// The element, comment or processing instruction after `node` in document
// order, or null; the first one with a null `node`. Entity reference nodes
// are not entered, nor is the document type.
xmlNodePtr NextPositionedNode(xmlDocPtr doc, xmlNodePtr node)
{
    if (node == nullptr) {
        node = doc->children;
    } else if (node->type == XML_ELEMENT_NODE && node->children != nullptr) {
        node = node->children;
    } else {
        while (node != nullptr && node->next == nullptr) {
            node = node->parent;
            if (node == nullptr || node->type == XML_DOCUMENT_NODE)
                return nullptr;
        }
        node = node != nullptr ? node->next : nullptr;
    }
    while (node != nullptr && node->type != XML_ELEMENT_NODE && node->type != XML_COMMENT_NODE
           && node->type != XML_PI_NODE) {
        while (node != nullptr && node->next == nullptr) {
            node = node->parent;
            if (node == nullptr || node->type == XML_DOCUMENT_NODE)
                return nullptr;
        }
        node = node != nullptr ? node->next : nullptr;
    }
    return node;
}

// Gives every element, comment and processing instruction of the document
// the line and column of its "<". Nodes that came from an entity have no
// text of their own in the document and are passed by, so the nodes met
// match the offsets one to one. When they do not, no position is recorded
// and lines come from libxml2. The text and the tree are walked side by
// side, so that a large document needs no list of its nodes.
void RecordNodePositions(xmlDocPtr doc, const char16_t* text, qsizetype length)
{
    CNodeOffsets offsets(text, length);
    // Lines end at "\n", "\r\n" or a lone "\r", as the parser counts them.
    quint64 line = 1;
    quint64 column = 1;
    qsizetype at = 0;
    bool matched = true;
    for (xmlNodePtr node = NextPositionedNode(doc, nullptr); node != nullptr; node = NextPositionedNode(doc, node)) {
        const qsizetype offset = offsets.Next();
        if (offset < 0) {
            matched = false;
            break;
        }
        const bool comment = StartsWith(text, length, offset, u"<!--");
        const bool instruction = StartsWith(text, length, offset, u"<?");
        if (comment != (node->type == XML_COMMENT_NODE) || instruction != (node->type == XML_PI_NODE)) {
            matched = false;
            break;
        }
        for (; at < offset; ++at) {
            const char16_t c = text[at];
            if (c == u'\n' || (c == u'\r' && (at + 1 >= length || text[at + 1] != u'\n'))) {
                ++line;
                column = 1;
            } else if (c != u'\r' && !QChar::isLowSurrogate(c)) {
                ++column;
            }
        }
        node->_private = reinterpret_cast<void*>(static_cast<quintptr>((line << 32) | column));
    }
    if (matched && offsets.Next() < 0)
        return;
    for (xmlNodePtr node = NextPositionedNode(doc, nullptr); node != nullptr; node = NextPositionedNode(doc, node))
        node->_private = nullptr;
}

// Whether the service recorded where the node starts: only elements,
// comments and processing instructions carry a position.
bool HasPosition(const xmlNode* node)
{
    return node != nullptr && node->_private != nullptr
        && (node->type == XML_ELEMENT_NODE || node->type == XML_COMMENT_NODE || node->type == XML_PI_NODE);
}

const int kParseOptions = XML_PARSE_NONET | XML_PARSE_COMPACT;

// The parser's input: the bytes of the text, read from the start on.
struct CTextReader
{
    const char* Bytes = nullptr;
    qsizetype Size = 0;
    qsizetype At = 0;

    static int Read(void* context, char* buffer, int length)
    {
        auto* self = static_cast<CTextReader*>(context);
        const qsizetype count = std::min<qsizetype>(std::max(length, 0), self->Size - self->At);
        std::memcpy(buffer, self->Bytes + self->At, size_t(count));
        self->At += count;
        return int(count);
    }
};

xmlDocPtr ParseText(const char16_t* text, qsizetype length, const QString& sourcePath)
{
    // The document's URI is the base that libxml2 resolves the DTD's name
    // against. A file: URI with escapes keeps a folder whose name holds "#"
    // or "?" whole, and an absolute one keeps a relative path from being
    // read as relative to nothing.
    const QByteArray url = sourcePath.isEmpty()
        ? QByteArray()
        : QUrl::fromLocalFile(QFileInfo(sourcePath).absoluteFilePath()).toEncoded();
    // An empty text has nothing to copy; the memory parse reports it as it
    // always did.
    if (length == 0)
        return xmlReadMemory(reinterpret_cast<const char*>(text), 0, url.isEmpty() ? nullptr : url.constData(),
                             "UTF-16LE", kParseOptions);
    // The text is handed to the parser piece by piece: a memory parse first
    // copies the whole text into the parser's own buffer, which for a large
    // file costs as much memory again as the text itself while the tree is
    // being built.
    CTextReader reader{reinterpret_cast<const char*>(text), qsizetype(length) * 2, 0};
    return xmlReadIO(&CTextReader::Read, nullptr, &reader, url.isEmpty() ? nullptr : url.constData(), "UTF-16LE",
                     kParseOptions);
}

} // namespace

bool CXmlNode::IsElement() const
{
    return m_node != nullptr && m_node->type == XML_ELEMENT_NODE;
}

bool CXmlNode::IsBlankText() const
{
    return m_node != nullptr && m_node->type == XML_TEXT_NODE && xmlIsBlankNode(m_node) != 0;
}

QString CXmlNode::Name() const
{
    if (!IsElement())
        return {};
    if (m_node->ns != nullptr && m_node->ns->prefix != nullptr)
        return QString::fromUtf8(reinterpret_cast<const char*>(m_node->ns->prefix)) + u':'
            + QString::fromUtf8(reinterpret_cast<const char*>(m_node->name));
    return QString::fromUtf8(reinterpret_cast<const char*>(m_node->name));
}

bool CXmlNode::NameIs(const char* name) const
{
    return IsElement() && m_node->ns == nullptr
        ? std::strcmp(reinterpret_cast<const char*>(m_node->name), name) == 0
        : IsElement() && Name() == QLatin1String(name);
}

bool CXmlNode::NameIsNoCase(const char* name) const
{
    return IsElement() && m_node->ns == nullptr
        ? xmlStrcasecmp(m_node->name, reinterpret_cast<const xmlChar*>(name)) == 0
        : IsElement() && Name().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

CXmlNode CXmlNode::FirstChild() const
{
    return CXmlNode(m_node != nullptr ? m_node->children : nullptr);
}

CXmlNode CXmlNode::Next() const
{
    return CXmlNode(m_node != nullptr ? m_node->next : nullptr);
}

CXmlNode CXmlNode::FirstChildElement(const char* name) const
{
    for (CXmlNode child = FirstChild(); child; child = child.Next()) {
        if (child.NameIs(name))
            return child;
    }
    return {};
}

bool CXmlNode::Text(QString& text) const
{
    if (m_node == nullptr)
        return false;
    // Most elements hold a single text node: convert it directly.
    const xmlNode* only = m_node->children;
    if (only != nullptr && only->next == nullptr && only->type == XML_TEXT_NODE) {
        text = TrimXmlWhiteSpace(QString::fromUtf8(reinterpret_cast<const char*>(only->content)));
        return true;
    }
    std::string buffer;
    if (!AppendNodeText(m_node, buffer, 0))
        return false;
    text = TrimXmlWhiteSpace(QString::fromUtf8(buffer.data(), qsizetype(buffer.size())));
    return true;
}

bool CXmlNode::Attribute(const char* qualifiedName, QString& value) const
{
    const xmlAttr* attr = FindAttribute(m_node, qualifiedName);
    if (attr == nullptr)
        return false;
    const xmlNode* only = attr->children;
    if (only == nullptr) {
        value.clear();
        return true;
    }
    if (only->next == nullptr && only->type == XML_TEXT_NODE) {
        value = QString::fromUtf8(reinterpret_cast<const char*>(only->content));
        return true;
    }
    std::string buffer;
    if (!AppendListText(attr->children, buffer, 0))
        return false;
    value = QString::fromUtf8(buffer.data(), qsizetype(buffer.size()));
    return true;
}

bool CXmlNode::HasAttribute(const char* qualifiedName) const
{
    return FindAttribute(m_node, qualifiedName) != nullptr;
}

int CXmlNode::Line() const
{
    if (HasPosition(m_node))
        return int(reinterpret_cast<quintptr>(m_node->_private) >> 32);
    return m_node != nullptr ? int(xmlGetLineNo(m_node)) : 0;
}

int CXmlNode::Column() const
{
    if (HasPosition(m_node))
        return int(reinterpret_cast<quintptr>(m_node->_private) & 0xFFFFFFFFu);
    return 0;
}

CXmlDocument::CXmlDocument()
{
    InstallEntityLoaderOnce();
}

CXmlDocument::~CXmlDocument()
{
    Free();
}

void CXmlDocument::Free()
{
    if (m_doc != nullptr) {
        xmlFreeDoc(m_doc);
        m_doc = nullptr;
    }
}

bool CXmlDocument::SchemaValidationAvailable()
{
    return xmlHasFeature(XML_WITH_SCHEMAS) != 0;
}

CXmlNode CXmlDocument::Root() const
{
    return CXmlNode(m_doc != nullptr ? xmlDocGetRootElement(m_doc) : nullptr);
}

bool CXmlDocument::LoadFromText(const char16_t* text, qsizetype length, const CXmlLoadOptions& options)
{
    InstallEntityLoaderOnce();
    Free();
    m_error = {};

    // Nothing outside the document may be read during the parse itself.
    const CAllowedExternals none;
    ErrorCollector collector;
    {
        ScopedAllowedExternals allowed(none);
        ScopedErrorCapture capture(collector);
        m_doc = ParseText(text, length, options.SourcePath);
    }
    if (m_doc == nullptr || xmlDocGetRootElement(m_doc) == nullptr) {
        if (!collector.HasError)
            collector.Message = "Document is empty";
        m_error = MakeError(collector, text, length);
        Free();
        return false;
    }
    RecordNodePositions(m_doc, text, length);
    if (options.ValidateOnParse && !ValidateDtd(options, text, length)) {
        Free();
        return false;
    }
    if (options.ValidateSchema && !ValidateXsd(options, text, length)) {
        Free();
        return false;
    }
    return true;
}

bool CXmlDocument::ValidateDtd(const CXmlLoadOptions& options, const char16_t* text, qsizetype length)
{
    // A document without a document type declaration has nothing to be
    // validated against, which is not an error.
    if (m_doc->intSubset == nullptr)
        return true;

    CAllowedExternals allowed;
    if (options.ResolveExternals && m_doc->intSubset->SystemID != nullptr) {
        QString resolved;
        if (ResolveLocalName(QString::fromUtf8(reinterpret_cast<const char*>(m_doc->intSubset->SystemID)),
                             options.SourcePath, resolved))
            allowed.insert(resolved);
    }

    ErrorCollector collector;
    bool valid = false;
    {
        ScopedAllowedExternals scope(allowed);
        ScopedErrorCapture capture(collector);
        xmlValidCtxtPtr context = xmlNewValidCtxt();
        if (context != nullptr) {
            valid = xmlValidateDocument(context, m_doc) != 0;
            xmlFreeValidCtxt(context);
        }
    }
    if (valid && !collector.HasError)
        return true;
    if (!collector.HasError)
        collector.Message = "The document does not conform to its document type definition";
    m_error = MakeError(collector, text, length, allowed);
    return false;
}

bool CXmlDocument::ValidateXsd(const CXmlLoadOptions& options, const char16_t* text, qsizetype length)
{
    const xmlNode* root = xmlDocGetRootElement(m_doc);
    static const xmlChar kInstanceNs[] = "http://www.w3.org/2001/XMLSchema-instance";
    QString location;
    if (xmlChar* value = xmlGetNsProp(root, BAD_CAST "noNamespaceSchemaLocation", kInstanceNs)) {
        location = QString::fromUtf8(reinterpret_cast<const char*>(value));
        xmlFree(value);
    } else if (xmlChar* pairs = xmlGetNsProp(root, BAD_CAST "schemaLocation", kInstanceNs)) {
        // The attribute lists namespace and location pairs; use the first location.
        const QStringList parts = QString::fromUtf8(reinterpret_cast<const char*>(pairs))
                                      .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        xmlFree(pairs);
        if (parts.size() >= 2)
            location = parts.at(1);
    }
    if (location.isEmpty())
        return true;

    ErrorCollector collector;
    QString resolved;
    if (!ResolveLocalName(location, options.SourcePath, resolved)) {
        collector.HasError = true;
        collector.Message = "The schema \"" + location.toStdString() + "\" could not be found on local disk";
        collector.Line = int(xmlGetLineNo(const_cast<xmlNode*>(root)));
        m_error = MakeError(collector, text, length);
        return false;
    }
    const CAllowedExternals allowed{resolved};

    bool valid = false;
    {
        ScopedAllowedExternals scope(allowed);
        ScopedErrorCapture capture(collector);
        xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(QFile::encodeName(resolved).constData());
        xmlSchemaPtr schema = parser != nullptr ? xmlSchemaParse(parser) : nullptr;
        if (schema != nullptr) {
            xmlSchemaValidCtxtPtr context = xmlSchemaNewValidCtxt(schema);
            if (context != nullptr) {
                xmlSchemaSetValidStructuredErrors(context, &ErrorCollector::Structured, &collector);
                valid = xmlSchemaValidateDoc(context, m_doc) == 0;
                xmlSchemaFreeValidCtxt(context);
            }
            xmlSchemaFree(schema);
        }
        if (parser != nullptr)
            xmlSchemaFreeParserCtxt(parser);
    }
    if (valid)
        return true;
    if (!collector.HasError)
        collector.Message = "The schema could not be read";
    m_error = MakeError(collector, text, length, allowed);
    return false;
}
