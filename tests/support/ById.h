#pragma once
// Finds a page's control by the dialog-template id it carries (the "controlId" property).

#include <QWidget>

namespace mendora::test {

/// The first child of `parent` of type W whose control id is `id`, or null.
template <class W = QWidget>
W* ById(QWidget* parent, int id) {
    for (W* w : parent->findChildren<W*>())
        if (w->property("controlId").toInt() == id) return w;
    return nullptr;
}
template <class W = QWidget>
W* ById(QWidget& parent, int id) {
    return ById<W>(&parent, id);
}

}  // namespace mendora::test
