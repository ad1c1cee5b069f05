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
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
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

// A path with its symbolic links resolved. A file that does not exist has
// the resolved path of its folder and its own name; a path whose folder does
// not exist either stays as its clean absolute path.
QString ResolvedPath(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : folder + u'/' + info.fileName();
}

// Whether `path` is `folder` or lies below it; both are resolved paths.
bool LiesWithin(const QString& path, const QString& folder)
{
#if defined(Q_OS_WIN)
    constexpr Qt::CaseSensitivity kFileNameCase = Qt::CaseInsensitive;
#else
    constexpr Qt::CaseSensitivity kFileNameCase = Qt::CaseSensitive;
#endif
    if (folder.isEmpty() || !path.startsWith(folder, kFileNameCase))
        return false;
    return path.size() == folder.size() || folder.endsWith(u'/') || path.at(folder.size()) == u'/';
}

// What became of a name of an external file that the document gives.
enum class ELocalName
{
    Found,
    Missing,
    // The file lies outside the folders it may be read from; it was not opened.
    Outside,
};

// The clean absolute path of the local file that a name the document gives
// stands for, resolved against the folder of the document (a relative
// document path against the working directory), and whether it may be read.
// Names with a scheme other than file: are missing, as the network is never
// used.
ELocalName ResolveLocalName(const QString& name, const CXmlLoadOptions& options, QString& resolved)
{
    QString path = name.trimmed();
    if (path.isEmpty() || options.SourcePath.isEmpty())
        return ELocalName::Missing;
    if (path.startsWith(QStringLiteral("file://"), Qt::CaseInsensitive))
        path = path.mid(7);
    else if (path.contains(QStringLiteral("://")))
        return ELocalName::Missing;
    const QFileInfo info(QFileInfo(options.SourcePath).absoluteDir(), path);
    resolved = QDir::cleanPath(info.absoluteFilePath());
    // The decision comes first, so that a file outside is not even looked
    // at beyond its name.
    if (!ExternalFileAllowed(resolved, options.SourcePath, options.ExternalFolders))
        return ELocalName::Outside;
    return info.isFile() ? ELocalName::Found : ELocalName::Missing;
}

// The line of the text that holds `marker` first (1-based), or 0.
int LineOfMarker(const char16_t* text, qsizetype length, QStringView marker)
{
    const QStringView view(text, length);
    const qsizetype at = view.indexOf(marker, 0, Qt::CaseInsensitive);
    return at < 0 ? 0 : int(view.first(at).count(u'\n')) + 1;
}

// The refusal of an external file outside the folders it may be read from.
// It names the file and shows the document's own line that names it, never
// a line of the file.
CXmlParseError OutsideError(const char* what, const QString& path, const char16_t* text, qsizetype length, int line)
{
    ErrorCollector collector;
    collector.HasError = true;
    collector.Message = QStringLiteral("The %1 \"%2\" lies outside the interface file's folder and was not read")
                            .arg(QLatin1String(what), QDir::toNativeSeparators(path))
                            .toStdString();
    collector.Line = line;
    return MakeError(collector, text, length);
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

// Whether an attribute spelt `prefix`:`name` (no prefix: `name` alone) is
// the one named `qualifiedName`.
bool QualifiedNameMatches(const xmlChar* prefix, const xmlChar* name, const char* qualifiedName)
{
    if (prefix != nullptr) {
        const size_t prefixLength = std::strlen(reinterpret_cast<const char*>(prefix));
        return std::strncmp(qualifiedName, reinterpret_cast<const char*>(prefix), prefixLength) == 0
            && qualifiedName[prefixLength] == ':'
            && std::strcmp(qualifiedName + prefixLength + 1, reinterpret_cast<const char*>(name)) == 0;
    }
    return std::strcmp(qualifiedName, reinterpret_cast<const char*>(name)) == 0;
}

// libxml2's own attribute of `node` named `qualifiedName`, or null.
const xmlAttr* FindAttribute(const xmlNode* node, const char* qualifiedName)
{
    if (node == nullptr || node->type != XML_ELEMENT_NODE)
        return nullptr;
    for (const xmlAttr* attr = node->properties; attr != nullptr; attr = attr->next) {
        if (QualifiedNameMatches(attr->ns != nullptr ? attr->ns->prefix : nullptr, attr->name, qualifiedName))
            return attr;
    }
    return nullptr;
}

// Attributes kept beside the tree.
//
// libxml2 gives every attribute a node of its own and its value a text node
// under it: about 250 bytes with the allocator's overhead, for values that
// are mostly a few characters. That made the tree of a large interface file
// more than six times the file. The service only ever looks attributes up
// by name, so while nothing but the service reads the tree (the document
// has no DTD to be validated against, and it is no schema pass), the
// parser's start-tag callback keeps an element's attributes as small
// records in a store that the document owns, and the element's `psvi`
// points to them. The records of one element lie side by side, ended by a
// record without a name.
//
// A value that still holds a reference when the parser hands it over (an
// entity of the document type, or an escaped "&") keeps libxml2's own
// attribute, whose nodes resolve the references.
struct CCompactAttribute
{
    const xmlChar* Name;   // owned by the document's dictionary; null ends the list
    const xmlChar* Prefix; // owned by the document's dictionary, or null
    const char* Value;     // UTF-8, ended by a zero, in the store
    qsizetype Length;      // of the value in bytes
};

const CCompactAttribute* CompactAttributes(const xmlNode* node)
{
    return node != nullptr && node->type == XML_ELEMENT_NODE ? static_cast<const CCompactAttribute*>(node->psvi)
                                                             : nullptr;
}

const CCompactAttribute* FindCompactAttribute(const xmlNode* node, const char* qualifiedName)
{
    for (const CCompactAttribute* attr = CompactAttributes(node); attr != nullptr && attr->Name != nullptr; ++attr) {
        if (QualifiedNameMatches(attr->Prefix, attr->Name, qualifiedName))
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

// The offset of the first `unit` at or after `at`, or `length`. The position
// scan passes the text between tags through here, so where the processor
// has SSE2 it looks at eight code units at a time.
qsizetype FindUnit(const char16_t* text, qsizetype length, qsizetype at, char16_t unit)
{
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi16(short(unit));
    for (; at + 8 <= length; at += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
        if (const int mask = _mm_movemask_epi8(_mm_cmpeq_epi16(units, wanted)); mask != 0)
            return at + __builtin_ctz(unsigned(mask)) / 2;
    }
#endif
    for (; at < length; ++at) {
        if (text[at] == unit)
            return at;
    }
    return length;
}

// The offset just past the ">" that closes a tag or declaration starting
// at `at`, passing over quoted values, which may hold ">" themselves.
qsizetype SkipTag(const char16_t* text, qsizetype length, qsizetype at)
{
    char16_t quote = 0;
    // Whether the tag ends at `unit`; otherwise `unit` may open or close a
    // quoted value.
    const auto ends = [&quote](char16_t unit) {
        if (quote != 0) {
            if (unit == quote)
                quote = 0;
            return false;
        }
        if (unit == u'>')
            return true;
        if (unit == u'"' || unit == u'\'')
            quote = unit;
        return false;
    };
#if defined(__SSE2__)
    // Tags hold many short quoted values: eight code units at a time, only
    // the quotes and ">" among them are looked at.
    const __m128i close = _mm_set1_epi16(short(u'>'));
    const __m128i doubleQuote = _mm_set1_epi16(short(u'"'));
    const __m128i singleQuote = _mm_set1_epi16(short(u'\''));
    for (; at + 8 <= length; at += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
        unsigned mask = unsigned(_mm_movemask_epi8(_mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi16(units, close), _mm_cmpeq_epi16(units, doubleQuote)),
            _mm_cmpeq_epi16(units, singleQuote))));
        while (mask != 0) {
            const int index = __builtin_ctz(mask) / 2;
            mask &= ~(3u << (2 * index));
            if (ends(text[at + index]))
                return at + index + 1;
        }
    }
#endif
    for (; at < length; ++at) {
        if (ends(text[at]))
            return at + 1;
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
        while ((at = FindUnit(text, length, at, u'<')) < length) {
            const char16_t next = at + 1 < length ? text[at + 1] : u'\0';
            if (next == u'!' && StartsWith(text, length, at, u"<!--")) {
                const qsizetype found = at;
                at = SkipPast(text, length, at + 4, u"-->");
                return found;
            } else if (next == u'!' && StartsWith(text, length, at, u"<![CDATA[")) {
                at = SkipPast(text, length, at + 9, u"]]>");
            } else if (next == u'?') {
                const qsizetype found = at;
                at = SkipPast(text, length, at + 2, u"?>");
                if (found != 0 || !StartsWith(text, length, found, u"<?xml"))
                    return found;
            } else if (next == u'!') {
                at = SkipDoctype(text, length, at + 2);
            } else if (next == u'/') {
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

// Counts lines and columns through the text, front to back. Lines end at
// "\n", "\r\n" or a lone "\r", as the parser counts them, and a column
// counts characters: the "\r" of a "\r\n" and the second half of a
// character outside the basic plane count nothing.
class CLineCounter
{
public:
    CLineCounter(const char16_t* text, qsizetype length) : m_text(text), m_length(length) {}

    // Moves on to `offset`, which is never before the last one.
    void MoveTo(qsizetype offset)
    {
        qsizetype at = m_at;
#if defined(__SSE2__)
        // Most stretches hold no line end and no surrogate at all: eight code
        // units at a time are let through when none of them is one.
        const __m128i newLine = _mm_set1_epi16(short(u'\n'));
        const __m128i carriageReturn = _mm_set1_epi16(short(u'\r'));
        const __m128i surrogateMask = _mm_set1_epi16(short(0xFC00));
        const __m128i lowSurrogate = _mm_set1_epi16(short(0xDC00));
        while (at + 8 <= offset) {
            const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m_text + at));
            const __m128i special =
                _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(units, newLine), _mm_cmpeq_epi16(units, carriageReturn)),
                             _mm_cmpeq_epi16(_mm_and_si128(units, surrogateMask), lowSurrogate));
            if (_mm_movemask_epi8(special) == 0) {
                at += 8;
                continue;
            }
            for (const qsizetype end = at + 8; at < end; ++at)
                Count(at);
        }
#endif
        for (; at < offset; ++at)
            Count(at);
        m_at = offset;
    }

    quint64 Line() const { return m_line; }
    quint64 Column() const { return quint64(m_at - m_lineStart - m_silentUnits) + 1; }

private:
    void Count(qsizetype at)
    {
        const char16_t unit = m_text[at];
        if (unit == u'\n' || (unit == u'\r' && (at + 1 >= m_length || m_text[at + 1] != u'\n'))) {
            ++m_line;
            m_lineStart = at + 1;
            m_silentUnits = 0;
        } else if (unit == u'\r' || QChar::isLowSurrogate(unit)) {
            // Only the "\r" of a "\r\n" gets here as a "\r"; the line ends
            // right after it anyway.
            ++m_silentUnits;
        }
    }

    const char16_t* m_text;
    qsizetype m_length;
    qsizetype m_at = 0;
    qsizetype m_lineStart = 0;
    // The code units since the line's start that count no column.
    qsizetype m_silentUnits = 0;
    quint64 m_line = 1;
};

// Gives every element, comment and processing instruction of the document
// the line and column of its "<". Nodes that came from an entity have no
// text of their own in the document and are passed by, so the nodes met
// match the offsets one to one. When they do not, no position is recorded
// and lines come from libxml2. The text and the tree are walked side by
// side, so that a large document needs no list of its nodes.
void RecordNodePositions(xmlDocPtr doc, const char16_t* text, qsizetype length)
{
    CNodeOffsets offsets(text, length);
    CLineCounter lines(text, length);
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
        lines.MoveTo(offset);
        node->_private = reinterpret_cast<void*>(static_cast<quintptr>((lines.Line() << 32) | lines.Column()));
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

// Whether the text holds any code unit of a surrogate pair, paired or not.
bool HoldsSurrogates(const char16_t* text, qsizetype length)
{
    qsizetype at = 0;
#if defined(__SSE2__)
    const __m128i mask = _mm_set1_epi16(short(0xF800));
    const __m128i surrogate = _mm_set1_epi16(short(0xD800));
    for (; at + 8 <= length; at += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(units, mask), surrogate)) != 0)
            return true;
    }
#endif
    for (; at < length; ++at) {
        if (QChar::isSurrogate(text[at]))
            return true;
    }
    return false;
}

// Whether the XML declaration at the start of the text, if any, names no
// encoding or one of the Unicode ones. libxml2 switches its decoder to any
// other encoding that the declaration names, in the middle of the text, and
// that must happen to the text that it always got.
bool DeclaresNoOtherEncoding(const char16_t* text, qsizetype length)
{
    const QStringView all(text, length);
    if (!all.startsWith(u"<?xml") || length < 6 || !IsXmlWhiteSpace(text[5]))
        return true;
    const qsizetype end = all.indexOf(u"?>");
    if (end < 0)
        return false;
    const QStringView declaration = all.first(end);
    qsizetype at = declaration.indexOf(u"encoding");
    if (at < 0)
        return true;
    at += 8;
    while (at < declaration.size() && IsXmlWhiteSpace(declaration[at]))
        ++at;
    if (at >= declaration.size() || declaration[at] != u'=')
        return false;
    ++at;
    while (at < declaration.size() && IsXmlWhiteSpace(declaration[at]))
        ++at;
    if (at >= declaration.size() || (declaration[at] != u'"' && declaration[at] != u'\''))
        return false;
    const qsizetype close = declaration.indexOf(declaration[at], at + 1);
    if (close < 0)
        return false;
    const QStringView name = declaration.sliced(at + 1, close - at - 1);
    for (const char16_t* unicode : {u"UTF-16", u"UTF16", u"UTF-8", u"UTF8"}) {
        if (name.compare(QStringView(unicode), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The parser's input, read from the start on: the bytes of the UTF-16 text,
// or that text converted to UTF-8 piece by piece.
//
// libxml2 works on UTF-8 and converts UTF-16 itself, one code unit at a
// time, which took about a fifth of the parse. Qt's converter does the same
// work several times faster. Without surrogates, every code unit is one
// character of the basic plane, and both converters give the same bytes, so
// the parser sees the same text. A text with surrogates goes to libxml2 as
// UTF-16, so that a broken pair is reported as the parser always did, and so
// does a text whose declaration names another encoding.
struct CTextReader
{
    const char16_t* Text = nullptr;
    qsizetype Length = 0;
    bool Utf8 = false;
    qsizetype At = 0; // in code units
    QStringEncoder Encoder{QStringConverter::Utf8};

    // The bytes of a character that did not fit the parser's last request.
    std::string Pending;

    static int Read(void* context, char* buffer, int length)
    {
        auto* self = static_cast<CTextReader*>(context);
        const qsizetype room = std::max(length, 0);
        if (self->Utf8) {
            qsizetype written = std::min<qsizetype>(room, qsizetype(self->Pending.size()));
            std::memcpy(buffer, self->Pending.data(), size_t(written));
            self->Pending.erase(0, size_t(written));
            // A code unit of the basic plane takes at most three bytes.
            const qsizetype count = std::min<qsizetype>((room - written) / 3, self->Length - self->At);
            written = self->Encoder.appendToBuffer(buffer + written, QStringView(self->Text + self->At, count)) - buffer;
            self->At += count;
            // No room for a whole character: it is handed over in parts, as
            // returning nothing would end the input.
            if (written == 0 && room > 0 && self->At < self->Length) {
                char bytes[4];
                const char* end = self->Encoder.appendToBuffer(bytes, QStringView(self->Text + self->At, 1));
                ++self->At;
                self->Pending.assign(bytes, size_t(end - bytes));
                return Read(context, buffer, length);
            }
            return int(written);
        }
        const qsizetype count = std::min<qsizetype>(room / 2, self->Length - self->At);
        std::memcpy(buffer, self->Text + self->At, size_t(count) * 2);
        self->At += count;
        return int(count * 2);
    }
};

} // namespace

// Hands out memory for attribute records and values in large blocks that
// are all freed together with the document: one allocation per block
// instead of two per attribute.
class CXmlAttributeStore
{
public:
    void* Allocate(size_t bytes)
    {
        // Records hold pointers; every piece starts on a pointer boundary.
        bytes = (bytes + alignof(CCompactAttribute) - 1) & ~(alignof(CCompactAttribute) - 1);
        if (bytes > m_left) {
            // A block is not zeroed: every byte handed out is written first.
            const size_t size = std::max(kBlockSize, bytes);
            m_blocks.emplace_back(new char[size]);
            m_next = m_blocks.back().get();
            m_left = size;
        }
        void* piece = m_next;
        m_next += bytes;
        m_left -= bytes;
        return piece;
    }

private:
    // Below glibc's threshold for mapping an allocation of its own, so
    // blocks come from the heap that the rest of the tree uses.
    static constexpr size_t kBlockSize = 64 * 1024;
    std::vector<std::unique_ptr<char[]>> m_blocks;
    char* m_next = nullptr;
    size_t m_left = 0;
};

namespace {

// The store that the parse on this thread keeps attributes in, or null when
// they stay libxml2's own.
thread_local CXmlAttributeStore* t_attributeStore = nullptr;

// The parser's start-tag callback: libxml2's own, with the attributes kept
// in the store where that is safe (see CCompactAttribute).
void StartElement(void* context, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri,
                  int namespaceCount, const xmlChar** namespaces, int attributeCount, int defaultedCount,
                  const xmlChar** attributes)
{
    auto* parser = static_cast<xmlParserCtxtPtr>(context);
    CXmlAttributeStore* store = t_attributeStore;
    // Attribute names and prefixes are kept as pointers into the parser's
    // dictionary, which the document holds on to only when names are
    // shared. A document type may add defaulted attributes, and the tree is
    // validated against it after the parse with libxml2's attributes.
    if (store == nullptr || attributeCount == 0 || defaultedCount != 0 || !parser->dictNames
        || parser->myDoc == nullptr || parser->myDoc->intSubset != nullptr) {
        xmlSAX2StartElementNs(context, localName, prefix, uri, namespaceCount, namespaces, attributeCount,
                              defaultedCount, attributes);
        return;
    }
    // Each attribute is five pointers: name, prefix, namespace, value and
    // the value's end. Values with a reference go to libxml2 as they came.
    const auto hasReference = [](const xmlChar* const* attribute) {
        return std::memchr(attribute[3], '&', size_t(attribute[4] - attribute[3])) != nullptr;
    };
    // Most start tags have a few attributes, none with a reference.
    constexpr int kUsualCount = 16;
    bool referenceAt[kUsualCount] = {};
    int referenceCount = 0;
    for (int i = 0; i < attributeCount; ++i) {
        const bool reference = hasReference(attributes + 5 * i);
        if (i < kUsualCount)
            referenceAt[i] = reference;
        referenceCount += reference ? 1 : 0;
    }
    const auto isReference = [&](int i) { return i < kUsualCount ? referenceAt[i] : hasReference(attributes + 5 * i); };
    std::vector<const xmlChar*> withReferences;
    if (referenceCount > 0) {
        withReferences.reserve(size_t(5 * referenceCount));
        for (int i = 0; i < attributeCount; ++i) {
            if (isReference(i))
                withReferences.insert(withReferences.end(), attributes + 5 * i, attributes + 5 * i + 5);
        }
    }
    const xmlNodePtr parent = parser->node;
    xmlSAX2StartElementNs(context, localName, prefix, uri, namespaceCount, namespaces, referenceCount, 0,
                          withReferences.data());
    const xmlNodePtr element = parser->node;
    // Without a new element (out of memory) there is nothing to attach to.
    if (element == nullptr || element == parent || element->type != XML_ELEMENT_NODE
        || referenceCount == attributeCount)
        return;
    // The records, then the values, in one piece of the store.
    const int compactCount = attributeCount - referenceCount;
    size_t bytes = sizeof(CCompactAttribute) * size_t(compactCount + 1);
    for (int i = 0; i < attributeCount; ++i) {
        if (!isReference(i))
            bytes += size_t(attributes[5 * i + 4] - attributes[5 * i + 3]) + 1;
    }
    auto* records = static_cast<CCompactAttribute*>(store->Allocate(bytes));
    char* value = reinterpret_cast<char*>(records + compactCount + 1);
    CCompactAttribute* record = records;
    for (int i = 0; i < attributeCount; ++i) {
        if (isReference(i))
            continue;
        const xmlChar* const* attribute = attributes + 5 * i;
        const qsizetype length = attribute[4] - attribute[3];
        std::memcpy(value, attribute[3], size_t(length));
        value[length] = 0;
        *record++ = CCompactAttribute{attribute[0], attribute[1], value, length};
        value += length + 1;
    }
    *record = CCompactAttribute{nullptr, nullptr, nullptr, 0};
    element->psvi = records;
}

// Keeps the attributes of the parse on this thread in `store` while alive.
class ScopedAttributeStore
{
public:
    explicit ScopedAttributeStore(CXmlAttributeStore* store) : m_previous(t_attributeStore)
    {
        t_attributeStore = store;
    }
    ~ScopedAttributeStore() { t_attributeStore = m_previous; }

private:
    CXmlAttributeStore* m_previous;
};

// Parses the text. With a `store`, the attributes of a document without a
// document type are kept in it.
xmlDocPtr ParseText(const char16_t* text, qsizetype length, const QString& sourcePath, CXmlAttributeStore* store)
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
    xmlParserCtxtPtr parser = xmlNewParserCtxt();
    if (parser == nullptr)
        return nullptr;
    parser->sax->startElementNs = &StartElement;
    const ScopedAttributeStore scope(store);
    // The text is handed to the parser piece by piece: a memory parse first
    // copies the whole text into the parser's own buffer, which for a large
    // file costs as much memory again as the text itself while the tree is
    // being built.
    CTextReader reader;
    reader.Text = text;
    reader.Length = length;
    reader.Utf8 = !HoldsSurrogates(text, length) && DeclaresNoOtherEncoding(text, length);
    xmlDocPtr doc = xmlCtxtReadIO(parser, &CTextReader::Read, nullptr, &reader,
                                  url.isEmpty() ? nullptr : url.constData(), reader.Utf8 ? "UTF-8" : "UTF-16LE",
                                  kParseOptions);
    xmlFreeParserCtxt(parser);
    return doc;
}

} // namespace

bool ExternalFileAllowed(const QString& path, const QString& sourcePath, const QStringList& folders)
{
    if (path.isEmpty() || sourcePath.isEmpty())
        return false;
    const QString file = ResolvedPath(path);
    if (LiesWithin(file, ResolvedPath(QFileInfo(sourcePath).absolutePath())))
        return true;
    return std::any_of(folders.begin(), folders.end(), [&](const QString& folder) {
        return !folder.isEmpty() && LiesWithin(file, ResolvedPath(folder));
    });
}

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
    if (const CCompactAttribute* compact = FindCompactAttribute(m_node, qualifiedName)) {
        value = QString::fromUtf8(compact->Value, compact->Length);
        return true;
    }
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
    return FindCompactAttribute(m_node, qualifiedName) != nullptr || FindAttribute(m_node, qualifiedName) != nullptr;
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
    m_attributes.reset();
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
        // The schema pass validates libxml2's own attributes, so it keeps them.
        if (!options.ValidateSchema)
            m_attributes = std::make_unique<CXmlAttributeStore>();
        m_doc = ParseText(text, length, options.SourcePath, m_attributes.get());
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
        switch (ResolveLocalName(QString::fromUtf8(reinterpret_cast<const char*>(m_doc->intSubset->SystemID)),
                                 options, resolved)) {
        case ELocalName::Found:
            allowed.insert(resolved);
            break;
        case ELocalName::Missing:
            break;
        case ELocalName::Outside:
            m_error = OutsideError("document type definition", resolved, text, length,
                                   LineOfMarker(text, length, u"<!DOCTYPE"));
            return false;
        }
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
    const ELocalName found = ResolveLocalName(location, options, resolved);
    if (found == ELocalName::Outside) {
        m_error = OutsideError("schema", resolved, text, length, int(xmlGetLineNo(const_cast<xmlNode*>(root))));
        return false;
    }
    if (found == ELocalName::Missing) {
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
