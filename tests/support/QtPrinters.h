#pragma once
#include <ostream>

#include <QString>

// Readable Qt strings in test failure messages.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
