// Small helpers of the report and hand-off tests.
#pragma once

#include <QListWidget>
#include <QSignalBlocker>
#include <QString>
#include <QWidget>

#include "texts.h"

namespace marlevo::test {

inline QString txt(int id) {
    return GetText(id).toString();
}

// A control of a dialog by its name.
template <typename T>
T* child(QWidget& dialog, const char* name) {
    return dialog.findChild<T*>(QString::fromLatin1(name));
}

// Fills a list as the page would have (the entry selected), without running the page's chain.
inline void selectOnly(QListWidget* list, const QString& entry) {
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItem(QStringLiteral("other"));
    list->addItem(entry);
    list->setCurrentRow(1);
}

}  // namespace marlevo::test
