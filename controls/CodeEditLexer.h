#pragma once

// The colouring and folding of the code editor's JScript, as the add-on
// configures its editing engine, and nothing more:
//
//  - its keywords, matched with case as whole words between its word
//    delimiters, in blue;
//  - its four kinds of coloured block, each opened wherever its opening
//    text stands: block comments ("/*" to "*/", across lines) and line
//    comments ("//" to the end of the line) in green, double- and
//    single-quoted strings in dark red, which end at their closing quote
//    or at the end of their line. Inside a block, a backslash before a
//    double quote, a single quote or a backslash escapes it;
//  - its outline blocks, which fold: block comments, scanned from "/*"
//    straight to "*/", and brace blocks, which nest; a line comment hides
//    the marks after it on its line. The outline knows no strings, so a
//    brace or a comment mark in a string counts.
//
// A script has no preprocessor lines, no verbatim or raw strings, no
// regular expressions and no line continuations, so "#", "@" and a
// backslash at the end of a line mean nothing of their own.

#include <Qsci/qscilexercustom.h>

#include <QColor>
#include <QFont>

class QsciScintilla;

class CCodeEditLexer : public QsciLexerCustom
{
    Q_OBJECT

public:
    enum EStyle
    {
        Default = 0,
        Keyword = 1,
        Comment = 2,
        LineComment = 3,
        String = 4,
        Character = 5,
    };

    // The add-on's colours: keywords blue, comments green, strings dark red;
    // all other text black on white.
    static inline const QColor kKeywordColor{0, 0, 255};
    static inline const QColor kCommentColor{0, 128, 0};
    static inline const QColor kStringColor{160, 20, 20};
    static inline const QColor kTextColor{0, 0, 0};
    static inline const QColor kPaperColor{255, 255, 255};

    explicit CCodeEditLexer(QObject* parent = nullptr);

    const char* language() const override { return "JScript"; }
    QString description(int style) const override;
    // Set 1 holds the add-on's keywords.
    const char* keywords(int set) const override;
    // The characters of a word: everything but the add-on's word delimiters.
    const char* wordCharacters() const override;
    QColor defaultColor(int style) const override;
    QColor defaultPaper(int style) const override;
    bool defaultEolFill(int style) const override;
    // Every style draws in the one font the editor gives the lexer.
    QFont defaultFont(int style) const override;
    void SetEditorFont(const QFont& font);

    // Colours the whole lines from the one that holds `start` to the one
    // that holds `end` - 1 and gives them their fold levels, going on from
    // the state the line before them ended in.
    void styleText(int start, int end) override;

    // The kind of text a style of this lexer stands for.
    static bool IsCommentStyle(int style);
    static bool IsStringStyle(int style);
    // Whether the block that folds from a line of the editor (counted from
    // 0) is a block comment; false for a brace block and for a line from
    // which no block folds.
    static bool FoldsComment(QsciScintilla& editor, int line);

private:
    QFont m_font;
};
