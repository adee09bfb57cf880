// A box that the program fills shows the start of its text.
//
// QLineEdit scrolls its text so that the cursor stays visible, and setText leaves the cursor at
// the end: a value wider than its box would read from its last digits ("18.75 m/min" for
// 118.75 m/min). One event filter on the application, installed once at start-up before any
// form exists, keeps the cursor of every line edit of every page and dialog, also of one added
// later, at 0 while the program fills it, so no form needs its own fix and none can forget it.
//
// Rules:
// - The program's text: QLineEdit::isModified() is false (setText clears it, typing sets it), the
//   box does not have the keyboard focus and holds no selection (a selectAll for overtyping
//   stays). Then a change of the text, the box's show, each time it is drawn and the focus
//   leaving it within its window put the cursor at 0. The same text written again moves Qt's
//   cursor to the end without a change of text; drawing catches that case. A cursor the program
//   places itself in such a box is taken back to 0 when the box is drawn: no form does that.
// - A box the user works in is never disturbed: while it has the focus the cursor stays where Qt
//   puts it (typing, selecting and clicks behave as everywhere), a typed text stays as typed
//   after the focus leaves (it is modified), and a box entered from the keyboard (Tab, Shift+Tab,
//   a shortcut) or handed to the user by the program's setFocus gets its cursor at the end of the
//   program's text, where Qt's own setText would have left it for typing on. The focus going to
//   another window, a context menu, a drop-down or the menu bar and coming back from there moves
//   nothing: the box shows what it showed before.
// - Each line edit is hooked when Qt polishes it, before its first show; its show puts the
//   cursor at 0 once more for a text filled before that.
#pragma once

namespace marlevo {

// Installs the filter on the running QApplication; a second call does nothing.
void installBoxStartFilter();

}  // namespace marlevo
