#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QString>

// How the grids show a cell that holds no value (SQL NULL) apart from one
// that holds empty text, and a cell that holds an error instead of values.
namespace tabvane {

// The text of a NULL cell, shown grey and italic.
inline const QString kNullCellText = QStringLiteral("NULL");

inline QColor NullCellColour() { return QColor(Qt::gray); }
inline QColor ErrorCellColour() { return QColor(Qt::red); }

// Italic over whatever font the grid has: a font that sets only this
// property is merged with the view's font.
inline QFont NullCellFont() {
    QFont font;
    font.setItalic(true);
    return font;
}

}  // namespace tabvane
