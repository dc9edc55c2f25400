#pragma once
// Window captions, menu items and control labels in the user-interface language. Labels are
// written in English in the code; the Japanese table maps each English label to its text.

#include <QString>

namespace mendora {

/// `english` in the current user-interface language (the English text when untranslated).
QString Label(const char* english);
/// The same for a label that arrives as a string (an operation's name, a wait's step); a text
/// without translation, or one already translated, comes back as it is.
QString Label(const QString& english);
/// A label whose English word means different things in different places ("Low" the ink, "Low"
/// the tool pressure): the table's entry "CONTEXT::ENGLISH", else the plain label.
QString Label(const char* context, const char* english);

}  // namespace mendora
