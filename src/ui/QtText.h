#pragma once

#include <QString>

#include <string>

// Text between the program (UTF-8 std::string) and Qt (QString).
namespace tabvane {

inline QString Q(const std::string& text) { return QString::fromStdString(text); }
inline std::string S(const QString& text) { return text.toStdString(); }

}  // namespace tabvane
