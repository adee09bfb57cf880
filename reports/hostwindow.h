// The host's window: bringing it to the front and sending it the refresh key.
//
// The window is the top-level window titled exactly "Brixtel 98", else one whose title begins
// with it; else likewise "VEVER Brixtel" (titles compared case-sensitively). A minimised window
// is the host's as well and is shown again as it is activated; a window that its program keeps
// hidden (withdrawn) is not. It counts as activated only once it is shown and confirmed active,
// within about a second: the window manager's active window names it, or, without a window
// manager that supports that, it holds the input focus after being mapped, raised and focused.
// The input focus must be on the window (or inside it) in both cases. The refresh key (F9) goes
// only to a window confirmed so, so a key never lands in another program.
//
// The program uses X11 (libxdo and the XTest extension); tests install a link of their own.
#pragma once

#include <QString>
#include <memory>

namespace marlevo {

inline constexpr const char* kHostTitle = "Brixtel 98";
inline constexpr const char* kHostTitleFallback = "VEVER Brixtel";

class HostWindowLink {
public:
    virtual ~HostWindowLink() = default;
    // Activates the host's window; false when none could be confirmed active.
    virtual bool activate() = 0;
    // Sends F9 to the window the last activate() confirmed; false when there is none, it is no
    // longer active or the key cannot be sent.
    virtual bool sendRefreshKey() = 0;
};

HostWindowLink& hostWindowLink();
// Installs another link (tests); returns the previous one. Null restores the X11 link.
std::unique_ptr<HostWindowLink> setHostWindowLink(std::unique_ptr<HostWindowLink> link);

// The X11 link on `display` (empty: the one $DISPLAY names).
std::unique_ptr<HostWindowLink> makeX11HostWindowLink(const QByteArray& display = {});

// A POSIX extended regular expression matching `title` exactly, or any text that begins with
// it (for libxdo's window search).
QByteArray titlePattern(const QString& title, bool prefix);

}  // namespace marlevo
