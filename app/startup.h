// Program start and end: Main, the search for the database on other drives, and the steps that
// run when the main window is closed.
#pragma once

#include <QString>

#include "formregistry.h"  // UnloadAllForms
#include "shutdown.h"      // CloseAllDbs, EndProgram

class QWidget;

namespace marlevo {

inline constexpr const char* kDefaultDBPath = "c:\\depot\\bx32.mda";
inline constexpr const char* kDefaultLanguage = "83";
// Window positions are stored in twips.
inline constexpr int kTwipsPerPixel = 15;

// The start of the program, given the command line after the program name: takes the name for
// host commands (those sent meanwhile wait for the main window), reads the settings, finds and
// opens the database (with the database prompt where the file is missing), opens the text table
// and hands the command line to ProcessHostCommand, which shows the main window. Returns without
// a main window when the start failed (the waiting commands are refused then); failures that
// end the program call EndProgram.
//
// A file chosen in the database prompt is saved as setting DBPath only once it has opened as a
// database and its table Resource has opened, so a file that is not a database never becomes
// the stored path.
void Main(const QString& commandLine);

// Qt's own texts (the standard buttons of message boxes and input boxes, the file dialog) and the
// program's own words (failure descriptions, host-file, settings and report messages) in the
// program's language: German for language code 44, from Qt's installed translations and from the
// program's own, built into it; English for every other code (and Qt's English where its
// translations are not installed). Replaces what an earlier call installed. Main calls it as
// soon as the language is read, before the database prompt and before any own text is made.
void installQtTranslations(const QString& languageCode);

// Looks for \DEPOT\BX32.MDA on drives d, e and f (in this order; the last drive that has it
// wins). A path found there that differs from gsDBPath becomes gsDBPath and is saved as DBPath.
// A drive whose look fails ends the search: nothing changes and nothing is saved.
void FindDatabasePath();

// What the exit steps save of the main window.
struct MainWindowExitState {
    bool minimized = false;
    int leftPx = 0;  // frame position on the screen
    int topPx = 0;
    int tabIndex = 0;
};

// Gives the application its name and the version the build was made as (shown by the about
// box); called first thing by every program that shows the program's windows.
void SetProgramIdentity();

// The exit steps of the main window: the end steps (the host-command server stops, so commands
// sent meanwhile reach the copy that takes over); CloseAllDbs; unless minimized, MainLeft and
// MainTop (in twips) and TabIndex are saved in one write; UnloadAllForms; the program ends
// (EndProgram(0)).
void RunExitSteps(const MainWindowExitState& state);
// The same, reading the state from the main window.
void RunExitSteps(const QWidget& mainWindow, int tabIndex);

}  // namespace marlevo
