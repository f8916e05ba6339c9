/*
 * Gives each SQL editor the shared setup: an editor-owned SQL lexer in the system fixed font,
 * UTF-8 text, and a scroll width that starts at one and tracks the longest line.
 */
#include "ui/SqlEditors.h"

#include <Qsci/qscilexersql.h>
#include <Qsci/qsciscintilla.h>

#include <QFontDatabase>

namespace tabvane {

void SetUpSqlEditor(QsciScintilla& editor) {
    auto* lexer = new QsciLexerSQL(&editor);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    lexer->setDefaultFont(fixed);
    lexer->setFont(fixed);
    editor.setLexer(lexer);
    editor.setUtf8(true);
    editor.SendScintilla(QsciScintillaBase::SCI_SETSCROLLWIDTH, 1);
    editor.SendScintilla(QsciScintillaBase::SCI_SETSCROLLWIDTHTRACKING, 1);
}

}  // namespace tabvane
