#include "listselect.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <stdexcept>

#include "translation.h"
#include "userhandler.h"

namespace marlevo {

namespace {

const char* const kAdapterName = "marlevo_clickHandler";

// Keeps the handler with its list; destroyed with the list.
class ClickAdapter : public QObject {
public:
    explicit ClickAdapter(QObject* list) : QObject(list) { setObjectName(kAdapterName); }
    std::function<void()> handler;
    bool inCode = false;
    bool changedByMouse = false;
    // A mouse press makes the entry current before it selects it; the handler waits for the
    // selection, because the page procedures read the selected entry.
    int pendingRow = -1;

    void run() {
        if (handler)
            handler();
    }

    void runForUser() {
        changedByMouse = QApplication::mouseButtons() != Qt::NoButton;
        runUserHandler([this] { run(); });
    }
};

ClickAdapter* adapterOf(const QObject* list) {
    return list->findChild<ClickAdapter*>(kAdapterName, Qt::FindDirectChildrenOnly);
}

ClickAdapter* ensureAdapter(QObject* list, bool& created) {
    ClickAdapter* adapter = adapterOf(list);
    created = adapter == nullptr;
    if (!adapter)
        adapter = new ClickAdapter(list);
    return adapter;
}

[[noreturn]] void invalidIndex() {
    throw std::out_of_range(OwnText::tr("Invalid property value").toStdString());
}

// The list whose viewport the object is, or null.
QListWidget* listOfViewport(QObject* object) {
    auto* list = qobject_cast<QListWidget*>(object->parent());
    return list && list->viewport() == object ? list : nullptr;
}

// A list keeps its choice under a person's clicks and keys. A press into a list's empty part
// (below its last entry), with any button, also the second of a double click, only takes the
// focus: Qt would clear the selection there while whatever the form worked out from the selected
// entry stays, and a dialog would read no entry at all. Under Ctrl a click or Space acts as
// without it.
class ListChoiceFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                keepChoiceUnderCtrl(singleChoiceListOfViewport(watched), event);
                return pressOnEmptyPart(watched, static_cast<QMouseEvent*>(event));
            case QEvent::KeyPress:
                if (isToggleKey(static_cast<const QKeyEvent*>(event)->key()))
                    keepChoiceUnderCtrl(singleChoiceList(watched), event);
                return false;
            case QEvent::MouseButtonRelease:
                keepChoiceUnderCtrl(singleChoiceListOfViewport(watched), event);
                // The release of a press kept from the list; the release of a press that began
                // on an entry ends that press as usual.
                if (watched != heldPress_ || heldPress_.isNull())
                    return false;
                heldPress_.clear();
                return true;
            default:
                return false;
        }
    }

private:
    static bool isToggleKey(int key) { return key == Qt::Key_Space || key == Qt::Key_Select; }

    // A list where a person chooses one entry (a list of a form or a drop-down list's popup),
    // when the object is one, else null.
    static QListView* singleChoiceList(QObject* object) {
        auto* list = qobject_cast<QListView*>(object);
        return list && list->selectionMode() == QAbstractItemView::SingleSelection ? list : nullptr;
    }

    static QListView* singleChoiceListOfViewport(QObject* object) {
        QListView* list = singleChoiceList(object->parent());
        return list && list->viewport() == object ? list : nullptr;
    }

    // Qt deselects the selected entry of a single-choice list under Ctrl (a Ctrl+click,
    // Ctrl+Space), and the form would work on with no entry: there Ctrl means nothing, so the click
    // or the key does what it does without it, and the choice stays.
    static void keepChoiceUnderCtrl(const QListView* list, QEvent* event) {
        if (!list)
            return;
        auto* input = static_cast<QInputEvent*>(event);
        if (input->modifiers().testFlag(Qt::ControlModifier))
            input->setModifiers(input->modifiers() & ~Qt::ControlModifier);
    }

    bool pressOnEmptyPart(QObject* watched, const QMouseEvent* event) {
        QListWidget* list = listOfViewport(watched);
        if (!list || list->indexAt(event->position().toPoint()).isValid())
            return false;
        list->setFocus(Qt::MouseFocusReason);
        heldPress_ = list->viewport();
        return true;
    }

    QPointer<QWidget> heldPress_;  // the viewport whose press was kept from its list
};

}  // namespace

void installListEmptyPartFilter() {
    static QPointer<ListChoiceFilter> installed;
    if (!qApp || installed)
        return;
    installed = new ListChoiceFilter(qApp);  // owned by the application
    qApp->installEventFilter(installed);
}

void setClickHandler(QListWidget* list, std::function<void()> handler) {
    bool created = false;
    ClickAdapter* adapter = ensureAdapter(list, created);
    adapter->handler = std::move(handler);
    if (!created)
        return;
    // The lists hold single-line entries: with uniform sizes selecting and scrolling to an entry
    // never lays out and measures every entry again.
    list->setUniformItemSizes(true);
    QObject::connect(list, &QListWidget::currentRowChanged, adapter, [list, adapter](int row) {
        adapter->pendingRow = -1;
        if (adapter->inCode || row < 0)
            return;
        if (list->item(row)->isSelected())
            adapter->runForUser();
        else
            adapter->pendingRow = row;
    });
    QObject::connect(list, &QListWidget::itemSelectionChanged, adapter, [list, adapter] {
        const int row = adapter->pendingRow;
        if (adapter->inCode || row < 0 || row != list->currentRow() ||
            !list->item(row)->isSelected())
            return;
        adapter->pendingRow = -1;
        adapter->runForUser();
    });
    QObject::connect(list, &QListWidget::itemClicked, adapter, [adapter](QListWidgetItem*) {
        if (adapter->inCode)
            return;
        if (adapter->changedByMouse) {
            adapter->changedByMouse = false;
            return;
        }
        runUserHandler([adapter] { adapter->run(); });
    });
}

void setClickHandler(QComboBox* combo, std::function<void()> handler) {
    bool created = false;
    ClickAdapter* adapter = ensureAdapter(combo, created);
    adapter->handler = std::move(handler);
    if (!created)
        return;
    QObject::connect(combo, &QComboBox::activated, adapter, [adapter](int) {
        if (adapter->inCode)
            return;
        runUserHandler([adapter] { adapter->run(); });
    });
}

void selectListEntry(QListWidget* list, int index) {
    if (index < -1 || index >= list->count())
        invalidIndex();
    ClickAdapter* adapter = adapterOf(list);
    {
        const bool was = adapter ? adapter->inCode : false;
        if (adapter) {
            adapter->inCode = true;
            adapter->pendingRow = -1;
        }
        if (index < 0) {
            list->setCurrentRow(-1);
            list->clearSelection();
        } else {
            list->setCurrentRow(index);
            list->scrollToItem(list->item(index));
        }
        if (adapter)
            adapter->inCode = was;
    }
    if (index >= 0 && adapter)
        adapter->run();
}

void selectListEntry(QComboBox* combo, int index) {
    if (index < -1 || index >= combo->count())
        invalidIndex();
    ClickAdapter* adapter = adapterOf(combo);
    const bool was = adapter ? adapter->inCode : false;
    if (adapter)
        adapter->inCode = true;
    combo->setCurrentIndex(index);
    if (adapter)
        adapter->inCode = was;
    if (index >= 0 && adapter)
        adapter->run();
}

void runClickHandler(QListWidget* list) {
    if (ClickAdapter* adapter = adapterOf(list))
        adapter->run();
}

void runClickHandler(QComboBox* combo) {
    if (ClickAdapter* adapter = adapterOf(combo))
        adapter->run();
}

int listIndex(const QListWidget* list) {
    const QListWidgetItem* item = list->currentItem();
    if (!item || !item->isSelected())
        return -1;
    return list->row(item);
}

QString listText(const QListWidget* list) {
    const int index = listIndex(list);
    return index < 0 ? QString() : list->item(index)->text();
}

int addListEntry(QListWidget* list, const QString& text, const QVariant& itemData) {
    // The entry is complete before it joins the list: the list takes it in once, with no
    // change to report afterwards.
    auto* item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, itemData);
    list->addItem(item);
    return list->count() - 1;
}

int addListEntry(QComboBox* combo, const QString& text, const QVariant& itemData) {
    // Qt selects the first entry added to an empty drop-down list; here adding selects nothing.
    const bool blocked = combo->blockSignals(true);
    const int selected = combo->currentIndex();
    combo->addItem(text, itemData);
    combo->setCurrentIndex(selected);
    combo->blockSignals(blocked);
    return combo->count() - 1;
}

QVariant listItemData(const QListWidget* list, int index) {
    if (index < 0 || index >= list->count())
        invalidIndex();
    return list->item(index)->data(Qt::UserRole);
}

QVariant listItemData(const QComboBox* combo, int index) {
    if (index < 0 || index >= combo->count())
        invalidIndex();
    return combo->itemData(index);
}

void setListItemData(QListWidget* list, int index, const QVariant& itemData) {
    if (index < 0 || index >= list->count())
        invalidIndex();
    list->item(index)->setData(Qt::UserRole, itemData);
}

}  // namespace marlevo
