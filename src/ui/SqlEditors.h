#pragma once

class QsciScintilla;

namespace tabvane {

// How every SQL text of the windows shows: SQL colouring in the desktop's
// fixed-width font, UTF-8, and a horizontal scroll bar only as wide as the
// longest line needs.
void SetUpSqlEditor(QsciScintilla& editor);

}  // namespace tabvane
