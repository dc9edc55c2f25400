#pragma once
// The settings file "Mendo.ini" looks like XML but is handled as text: a value is found by
// searching for its tags inside its parent element, and written back by replacing just the
// characters between the tags, so the rest of the file stays byte for byte as it was.

#include <QByteArray>

namespace mendora {

/// The content of <child>…</child> within the first <parent>…</parent>, or empty.
QByteArray ReadTagValue(const QByteArray& text, const QByteArray& parent, const QByteArray& child);

/// `ReadTagValue` read as a C decimal number: leading blanks, optional sign, digits up to the
/// first non-digit; no digits gives 0 (out-of-range values are clamped).
int ReadTagInt(const QByteArray& text, const QByteArray& parent, const QByteArray& child);

/// Replaces the child element's content with `value` (unescaped). False, with `text`
/// unchanged, when the element is not there.
bool WriteTagValue(QByteArray& text, const QByteArray& parent, const QByteArray& child,
                   const QByteArray& value);

}  // namespace mendora
