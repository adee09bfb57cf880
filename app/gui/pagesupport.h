// Small pieces every page's procedures share: the open database, interface texts, the error
// handlers of list procedures, and the guards that hold back repaints and the combos' page runs.
#pragma once

#include <QListWidget>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <exception>
#include <functional>
#include <map>
#include <optional>

#include "calcvalue.h"
#include "globals.h"

class QPushButton;

namespace marlevo {

namespace db {
class Database;
class Recordset;
}  // namespace db

class DataControl;
class Grid;
class PictureBox;

// The program's database gdbData; the Closed failure when it is not open.
const db::Database& database();

// Before a step that reads or writes the host's tables: attaches the host's data file again,
// under the wait cursor, when it was out of reach at the last try (db::Database::
// attachHostFileAgain). Nothing without an open database.
void reachHostFile();

// Runs a step that reads the host's tables on the file at the host path: the file is attached
// again first when it was out of reach or is not the one attached (reachHostFile), and once more,
// with the step run again, when the step fails because the file changed under it (the host saved
// a new copy under the name, emptied it, or made it writable since it was attached for reading
// only). The failure of the last run is thrown.
void readHostTables(const std::function<void()>& step);
// The same for a step that writes them. A write counts only when the file at the path is still
// the one it went into; else the file is attached again and the step run once more, and when the
// file was replaced again meanwhile, the step fails (db::HostFileProblem::Replaced).
void writeHostTables(const std::function<void()>& step);

// What a failed write of the host's tables says. The write is one statement or one transaction,
// so after a failure nothing has changed; a failure that comes from the host file names the file
// and why, and that nothing was written.
QString hostWriteFailure(const std::exception& e);

// The interface text `id` in the current language ("" when there is none).
QString text(qint32 id);

// A plain message box with an OK button.
void plainMessage(const QString& message);

// The error handler of a list procedure: on a failure its text, a line break and the
// description.
template <typename F>
void withErrorText(qint32 textId, F&& body) {
    try {
        body();
    } catch (const std::exception& e) {
        plainMessage(text(textId) + gsCrLf + describe(e));
    }
}

// A step that may fail alone: the handler goes on with the next one.
template <typename F>
void ignoringFailures(F&& f) {
    try {
        f();
    } catch (const std::exception&) {
        // The step fails alone; the handler goes on.
    }
}

// Shows the current operation glOperationID on a page: the picture row of `data` and the
// operation's name (Name1_, then Name2_ on a second line when there is one) on `button`. An
// operation the tree does not hold leaves the button offering the choice again (text 139).
void showOperation(DataControl* data, QPushButton* button, PictureBox* picture);

// A part id as the parts queries take it: eight digits with leading zeros.
QString midText(const QVariant& mid);

// An empty field: Null or empty text.
bool isEmptyField(const QVariant& v);

// Wires a button's click to `handler`, run as a user handler (failures shown, never thrown).
void connectButton(QPushButton* button, std::function<void()> handler);

// The dialogs a page's buttons open, registered by whoever owns each dialog; a dialog nobody
// registered opens nothing.
template <typename Dialog>
class DialogOpeners {
public:
    void set(Dialog dialog, std::function<void()> open) { openers_[dialog] = std::move(open); }
    // Registers `open` unless an opener is there already.
    void setDefault(Dialog dialog, std::function<void()> open) {
        openers_.try_emplace(dialog, std::move(open));
    }
    void open(Dialog dialog) const {
        const auto it = openers_.find(dialog);
        if (it != openers_.end() && it->second)
            it->second();
    }

private:
    std::map<Dialog, std::function<void()>> openers_;
};

// Fills a family list with the operation's tool families, drawing held off, and selects the
// family a host command names, else the first; selecting runs the list's handler.
void fillFamilyList(QListWidget* list, long groupId);

// Fills an insert list with the rows' Rem1, drawing held off. When the host hands over cutting
// data and its insert is listed, returns that entry.
std::optional<int> fillInsertList(QListWidget* list, db::Recordset& rs);

// Holds off drawing the grid or list while it fills; it draws again when the fill ends, also
// when it fails. A list whose drawing was already held off stays so.
class RedrawOff {
public:
    explicit RedrawOff(Grid* grid);
    explicit RedrawOff(QListWidget* list);
    ~RedrawOff();
    RedrawOff(const RedrawOff&) = delete;
    RedrawOff& operator=(const RedrawOff&) = delete;

private:
    Grid* grid_ = nullptr;
    QPointer<QListWidget> list_;
};

// Holds back the combos' page recalculation while code selects their entries.
class NoMatGroupClick {
public:
    NoMatGroupClick() { gbNoMatGroupClick = true; }
    ~NoMatGroupClick() { gbNoMatGroupClick = false; }
    NoMatGroupClick(const NoMatGroupClick&) = delete;
    NoMatGroupClick& operator=(const NoMatGroupClick&) = delete;
};

}  // namespace marlevo
