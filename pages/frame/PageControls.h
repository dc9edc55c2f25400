#pragma once
// Small builders the page views share: a button with its label in the interface language and
// its numeric id (the `controlId` property tests and tools find it by) that Enter never
// presses by itself.

#include <QPushButton>

#include "session/Labels.h"

namespace mendora {

inline QPushButton* IdButton(const char* label, int id) {
    auto* b = new QPushButton(Label(label));
    b->setProperty("controlId", id);
    b->setAutoDefault(false);
    return b;
}

}  // namespace mendora
