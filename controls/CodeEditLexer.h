#pragma once

// The colouring of the code editor's JScript: the editing engine's C-family
// lexer with the add-on's keywords and its three colours, and nothing else
// coloured.

#include <Qsci/qscilexercpp.h>

#include <QColor>
#include <QFont>

class CCodeEditLexer : public QsciLexerCPP
{
    Q_OBJECT

public:
    // The add-on's colours: keywords blue, comments green, strings dark red;
    // all other text black on white.
    static inline const QColor kKeywordColor{0, 0, 255};
    static inline const QColor kCommentColor{0, 128, 0};
    static inline const QColor kStringColor{160, 20, 20};
    static inline const QColor kTextColor{0, 0, 0};
    static inline const QColor kPaperColor{255, 255, 255};

    explicit CCodeEditLexer(QObject* parent = nullptr);

    const char* language() const override { return "JScript"; }
    // Set 1 holds the add-on's keywords; there is no other set, so no other
    // words are coloured.
    const char* keywords(int set) const override;
    // The characters of a word: everything but the add-on's word delimiters.
    const char* wordCharacters() const override;
    QColor defaultColor(int style) const override;
    QColor defaultPaper(int style) const override;
    bool defaultEolFill(int style) const override;
    // Every style draws in the one font the editor gives the lexer.
    QFont defaultFont(int style) const override;
    void SetEditorFont(const QFont& font);

    // The kind of text a style of this lexer stands for.
    static bool IsCommentStyle(int style);
    static bool IsStringStyle(int style);

private:
    QFont m_font;
};
