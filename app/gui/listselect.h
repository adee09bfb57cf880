// Click handlers of lists and drop-down lists that run the same way for the user and for code.
//
// The forms rely on a list's click handler running whenever its selection is set, by a person
// or by code, also when the entry was selected already. Qt signals nothing when code selects
// the current entry again, so code selects through selectListEntry, which sets the selection
// without signals and then runs the handler itself. A person's choice (a mouse click, also on
// the entry already selected, or the arrow keys) runs the handler once.
//
// A click into the empty part of any list, below its last entry, with any button, also a double
// click, keeps the selection, only gives the list the focus and runs nothing: one filter on the
// application, installed once at start-up, holds for every list of every form and dialog, also
// for lists without a click handler and for lists made later. The same filter keeps the choice of
// a list where one entry is chosen under Ctrl: a Ctrl+click or Ctrl+Space acts as the click or
// the key without Ctrl, so the selected entry is never deselected by a person.
//
// Selecting an index outside the list (below -1, or at or beyond its count) throws
// std::out_of_range("Invalid property value") and changes nothing. Index -1 clears the
// selection and runs no handler.
#pragma once

#include <QString>
#include <QVariant>
#include <functional>

class QComboBox;
class QListWidget;

namespace marlevo {

// Installs the filter for the empty part and the choice of lists on the running QApplication; a
// second call does nothing.
void installListEmptyPartFilter();

// Attaches the click handler (replacing an earlier one).
void setClickHandler(QListWidget* list, std::function<void()> handler);
void setClickHandler(QComboBox* combo, std::function<void()> handler);

// Selects an entry and runs the click handler.
void selectListEntry(QListWidget* list, int index);
void selectListEntry(QComboBox* combo, int index);

// Runs the attached click handler (nothing when none is attached).
void runClickHandler(QListWidget* list);
void runClickHandler(QComboBox* combo);

// The index of the selected entry, -1 when none.
int listIndex(const QListWidget* list);
// The text of the selected entry, empty when none.
QString listText(const QListWidget* list);
// Adds an entry with its item data; returns its index.
int addListEntry(QListWidget* list, const QString& text, const QVariant& itemData = {});
int addListEntry(QComboBox* combo, const QString& text, const QVariant& itemData = {});
// The item data of an entry (throws std::out_of_range for an index outside the list).
QVariant listItemData(const QListWidget* list, int index);
QVariant listItemData(const QComboBox* combo, int index);
void setListItemData(QListWidget* list, int index, const QVariant& itemData);

}  // namespace marlevo
