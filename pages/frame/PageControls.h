#pragma once
// Small builders the page views share: a button with its label in the interface language and
// its numeric id (the `controlId` property tests and tools find it by) that Enter never
// presses by itself, and the binding of a button to a page member, so that a view forwards
// no click by hand.

#include <QLabel>
#include <QPushButton>

#include "log/MessageTable.h"
#include "session/Labels.h"

namespace mendora {

inline QPushButton* IdButton(const char* label, int id) {
    auto* b = new QPushButton(Label(label));
    b->setProperty("controlId", id);
    b->setAutoDefault(false);
    return b;
}

/// Japanese axis titles stand upright, top to bottom, beside the plot (a plot's own vertical
/// title is drawn sideways, which reads for English only).
inline bool UprightAxisTitles() {
    return MessageTable::CurrentLanguage() == Language::Japanese;
}

/// The vertical axis title `title` (in the interface language) as an upright column of
/// characters (the unit without its brackets), or null where the plot's own title reads.
inline QLabel* UprightAxisTitle(const QString& title) {
    if (!UprightAxisTitles()) return nullptr;
    QStringList column;
    for (const QChar ch : title)
        if (!ch.isSpace() && ch != QLatin1Char('(') && ch != QLatin1Char(')')) column << ch;
    auto* label = new QLabel(column.join(QLatin1Char('\n')));
    label->setObjectName(QStringLiteral("uprightAxisTitle"));
    label->setAlignment(Qt::AlignCenter);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

/// A click on `button` runs `action` while `view` lives.
template <class Action>
void Bind(QPushButton* button, QObject* view, Action action) {
    QObject::connect(button, &QPushButton::clicked, view, std::move(action));
}

/// A click on `button` runs `member` of `page` while `view` lives.
template <class Page, class R>
void Bind(QPushButton* button, QObject* view, Page& page, R (Page::*member)()) {
    Bind(button, view, [&page, member] { (page.*member)(); });
}

/// An IdButton bound to `member` of `page`.
template <class Page, class R>
QPushButton* PageButton(const char* label, int id, QObject* view, Page& page, R (Page::*member)()) {
    QPushButton* b = IdButton(label, id);
    Bind(b, view, page, member);
    return b;
}

/// An IdButton bound to `action` (a page member called with what the view holds).
template <class Action>
QPushButton* ActionButton(const char* label, int id, QObject* view, Action action) {
    QPushButton* b = IdButton(label, id);
    Bind(b, view, std::move(action));
    return b;
}

}  // namespace mendora
