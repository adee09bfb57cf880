// The designed forms of the milling dialogs, for code that reaches a dialog's controls through
// its ui member (the frame's tests and screenshots).
#pragma once

#include "ui_mi_frmCircInterpol.h"
#include "ui_mi_frmEasy.h"
#include "ui_mi_frmSurface.h"
#include "ui_mi_frmhm.h"
