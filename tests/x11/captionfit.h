// Checks that a window shows its captions whole, shared by the screenshot tests: each returns
// what it finds wrong, as "name: text", empty when all is well.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

class QWidget;

namespace marlevo::test {

// Every visible caption of the window that does not fit its control: a label (a word-wrapped
// one also when its lines run past its height or under a control beside it), a button, a check
// or option box, a frame title, a combo entry, a grid header, a grid cell, and a read-only text
// box (a status) that cannot show all its lines at once.
QStringList clippedCaptions(const QWidget* window);

// Left-aligned captions of labels that run into the caption of a label beside them.
QStringList touchingCaptions(const QWidget* window);

// Captions drawn in another face or size than their window's (a size of a caption's own style
// sheet aside).
QStringList strayFonts(const QWidget* window);

// The window's title, when the window manager's title bar has too little room for it beside the
// icon and the buttons the window asks for.
QStringList clippedTitle(const QWidget& window);

// The window's properties as xprop prints them, once the window manager manages the window
// (it has set _NET_WM_ALLOWED_ACTIONS); empty when xprop is missing.
QString windowProperties(const QWidget& window);

// The decorations the window asks for (_MOTIF_WM_HINTS, third value); -1 when not found.
long motifDecorations(const QString& properties);

inline constexpr long kDecorAll = 0x1;
inline constexpr long kDecorMinimize = 0x20;
inline constexpr long kDecorMaximize = 0x40;

// The window manager's frame around the window, as the X server has it; empty until the window
// manager has framed the window (reparented, mapped, sized with its title bar).
QRect serverFrame(const QWidget& window);

// Waits until the window manager has framed the window, up to a deadline for a loaded machine;
// returns serverFrame (empty when the deadline passed).
QRect waitForServerFrame(const QWidget& window);

// The window as the screen shows it, with its frame, once it is framed (a null image when the
// window manager does not frame it in time).
QImage screenshot(const QWidget& window);

// Whether the image shows more than one colour.
bool hasContent(const QImage& image);

// The folder of the screenshots, made when missing.
QString screenshotDir();

}  // namespace marlevo::test

namespace marlevo::test {

// The window shown as a person sees it: its screenshot saved as <name>_<language>.png, none of
// the faults above, and a dialog's title bar with a close button only.
void expectWindowFits(QWidget& window, const QString& name, const QString& language);

}  // namespace marlevo::test
