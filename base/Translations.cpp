/*
 * Picks the interface language from the environment's locale variables and installs translators
 * for it; English is the language of the texts themselves and needs none. InstallTranslations
 * collects the languages in the embedded table, lets PickInterfaceLanguage choose among them, then
 * loads the matching catalogs and Qt's own. The QCoreApplication must exist by then, as it owns
 * the translators.
 */
#include "base/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace mendora {

namespace res {
extern const EmbeddedTranslation kTranslations[];
}  // namespace res

namespace {

// "ja_JP.UTF-8@x" -> "ja".
QString LanguageOf(const QString& name) {
    QString language = name.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    return language.section(QLatin1Char('_'), 0, 0).toLower();
}

}  // namespace

// LANGUAGE, once set, outranks the locale: with LANG=de_DE.UTF-8, LANGUAGE=fr:ja and only "ja"
// available, "fr" is passed over and "ja" returned. An empty `env` reads the process environment.
QString PickInterfaceLanguage(const QStringList& available,
                              const std::function<QString(const char*)>& env) {
    const auto get = [&](const char* name) { return env ? env(name) : qEnvironmentVariable(name); };
    const auto known = [&](const QString& language) {
        return language == QLatin1String("en") || available.contains(language);
    };
    QString locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = get(name);
        if (!locale.isEmpty()) break;
    }
    // Tested before LANGUAGE, so a plain C locale gives English even when LANGUAGE names an
    // available language.
    if (locale == QLatin1String("C") || locale == QLatin1String("POSIX"))
        return QStringLiteral("en");
    const QString list = get("LANGUAGE");
    if (!list.isEmpty()) {
        for (const QString& entry : list.split(QLatin1Char(':'), Qt::SkipEmptyParts))
            if (known(LanguageOf(entry))) return LanguageOf(entry);
        // As gettext: a list naming nothing we have means the texts' own language.
        return QStringLiteral("en");
    }
    const QString language = LanguageOf(locale.isEmpty() ? QLocale::system().name() : locale);
    return known(language) ? language : QStringLiteral("en");
}

QStringList TranslatedLanguages() {
    QStringList languages;
    // The table carries no count: an entry with a null catalog ends it.
    for (const res::EmbeddedTranslation* t = res::kTranslations; t->catalog; ++t)
        if (!languages.contains(QLatin1String(t->language)))
            languages << QLatin1String(t->language);
    return languages;
}

QString InstallTranslations() {
    const QString language = PickInterfaceLanguage(TranslatedLanguages());
    if (language == QLatin1String("en") || !QCoreApplication::instance())
        return QStringLiteral("en");
    for (const res::EmbeddedTranslation* t = res::kTranslations; t->catalog; ++t) {
        if (language != QLatin1String(t->language)) continue;
        auto* translator = new QTranslator(QCoreApplication::instance());
        // Qt does not copy this data, so it must stay in place while the translator is installed.
        if (translator->load(t->data, int(*t->size)))
            QCoreApplication::installTranslator(translator);
        else
            delete translator;
    }
    // Qt's own texts (file choosers, message-box buttons, the command-line parser).
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Either catalog may be absent: a failed load discards only that translator, and the chosen
    // language is still returned.
    for (const QString& name : {QStringLiteral("qtbase_"), QStringLiteral("qt_")}) {
        auto* translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(name + language, folder))
            QCoreApplication::installTranslator(translator);
        else
            delete translator;
    }
    return language;
}

}  // namespace mendora
