#pragma once
// The interface language and Qt's translators, in one place for the window and the
// command-line tool: the language follows the environment as gettext programs do, and the
// program's catalogue (res/i18n, built by cmake/Translations.cmake) and Qt's own are
// installed for it.

#include <QString>
#include <QStringList>
#include <cstddef>
#include <functional>

namespace mendora {

/// The interface language among `available` (English, the texts' own language, always is),
/// chosen as gettext chooses: a locale of "C" or "POSIX" (the first set of LC_ALL,
/// LC_MESSAGES, LANG) means English; otherwise the first entry of LANGUAGE (a colon-separated
/// list, "ja_JP" also matching "ja") that is English or available; with LANGUAGE empty the
/// locale's language, and with no locale set at all the system's. `env` reads a variable.
QString PickInterfaceLanguage(const QStringList& available,
                              const std::function<QString(const char*)>& env = {});

/// The languages with an embedded catalogue of the program's texts ("ja").
QStringList TranslatedLanguages();

/// Installs the program's catalogue and Qt's own (qtbase) for the interface language into
/// the running application; returns that language ("en" when nothing was installed).
QString InstallTranslations();

namespace res {
/// One embedded .qm catalogue (generated index: cmake/Translations.cmake).
struct EmbeddedTranslation {
    const char* catalog;
    const char* language;
    const unsigned char* data;
    const std::size_t* size;
};
}  // namespace res

}  // namespace mendora
