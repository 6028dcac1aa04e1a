#pragma once
#include <QString>
#include <ostream>

// A failed comparison of two QStrings prints their text, not their bytes.
// Found by GoogleTest's printer through QString's own namespace.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
